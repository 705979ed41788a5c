// The month page printed from the real month window: into a PDF read back as
// text with positions, and onto an image page for what text cannot show.
#include "dates/DateValue.h"
#include "document/stdBAlarmOrCal.h"
#include "model/stdBCal.h"
#include "platform/QtPrinter.h"
#include "platform/QtTextMeasure.h"
#include "printing/MonthPage.h"
#include "printing/PaperLayoutHost.h"
#include "printing/stdBPrintOps.h"
#include "printing/stdBPrtPview.h"
#include "settings/stdBOptions.h"
#include "support/FakePrinter.h"
#include "support/MonthWindowFixture.h"
#include "support/PdfWords.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

using testsupport::pdfWords;
using testsupport::Word;

const Word *find(const QVector<Word> &words, const QString &text)
{
    for (const Word &w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// Every day number of December 2026 (Sunday first) on the page, each in its
// column, rows going down; the last of each number's occurrences (titles and
// memos come first) in `days`.
void checkDaysLaidOut(const QVector<Word> &words, QVector<const Word *> &days)
{
    days = QVector<const Word *>(32, nullptr);
    for (int d = 1; d <= 31; ++d) {
        for (const Word &word : words)
            if (word.text == QString::number(d) && (days[d] == nullptr || word.y > days[d]->y))
                days[d] = &word;
        QVERIFY2(days[d] != nullptr, qPrintable(QStringLiteral("day %1 missing").arg(d)));
    }
    QVERIFY(days[1]->x < days[2]->x && days[2]->x < days[5]->x); // Tuesday to Saturday of week 1
    QVERIFY(days[5]->y < days[6]->y);                            // Sunday the 6th starts row 2
    QVERIFY(days[6]->x < days[1]->x);
    QVERIFY(qAbs(days[6]->x - days[13]->x) < 2 && days[6]->y < days[13]->y);
    QVERIFY(qAbs(days[1]->x - days[8]->x) < 2);
    QVERIFY(qAbs(days[27]->y - days[31]->y) < 2 && days[27]->x < days[31]->x); // the last row
}

} // namespace

class TstMonthPrint : public QObject {
    Q_OBJECT
    testsupport::MonthWindowFixture mw;
    std::unique_ptr<testsupport::Fixture> &fx = mw.fx;
    stdFCalMo *&w = mw.w;

private Q_SLOTS:
    void init() { mw.setUp(); }
    void cleanup()
    {
        platform::services().printer = nullptr;
        mw.tearDown();
    }

    void printedPageMatchesTheWindow()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("month.pdf"));
        platform::QtPrinter printer(pdf);
        fx->settings.values[QStringLiteral("Print Heading/1")] = QStringLiteral("1");
        fx->settings.values[QStringLiteral("HeadingText/1")] = QStringLiteral("Smith-household");
        fx->settings.values[QStringLiteral("Orientation/1")] = QStringLiteral("1");
        mw.start();
        platform::services().printer = &printer;
        // A memo of three lines on 15 December (cell 17).
        QPlainTextEdit *memo = w->grid->tbxDayMemo[17];
        memo->setPlainText(QStringLiteral("Dentist\nPost-office\nGroceries"));
        QCOMPARE(w->fGetLineCount(17), 3);

        w->cmdPrintMo->click();
        QVERIFY(QFileInfo(pdf).size() > 0);
        QVERIFY(!w->pbxPrintingIndicator->isVisible());
        const QVector<Word> words = pdfWords(pdf);
        QVERIFY2(!words.isEmpty(), "no text in the printed page");

        // Day numbers: each in its column, rows going down the page.
        QVector<const Word *> days;
        checkDaysLaidOut(words, days);
        if (QTest::currentTestFailed())
            return;

        // The memo prints as the three lines the screen shows, one under another.
        const Word *l1 = find(words, QStringLiteral("Dentist"));
        const Word *l2 = find(words, QStringLiteral("Post-office"));
        const Word *l3 = find(words, QStringLiteral("Groceries"));
        QVERIFY(l1 && l2 && l3);
        QVERIFY(l1->y < l2->y && l2->y < l3->y);
        QVERIFY(qAbs(l1->x - l2->x) < 1 && qAbs(l2->x - l3->x) < 1);
        QVERIFY(qAbs(l1->x - days[15]->x) < 30); // in the cell of the 15th
        QVERIFY(l1->y > days[15]->y);
        QVERIFY(find(words, QStringLiteral("Christmas")) != nullptr);
        QVERIFY(find(words, QStringLiteral("Smith-household")) != nullptr);
        QVERIFY(find(words, QStringLiteral("December")) != nullptr);
        QVERIFY(find(words, QStringLiteral("2026")) != nullptr);
    }

    // The month page needs no window: the month built into the print layout
    // alone, its memo lines measured by the text measure, printed on the
    // layout host for paper.
    void monthPageWithoutAWindow()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("month.pdf"));
        platform::QtPrinter printer(pdf);
        platform::services().printer = &printer;
        stdBCal::PaperLayoutHost host;
        stdBCal::gPrintLayoutHost = &host;
        stdFCalPrt &form = *mw.prt;
        stdBCal::setViews(&form, &form);
        stdBAlarmOrCal::gaEvents = {
            EventRecord{QStringLiteral("NumEvents"), 46000.5, QStringLiteral("1"), 0, QString()},
            EventRecord{QStringLiteral("Memo"), double(dates::daysFromCivil(2026, 12, 15)),
                        QStringLiteral("Dentist\r\nPost-office"), 0, QString()}};
        form.setMoText(QStringLiteral("December"));
        form.setYrText(QStringLiteral("2026"));
        stdBCal::MakeCalMo(12);
        const int cell15 = stdBCal::gnFirstCell + 14;
        QCOMPARE(form.cellText(cell15), QStringLiteral("Dentist\r\nPost-office"));
        for (int c = 1; c <= stdBCal::kCellCount; ++c)
            if (!form.cellText(c).isEmpty())
                form.snapshot.memoLines[c] = platform::textMeasure().memoLines(
                    form.cellText(c), 1800, platform::TextFont{form.tbxDayMemo[c].font.name, 8});

        stdBPrtPview::PrintStartDoc(8.5, 11, stdBPrtPview::Printer);
        stdBCal::PrintMo(form);
        stdBCal::gPrintLayoutHost = nullptr;

        const QVector<Word> words = pdfWords(pdf);
        QVERIFY2(!words.isEmpty(), "no text on the page");
        QVector<const Word *> days;
        checkDaysLaidOut(words, days);
        if (QTest::currentTestFailed())
            return;
        const Word *l1 = find(words, QStringLiteral("Dentist"));
        const Word *l2 = find(words, QStringLiteral("Post-office"));
        QVERIFY(l1 && l2);
        QVERIFY(l1->y < l2->y && qAbs(l1->x - l2->x) < 1);
        QVERIFY(qAbs(l1->x - days[15]->x) < 30 && l1->y > days[15]->y && l2->y < days[22]->y);
        const Word *christmas = find(words, QStringLiteral("Christmas"));
        QVERIFY(christmas && qAbs(christmas->x - days[25]->x) < 30 && christmas->y > days[25]->y);
        const Word *title = find(words, QStringLiteral("December"));
        QVERIFY(title && title->y < days[1]->y);
        QVERIFY(find(words, QStringLiteral("2026")) != nullptr);
    }

    // The stored calendar font is on paper from the first print after a
    // start, and a title has its own box's weight on the first print and
    // after a preview alike.
    void firstPrintHasTheStoredFontAndTheTitlesWeight()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftohtml")).isEmpty())
            QSKIP("pdftohtml (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("month.pdf"));
        platform::QtPrinter printer(pdf);
        fx->settings.values[QStringLiteral("Calendar Font/1")] = QStringLiteral("Courier New");
        mw.start();
        platform::services().printer = &printer;
        auto check = [&](const char *when) {
            const auto texts = testsupport::pdfTextFonts(pdf);
            QVERIFY2(texts.size() > 31, when);
            for (const auto &t : texts)
                QVERIFY2(t.font.contains(QLatin1String("Mono")),
                         qPrintable(QStringLiteral("%1: \"%2\" in %3").arg(QLatin1String(when), t.text, t.font)));
            const auto title = std::find_if(texts.begin(), texts.end(),
                                            [](const auto &t) { return t.text.startsWith(QLatin1String("December")); });
            QVERIFY2(title != texts.end(), when);
            QCOMPARE(mw.prt->tbxMoDisplay.font.bold, true);
            QVERIFY2(title->font.contains(QLatin1String("Bold")), qPrintable(title->font));
        };

        w->cmdPrintMo->click();
        check("first print");

        QWidget holder;
        holder.resize(700, 900);
        stdBPrtPview::PictureBox box(&holder);
        box.resize(640, 830);
        stdBPrtPview::PrintStartDoc(8.5, 11, &box);
        w->fillPageSnapshot(*mw.prt);
        stdBCal::PrintF(*mw.prt, false);
        w->cmdPrintMo->click();
        check("print after a preview");
    }

    void borderFollowsTheOption_data()
    {
        QTest::addColumn<bool>("border");
        QTest::newRow("border on") << true;
        QTest::newRow("border off") << false;
    }
    void borderFollowsTheOption()
    {
        QFETCH(bool, border);
        testsupport::FakePrinter printer;
        printer.portraitArea = QSizeF(8.5, 11); // no unprintable margin
        printer.res = 100;
        fx->settings.values[QStringLiteral("Print Border/1")] = border ? QStringLiteral("1") : QStringLiteral("0");
        fx->settings.values[QStringLiteral("Orientation/1")] = QStringLiteral("1");
        platform::services().printer = &printer;
        mw.start();
        QImage page;
        // Keep the page before the job ends with it.
        w->cmdPrintMo->click();
        QCOMPARE(printer.begins, 1);
        QCOMPARE(printer.ends, 1);
        page = printer.page;
        QVERIFY(!page.isNull());
        // The border's top edge runs half an inch down the sheet laid out
        // for, from half an inch in: a quarter inch from the printable
        // corner, here the sheet's; nothing else is drawn on that line.
        const int y = 25;
        int dark = 0;
        for (int x = 100; x < 400; ++x)
            for (int dy = -1; dy <= 1; ++dy)
                dark += qGray(page.pixel(x, y + dy)) < 128 ? 1 : 0;
        QCOMPARE(dark > 200, border);
    }

    void noPrinterPrintsNothing()
    {
        testsupport::FakePrinter printer;
        printer.count = 0;
        platform::services().printer = &printer;
        mw.start();
        fx->msg.shown.clear();
        w->cmdPrintMo->click();
        QCOMPARE(fx->msg.prompts(), QStringList{QStringLiteral("No printers are installed.  Print aborted.")});
        QCOMPARE(printer.begins, 0);
    }

    void secondClickWhilePrintingDoesNothing()
    {
        testsupport::FakePrinter printer;
        platform::services().printer = &printer;
        mw.start();
        w->pbxPrintingIndicator->show(); // a print under way
        w->cmdPrintMo->click();
        QCOMPARE(printer.begins, 0);
        w->pbxPrintingIndicator->hide();
        w->cmdPrintMo->click();
        QCOMPARE(printer.begins, 1);
    }

    void previewDrawsThePageWithoutTouchingThePrinter()
    {
        testsupport::FakePrinter printer;
        platform::services().printer = &printer;
        fx->settings.values[QStringLiteral("Print Heading/1")] = QStringLiteral("1");
        fx->settings.values[QStringLiteral("HeadingText/1")] = QStringLiteral("Heading");
        mw.start();
        fx->msg.shown.clear();
        QWidget holder;
        holder.resize(700, 900);
        stdBPrtPview::PictureBox box(&holder);
        box.resize(640, 830);
        stdBPrtPview::PrintStartDoc(8.5, 11, &box);
        // Fitting the page to the same box again leaves the box as it is.
        const QSize fitted = box.size();
        stdBPrtPview::PrintStartDoc(8.5, 11, &box);
        QCOMPARE(box.size(), fitted);
        w->fillPageSnapshot(*mw.prt);
        stdBCal::PrintF(*mw.prt, false);
        QVERIFY2(fx->msg.shown.isEmpty(), qPrintable(fx->msg.prompts().join(QLatin1Char('|'))));
        QCOMPARE(printer.begins, 0);
        QVERIFY(!printer.color);
        QVERIFY(!w->pbxPrintingIndicator->isVisible());
        // Something was drawn on the page image.
        const QImage page = box.pageImage();
        int dark = 0;
        for (int y = 0; y < page.height(); y += 3)
            for (int x = 0; x < page.width(); x += 3)
                dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY(dark > 100);
    }
};

QTEST_MAIN(TstMonthPrint)
#include "tst_monthprint.moc"
