// The year renderer: its day tables, the printed page (as PDF text with
// places and as an image page) and the drawing on the year window.
#include "platform/QtPrinter.h"
#include "printing/stdBPrintOps.h"
#include "printing/stdBPrtPview.h"
#include "settings/stdBOptions.h"
#include "support/FakePrinter.h"
#include "support/TestServices.h"
#include "yearview/YearRenderer.h"

#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// One word of pdftotext -bbox output: its text and the xMin and yMin of its box, in the page units
// pdftotext reports, so y grows down the page.
struct Word {
    QString text;
    double x = 0, y = 0;
};

// Page size from the first page tag, and every word the output holds, in the order pdftotext wrote
// them.
struct PdfPage {
    QSizeF size;
    QVector<Word> words;
};

// The first page of a PDF, read back by pdftotext -bbox.
PdfPage readPdf(const QString &pdf)
{
    // The "-" argument sends the bbox HTML to standard output. If the run fails or takes longer
    // than 30 seconds, the output is empty, the size stays an empty QSizeF and there are no words,
    // so the tests' own checks fail rather than this function.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    PdfPage page;
    // match() takes the first page tag only. The word pattern below uses globalMatch, so it
    // collects words from every page in the output.
    static const QRegularExpression pageRe(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    const auto pm = pageRe.match(html);
    if (pm.hasMatch())
        page.size = QSizeF(pm.captured(1).toDouble(), pm.captured(2).toDouble());
    // The pattern needs xMin then yMin as the first two attributes. [^>]* skips the rest of the
    // tag, and capture 3 is the word's text.
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        page.words.append({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return page;
}

// The first word whose text equals the given text exactly, or nullptr. The pointer is into the
// vector, so it lives only as long as that vector.
const Word *find(const QVector<Word> &words, const QString &text)
{
    for (const Word &w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// The number of words equal to the given text. A word that only contains the text is not counted.
int count(const QVector<Word> &words, const QString &text)
{
    int n = 0;
    for (const Word &w : words)
        n += w.text == text ? 1 : 0;
    return n;
}

// A year window as the renderer sees it: a window that keeps the page image
// and paints it, with scroll bars that only record what they were told.
class YearWindowDouble : public QWidget, public stdBPrtPview::IPreviewTarget, public stdBCal::IYearScrollBars {
public:
    // The renderer reaches the window only through these overrides. The page image and draw state
    // are members, so a test can read back what was drawn and which scroll-bar calls were made.
    QWidget *targetWidget() override { return this; }
    bool isControl() const override { return false; }
    QImage &pageImage() override { return page; }
    stdBPrtPview::DrawState &drawState() override { return state; }
    bool scrollBarsShown() const override { return barsShown; }
    void showScrollBars() override { barsShown = true; }
    void hideScrollBars() override { barsShown = false; }

    // The renderer draws into this image through pageImage(). paintEvent only copies it to the
    // window at 0,0.
    QImage page;
    stdBPrtPview::DrawState state;
    // A test sets this before a render to choose whether the bars start shown, and reads it after.
    bool barsShown = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, page);
    }
};

// The top-left corner of everything drawn that is not the background.
QPoint inkCorner(const QImage &image)
{
    // Starts at the image's width and height. If no pixel is darker than gray 160 the result stays
    // (width, height), which is what the "nothing drawn" check below looks for.
    int minX = image.width(), minY = image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
            }
    return {minX, minY};
}

} // namespace

// fx is recreated in each init(), so every test starts with fresh fakes and no messages left from
// an earlier test.
class TstYearRender : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::Fixture> fx;

private Q_SLOTS:
    void init()
    {
        // US English locale, so month names and weekday initials match the English strings checked
        // below.
        fx = std::make_unique<testsupport::Fixture>();
        fx->locale.f = testsupport::FakeLocale::usEnglish();
        // Clears the print and preview state and the renderer's state, so nothing a previous test
        // set, such as orientation or fonts, carries over.
        stdBPrtPview::resetState();
        stdBPrintOps::resetState();
        stdBCal::resetYearRenderer();
    }
    void cleanup()
    {
        // Tests point the service at printers that live on their own stack. The pointer is cleared
        // before the fixture goes, so it does not outlive them.
        platform::services().printer = nullptr;
        fx.reset();
        stdBCal::resetYearRenderer();
    }

    // firstColumns holds each month's day 1 as a weekday column from 1 to 7, counted from the
    // first day of the week. 1 January 2024 is a Monday, so it is column 2 when Sunday (7) comes
    // first and column 1 when Monday (1) comes first.
    void dayTablesStartEachMonthInItsWeekdayColumn_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("firstDayOfWeek");
        QTest::addColumn<int>("days");
        QTest::addColumn<QList<int>>("firstColumns");
        QTest::newRow("leap year, Sunday first") << 2024 << 7 << 366 << QList<int>{2, 5, 6, 2, 4, 7, 2, 5, 1, 3, 6, 1};
        QTest::newRow("common year, Sunday first")
            << 2023 << 7 << 365 << QList<int>{1, 4, 4, 7, 2, 5, 7, 3, 6, 1, 4, 6};
        QTest::newRow("leap year, Monday first") << 2024 << 1 << 366 << QList<int>{1, 4, 5, 1, 3, 6, 1, 4, 7, 2, 5, 7};
    }
    void dayTablesStartEachMonthInItsWeekdayColumn()
    {
        QFETCH(int, year);
        QFETCH(int, firstDayOfWeek);
        QFETCH(int, days);
        QFETCH(QList<int>, firstColumns);
        fx->locale.f.firstDayOfWeek = firstDayOfWeek;
        // Fills 1-based tables indexed by day of the year. The loop reads the weekday column each
        // time the day of the month is 1, which gives twelve values in month order.
        stdBCal::BuildYearDays(year);
        QCOMPARE(stdBCal::gnYrDayCount, days);
        QList<int> got;
        for (int n = 1; n <= days; ++n)
            if (stdBCal::ganYrDayOfMonth[n] == 1)
                got << stdBCal::ganYrDayWeekday[n];
        QCOMPARE(got, firstColumns);
        // Day 60 is the leap day or the first of March.
        QCOMPARE(stdBCal::ganYrDayMonth[60], days == 366 ? 2 : 3);
        QCOMPARE(stdBCal::ganYrDayOfMonth[days], 31);
        QCOMPARE(stdBCal::ganYrDayMonth[days], 12);
    }

    // Every month except February has a 29th, which gives 11. A leap year adds 29 February and
    // gives 12.
    void printedYearShowsTwelveMonthsInThreeRows_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("twentyNinths");
        QTest::newRow("leap year prints 29 February") << 2024 << 12;
        QTest::newRow("common year has no 29 February") << 2023 << 11;
    }
    void printedYearShowsTwelveMonthsInThreeRows()
    {
        // The test reads the PDF back with pdftotext, so without it there is nothing to check.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(int, year);
        QFETCH(int, twentyNinths);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("year.pdf"));
        platform::QtPrinter printer(pdf);
        platform::services().printer = &printer;
        // The printer starts in portrait (1). The year page turns it to landscape while printing.
        QVERIFY(printer.orientation() == 1);
        QWidget form, indicator;
        // The two zeros are the vertical and horizontal scroll offsets, which the printer path is
        // given unscrolled.
        stdBCal::PrtOrViewYr(stdBCal::kYearPrinter, year, 0, 0, &form, &indicator);
        // No message box may appear. On failure the prompts, joined with '|', are shown.
        QVERIFY2(fx->msg.shown.isEmpty(), qPrintable(fx->msg.prompts().join(QLatin1Char('|'))));
        QCOMPARE(printer.orientation(), 1); // portrait again for the next print
        QVERIFY(!indicator.isVisible());
        QVERIFY(form.cursor().shape() != Qt::WaitCursor);

        const PdfPage page = readPdf(pdf);
        QVERIFY2(page.size.width() > page.size.height(), "the year prints on a landscape page");
        const QStringList months = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
        QVector<const Word *> names;
        for (const QString &m : months) {
            names << find(page.words, m);
            QVERIFY2(names.last() != nullptr, qPrintable(m + QStringLiteral(" missing")));
        }
        // Months are taken in reading order, index row*4+col. Within a row the names share a
        // baseline within 2 units and run left to right. Each row's first name sits more than 20
        // units below the one above, and within 30 units of it sideways.
        for (int row = 0; row < 3; ++row) {
            for (int col = 1; col < 4; ++col) {
                const Word *prev = names[row * 4 + col - 1], *cur = names[row * 4 + col];
                QVERIFY(qAbs(prev->y - cur->y) < 2);
                QVERIFY(prev->x < cur->x);
            }
            if (row > 0) {
                QVERIFY(names[row * 4]->y > names[(row - 1) * 4]->y + 20);
                QVERIFY(qAbs(names[row * 4]->x - names[(row - 1) * 4]->x) < 30);
            }
        }
        const Word *title = find(page.words, QString::number(year));
        QVERIFY(title != nullptr);
        QVERIFY(title->y < names[0]->y);
        // Weekday initials. T and S stand for two days each, so only their presence is checked.
        for (const char *letter : {"S", "M", "T", "W", "F"})
            QCOMPARE(count(page.words, QLatin1String(letter)) > 0, true);
        QCOMPARE(count(page.words, QStringLiteral("29")), twentyNinths);
        // January, March, May, July, August, October and December have a 31st, seven in all.
        QCOMPARE(count(page.words, QStringLiteral("31")), 7);
    }

    // The year page on Letter and A4, with and without a quarter-inch border:
    // the whole page, its border box whole, inside the printable area, shrunk
    // as a whole where A4's printable area is lower than the page needs.
    void yearPageFitsEveryPaper_data()
    {
        // fit is the expected scale of the whole page. The border box plus a quarter inch on each
        // side needs 8 inches of printable short side. Letter with quarter-inch margins has 8.5 -
        // 0.5 = 8 and A4 with none has about 8.27, so both keep 1.0. A4 with quarter-inch margins
        // has 210/25.4 - 0.5, about 7.77 inches, so the page is scaled to about 0.971.
        QTest::addColumn<bool>("a4");
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("fit");
        QTest::newRow("Letter, quarter-inch border") << false << 0.25 << 1.0;
        QTest::newRow("Letter, no border") << false << 0.0 << 1.0;
        QTest::newRow("A4, no border") << true << 0.0 << 1.0;
        QTest::newRow("A4, quarter-inch border") << true << 0.25 << (210 / 25.4 - 0.5) / 8.0;
    }
    void yearPageFitsEveryPaper()
    {
        QFETCH(bool, a4);
        QFETCH(double, margin);
        QFETCH(double, fit);
        // The printed page is checked as pixels, rendered by pdftoppm.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("year.pdf"));
        // The margin is in inches, since it is multiplied by the dpi below to give pixels.
        platform::QtPrinter printer(pdf, a4 ? QPageSize::A4 : QPageSize::Letter, margin);
        platform::services().printer = &printer;
        // Turns on the drawn border, so it is the outermost ink that the measurements below rely
        // on.
        stdBOptions::gbPrintBorder = true;
        QWidget form;
        stdBCal::PrtOrViewYr(stdBCal::kYearPrinter, 2024, 0, 0, &form, nullptr);
        QVERIFY2(fx->msg.shown.isEmpty(), qPrintable(fx->msg.prompts().join(QLatin1Char('|'))));

        // At 72 dpi one pixel is one PDF point. -singlefile writes only the first page, to y.png
        // without a page-number suffix.
        const int dpi = 72;
        QProcess p;
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("y"))});
        QVERIFY(p.waitForFinished(60000));
        const QImage page(dir.filePath(QStringLiteral("y.png")));
        QVERIFY(!page.isNull());
        QVERIFY(page.width() > page.height());
        // ink grows to the bounding box of every pixel darker than gray 240.
        QRect ink;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 240)
                    ink |= QRect(x, y, 1, 1);
        // The printable area in pixels. For Letter with a quarter-inch margin, m is 18 and the 792
        // x 612 page gives area (18, 18, 756, 576). It is shrunk one pixel on each side, so ink
        // may not touch the edge.
        const int m = qRound(margin * dpi);
        const QRect area(m, m, page.width() - 2 * m, page.height() - 2 * m);
        QVERIFY2(area.adjusted(1, 1, -1, -1).contains(ink), qPrintable(QStringLiteral("ink %1,%2 to %3,%4")
                                                                           .arg(ink.left())
                                                                           .arg(ink.top())
                                                                           .arg(ink.right())
                                                                           .arg(ink.bottom())));
        // The border, ten inches by seven and a half, is the outermost ink;
        // a quarter inch from the printable corner, as on Letter.
        QVERIFY2(qAbs(ink.width() - 10 * dpi * fit) <= 3 && qAbs(ink.height() - 7.5 * dpi * fit) <= 3,
                 qPrintable(QStringLiteral("%1 x %2").arg(ink.width()).arg(ink.height())));
        // The top-left of the ink must sit m plus a quarter inch times fit from the page corner,
        // within 2 pixels. On Letter with a quarter-inch margin that is 18 + 18 = 36 pixels.
        QVERIFY2(qAbs(ink.left() - m - 0.25 * dpi * fit) <= 2 && qAbs(ink.top() - m - 0.25 * dpi * fit) <= 2,
                 qPrintable(QStringLiteral("at %1, %2").arg(ink.left()).arg(ink.top())));
    }

    void borderFollowsTheOptionOnALandscapePage_data()
    {
        QTest::addColumn<bool>("border");
        QTest::newRow("border on") << true;
        QTest::newRow("border off") << false;
    }
    void borderFollowsTheOptionOnALandscapePage()
    {
        QFETCH(bool, border);
        testsupport::FakePrinter printer;
        // A full 8.5 x 11 inch printable sheet at 100 dpi, so the landscape page image is 1100 x
        // 850 pixels and pixel rows map straight to hundredths of an inch.
        printer.portraitArea = QSizeF(8.5, 11); // no unprintable margin
        printer.res = 100;
        platform::services().printer = &printer;
        stdBOptions::gbPrintBorder = border;
        // The font set here must be back after the year prints, so the year page's own font must
        // not leak into the printer state.
        stdBPrtPview::printerState().fontName = QStringLiteral("Times New Roman");
        stdBPrtPview::printerState().fontSize = 9;
        QWidget form;
        stdBCal::PrtOrViewYr(stdBCal::kYearPrinter, 2024, 0, 0, &form, nullptr);
        QCOMPARE(printer.begins, 1);
        QCOMPARE(printer.ends, 1);
        QCOMPARE(printer.aborts, 0);
        const QImage page = printer.page;
        QCOMPARE(page.size(), QSize(1100, 850));
        QCOMPARE(printer.orient, 1);
        // The printer's own font comes back for whatever prints next.
        QCOMPARE(stdBPrtPview::printerState().fontName, QStringLiteral("Times New Roman"));
        QCOMPARE(stdBPrtPview::printerState().fontSize, 9.0);
        // The border's top edge runs half an inch down the sheet laid out for,
        // from half an inch in (a quarter inch from the printable corner,
        // here the sheet's), with nothing else on that line; its bottom
        // edge 7.5 inches lower.
        for (const int y : {25, 775}) {
            int dark = 0;
            for (int x = 100; x < 1000; ++x)
                for (int dy = -1; dy <= 1; ++dy)
                    dark += qGray(page.pixel(x, y + dy)) < 128 ? 1 : 0;
            QCOMPARE(dark > 800, border);
        }
    }

    void screenDrawsTheYearShiftedByTheScrollBars_data()
    {
        QTest::addColumn<int>("printers");
        QTest::newRow("with a printer") << 1;
        QTest::newRow("without a printer, silently") << 0;
    }
    void screenDrawsTheYearShiftedByTheScrollBars()
    {
        QFETCH(int, printers);
        testsupport::FakePrinter printer;
        // count is the number of installed printers the fake reports. Zero checks that drawing on
        // screen needs no printer.
        printer.count = printers;
        platform::services().printer = &printer;
        // A work area of 12000 x 8550 twips.
        fx->screen.area = QRectF(0, 0, 12000, 8550);
        YearWindowDouble win;
        win.resize(800, 600);

        // Scrolled by 300 vertically and 60 horizontally. The page image is sized to the 800 x 600
        // window.
        stdBCal::PrtOrViewYr(stdBCal::kYearScreen, 2024, 300, 60, &win, nullptr);
        QCOMPARE(win.page.size(), QSize(800, 600));
        const QPoint scrolled = inkCorner(win.page);
        stdBCal::PrtOrViewYr(stdBCal::kYearScreen, 2024, 0, 0, &win, nullptr);
        const QPoint home = inkCorner(win.page);
        QVERIFY2(home.x() < 800 && home.y() < 600, "nothing drawn on the window");
        // 60 and 300 twips at 15 twips a pixel.
        QCOMPARE(home - scrolled, QPoint(4, 20));
        QVERIFY2(fx->msg.shown.isEmpty(), qPrintable(fx->msg.prompts().join(QLatin1Char('|'))));
        QCOMPARE(printer.begins, 0); // the screen never starts a print job
        // With a printer, drawing for the screen leaves it in landscape (2). Without one, the
        // orientation stays portrait (1).
        QCOMPARE(printer.orient, printers > 0 ? 2 : 1);
    }

    void scrollBarsFollowTheWorkAreaWidth_data()
    {
        QTest::addColumn<double>("workAreaWidth");
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<bool>("shownAfter");
        // 12000 twips is too narrow for the year and turns the bars on. 20000 is wide enough and
        // turns them off. The last row checks that bars already hidden stay hidden.
        QTest::newRow("narrow screen shows them") << 12000.0 << false << true;
        QTest::newRow("wide screen hides them") << 20000.0 << true << false;
        QTest::newRow("wide screen leaves hidden bars alone") << 20000.0 << false << false;
    }
    void scrollBarsFollowTheWorkAreaWidth()
    {
        QFETCH(double, workAreaWidth);
        QFETCH(bool, shownBefore);
        QFETCH(bool, shownAfter);
        fx->screen.area = QRectF(0, 0, workAreaWidth, 8550);
        YearWindowDouble win;
        win.resize(400, 300);
        win.barsShown = shownBefore;
        stdBCal::PrtOrViewYr(stdBCal::kYearScreen, 2024, 0, 0, &win, nullptr);
        QCOMPARE(win.barsShown, shownAfter);
    }

    void noPrinterTellsOnceAndPrintsNothing()
    {
        testsupport::FakePrinter printer;
        printer.count = 0;
        platform::services().printer = &printer;
        QWidget form, indicator;
        // Printing twice without a printer still gives a single prompt, and no job is begun either
        // time.
        stdBCal::PrtOrViewYr(stdBCal::kYearPrinter, 2024, 0, 0, &form, &indicator);
        stdBCal::PrtOrViewYr(stdBCal::kYearPrinter, 2024, 0, 0, &form, &indicator);
        QCOMPARE(fx->msg.prompts(), QStringList{QStringLiteral("No printers are installed.  Print aborted.")});
        QCOMPARE(printer.begins, 0);
        QVERIFY(!indicator.isVisible());
        QVERIFY(form.cursor().shape() != Qt::WaitCursor);
    }

    void refusedPageRestoresThePrinter()
    {
        testsupport::FakePrinter printer;
        // failBegin makes the fake refuse to start the job.
        printer.failBegin = true;
        platform::services().printer = &printer;
        QWidget form, indicator;
        stdBCal::PrtOrViewYr(stdBCal::kYearPrinter, 2024, 0, 0, &form, &indicator);
        // One report for the refused page; the rest of the year is not drawn.
        QCOMPARE(fx->msg.shown.size(), 1);
        // The one report carries the error number text checked here.
        QVERIFY(fx->msg.shown.first().prompt.contains(QStringLiteral("Number:     \t482")));
        // Even after the refusal the printer is back in portrait, and no job is ended because none
        // began.
        QCOMPARE(printer.orient, 1);
        QCOMPARE(printer.ends, 0);
        QVERIFY(!indicator.isVisible());
        QVERIFY(form.cursor().shape() != Qt::WaitCursor);
    }
};

// QTEST_MAIN builds the application object and runs each private slot in order. Because Q_OBJECT
// is declared in this .cpp, the moc output has to be included here.
QTEST_MAIN(TstYearRender)
#include "tst_yearrender.moc"
