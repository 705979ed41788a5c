// The banner and the heading of the real month window: typing, dragging, the
// month the banner belongs to, and where it lands on paper.
#include "platform/QtPrinter.h"
#include "platform/Twips.h"
#include "printing/stdBGDI.h"
#include "printing/stdFCalPrt.h"
#include "printing/stdFPrtPview.h"
#include "support/FakePrinter.h"
#include "support/MonthWindowFixture.h"
#include "support/PdfWords.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

using testsupport::pdfWords;
using testsupport::Word;

// Returns the first word in the vector whose text matches exactly, or nullptr when none does, so
// callers can test for absence as well as read a position.
const Word *findWord(const QVector<Word> &words, const QString &text)
{
    for (const Word &w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// The bounding box of the pixels where two pages differ.
QRect difference(const QImage &a, const QImage &b)
{
    // Starts as a null rectangle, and each differing pixel is joined to it as a 1×1 rectangle;
    // identical images therefore leave it empty. Only the area both images share is compared.
    QRect r;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

// Each test starts from a fresh fixture through init, fills the fake settings, and only then calls
// mw.start(), because the window reads those settings while it is being built.
class TstBanner : public QObject {
    Q_OBJECT
    testsupport::MonthWindowFixture mw;
    // References to the fixture's own members, the window pointer included, so they see the
    // objects that setUp and start put there later.
    std::unique_ptr<testsupport::Fixture> &fx = mw.fx;
    stdFCalMo *&w = mw.w;

    // A banner as the Options dialog leaves it: switched on and tied to a
    // month and year.
    void tieBanner(int month, const QString &year, int left, int top, const QString &text)
    {
        // The settings hold strings, with Left and Top in twips; at the 15 twips a pixel these
        // tests use, 3000 twips place the banner 200 pixels in.
        auto &v = fx->settings.values;
        v[QStringLiteral("Banner/View")] = QStringLiteral("1");
        v[QStringLiteral("Banner/Mo")] = QString::number(month);
        v[QStringLiteral("Banner/Yr")] = year;
        v[QStringLiteral("Banner/Left")] = QString::number(left);
        v[QStringLiteral("Banner/Top")] = QString::number(top);
        v[QStringLiteral("Banner/Text")] = text;
    }
    QString stored(const char *key) const
    {
        return fx->settings.values.value(QStringLiteral("Banner/") + QLatin1String(key), QStringLiteral("<none>"));
    }
    void show(const QString &month, const QString &year)
    {
        // The boxes only take text; rebuildMonth then lays out whatever month they name, and that
        // is when the banner is shown or hidden for it.
        w->boxes->tbxMoDisplay->setText(month);
        w->boxes->tbxYrDisplay->setText(year);
        w->rebuildMonth();
    }
    QLineEdit *banner() const { return w->tbxBanner; }
    // Its text's width in its font, and 250 twips more.
    int widthFor(const QString &text) const
    {
        // apiTextHightAndWidth gives twips, so the margin is added in twips before the single
        // conversion to pixels.
        return twips::toPxX(stdBGDI::apiTextHightAndWidth(text, banner()->font()).cx + 250);
    }

    // The mouse as the banner gets it. Points of a drag are given in the
    // window's client area, since the banner moves under the mouse.
    void press(QPoint at) { QTest::mousePress(banner(), Qt::LeftButton, Qt::NoModifier, at); }
    // The client point is mapped at each call, against wherever the banner stands by then.
    void dragTo(QPoint client) { QTest::mouseMove(banner(), banner()->mapFrom(w->central, client)); }
    void release(QPoint client)
    {
        QTest::mouseRelease(banner(), Qt::LeftButton, Qt::NoModifier, banner()->mapFrom(w->central, client));
    }
    // The mouse passing over the banner with no button down.
    void hover(QPoint at)
    {
        // `at` is in the banner's own coordinates; the event carries no button, so the banner sees
        // a plain move that is not part of a drag.
        QMouseEvent e(QEvent::MouseMove, at, banner()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(banner(), &e);
    }

private Q_SLOTS:
    void init() { mw.setUp(); }
    void cleanup()
    {
        // The preview windows opened by cmdPrintPreview and the printer objects are left over from
        // a test; the printers are locals of the test, so the service pointer must not outlive
        // them.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *pv = qobject_cast<stdFPrtPview *>(top))
                delete pv;
        platform::services().printer = nullptr;
        mw.tearDown();
    }

    void typingWidensTheBannerAndStoresItsText()
    {
        // December 2026 is the month the window opens on, so a banner tied to it is shown at once.
        tieBanner(12, QStringLiteral("2026"), 3000, 3000, QStringLiteral("Hi"));
        mw.start();
        QVERIFY(banner()->isVisible());
        QCOMPARE(banner()->text(), QStringLiteral("Hi"));
        QCOMPARE(banner()->width(), widthFor(QStringLiteral("Hi")));
        // High enough for a line of its font, though half a memo box is less
        // when the window starts.
        QVERIFY(banner()->height() >= banner()->sizeHint().height());
        // On top of the day cells it lies over.
        QCOMPARE(w->central->childAt(banner()->geometry().center()), banner());
        // In the tool-tip colour.
        QCOMPARE(banner()->palette().color(QPalette::Base), banner()->palette().color(QPalette::ToolTipBase));

        // A press without a move: the focus and the caret, at the text's start.
        const QPoint place = banner()->pos();
        // A click near the left edge without a move gives focus and puts the caret before the
        // first letter, but does not start a drag.
        QTest::mouseClick(banner(), Qt::LeftButton, Qt::NoModifier, QPoint(2, banner()->height() / 2));
        QVERIFY(banner()->hasFocus());
        QCOMPARE(banner()->cursorPosition(), 0);
        QCOMPARE(banner()->pos(), place);

        const QFontMetrics fm(banner()->font());
        QString expected = QStringLiteral("Hi");
        int before = banner()->width();
        // The caret stays just before the original "Hi": typing W gives "WHi", then o gives
        // "WoHi", which is why each letter goes in two places from the end.
        for (QChar c : QStringLiteral("Wo")) {
            QTest::keyClick(banner(), c.toLatin1());
            expected.insert(expected.size() - 2, c);
            QCOMPARE(banner()->text(), expected);
            QCOMPARE(banner()->width(), widthFor(expected));
            // Allows 2 pixels for rounding through twips between the window's measure and the
            // font's own advance.
            QVERIFY2(qAbs(banner()->width() - before - fm.horizontalAdvance(c)) <= 2,
                     qPrintable(QStringLiteral("%1 grew by %2").arg(c).arg(banner()->width() - before)));
            QCOMPARE(stored("Text"), expected);
            before = banner()->width();
        }

        // Everything deleted (Del is the Edit menu's): the margin alone, and
        // the empty text is kept.
        banner()->selectAll();
        // Del does not reach the line edit as an ordinary key; the window's Delete command removes
        // the selection.
        QTest::keyClick(banner(), Qt::Key_Delete);
        // With no text only the 250-twip margin is left.
        QCOMPARE(banner()->width(), twips::toPxX(250));
        QCOMPARE(stored("Text"), QString());
        // Emptying the banner raises no message box.
        QVERIFY(fx->msg.shown.isEmpty());
    }

    void draggedBannerBelongsToItsMonth()
    {
        tieBanner(3, QStringLiteral("2005"), 3000, 3000, QStringLiteral("Spring"));
        mw.start();
        // The banner is tied to March 2005, so the month the window opens on does not show it.
        QVERIFY(banner()->isHidden()); // December 2026 is not its month
        show(QStringLiteral("March"), QStringLiteral("2005"));
        QVERIFY(banner()->isVisible());
        // 3000 twips at 15 twips a pixel give 200 pixels.
        QCOMPARE(banner()->pos(), QPoint(200, 200));

        // The banner follows the mouse minus this offset, so the grabbed point stays under the
        // pointer.
        const QPoint grab(6, 4);
        press(grab);
        dragTo(QPoint(300, 240));
        dragTo(QPoint(400, 300));
        QCOMPARE(banner()->pos(), QPoint(400, 300) - grab);
        // Dragging moves the box instead of selecting its text.
        QVERIFY(banner()->selectedText().isEmpty());
        // Nothing is stored until it is dropped.
        QCOMPARE(stored("Left"), QStringLiteral("3000"));
        release(QPoint(400, 300));

        // The drop stores the banner's top-left corner in twips: (400 − 6) × 15 = 5910. Month and
        // year stay those of the month shown at the drop.
        QCOMPARE(stored("Left"), QString::number((400 - 6) * 15));
        QCOMPARE(stored("Top"), QString::number((300 - 4) * 15));
        QCOMPARE(stored("Mo"), QStringLiteral("3"));
        QCOMPARE(stored("Yr"), QStringLiteral("2005"));
        QCOMPARE(stored("Text"), QStringLiteral("Spring"));

        // The months next to March 2005 and March in the years next to 2005; only the exact month
        // and year may show the banner.
        const struct {
            const char *month, *year;
            bool shown;
        } months[] = {{"April", "2005", false},
                      {"February", "2005", false},
                      {"March", "2006", false},
                      {"March", "2004", false},
                      {"March", "2005", true}};
        for (const auto &m : months) {
            show(QString::fromLatin1(m.month), QString::fromLatin1(m.year));
            QVERIFY2(banner()->isVisible() == m.shown, qPrintable(QStringLiteral("%1 %2").arg(m.month, m.year)));
        }
        // Switching months neither moves the banner nor changes its text.
        QCOMPARE(banner()->pos(), QPoint(400, 300) - grab);
        QCOMPARE(banner()->text(), QStringLiteral("Spring"));

        // Switched off, it shows nowhere.
        fx->settings.values[QStringLiteral("Banner/View")] = QStringLiteral("0");
        // The View setting is read again at each rebuild.
        show(QStringLiteral("March"), QStringLiteral("2005"));
        QVERIFY(banner()->isHidden());
    }

    void dropAboveTheLineIsPulledDownOnTheNextMove()
    {
        tieBanner(12, QStringLiteral("2026"), 3000, 3000, QStringLiteral("Up"));
        mw.start();
        const QPoint grab(6, 4);
        press(grab);
        // The mouse goes to where the grabbed point must be for the banner's corner to land at
        // (200, 10), above the toolbar line.
        dragTo(QPoint(200 + grab.x(), 10 + grab.y()));
        release(QPoint(200 + grab.x(), 10 + grab.y()));
        QCOMPARE(banner()->pos(), QPoint(200, 10));
        // 10 pixels × 15 = 150 twips, stored as dropped even though it lies above the line.
        QCOMPARE(stored("Top"), QStringLiteral("150"));

        // Two pixels into the banner lies above the line at 550 twips, so the first move over it
        // pulls the banner down and stores the new top.
        hover(QPoint(5, 2));
        QCOMPARE(banner()->pos(), QPoint(200, twips::toPxY(550)));
        QCOMPARE(stored("Top"), QStringLiteral("550"));
        QCOMPARE(stored("Left"), QStringLiteral("3000")); // only the top changes
    }

    // A press or a movement at height y (pixels) in a banner whose top is at
    // `top` pixels: the toolbar line lies at 550 twips, 37 pixels.
    void pressOrMoveNearTheLine_data()
    {
        QTest::addColumn<bool>("isPress");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("topAfter");
        QTest::addColumn<QString>("storedTop");
        QTest::addColumn<bool>("drags");
        QTest::newRow("move over the part above the line pulls it down") << false << 10 << 2 << 37 << "550" << false;
        QTest::newRow("move over the part below the line leaves it") << false << 30 << 8 << 30 << "450" << false;
        QTest::newRow("press above the line pulls it down, stores nothing") << true << 10 << 2 << 37 << "150" << false;
        QTest::newRow("press below the line takes it") << true << 30 << 8 << 30 << "450" << true;
        QTest::newRow("press on the line itself takes it") << true << 37 << 0 << 37 << "555" << true;
    }
    void pressOrMoveNearTheLine()
    {
        QFETCH(bool, isPress);
        QFETCH(int, top);
        QFETCH(int, y);
        QFETCH(int, topAfter);
        QFETCH(QString, storedTop);
        QFETCH(bool, drags);
        // The row gives pixels; the setting needs twips.
        tieBanner(12, QStringLiteral("2026"), 3000, top * 15, QStringLiteral("Line"));
        mw.start();
        QCOMPARE(banner()->y(), top);
        if (!isPress) {
            hover(QPoint(5, y));
            QCOMPARE(banner()->y(), topAfter);
            QCOMPARE(stored("Top"), storedTop);
            return;
        }
        press(QPoint(5, y));
        QCOMPARE(banner()->y(), topAfter);
        // The button held down, the mouse goes 50 pixels to the right.
        const QPoint at = banner()->mapTo(w->central, QPoint(5, y)) + QPoint(50, 0);
        dragTo(at);
        release(at);
        // A drag moves the banner 50 pixels right: 200 + 50 = 250, stored as 250 × 15 = 3750
        // twips.
        QCOMPARE(banner()->x(), drags ? 250 : 200);
        QCOMPARE(stored("Left"), drags ? QStringLiteral("3750") : QStringLiteral("3000"));
        // Rows that drag store their new top on the drop, while a press above the line leaves the
        // 150 from the setup.
        QCOMPARE(stored("Top"), storedTop);
    }

    void bannerStaysWithinTheWindow()
    {
        // Stored on a wider screen: shown inside the window, stored place kept.
        tieBanner(12, QStringLiteral("2026"), 20000, 20000, QStringLiteral("Far"));
        mw.start();
        const QRect inner = w->central->rect();
        QVERIFY(banner()->isVisible());
        QVERIFY2(inner.contains(banner()->geometry()),
                 qPrintable(QStringLiteral("at %1, %2").arg(banner()->x()).arg(banner()->y())));
        QCOMPARE(stored("Left"), QStringLiteral("20000"));

        // Dragged beyond the bottom right corner, it stops at the window's edge.
        press(QPoint(4, 4));
        dragTo(QPoint(inner.width() + 300, inner.height() + 300));
        release(QPoint(inner.width() + 300, inner.height() + 300));
        // The clamped place is also the one stored, again at 15 twips a pixel.
        QCOMPARE(banner()->geometry().bottomRight(), inner.bottomRight());
        QCOMPARE(stored("Left"), QString::number((inner.width() - banner()->width()) * 15));
    }

    void headingSizeAndPlace_data()
    {
        // -3, 0 and 3 give 7, 8 and 9 points; 5 is refused with a "Bad size" message and the
        // normal 8 points are used.
        QTest::addColumn<QString>("sizeAdj");
        QTest::addColumn<double>("points");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("-3 small") << "-3" << 7.0 << QStringList();
        QTest::newRow("0 normal") << "0" << 8.0 << QStringList();
        QTest::newRow("3 large") << "3" << 9.0 << QStringList();
        QTest::newRow("5 keeps the size") << "5" << 8.0 << QStringList{QStringLiteral("Bad size")};
    }
    void headingSizeAndPlace()
    {
        QFETCH(QString, sizeAdj);
        QFETCH(double, points);
        QFETCH(QStringList, messages);
        auto &v = fx->settings.values;
        v[QStringLiteral("HeadingSizeAdj/1")] = sizeAdj;
        v[QStringLiteral("HeadingText/1")] = QStringLiteral("The Smiths");
        v[QStringLiteral("View Heading/1")] = QStringLiteral("1");
        mw.start();
        // The list of prompts must match exactly, so a valid size may raise none.
        QCOMPARE(fx->msg.prompts(), messages);
        QCOMPARE(w->lblHeading->font().pointSizeF(), points);
        QVERIFY(w->lblHeading->font().bold());
        QCOMPARE(w->lblHeading->text(), QStringLiteral("The Smiths"));
        // Sized to its text; at left 50 twips, a tenth of the toolbar's
        // height under it.
        QVERIFY(w->lblHeading->width() >= QFontMetrics(w->lblHeading->font()).horizontalAdvance(w->lblHeading->text()));
        const QRect bar = w->frmToolbar->geometry();
        QCOMPARE(w->lblHeading->x(), twips::toPxX(50));
        // Reckoned in twips as the window does, so the rounding matches: the toolbar's top plus
        // 1.1 times its height lands a tenth of its height below its bottom edge.
        QCOMPARE(w->lblHeading->y(), twips::toPxY(twips::fromPxY(bar.top()) + 1.1 * twips::fromPxY(bar.height())));
        QVERIFY(w->lblHeading->isVisible());
    }

    void bannerOnPaper_data()
    {
        QTest::addColumn<QString>("print");
        QTest::addColumn<QString>("month");
        QTest::addColumn<bool>("printed");
        QTest::newRow("printed where the screen places it") << "1"
                                                            << "December" << true;
        QTest::newRow("\"Print\" 0 prints none") << "0"
                                                 << "December" << false;
        QTest::newRow("another month's page prints none") << "1"
                                                          << "January" << false;
    }
    void bannerOnPaper()
    {
        QFETCH(QString, print);
        QFETCH(QString, month);
        QFETCH(bool, printed);
        // The page's words come back through pdfWords; without pdftotext the test is skipped
        // instead of failing.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("month.pdf"));
        // The PDF goes into the temporary directory, which is removed when the test returns.
        platform::QtPrinter printer(pdf);
        fx->settings.values[QStringLiteral("Orientation/1")] = QStringLiteral("1");
        fx->settings.values[QStringLiteral("Banner/Print")] = print;
        // Tied to December 2026 at the corner; showBanner then moves it over a day cell.
        tieBanner(12, QStringLiteral("2026"), 0, 0, QStringLiteral("Anniversary"));
        mw.start();
        // Set after start; cleanup clears it again because this printer is a local.
        platform::services().printer = &printer;
        // Over the cell of the 15th (cell 17), a little inside it.
        const QRect cell = w->grid->lblDay[17]->geometry();
        // showBanner takes twips, so the pixel place 10 and 8 pixels inside the 15th's cell is
        // converted first.
        w->showBanner(twips::fromPxX(cell.left() + 10), twips::fromPxY(cell.top() + 8), QStringLiteral("Anniversary"));
        // January 2027 is not the banner's month, so its page must leave the banner out.
        if (month != QLatin1String("December"))
            show(month, QStringLiteral("2027"));

        w->cmdPrintMo->click();
        const QVector<Word> words = pdfWords(pdf);
        // Checks that a month page was printed at all before the banner's absence is taken to mean
        // anything.
        QVERIFY2(findWord(words, QStringLiteral("15")) != nullptr, "no day numbers on the page");
        const Word *b = findWord(words, QStringLiteral("Anniversary"));
        QCOMPARE(b != nullptr, printed);
        if (!printed)
            return;

        // Where the page puts it: its place relative to day 1 on screen,
        // carried over to the paper's grid.
        const stdFCalPrt &form = w->printLayout();
        const QRect day1 = w->grid->lblDay[1]->geometry();
        const QRect at = banner()->geometry();
        const double fraction = double(at.top() - day1.top()) / (w->central->height() - day1.top());
        const double x = 720 + double(at.left() - day1.left()) / w->central->width() * 7 * form.colPitch + 500;
        const double y = 720 + form.gridTop + 500 + fraction * 6 * form.rowPitch;
        // Twips / 20 gives points, the unit the words' positions are compared in.
        QVERIFY2(qAbs(b->x - x / 20) < 3, qPrintable(QStringLiteral("x %1, expected %2").arg(b->x).arg(x / 20)));
        QVERIFY2(qAbs(b->y - y / 20) < 4, qPrintable(QStringLiteral("y %1, expected %2").arg(b->y).arg(y / 20)));

        // That is over the grid, near the cell it covers on screen: right of
        // the 15th's number and left of the 17th's, below the 8th's row.
        auto lowest = [&](const QString &day) {
            const Word *found = nullptr;
            for (const Word &word : words)
                if (word.text == day && (found == nullptr || word.y > found->y))
                    found = &word;
            return found;
        };
        const Word *d8 = lowest(QStringLiteral("8")), *d15 = lowest(QStringLiteral("15"));
        const Word *d17 = lowest(QStringLiteral("17")), *d22 = lowest(QStringLiteral("22"));
        QVERIFY(d8 && d15 && d17 && d22);
        // The banner starts inside the 15th's cell, so on paper it falls between the 15th's and
        // 17th's numbers, and between the rows of the 8th and the 22nd.
        QVERIFY2(b->x > d15->x && b->x < d17->x, qPrintable(QStringLiteral("x %1").arg(b->x)));
        QVERIFY2(b->y > d8->y && b->y < d22->y, qPrintable(QStringLiteral("y %1").arg(b->y)));
    }

    void bannerInThePreview()
    {
        // FakePrinter counts the jobs that are started; a preview must start none.
        testsupport::FakePrinter printer;
        platform::services().printer = &printer;
        // The same page is rendered first without the banner, then with it, so their difference is
        // the banner alone.
        fx->settings.values[QStringLiteral("Banner/Print")] = QStringLiteral("0");
        tieBanner(12, QStringLiteral("2026"), 0, 0, QStringLiteral("Anniversary"));
        mw.start();
        const QRect cell = w->grid->lblDay[17]->geometry();
        w->showBanner(twips::fromPxX(cell.left() + 10), twips::fromPxY(cell.top() + 8), QStringLiteral("Anniversary"));

        auto previewPage = [&] {
            w->cmdPrintPreview->click();
            auto *pv = dynamic_cast<stdFPrtPview *>(forms::find(QStringLiteral("stdFPrtPview")));
            // Copied so the image outlives the preview window, which cleanup deletes; a null image
            // means no preview was found.
            return pv != nullptr ? pv->pbxPrtPreview->pageImage().copy() : QImage();
        };
        const QImage without = previewPage();
        fx->settings.values[QStringLiteral("Banner/Print")] = QStringLiteral("1");
        const QImage with = previewPage();
        QVERIFY(!without.isNull());
        QCOMPARE(with.size(), without.size());

        // The one difference is the banner's text, where the paper has it.
        const QRect drawn = difference(without, with);
        QVERIFY(!drawn.isEmpty());
        const stdFCalPrt &form = w->printLayout();
        const QRect day1 = w->grid->lblDay[1]->geometry();
        const QRect at = banner()->geometry();
        const double fraction = double(at.top() - day1.top()) / (w->central->height() - day1.top());
        const double x = 720 + double(at.left() - day1.left()) / w->central->width() * 7 * form.colPitch + 500;
        const double y = 720 + form.gridTop + 500 + fraction * 6 * form.rowPitch;
        // A page wider than it is tall is taken as 11 inches wide, any other as 8.5, at 1440 twips
        // an inch.
        const double sheetW = with.width() > with.height() ? 11 * 1440 : 8.5 * 1440;
        const double scale = with.width() / sheetW; // page pixels per page twip
        QVERIFY2(qAbs(drawn.left() - x * scale) <= 3,
                 qPrintable(QStringLiteral("left %1, expected %2").arg(drawn.left()).arg(x * scale)));
        // The top may lie from one pixel above the expected line to four below it.
        QVERIFY2(drawn.top() >= y * scale - 1 && drawn.top() <= y * scale + 4,
                 qPrintable(QStringLiteral("top %1, expected %2").arg(drawn.top()).arg(y * scale)));
        QCOMPARE(printer.begins, 0);
    }
};

// Runs every private slot, with init before each and cleanup after it.
QTEST_MAIN(TstBanner)
#include "tst_banner.moc"
