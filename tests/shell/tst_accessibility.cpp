// What a screen reader finds in the program's windows, through Qt's
// accessibility interfaces: every control named, the day cells named by their
// date and what they show, the painted year window read as twelve months, the
// preview as a picture of the month or year.
#include "dialogs/stdFAbout.h"
#include "model/stdBCal.h"
#include "printing/stdFPrtPview.h"
#include "settings/stdFCalOpts.h"
#include "support/EveryWindow.h"
#include "support/FakePrinter.h"
#include "support/MonthWindowFixture.h"
#include "yearview/stdFCalYr.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Roles a user works with or reads: each needs a name.
bool needsName(QAccessible::Role r)
{
    // The roles listed here are reported when their name is blank; any other role may be left
    // without a name.
    switch (r) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Graphic:
    case QAccessible::ScrollBar:
    case QAccessible::Table:
    case QAccessible::Grouping: return true;
    default: return false;
    }
}

void collectUnnamed(QAccessibleInterface *i, const QString &path, QStringList &out, int depth = 0)
{
    // Depth is capped at 12 so that a cycle or a very deep tree cannot recurse without end.
    if (i == nullptr || depth > 12)
        return;
    // An invisible element is skipped together with all of its children.
    if (i->state().invisible)
        return;
    const QString name = i->text(QAccessible::Name);
    const QObject *o = i->object();
    // The path uses object names where they exist, otherwise "#" and the role number, so each
    // report can be traced back to its widget.
    const QString id =
        path + QLatin1Char('/') +
        (o != nullptr && !o->objectName().isEmpty() ? o->objectName() : QStringLiteral("#%1").arg(int(i->role())));
    // NoRole is reported even when the element has a name; names that are only blanks count as
    // missing.
    if (i->role() == QAccessible::NoRole || (needsName(i->role()) && name.trimmed().isEmpty()))
        out << id + QStringLiteral(" (role %1)").arg(int(i->role()));
    for (int c = 0; c < i->childCount(); ++c)
        collectUnnamed(i->child(c), id, out, depth + 1);
}

} // namespace

class TstAccessibility : public QObject {
    Q_OBJECT
    testsupport::MonthWindowFixture mw;
    // Print preview needs a printer, and this fake is installed by the tests that open the
    // preview.
    testsupport::FakePrinter printer;

    QStringList unnamedIn(QWidget *window)
    {
        QStringList out;
        // The path starts at the window's object name.
        collectUnnamed(QAccessible::queryAccessibleInterface(window), window->objectName(), out);
        return out;
    }

private Q_SLOTS:
    // Setup only; each test calls start itself, and the full walk sets the screen area first.
    void init() { mw.setUp(); }
    // Closes every window the test opened, the modal ones included.
    void cleanup() { testsupport::closeEveryWindow(mw); }

    // Sunday 13 December 2026, US English, Sunday first: 13 December is cell
    // 15, Christmas cell 27.
    void dayCellsReadAsTheirDateAndWhatTheyShow()
    {
        mw.start();
        auto nameOf = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        QCOMPARE(nameOf(mw.w->grid->lblDay[27]), QStringLiteral("Friday, December 25, 2026, Christmas"));
        QCOMPARE(nameOf(mw.w->grid->lblDay[15]), QStringLiteral("Sunday, December 13, 2026, today"));
        QCOMPARE(nameOf(mw.w->grid->lblDay[16]), QStringLiteral("Monday, December 14, 2026"));
        QCOMPARE(nameOf(mw.w->grid->tbxDayMemo[15]), QStringLiteral("Memo for Sunday, December 13, 2026, today"));
        QCOMPARE(QAccessible::queryAccessibleInterface(mw.w->grid->tbxDayMemo[27])->role(), QAccessible::EditableText);

        // A memo is read instead of the holiday it replaces, line by line.
        QApplication::setActiveWindow(mw.w);
        QPlainTextEdit *box = mw.w->grid->tbxDayMemo[27];
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("Lunch"));
        // Return splits the memo into two lines, which the name reads as "Lunch, with Ann".
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QStringLiteral("with Ann"));
        // Moving the focus to the next cell ends the edit so the label takes the memo in place of
        // Christmas.
        mw.w->grid->tbxDayMemo[28]->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(nameOf(mw.w->grid->lblDay[27]), QStringLiteral("Friday, December 25, 2026, Lunch, with Ann"));
        // Today moves on at midnight, and the names with it.
        mw.fx->clock.time = QDateTime(QDate(2026, 12, 14), QTime(0, 0, 5));
        stdBCal::RefreshToday();
        QCOMPARE(nameOf(mw.w->grid->lblDay[15]), QStringLiteral("Sunday, December 13, 2026"));
        QCOMPARE(nameOf(mw.w->grid->lblDay[16]), QStringLiteral("Monday, December 14, 2026, today"));
    }

    // The painted year reads as twelve months, each with its days and the
    // holidays the month window shows.
    void yearWindowReadsAsTwelveMonths()
    {
        mw.start();
        mw.w->mnuViewYr->trigger();
        stdFCalYr *yr = stdFCalYr::existing();
        QVERIFY(yr != nullptr);
        QCoreApplication::processEvents();
        QAccessibleInterface *page = QAccessible::queryAccessibleInterface(yr->targetWidget());
        QStringList names;
        QAccessibleInterface *january = nullptr;
        for (int i = 0; i < page->childCount(); ++i) {
            QAccessibleInterface *c = page->child(i);
            // Children with no QObject are the painted months; each must have a non-empty
            // rectangle.
            if (c != nullptr && c->object() == nullptr) {
                names << c->text(QAccessible::Name);
                if (names.last() == QLatin1String("January 2026"))
                    january = c;
                QVERIFY(!c->rect().isEmpty());
            }
        }
        QCOMPARE(names.size(), 12);
        QCOMPARE(names.last(), QStringLiteral("December 2026"));
        QVERIFY(january != nullptr);
        QVERIFY(page->indexOfChild(january) >= 0);
        // Each day reads as its weekday and date, with a holiday added after a colon and the days
        // separated by semicolons.
        QCOMPARE(january->text(QAccessible::Description),
                 QStringLiteral("Thursday 1: New Years Day; Friday 2; Saturday 3; Sunday 4; Monday 5; Tuesday 6; "
                                "Wednesday 7; Thursday 8; Friday 9; Saturday 10; Sunday 11; Monday 12; Tuesday 13; "
                                "Wednesday 14; Thursday 15; Friday 16; Saturday 17; Sunday 18; "
                                "Monday 19: Martin Luther King Jr. Day; Tuesday 20; Wednesday 21; Thursday 22; "
                                "Friday 23; Saturday 24; Sunday 25; Monday 26; Tuesday 27; Wednesday 28; "
                                "Thursday 29; Friday 30; Saturday 31"));
    }

    // The preview's page is a picture described by what it shows.
    void previewIsAPictureOfTheMonthOrYear()
    {
        // The fake printer lets the preview open.
        platform::services().printer = &printer;
        mw.start();
        mw.w->cmdPrintPreview->click();
        QCoreApplication::processEvents();
        stdFPrtPview *pv = stdFPrtPview::instance();
        QVERIFY(pv != nullptr);
        QAccessibleInterface *page = QAccessible::queryAccessibleInterface(pv->pbxPrtPreview);
        QCOMPARE(page->role(), QAccessible::Graphic);
        QCOMPARE(page->text(QAccessible::Name), QStringLiteral("Print preview"));
        // For a month the description is month and year; after the year window's preview it is the
        // year alone, in the same preview window.
        QCOMPARE(page->text(QAccessible::Description), QStringLiteral("December 2026"));
        pv->cmdExit_Click();

        mw.w->mnuViewYr->trigger();
        QCoreApplication::processEvents();
        stdFCalYr::existing()->cmdPrintPreview->click();
        QCoreApplication::processEvents();
        QCOMPARE(QAccessible::queryAccessibleInterface(pv->pbxPrtPreview)->text(QAccessible::Description),
                 QStringLiteral("2026"));
    }

    void everyControlHasANameAndARole()
    {
        platform::services().printer = &printer;
        QStringList unnamed;
        const auto walked = [&](QWidget *window) { unnamed += unnamedIn(window); };
        // Modal windows are walked before start, then every other window once the month window
        // runs.
        testsupport::visitModalWindows(mw, walked);
        mw.fx->screen.area = QRectF(0, 0, 640 * 15.0, 480 * 15.0); // the resolution warning too
        mw.start();
        testsupport::visitEveryOtherWindow(mw, walked);
        // The walk must have opened the year window too.
        QVERIFY(stdFCalYr::existing() != nullptr);
        // Every unnamed element is listed, one per line, in the failure message.
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
