// The Options dialog and its colour picker, driven through the month window
// on the test doubles, and the help window it opens.
#include "model/stdBCal.h"
#include "platform/HelpWindow.h"
#include "platform/QtPrinter.h"
#include "platform/QtServices.h"
#include "platform/Twips.h"
#include "printing/stdBPrintOps.h"
#include "settings/stdBOptions.h"
#include "settings/stdFCalOpts.h"
#include "settings/stdFSelectColor.h"
#include "support/MonthWindowFixture.h"
#include "yearview/stdFCalYr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QtTest>

using namespace stdBOptions;

namespace {
// Every key one OK press must write; the OK test clears the store first and checks each key is
// present afterwards. Holiday/0 and Holiday/16 are the first and last of the 17 holiday list
// entries.
const QStringList kEveryOption = {
    "Print Size/1",    "Orientation/1", "Print Area/1",      "Print Border/1",   "Print Thumbnail/1", "Print Color/1",
    "Print Heading/1", "Banner/Print",  "ShowStdHolidays/1", "ShowSavedMemos/1", "View Heading/1",    "Banner/Mo",
    "Banner/View",     "TodayColor/1",  "HeadingText/1",     "HeadingSizeAdj/1", "Holiday/0",         "Holiday/16"};

// The colour stored when swatch 15 is picked: 128 in the lowest byte and 128 in the third byte,
// 128 + 8388608 = 8388736.
const qint32 kPurple = 128 + 65536 * 128;
} // namespace

// Each slot runs against a month window built in init and torn down in cleanup, so the globals,
// the store and the dialog begin afresh for each test.
class TstOptions : public QObject {
    Q_OBJECT
    testsupport::MonthWindowFixture mw;

    // Dereferences the fixture, so it may be used only between mw.setUp and mw.tearDown.
    testsupport::Fixture &fx() { return *mw.fx; }
    // Gives an empty string for a key never written, so a comparison with a real value also fails
    // when OK did not store the key.
    QString stored(const QString &key) const { return mw.fx->settings.values.value(key); }
    // Can be null, as after the close box has unloaded the dialog and the deferred delete has run.
    static stdFCalOpts *dialog() { return stdFCalOpts::existing(); }

    // Opens Options from the month window; `act` does what the user does
    // while it is up. Each nested modal window (the colour picker) goes to
    // `picker`.
    void useOptions(const std::function<void(stdFCalOpts *)> &act,
                    const std::function<void(stdFSelectColor *)> &picker = {})
    {
        // act and picker are captured by value because the handler stays in mw.answerModal after
        // useOptions returns.
        mw.answerModal = [act, picker](QWidget *window) {
            // The handler is picked by the window's type: the Options dialog goes to act, the
            // colour picker goes to picker when one was given, and any other modal window is
            // closed so it cannot leave the test waiting.
            if (auto *d = qobject_cast<stdFCalOpts *>(window))
                act(d);
            else if (auto *c = qobject_cast<stdFSelectColor *>(window); c && picker)
                picker(c);
            else
                window->close();
        };
        // The handlers run inside this call, so whatever act or picker record can be checked as
        // soon as trigger returns.
        mw.w->mnuOptions->trigger();
    }

    // The text of the day cell captioned `day` in the month shown.
    QString dayText(int day) const
    {
        // Cells are numbered 1 to kCellCount inclusive; hidden cells are skipped, and captions are
        // trimmed before they are compared with the day number.
        for (int i = 1; i <= stdBCal::kCellCount; ++i)
            if (mw.w->cellVisible(i) && mw.w->cellCaption(i).trimmed() == QString::number(day))
                return mw.w->cellText(i);
        // A marker that names the day, so a failing comparison shows which day had no visible
        // cell.
        return QStringLiteral("<no cell %1>").arg(day);
    }

    // Font lists as the output surface leaves them once gathered.
    static void fontsReady(const QStringList &screen, const QStringList &printer)
    {
        // Running the queued gathering now means it cannot later overwrite the lists written
        // below.
        QApplication::processEvents(); // the first activation's own gathering
        // Each list starts with an empty entry ahead of the names, so the first name is at index
        // 1.
        stdBPrintOps::gasScreenFonts = QVector<QString>{QString()} + QVector<QString>(screen.begin(), screen.end());
        // An empty printer list stays fully empty, with no leading entry; the dialog treats that
        // as having no printer and shows only the current font.
        stdBPrintOps::gasPrinterFonts =
            printer.isEmpty() ? QVector<QString>{}
                              : QVector<QString>{QString()} + QVector<QString>(printer.begin(), printer.end());
        // Set last, because the dialog's font timer fills the combo box only once this flag is
        // true.
        stdBPrintOps::gbFontArraysReady = true;
    }

private Q_SLOTS:
    void init()
    {
        // Every test begins with a month window that is set up and started.
        mw.setUp();
        mw.start();
    }
    void cleanup()
    {
        // Closed before tearDown because the help test leaves a help window open.
        platform::HelpWindow::closeHelp();
        mw.tearDown();
    }

    // The dialog is built hidden during start-up and takes its holiday check marks from the store.
    void madeHiddenAtStartWithTheStoredHolidays()
    {
        // A second start with Christmas stored off.
        fx().settings.values[QStringLiteral("Holiday/16")] = QStringLiteral("False");
        // Restarting makes start-up read the stored "False" for Christmas.
        mw.restart();
        stdFCalOpts *d = dialog();
        QVERIFY(d != nullptr);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Options"));
        // Seventeen entries, indexes 0 to 16; entry 16 is Christmas, as the holiday tests below
        // show.
        QCOMPARE(d->lbxSelectHolidays->count(), 17);
        QCOMPARE(d->lbxSelectHolidays->item(1)->text(), QStringLiteral("Martin Luther King, Jr. Day"));
        QCOMPARE(d->lbxSelectHolidays->item(16)->checkState(), Qt::Unchecked);
        QCOMPARE(d->lbxSelectHolidays->item(15)->checkState(), Qt::Checked);
        // The global holiday flags follow the stored values as well as the list.
        QVERIFY(!gabHolidayChecked[16]);
        QVERIFY(mw.w->mnuOptions->isEnabled());
    }

    void okWithoutChangesStoresEverythingAndRebuildsOnly()
    {
        // The font list has been filled, as it is moments after start-up.
        QTRY_VERIFY(dialog()->cbobxCalFont->count() > 0);
        // With the store cleared, every key found after OK was written by that OK.
        fx().settings.values.clear();
        // Marks that a font change or a new layout would wipe out.
        QFont marked = mw.w->grid->tbxDayMemo[3]->font();
        marked.setItalic(true);
        mw.w->grid->tbxDayMemo[3]->setFont(marked);
        const QPoint placed = mw.w->grid->lblDay[1]->pos() + QPoint(3, 2);
        mw.w->grid->lblDay[1]->move(placed);
        // A stray text the rebuild replaces.
        const int firstCell = [this] {
            for (int i = 1; i <= stdBCal::kCellCount; ++i)
                if (mw.w->cellCaption(i).trimmed() == QLatin1String("1"))
                    return i;
            return 0;
        }();
        QVERIFY(firstCell > 0);
        mw.w->setCellText(firstCell, QStringLiteral("stray"));

        QStringList modalsSeen;
        useOptions([&](stdFCalOpts *d) {
            QVERIFY(d->isVisible());
            // gbOptionsChosen is already true while the dialog is up; Cancel leaves it false, as
            // the memo test checks.
            QVERIFY(gbOptionsChosen);
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        });
        // Exactly one modal window was shown: no colour picker and no message box.
        QCOMPARE(mw.modals, QStringList{QStringLiteral("stdFCalOpts")});
        QVERIFY(!dialog()->isVisible());
        // QVERIFY2 names the missing key in the failure message.
        for (const QString &key : kEveryOption)
            QVERIFY2(fx().settings.values.contains(key), qPrintable(key));
        // The stored orientation is the button index plus one: the default button 1 is stored as
        // "2", and a stored "1" reads back as button 0.
        QCOMPARE(stored("Orientation/1"), QStringLiteral("2"));
        QCOMPARE(stored("Print Area/1"), QStringLiteral("False"));
        // 65535 is the default today colour that a fresh store gives.
        QCOMPARE(stored("TodayColor/1"), QStringLiteral("65535"));
        QCOMPARE(stored("Holiday/3"), QStringLiteral("True"));
        // Banner/Mo is 0 when the banner is not on, as the banner test shows after switching it
        // off.
        QCOMPARE(stored("Banner/Mo"), QStringLiteral("0"));
        // The size adjustment steps in threes from the 8-point heading: -3 gives 7, 0 gives 8 and
        // 3 gives 9.
        QCOMPARE(stored("HeadingSizeAdj/1"), QStringLiteral("0"));
        // An unchanged calendar font is not written at all.
        QVERIFY(!fx().settings.values.contains(QStringLiteral("Calendar Font/1")));
        // OK rebuilt the month, so the stray text is gone ...
        QCOMPARE(mw.w->cellText(firstCell), QString());
        // ... but the font was not reapplied and the labels were not moved.
        QVERIFY(mw.w->grid->tbxDayMemo[3]->font().italic());
        QCOMPARE(mw.w->grid->lblDay[1]->pos(), placed);
        // No message box was shown during any of this.
        QVERIFY(fx().msg.shown.isEmpty());
    }

    void aMemoLeftAfterOptionsStillRebuildsTheMonth()
    {
        // The window is shown and made active so that setFocus really moves the focus between the
        // memo boxes.
        mw.w->show();
        QApplication::setActiveWindow(mw.w);
        auto cellOf = [this](int day) {
            for (int i = 1; i <= stdBCal::kCellCount; ++i)
                if (mw.w->cellCaption(i).trimmed() == QString::number(day))
                    return i;
            return 0;
        };
        const int a = cellOf(2), b = cellOf(3), stray = cellOf(9);
        mw.w->grid->tbxDayMemo[a]->setFocus();
        QApplication::processEvents();
        // Options opens and is cancelled while memo box a still has the focus.
        useOptions([](stdFCalOpts *d) { QTest::mouseClick(d->cmdCancel, Qt::LeftButton); });
        // Cancel leaves gbOptionsChosen false.
        QVERIFY(!gbOptionsChosen);
        mw.w->setCellText(stray, QStringLiteral("stray"));
        // Moving the focus away from the memo is what leads to the rebuild.
        mw.w->grid->tbxDayMemo[b]->setFocus();
        // QTRY_COMPARE polls, since the rebuild can come after setFocus has returned.
        QTRY_COMPARE(mw.w->cellText(stray), QString());
    }

    void holidayUnmarkedWithOkIsGoneAndStored()
    {
        // December 2026 is shown, so day 25 has Christmas to begin with.
        QVERIFY(dayText(25).contains(QLatin1String("Christmas")));
        useOptions([](stdFCalOpts *d) {
            d->lbxSelectHolidays->item(16)->setCheckState(Qt::Unchecked);
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        });
        // OK removes the holiday from the month at once and stores it as "False".
        QVERIFY(!dayText(25).contains(QLatin1String("Christmas")));
        QCOMPARE(stored("Holiday/16"), QStringLiteral("False"));
        // After a restart the stored choice still hides it.
        mw.restart();
        QVERIFY(!dayText(25).contains(QLatin1String("Christmas")));
    }

    void holidayUnmarkedWithCancelIsGoneUntilTheNextStart()
    {
        useOptions([](stdFCalOpts *d) {
            d->lbxSelectHolidays->item(16)->setCheckState(Qt::Unchecked);
            // Escape works as Cancel here.
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QVERIFY(!dialog()->isVisible());
        // The holiday choice is not stored ...
        QVERIFY(!fx().settings.values.contains(QStringLiteral("Holiday/16")));
        // ... yet the run keeps it, so rebuilding December still leaves Christmas out; only a
        // restart, which reads the store again, brings it back.
        stdBCal::MakeCalMo(12);
        QVERIFY(!dayText(25).contains(QLatin1String("Christmas")));
        mw.restart();
        QVERIFY(dayText(25).contains(QLatin1String("Christmas")));
    }

    void cancelPutsBackBorderAndSizeOnly()
    {
        // Set before the dialog opens, so these are the values that Cancel has to put back.
        gbPrintBorder = true;
        gnPrintSize = 3;
        useOptions([](stdFCalOpts *d) {
            d->ckbxPrintBorder->setChecked(false);
            d->optSize[0]->setChecked(true);
            d->optOrientation[0]->setChecked(true);
            QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
        });
        stdFCalOpts *d = dialog();
        QVERIFY(d->ckbxPrintBorder->isChecked());
        // Size button 3 matches gnPrintSize 3 again.
        QVERIFY(d->optSize[3]->isChecked());
        // The orientation buttons are the run's print orientation.
        QCOMPARE(gnOrientationChoice, 0);
        // gnOrientation keeps 2 while the choice moves to button 0, and neither is written to the
        // store.
        QCOMPARE(gnOrientation, 2);
        // The store may be empty altogether; in either case it holds no orientation key.
        QVERIFY(fx().settings.values.isEmpty() || !fx().settings.values.contains(QStringLiteral("Orientation/1")));
    }

    void closeBoxUnloadsAndTheNextUseStartsFromTheStore()
    {
        // The close box throws away both edits: the holiday flag stays set and the orientation
        // choice stays 1.
        useOptions([](stdFCalOpts *d) {
            d->lbxSelectHolidays->item(0)->setCheckState(Qt::Unchecked);
            d->optOrientation[0]->setChecked(true);
            d->close();
        });
        QVERIFY(gabHolidayChecked[0]);
        QCOMPARE(gnOrientationChoice, 1);
        // Deferred deletes are not run by processEvents here, so they are sent explicitly to let
        // the dialog really be deleted.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog() == nullptr);
        // A new dialog is built from the store, with holiday 0 checked and orientation button 1
        // on.
        useOptions([](stdFCalOpts *d) {
            QCOMPARE(d->lbxSelectHolidays->item(0)->checkState(), Qt::Checked);
            QVERIFY(d->optOrientation[1]->isChecked());
            QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
        });
        // Cancel only hides the dialog, unlike the close box.
        QVERIFY(dialog() != nullptr);
    }

    void fontListWaitsForTheFontsThenSelectsTheCurrentOne()
    {
        // A dialog made before the fonts are gathered.
        dialog()->unloadForm(0);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stdBPrintOps::gbFontArraysReady = false;
        stdFCalOpts *d = stdFCalOpts::instance();
        d->show();
        // The timer is started and its slot is called directly, so the test does not wait on the
        // 100 ms interval.
        d->tmrCkFontArray->start();
        d->tmrCkFontArray_Timer();
        // While the fonts are not ready, the wait label shows and the timer keeps going.
        QVERIFY(d->lblPleaseWait->isVisible());
        QCOMPARE(d->lblPleaseWait->text(), QStringLiteral(" Checking fonts.  Please wait."));
        QVERIFY(d->tmrCkFontArray->isActive());
        QCOMPARE(d->tmrCkFontArray->interval(), 100);

        // Zapf is on the screen only and Symbol is on the printer only; the list keeps just the
        // names found in both, Arial, Courier New and Tahoma.
        fontsReady({"Zapf", "Arial", "Courier New", "Tahoma"}, {"Tahoma", "Arial", "Courier New", "Symbol"});
        d->tmrCkFontArray_Timer();
        QVERIFY(!d->tmrCkFontArray->isActive());
        QVERIFY(!d->lblPleaseWait->isVisible());
        QStringList entries;
        for (int i = 0; i < d->cbobxCalFont->count(); ++i)
            entries << d->cbobxCalFont->itemText(i);
        QCOMPARE(entries, (QStringList{"Arial", "Courier New", "Tahoma"}));
        // Arial is selected, which is also the font used when nothing is stored.
        QCOMPARE(d->cbobxCalFont->currentText(), QStringLiteral("Arial"));
        // Hidden again, because the dialog was shown outside the modal runner.
        d->hide();
    }

    // The fonts of this machine (the install script brings URW's and
    // Liberation): family names once each, without foundries, and the
    // stored font always selected, so OK alone never changes it.
    void fontListOfThisMachineKeepsTheStoredFont_data()
    {
        // font is what the store holds before start; an empty value means no Calendar Font key is
        // written.
        QTest::addColumn<QString>("font");
        QTest::newRow("nothing stored, Arial by its stand-in") << QString();
        QTest::newRow("Courier New by its stand-in") << QStringLiteral("Courier New");
        QTest::newRow("installed as itself") << QStringLiteral("Liberation Serif");
        QTest::newRow("not installed at all") << QStringLiteral("Brush Script MT");
    }
    void fontListOfThisMachineKeepsTheStoredFont()
    {
        QFETCH(QString, font);
        // The font expected in the list, and as the current calendar font, once OK has been
        // pressed.
        const QString selected = font.isEmpty() ? QStringLiteral("Arial") : font;
        // The QtPrinter writes its PDF into a temporary directory that is removed when the test
        // ends.
        QTemporaryDir dir;
        platform::QtPrinter printer(dir.filePath(QStringLiteral("fonts.pdf")));
        // The real printer is used for this test only and is removed again after the dialog has
        // closed.
        platform::services().printer = &printer;
        if (!font.isEmpty())
            fx().settings.values[QStringLiteral("Calendar Font/1")] = font;
        // Gathered afresh with this printer, as at a real start: the month
        // window's first activation does it, or else the test does.
        stdBPrintOps::resetState();
        mw.restart();
        QCoreApplication::processEvents();
        if (!stdBPrintOps::gbFontArraysReady)
            stdBPrintOps::BuildFontArrays();
        QStringList entries;
        QString current;
        useOptions([&](stdFCalOpts *d) {
            // A single entry is what the dialog shows without a printer, so the test waits for
            // more than one.
            QTRY_VERIFY(d->cbobxCalFont->count() > 1);
            for (int i = 0; i < d->cbobxCalFont->count(); ++i)
                entries << d->cbobxCalFont->itemText(i);
            current = d->cbobxCalFont->currentText();
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        });
        platform::services().printer = nullptr;

        QCOMPARE(current, selected);
        // The stored font appears exactly once, even one that is not installed.
        QCOMPARE(entries.count(selected), 1);
        QVERIFY2(entries.contains(QStringLiteral("Liberation Sans")), qPrintable(entries.join(QLatin1Char('|'))));
        // Qt writes foundries in square brackets after the family, so no entry may contain "[".
        QVERIFY2(entries.filter(QStringLiteral("[")).isEmpty(), qPrintable(entries.join(QLatin1Char('|'))));
        QStringList once = entries;
        // removeDuplicates returns how many entries it removed, so 0 means each family appears
        // once.
        QCOMPARE(once.removeDuplicates(), 0);
        QCOMPARE(gsCalendarFont, selected);
        // OK leaves the store as it was; when the row stores nothing, the key stays absent and
        // value() gives the empty string that the row holds.
        QCOMPARE(fx().settings.values.value(QStringLiteral("Calendar Font/1")), font);
    }

    void fontListWithoutAPrinterHoldsTheCurrentFont()
    {
        // With no printer fonts, the list holds only the current calendar font and the label asks
        // for a printer.
        gsCalendarFont = QStringLiteral("Courier New");
        fontsReady({"Arial", "Courier New"}, {});
        stdFCalOpts *d = dialog();
        d->tmrCkFontArray->start();
        d->tmrCkFontArray_Timer();
        QCOMPARE(d->cbobxCalFont->count(), 1);
        QCOMPARE(d->cbobxCalFont->currentText(), QStringLiteral("Courier New"));
        QCOMPARE(d->lblPleaseWait->text(), QStringLiteral(" Install a printer to select fonts"));
        // isHidden is used because the dialog itself is not shown, so isVisible would be false for
        // any child.
        QVERIFY(!d->lblPleaseWait->isHidden());
    }

    void brushScriptMakesMonthAndPaperItalicAndAnotherFontUpright()
    {
        fontsReady({"Arial", "Brush Script MT", "Courier New"}, {"Brush Script MT", "Arial", "Courier New"});
        // Calling the timer slot fills the existing dialog's list from the fonts just set.
        dialog()->tmrCkFontArray_Timer();
        auto choose = [this](const QString &font) {
            useOptions([font](stdFCalOpts *d) {
                // findText gives the index of the font to pick; the font is one of the names given
                // to fontsReady above.
                d->cbobxCalFont->setCurrentIndex(d->cbobxCalFont->findText(font));
                // The heading text shows the choice.
                QCOMPARE(d->tbxHeadingText->font().italic() && font != QLatin1String("Brush Script MT"), false);
                QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            });
        };
        choose(QStringLiteral("Brush Script MT"));
        QCOMPARE(gsCalendarFont, QStringLiteral("Brush Script MT"));
        QCOMPARE(stored("Calendar Font/1"), QStringLiteral("Brush Script MT"));
        // Only widgets whose window is the month window are checked, which leaves out the dialog
        // and other windows it owns; the failure message names the widget.
        for (QWidget *c : mw.w->findChildren<QWidget *>())
            if (c->window() == mw.w)
                QVERIFY2(c->font().italic(), qPrintable(c->objectName()));
        // The dialog keeps its own fonts.
        QVERIFY(!dialog()->cmdOK->font().italic());
        // The printed layout's records turn italic too.
        QVERIFY(mw.prt->lblDay[7].font.italic);
        QVERIFY(mw.prt->tbxDayMemo[30].font.italic);
        QVERIFY(mw.prt->lblDayOfWeek[1].font.italic);
        QVERIFY(mw.prt->tbxMoDisplay.font.italic);

        // Picking another font makes everything upright again, and the printed memo takes the new
        // font's name.
        choose(QStringLiteral("Courier New"));
        QCOMPARE(stored("Calendar Font/1"), QStringLiteral("Courier New"));
        for (QWidget *c : mw.w->findChildren<QWidget *>())
            if (c->window() == mw.w)
                QVERIFY2(!c->font().italic(), qPrintable(c->objectName()));
        QVERIFY(!mw.prt->lblDay[7].font.italic);
        QCOMPARE(mw.prt->tbxDayMemo[30].font.name, QStringLiteral("Courier New"));
    }

    void bannerSwitchedOnFirstPlacesTheDefaultBannerInTheMonthShown()
    {
        // A screen on which the whole grid, and so the banner's place, fits.
        fx().screen.area = QRectF(0, 0, 1280 * 15, 1000 * 15);
        // Restarting lays the month window out for this screen.
        mw.restart();
        useOptions([](stdFCalOpts *d) {
            d->ckbxViewBanner->setChecked(true);
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        });
        // Switching the banner on for the first time stores the default text, a position in twips
        // and the month and year being shown, December 2026.
        QCOMPARE(stored("Banner/Text"), QStringLiteral("Default Banner Text"));
        QCOMPARE(stored("Banner/Left"), QStringLiteral("10000"));
        QCOMPARE(stored("Banner/Top"), QStringLiteral("7600"));
        QCOMPARE(stored("Banner/Mo"), QStringLiteral("12"));
        QCOMPARE(stored("Banner/Yr"), QStringLiteral("2026"));
        QCOMPARE(stored("Banner/View"), QStringLiteral("1"));
        QVERIFY(mw.w->tbxBanner->isVisible());
        QCOMPARE(mw.w->tbxBanner->text(), QStringLiteral("Default Banner Text"));
        // The stored twips are turned into pixels through the twips helpers for the banner's
        // place.
        QCOMPARE(mw.w->tbxBanner->pos(), QPoint(twips::toPxX(10000), twips::toPxY(7600)));

        // Switched off, no month has it.
        useOptions([](stdFCalOpts *d) {
            QVERIFY(d->ckbxViewBanner->isChecked());
            d->ckbxViewBanner->setChecked(false);
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        });
        // Switching it off stores month 0, so no month shows the banner.
        QCOMPARE(stored("Banner/Mo"), QStringLiteral("0"));
        QCOMPARE(stored("Banner/View"), QStringLiteral("0"));
        QVERIFY(!mw.w->tbxBanner->isVisible());
    }

    void headingTextAndSizeApplyAtOnce()
    {
        useOptions([](stdFCalOpts *d) {
            d->ckbxViewHeading->setChecked(true);
            d->tbxHeadingText->setText(QStringLiteral("Family calendar"));
            // Size button 2 stores an adjustment of 3, which gives a 9-point heading.
            d->optHeadFontSizeAdj[2]->setChecked(true);
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        });
        QVERIFY(mw.w->lblHeading->isVisible());
        QCOMPARE(mw.w->lblHeading->text(), QStringLiteral("Family calendar"));
        QCOMPARE(mw.w->lblHeading->font().pointSizeF(), 9.0);
        QCOMPARE(stored("HeadingText/1"), QStringLiteral("Family calendar"));
        QCOMPARE(stored("HeadingSizeAdj/1"), QStringLiteral("3"));
        QCOMPARE(stored("View Heading/1"), QStringLiteral("1"));
    }

    void pickedColourIsPreselectedOnReopening()
    {
        int preselected = -1;
        useOptions(
            [](stdFCalOpts *d) {
                // Clicking the button opens the picker, which picker handles before OK is pressed.
                QTest::mouseClick(d->cmdSelTodayColor, Qt::LeftButton);
                QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            },
            [](stdFSelectColor *c) {
                QCOMPARE(c->windowTitle(), QStringLiteral("Select Color"));
                QTest::mouseClick(c->alabColor[15], Qt::LeftButton);
            });
        // Picking swatch 15 and pressing OK sets both the global and the store.
        QCOMPARE(gnTodayColor, kPurple);
        QCOMPARE(stored("TodayColor/1"), QString::number(kPurple));
        useOptions(
            [](stdFCalOpts *d) {
                // On reopening, the dialog holds the stored colour and the picker starts on swatch
                // 15; cancelling the picker leaves the colour as it was.
                QCOMPARE(d->todayColor(), kPurple);
                QTest::mouseClick(d->cmdSelTodayColor, Qt::LeftButton);
                QCOMPARE(d->todayColor(), kPurple);
                QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
            },
            [&](stdFSelectColor *c) {
                preselected = c->selectedIndex();
                QTest::mouseClick(c->cmdCancel, Qt::LeftButton);
            });
        QCOMPARE(preselected, 15);
    }

    void colourNoSwatchHasComesBackWhiteFromCancel()
    {
        // 12345 matches no swatch, so the picker starts on swatch 0.
        gnTodayColor = 12345;
        int preselected = -1;
        useOptions(
            [](stdFCalOpts *d) {
                QTest::mouseClick(d->cmdSelTodayColor, Qt::LeftButton);
                // After Escape in the picker, the dialog holds white, the colour of swatch 0,
                // rather than 12345.
                QCOMPARE(d->todayColor(), 0xFFFFFF);
                QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
            },
            [&](stdFSelectColor *c) {
                preselected = c->selectedIndex();
                QTest::keyClick(c, Qt::Key_Escape);
            });
        QCOMPARE(preselected, 0);
    }

    void swatchColours()
    {
        // Swatch colours use the same packing as kPurple: swatch 2 has 255 in the lowest byte, and
        // swatch 10 has 255 in the third byte.
        QCOMPARE(stdFSelectColor::SwatchColor(0), 0xFFFFFF);
        QCOMPARE(stdFSelectColor::SwatchColor(2), 255);
        QCOMPARE(stdFSelectColor::SwatchColor(10), 255 * 65536);
        QCOMPARE(stdFSelectColor::SwatchColor(11), 192 + 192 * 65536);
        stdFSelectColor c;
        c.setSelectedColor(stdFSelectColor::SwatchColor(13));
        QCOMPARE(c.selectedIndex(), 13);
        // setSelectedColor with a value no swatch has keeps the previous selection.
        c.setSelectedColor(7); // no swatch: the selection stays
        QCOMPARE(c.selectedIndex(), 13);
        // Swatch geometry is given in twips and converted with twips::toPx.
        QCOMPARE(c.alabColor[5]->geometry(), twips::toPx(420, 420, 270, 270));
        // Cancel lies wholly inside the picker, under the swatches.
        QVERIFY(c.rect().contains(c.cmdCancel->geometry()));
        QVERIFY(c.cmdCancel->geometry().top() > c.alabColor[15]->geometry().bottom());
    }

    void yearWindowOpensOptionsToo()
    {
        mw.w->mnuViewYr->trigger();
        stdFCalYr *yr = stdFCalYr::existing();
        QVERIFY(yr != nullptr);
        QVERIFY(yr->mnuOptions->isEnabled());
        // The dialog is only hidden, never answered with OK or Cancel, so gbOptionsChosen must end
        // up as it was before.
        mw.answerModal = [](QWidget *window) { window->hide(); };
        const bool chosenBefore = gbOptionsChosen;
        yr->mnuOptions->trigger();
        // The year window opens the same Options dialog class through the modal runner.
        QCOMPARE(mw.modals.last(), QStringLiteral("stdFCalOpts"));
        QCOMPARE(gbOptionsChosen, chosenBefore);
    }

    void helpWindowOpensFromContentsAndFromTheModalDialog()
    {
        platform::QtHelpViewer real;
        // A real help viewer replaces the fixture's; the fixture's is put back at the end of the
        // test.
        platform::services().help = &real;
        mw.w->mnuGetHelp->trigger();
        platform::HelpWindow *help = platform::HelpWindow::current();
        QVERIFY(help != nullptr);
        QVERIFY(help->isVisible());
        QCOMPARE(help->pageName(), QStringLiteral("index.html"));
        QVERIFY(help->browser()->toPlainText().contains(QLatin1String("Contents")));
        // Opened from the menu, help is a top-level window with no parent.
        QVERIFY(help->parentWidget() == nullptr);

        // The real modal showing: the help window opened from the dialog
        // belongs to it, so the dialog's modality does not block it.
        bool belonged = false;
        QString page;
        // A failing QVERIFY inside this runner only returns from the lambda, so what it finds is
        // copied into belonged and page and checked after trigger.
        platform::setModalRunner([&](QWidget *window) {
            auto *d = qobject_cast<stdFCalOpts *>(window);
            QVERIFY(d != nullptr);
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            QTest::mouseClick(d->cmdHelp, Qt::LeftButton);
            platform::HelpWindow *h = platform::HelpWindow::current();
            belonged = h != nullptr && h->parentWidget() == d && h->isWindow() && h->isVisible();
            page = h != nullptr ? h->pageName() : QString();
            // Cancel ends the runner, so trigger returns.
            QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
        });
        mw.w->mnuOptions->trigger();
        QVERIFY(belonged);
        QCOMPARE(page, QStringLiteral("options.html"));
        // The help window is still current after the dialog's Cancel and still shows the options
        // page.
        QVERIFY(platform::HelpWindow::current()->browser()->toPlainText().contains(QLatin1String("Orientation")));

        // The program's end closes it.
        platform::services().help->quit();
        QVERIFY(platform::HelpWindow::current() == nullptr);
        platform::services().help = &fx().help;
    }
};

QTEST_MAIN(TstOptions)
#include "tst_options.moc"
