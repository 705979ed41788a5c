// Moving between months and years in the real month window.
#include "dates/DateValue.h"
#include "dates/stdBDateOps.h"
#include "document/stdBAlarmOrCal.h"
#include "model/stdBCal.h"
#include "monthview/stdCspn.h"
#include "monthview/stdFCalMo.h"
#include "platform/FormRegistry.h"
#include "printing/stdFCalPrt.h"
#include "support/MonthWindowFixture.h"
#include "support/TestServices.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

// Qt Test case that drives the month window through its month and year boxes, spin arrows and
// current-month commands. init() gives every test function and every data row a fresh fixture, and
// cleanup() tears it down.
class TstNavigation : public QObject {
    Q_OBJECT
    testsupport::MonthWindowFixture mw;
    // These are reference aliases of mw's members, bound once at construction. Because they are
    // references to the owning pointer and to the window pointer, they follow whatever mw stores
    // there later, including after setUp() replaces them.
    std::unique_ptr<testsupport::Fixture> &fx = mw.fx;
    stdFCalMo *&w = mw.w;
    std::unique_ptr<stdFCalPrt> &prt = mw.prt;

    // Runs the fixture's start and then empties the recorded messages. Later checks of
    // fx->msg.shown then see only what the step under test raised.
    void start()
    {
        mw.start();
        fx->msg.shown.clear();
    }
    // Writes both display boxes and rebuilds the month from them. This gives each test a known
    // starting month. Messages raised by that rebuild are dropped, as in start().
    void show(const QString &month, const QString &year)
    {
        w->boxes->tbxMoDisplay->setText(month);
        w->boxes->tbxYrDisplay->setText(year);
        w->rebuildMonth();
        fx->msg.shown.clear();
    }
    // Types into a box and ends with a key (Enter or Tab).
    void typeInto(QLineEdit *box, const QString &text, Qt::Key end)
    {
        // Focus comes first, and pending events run, so the box's focus-in handling is finished
        // before selectAll() and the typed text replace its contents.
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        box->selectAll();
        QTest::keyClicks(box, text);
        // Tab is imitated by moving focus to a day memo. The box then loses focus as it would when
        // tabbing out, so its leave handling runs. Any other key is clicked into the box itself.
        if (end == Qt::Key_Tab)
            w->grid->tbxDayMemo[20]->setFocus(Qt::TabFocusReason);
        else
            QTest::keyClick(box, end);
        // Lets the handlers fired by the key or the focus change finish before the caller reads
        // the boxes.
        QCoreApplication::processEvents();
    }
    // Joins the two box texts with one space, so "June" and "2004" give "June 2004", the form the
    // data rows use.
    QString shown() const { return w->boxes->tbxMoDisplay->text() + QLatin1Char(' ') + w->boxes->tbxYrDisplay->text(); }

private Q_SLOTS:
    void init() { mw.setUp(); }
    void cleanup() { mw.tearDown(); }

    // Each row is added once per date order, so the month box must read names and numbers the same
    // way under both. A name no month has, or a number past 12, must leave June in place without
    // any message.
    void typedMonth_data()
    {
        QTest::addColumn<bool>("dayFirst");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("result");
        for (bool dayFirst : {false, true}) {
            const char *order = dayFirst ? "day-first" : "month-first";
            QTest::addRow("%s: feb and Enter", order) << dayFirst << "feb" << int(Qt::Key_Return) << "February 2004";
            QTest::addRow("%s: Foo and Enter brings the month back", order)
                << dayFirst << "Foo" << int(Qt::Key_Return) << "June 2004";
            QTest::addRow("%s: 3 and Enter is March", order) << dayFirst << "3" << int(Qt::Key_Return) << "March 2004";
            QTest::addRow("%s: 13 and Tab brings the month back", order)
                << dayFirst << "13" << int(Qt::Key_Tab) << "June 2004";
            QTest::addRow("%s: OCTOBER and Tab", order) << dayFirst << "OCTOBER" << int(Qt::Key_Tab) << "October 2004";
        }
    }
    void typedMonth()
    {
        QFETCH(bool, dayFirst);
        QFETCH(QString, typed);
        QFETCH(int, end);
        QFETCH(QString, result);
        // Day-first order comes from the British fake locale, but with US English month names. The
        // typed names and the expected texts can then stay the same as in the month-first rows.
        if (dayFirst) {
            fx->locale.f = testsupport::FakeLocale::british();
            fx->locale.f.monthLong = testsupport::FakeLocale::usEnglish().monthLong;
        }
        start();
        show(QStringLiteral("June"), QStringLiteral("2004"));
        typeInto(w->boxes->tbxMoDisplay, typed, Qt::Key(end));
        QCOMPARE(shown(), result);
        // The shared shown month must follow the box. fMonthFromResult reads the expected month
        // back from the first word of the result text.
        QCOMPARE(stdBCal::gnShownMonth, fMonthFromResult(result));
        // No row may raise a message, the refused ones included. On failure, the prompts that did
        // appear are joined with '|' into the failure text.
        QVERIFY2(fx->msg.shown.isEmpty(), qPrintable(fx->msg.prompts().join(QLatin1Char('|'))));
    }

    // Years under 100 and over 9997 give a message. With Tab, a bad year always goes back to the
    // year shown. With Enter, a too-high year is built as 9997 while a too-low one goes back. The
    // box does not take letters, so "2x0y1z5" ends as 2015.
    void typedYear_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("2010 and Enter") << "2010" << int(Qt::Key_Return) << "June 2010"
                                        << "";
        QTest::newRow("99 and Tab brings the year back") << "99" << int(Qt::Key_Tab) << "June 2004"
                                                         << "Lowest legal year is 100.";
        QTest::newRow("99 and Enter brings the year back") << "99" << int(Qt::Key_Return) << "June 2004"
                                                           << "Lowest legal year is 100.";
        QTest::newRow("9999 and Tab brings the year back") << "9999" << int(Qt::Key_Tab) << "June 2004"
                                                           << "Invalid year.  Highest legal year is 9997.";
        QTest::newRow("9999 and Enter builds 9997") << "9999" << int(Qt::Key_Return) << "June 9997"
                                                    << "Invalid year.  Highest legal year is 9997.";
        QTest::newRow("letters are refused") << "2x0y1z5" << int(Qt::Key_Return) << "June 2015"
                                             << "";
    }
    void typedYear()
    {
        QFETCH(QString, typed);
        QFETCH(int, end);
        QFETCH(QString, result);
        QFETCH(QString, message);
        start();
        show(QStringLiteral("June"), QStringLiteral("2004"));
        typeInto(w->boxes->tbxYrDisplay, typed, Qt::Key(end));
        QCOMPARE(shown(), result);
        // An empty message column means no prompt at all. Otherwise exactly that one prompt must
        // appear.
        QCOMPARE(fx->msg.prompts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // One spin up from December must cross into January of the next year, and one spin down must
    // come back, without any message.
    void monthSpinCrossesTheYear()
    {
        start();
        show(QStringLiteral("December"), QStringLiteral("2004"));
        w->boxes->spnMo_Spin(+1);
        QCOMPARE(shown(), QStringLiteral("January 2005"));
        w->boxes->spnMo_Spin(-1);
        QCOMPARE(shown(), QStringLiteral("December 2004"));
        QVERIFY(fx->msg.shown.isEmpty());
    }

    // The first spin reaches 9997 quietly. The second cannot go further, so the year stays and the
    // high-year message appears once.
    void yearSpinStopsAtTheHighestYear()
    {
        start();
        show(QStringLiteral("March"), QStringLiteral("9996"));
        w->boxes->spnYr_Spin(+1);
        QCOMPARE(shown(), QStringLiteral("March 9997"));
        QVERIFY(fx->msg.shown.isEmpty());
        w->boxes->spnYr_Spin(+1);
        QCOMPARE(shown(), QStringLiteral("March 9997"));
        QCOMPARE(fx->msg.prompts(), QStringList{QStringLiteral("Invalid year.  Highest legal year is 9997.")});
    }

    void heldYearArrowStopsAtTheHighestYearWithOneMessage()
    {
        start();
        show(QStringLiteral("March"), QStringLiteral("9996"));
        QWidget *face = w->boxes->pbxSpinYr;
        // Pressing two pixels from the top of the year arrow face starts its repeat. The test then
        // fires the repeat timer by hand instead of waiting for it.
        QTest::mousePress(face, Qt::LeftButton, {}, QPoint(face->width() / 2, 2));
        int ticks = 0;
        // The repeat runs for as long as its timer does; the limit stops it.
        while (w->boxes->spnYr->tmrSpin()->isActive() && ticks < 10) {
            w->boxes->spnYr->tmrSpin_Timer();
            ++ticks;
        }
        QTest::mouseRelease(face, Qt::LeftButton, {}, QPoint(face->width() / 2, 2));
        // Two ticks: the first reaches 9997, and the second meets the limit, shows one message and
        // leaves the timer stopped, which ends the loop. The cap of 10 only keeps a repeat that
        // never stops from hanging the test.
        QCOMPARE(ticks, 2);
        QCOMPARE(shown(), QStringLiteral("March 9997"));
        QCOMPARE(fx->msg.prompts(), QStringList{QStringLiteral("Invalid year.  Highest legal year is 9997.")});
    }

    void monthArrowsStepTheMonth()
    {
        start();
        show(QStringLiteral("December"), QStringLiteral("2004"));
        QWidget *face = w->boxes->pbxSpinMo;
        // A press near the top edge with one timer tick must move one month up, here across the
        // year into January. The same near the bottom edge must move one month back down.
        QTest::mousePress(face, Qt::LeftButton, {}, QPoint(face->width() / 2, 2));
        w->boxes->spnMo->tmrSpin_Timer();
        QTest::mouseRelease(face, Qt::LeftButton, {}, QPoint(face->width() / 2, 2));
        QCOMPARE(shown(), QStringLiteral("January 2005"));
        QTest::mousePress(face, Qt::LeftButton, {}, QPoint(face->width() / 2, face->height() - 2));
        w->boxes->spnMo->tmrSpin_Timer();
        QTest::mouseRelease(face, Qt::LeftButton, {}, QPoint(face->width() / 2, face->height() - 2));
        QCOMPARE(shown(), QStringLiteral("December 2004"));
    }

    void memoBeingTypedIsSavedBeforeTheSpin()
    {
        start();
        show(QStringLiteral("December"), QStringLiteral("2026"));
        // In the month shown, memo box 20 is the 18th, the date the saved event must carry. The
        // text is typed but never committed, so only the spin itself can save it.
        QPlainTextEdit *m = w->grid->tbxDayMemo[20];
        m->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(m, QStringLiteral("Dentist"));
        w->boxes->spnMo_Spin(+1);
        QCOMPARE(shown(), QStringLiteral("January 2027"));
        bool found = false;
        // The search ORs over every event, so the order and number of other events in gaEvents do
        // not matter.
        for (const EventRecord &e : stdBAlarmOrCal::gaEvents)
            found |= e.Text == QLatin1String("Dentist") && e.EventDate == dates::daysFromCivil(2026, 12, 18);
        QVERIFY(found);
    }

    void currentMonthFromAnywhere()
    {
        start();
        show(QStringLiteral("March"), QStringLiteral("1850"));
        // The button and the menu command must both land on the same current month, whether the
        // month shown lies long before it or long after it.
        w->cmdCurrentMo->click();
        QCOMPARE(shown(), QStringLiteral("December 2026"));
        show(QStringLiteral("July"), QStringLiteral("3001"));
        w->mnuCurrentMo->trigger();
        QCOMPARE(shown(), QStringLiteral("December 2026"));
    }

private:
    // The month number that dates::monthFromName gives for the first word of a result text, read
    // with US English names. This is the value gnShownMonth is compared with.
    static int fMonthFromResult(const QString &result)
    {
        return dates::monthFromName(result.section(QLatin1Char(' '), 0, 0), testsupport::FakeLocale::usEnglish());
    }
};

// Creates the application object and runs every private slot of TstNavigation in declaration
// order, with init() and cleanup() around each one.
QTEST_MAIN(TstNavigation)
#include "tst_navigation.moc"
