// The notification-area icon on the real windows, with the tray double:
// its tips, its clicks and menu, the modal windows that hold it back,
// minimising to it, a panel that goes away, and its removal at exit.
#include "dialogs/stdFAbout.h"
#include "dialogs/stdFCustMsgbx.h"
#include "dialogs/stdFSysInfo.h"
#include "document/stdBAlarmOrCal.h"
#include "monthview/ToolbarIcons.h"
#include "platform/ModalRunner.h"
#include "platform/Twips.h"
#include "printing/stdFPrtPview.h"
#include "shell/stdBGenlCommon.h"
#include "shell/stdFSysTray.h"
#include "support/FakePrinter.h"
#include "support/MonthWindowFixture.h"
#include "support/TestServices.h"
#include "yearview/stdFCalYr.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// These are the exact prompts shown when a modal window refuses the tray. The first has no closing
// full stop and the second has one, and QCOMPARE in modalWindowsHoldTheIconBack matches them
// character for character.
const QString kMessageFirst = QStringLiteral("Close out message first");
const QString kOptionsFirst = QStringLiteral("Close out options first.");

// Stands in for the Options dialog: a window of that name, shown modally.
class StandInOptions : public QDialog, public FormBase {
public:
    // The object name must be "stdFCalOpts", because the modal handler in
    // modalWindowsHoldTheIconBack compares window->objectName() with the expected target and fails
    // on any other name.
    StandInOptions() { setObjectName(QStringLiteral("stdFCalOpts")); }
    QWidget *formWidget() override { return this; }
    QString formName() const override { return QStringLiteral("stdFCalOpts"); }
    // The form only hides and reports success; it is never deleted here. The options member keeps
    // ownership until cleanup resets it.
    bool unloadForm(int) override
    {
        hide();
        return true;
    }
};

// Opaque pixels of an icon drawn at `size`.
int inkOf(const QIcon &icon, int size)
{
    // The image is converted to ARGB32 so that qAlpha reads a real alpha channel, whatever format
    // the pixmap came in.
    const QImage img = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    // This counts pixels whose alpha is above 128, that is, more than half opaque. At size 16 that
    // is out of 256 pixels.
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) > 128 ? 1 : 0;
    return n;
}

} // namespace

// Qt Test runs init before each slot and cleanup after it. The fx and w members are references
// into mw, so they see whatever mw.start() creates for each test.
class TstTray : public QObject {
    Q_OBJECT
    testsupport::MonthWindowFixture mw;
    // These are reference members bound to mw's own fields. Once mw.start() sets mw.w, w follows
    // the new pointer with no copying.
    std::unique_ptr<testsupport::Fixture> &fx = mw.fx;
    stdFCalMo *&w = mw.w;
    // The fake printer is owned here and installed into platform::services() in init. Cleanup
    // clears that service pointer before the object is freed.
    std::unique_ptr<testsupport::FakePrinter> printer;
    // This is kept as a member because a refused Options window stays shown after runModal
    // returns. Cleanup destroys it.
    std::unique_ptr<StandInOptions> options;

    testsupport::FakeSystemTray &tray() { return fx->tray; }
    static QString monthIcon() { return toolbaricons::monthWindowIconName(); }
    static QString yearIcon() { return toolbaricons::yearWindowIconName(); }

    // The month window started and active, on a desktop with or without a
    // notification area.
    void start(bool withTray = true)
    {
        // This must be set before mw.start(), so that start-up already sees whether a notification
        // area exists.
        tray().available = withTray;
        mw.start();
        w->move(0, 0);
        QCoreApplication::processEvents();
        // Messages raised during start-up are dropped, so checks on msg.shown see only what the
        // test itself caused.
        fx->msg.shown.clear();
    }
    // View > Year, the year window then active.
    stdFCalYr *openYear()
    {
        w->mnuViewYr->trigger();
        // This yields null if View > Year made no year window. Callers check for that with
        // QVERIFY.
        stdFCalYr *yr = stdFCalYr::existing();
        if (yr != nullptr) {
            // The window is activated and events are processed so that any tip or icon change
            // driven by activation has run before the caller looks.
            QApplication::setActiveWindow(yr);
            QCoreApplication::processEvents();
        }
        return yr;
    }
    stdFPrtPview *openPreview()
    {
        w->cmdPrintPreview->click();
        // A zero wait lets queued events run, so the preview form exists before it is looked up by
        // name. The dynamic_cast returns null if that name is missing or is not a preview.
        QTest::qWait(0);
        return dynamic_cast<stdFPrtPview *>(forms::find(QStringLiteral("stdFPrtPview")));
    }
    // The desktop minimises the window, as its minimise button does.
    static void minimise(QWidget *window)
    {
        // OR-ing in the flag keeps the other state bits. processEvents lets the program react, for
        // example by hiding the window to the tray, before the caller checks.
        window->setWindowState(window->windowState() | Qt::WindowMinimized);
        QCoreApplication::processEvents();
    }
    static bool centredIn(const QWidget *window, const QRectF &areaTwips)
    {
        // This uses the outer frame, decorations included, converted to twips.
        const QRectF outer(twips::fromPxX(window->frameGeometry().x()), twips::fromPxY(window->frameGeometry().y()),
                           twips::fromPxX(window->frameGeometry().width()),
                           twips::fromPxY(window->frameGeometry().height()));
        // The centres must agree within one pixel's worth of twips on each axis, which absorbs
        // rounding in the pixel-to-twips conversion.
        return qAbs(outer.center().x() - areaTwips.center().x()) <= twips::perPixelX() &&
               qAbs(outer.center().y() - areaTwips.center().y()) <= twips::perPixelY();
    }
    // What the icon's menu offers, separators as "-".
    static QStringList menuItems(const QMenu *menu)
    {
        QStringList out;
        for (const QAction *a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }

private Q_SLOTS:
    void init()
    {
        mw.setUp();
        // A fresh fake printer is made for each test and installed after the fixture is set up.
        printer = std::make_unique<testsupport::FakePrinter>();
        platform::services().printer = printer.get();
    }
    void cleanup()
    {
        // Print previews and the year window are deleted before mw.tearDown(), so the fixture
        // tears down only what it made. Deleting a null year window does nothing.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *pv = qobject_cast<stdFPrtPview *>(top))
                delete pv;
        delete stdFCalYr::existing();
        options.reset();
        platform::services().printer = nullptr;
        mw.tearDown();
        printer.reset();
    }

    void windowIconsAreTheProgramsOwn()
    {
        const QIcon month = toolbaricons::monthWindow();
        const QIcon year = toolbaricons::yearWindow();
        // The threshold is more than a quarter of the pixels: over 64 of 256 at size 16, and over
        // 576 of 2304 at size 48.
        for (int size : {16, 48}) {
            QVERIFY2(inkOf(month, size) > size * size / 4, "the month window's icon draws nothing");
            QVERIFY2(inkOf(year, size) > size * size / 4, "the year window's icon draws nothing");
        }
        // The two icons must also differ when drawn at 32, so one picture cannot serve both
        // windows.
        QVERIFY(month.pixmap(32).toImage() != year.pixmap(32).toImage());
    }

    void tipsFollowTheActiveWindow()
    {
        start();
        // value(0) returns an empty string when nothing was recorded, so a missing add fails the
        // comparison instead of reading out of range.
        QCOMPARE(tray().calls.value(0), QStringLiteral("add %1 Dayvane").arg(monthIcon()));
        QVERIFY(tray().shown);
        // QTRY_COMPARE polls, because the tip changes only after the activation events are
        // handled.
        QTRY_COMPARE(tray().tip, QStringLiteral("Calendar"));
        QCOMPARE(tray().icon, monthIcon());

        stdFCalYr *yr = openYear();
        QVERIFY(yr != nullptr);
        QTRY_COMPARE(tray().tip, QStringLiteral("Chimewell"));
        QCOMPARE(tray().icon, yearIcon());

        // Going back by the year window's own View > Month and then activating the month window
        // must restore the month tip and icon.
        yr->mnuViewMonth->trigger();
        QApplication::setActiveWindow(w);
        QTRY_COMPARE(tray().tip, QStringLiteral("Calendar"));
        QCOMPARE(tray().icon, monthIcon());

        // The tray shows each window's own picture.
        QCOMPARE(QIcon(monthIcon()).pixmap(32).toImage(), w->windowIcon().pixmap(32).toImage());
        QCOMPARE(QIcon(yearIcon()).pixmap(32).toImage(), yr->windowIcon().pixmap(32).toImage());
    }

    void clicksOnTheIcon_data()
    {
        // lastMain picks the window put away: 1 is the month window and 2 is the year window.
        QTest::addColumn<int>("lastMain");
        // code is the notification sent to the icon, and each row's name tells what it stands for.
        // shown names the window expected back, and menu says whether the pop-up menu is expected.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("menu");
        QTest::newRow("left click brings back the month") << 1 << 514 << "month" << false;
        QTest::newRow("double click brings back the month") << 1 << 515 << "month" << false;
        QTest::newRow("left click brings back the year") << 2 << 514 << "year" << false;
        QTest::newRow("double click brings back the year") << 2 << 515 << "year" << false;
        QTest::newRow("right click opens the menu") << 1 << 517 << "none" << true;
        QTest::newRow("middle click does nothing") << 1 << 520 << "none" << false;
        QTest::newRow("a passing mouse does nothing") << 2 << 512 << "none" << false;
    }
    void clicksOnTheIcon()
    {
        QFETCH(int, lastMain);
        QFETCH(int, code);
        QFETCH(QString, shown);
        QFETCH(bool, menu);
        start();
        // With lastMain 2 the year window is opened and becomes the window that is minimised.
        stdFCalYr *yr = lastMain == 2 ? openYear() : nullptr;
        QWidget *mainWindow = lastMain == 2 ? static_cast<QWidget *>(yr) : w;
        QVERIFY(mainWindow != nullptr);
        minimise(mainWindow);
        // A tray exists here, so minimising must hide the window rather than leave it on the task
        // bar.
        QVERIFY2(!mainWindow->isVisible(), "with a tray, a minimised window is put away");

        // This delivers the code to the program as if the desktop had sent it.
        tray().notify(code);

        // At most one calendar window may come back, and only the one the row names.
        QCOMPARE(w->isVisible(), shown == QLatin1String("month"));
        QCOMPARE(yr != nullptr && yr->isVisible(), shown == QLatin1String("year"));
        if (shown != QLatin1String("none")) {
            QVERIFY(!mainWindow->isMinimized());
            // A restored window must be centred in the fake screen's work area, not left where it
            // was.
            QVERIFY(centredIn(mainWindow, fx->screen.area));
        }
        QCOMPARE(tray().calls.contains(QStringLiteral("popUpMenu")), menu);
        if (menu) {
            // The menu popped up must be the tray form's own View menu, with exactly these items
            // in this order.
            QCOMPARE(tray().menu, stdFSysTray::existing()->mnuView);
            QCOMPARE(menuItems(tray().menu), (QStringList{QStringLiteral("&Month"), QStringLiteral("&Year"),
                                                          QStringLiteral("-"), QStringLiteral("&Exit")}));
        }
        // No click, including a middle click or a passing mouse, may raise a message.
        QVERIFY(fx->msg.shown.isEmpty());
    }

    void yearFromTheMenuShowsTheMonthWindowsYear()
    {
        start();
        // The year typed into the month window must carry over to the year window opened from the
        // tray menu.
        w->boxes->tbxYrDisplay->setText(QStringLiteral("2031"));
        stdFSysTray::existing()->mnuViewYr->trigger();
        stdFCalYr *yr = stdFCalYr::existing();
        QVERIFY(yr != nullptr && yr->isVisible());
        // Events are processed before the year window's box is read, so any queued fill of the box
        // has run.
        QCoreApplication::processEvents();
        QCOMPARE(yr->tbxYrDisplay->text(), QStringLiteral("2031"));
    }

    void modalWindowsHoldTheIconBack_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("monthShown");
        QTest::addColumn<int>("ends");
        // The columns are: which modal window is up, what the tray does meanwhile, the one
        // expected prompt (empty for none), whether the month window comes back, and the number of
        // endProcess calls.
        QTest::newRow("message box, left click") << "message"
                                                 << "click" << kMessageFirst << false << 0;
        QTest::newRow("message box, Exit keeps running") << "message"
                                                         << "exit" << kMessageFirst << false << 0;
        QTest::newRow("options, left click") << "options"
                                             << "click" << kOptionsFirst << false << 0;
        QTest::newRow("options, Year") << "options"
                                       << "year" << kOptionsFirst << false << 0;
        QTest::newRow("options, Exit keeps running") << "options"
                                                     << "exit" << kOptionsFirst << false << 0;
        QTest::newRow("About, left click puts it away") << "about"
                                                        << "click" << QString() << true << 0;
        QTest::newRow("System Information over About, left click") << "sysinfo"
                                                                   << "click" << QString() << true << 0;
        QTest::newRow("About, Exit ends the program") << "about"
                                                      << "exit" << QString() << false << 1;
    }
    void modalWindowsHoldTheIconBack()
    {
        QFETCH(QString, open);
        QFETCH(QString, action);
        QFETCH(QString, prompt);
        QFETCH(bool, monthShown);
        QFETCH(int, ends);
        start();
        minimise(w);
        QVERIFY(!w->isVisible());
        // The start orientation (2) and the printer's orientation (1) are set to differ, so an
        // exit that puts the printer back shows up as orient becoming 2.
        stdBGenlCommon::gnStartOrientation = 2;
        printer->orient = 1;

        const QString target = open == QLatin1String("message")   ? QStringLiteral("stdFCustMsgbx")
                               : open == QLatin1String("options") ? QStringLiteral("stdFCalOpts")
                               : open == QLatin1String("about")   ? QStringLiteral("stdFAbout")
                                                                  : QStringLiteral("stdFSysInfo");
        QStringList stillShown; // modal windows still up after the action
        bool acted = false;
        // This handles each modal window the fixture hands over, acts through the tray while that
        // window is up, and then closes it so its modal loop can return.
        mw.answerModal = [&](QWidget *window) {
            // In the System Information row, About comes up first. Its button opens System
            // Information, which re-enters this handler as the target, and About is then closed.
            if (window->objectName() == QLatin1String("stdFAbout") && target == QLatin1String("stdFSysInfo")) {
                QTest::mouseClick(static_cast<stdFAbout *>(window)->cmdSysInfo, Qt::LeftButton);
                if (window->isVisible())
                    stillShown << window->objectName();
                window->close();
                return;
            }
            // Any modal window other than the expected one fails the test.
            QCOMPARE(window->objectName(), target);
            acted = true;
            stdFSysTray *t = stdFSysTray::existing();
            if (action == QLatin1String("click"))
                tray().notify(514);
            else if (action == QLatin1String("year"))
                t->mnuViewYr->trigger();
            else
                t->mnuExit->trigger();
            // Visibility is recorded before the window is closed, to tell a refused action (window
            // still up) from one that put the window away.
            if (window->isVisible())
                stillShown << window->objectName();
            window->close();
        };
        if (open == QLatin1String("message")) {
            stdFCustMsgbx::ShowUnlessSuppressed(QStringLiteral("Tray"), QStringLiteral("Read me."));
        } else if (open == QLatin1String("options")) {
            options = std::make_unique<StandInOptions>();
            platform::runModal(options.get());
        } else {
            stdFAbout::ShowModal(w);
        }
        // Without this, a modal window that never appeared would let every later check pass
        // without testing anything.
        QVERIFY2(acted, "the modal window never came up");

        // The refusing windows give exactly one prompt. About and System Information give none.
        QCOMPARE(fx->msg.prompts(), prompt.isEmpty() ? QStringList() : QStringList{prompt});
        if (!prompt.isEmpty()) {
            // The refusal is an exclamation box carrying the program's title.
            QCOMPARE(fx->msg.shown[0].buttons, int(platform::vbExclamation));
            QCOMPARE(fx->msg.shown[0].title, stdBGenlCommon::gsAppTitle);
            // Refused, the window stays until its user closes it.
            QCOMPARE(stillShown, QStringList{target});
        } else {
            QVERIFY2(stillShown.isEmpty(), qPrintable(stillShown.join(QLatin1Char(' '))));
        }
        QCOMPARE(w->isVisible(), monthShown);
        // No row may bring up the year window. That includes "options, Year", whose request is
        // refused.
        QVERIFY(stdFCalYr::existing() == nullptr || !stdFCalYr::existing()->isVisible());
        // Only the row that exits over About ends the program.
        QCOMPARE(fx->shell.calls.count(QStringLiteral("endProcess")), ends);
        // The printer is set back whether or not the exit goes ahead.
        if (action == QLatin1String("exit"))
            QCOMPARE(printer->orient, 2);
    }

    void clicksAreDroppedWhileAMessageIsOpen()
    {
        start();
        minimise(w);
        // This runs while the message is up. It sends the same codes the left-click and
        // right-click rows use, and both must be ignored.
        fx->msg.onShow = [this] {
            tray().notify(514);
            tray().notify(517);
        };
        stdBGenlCommon::fMsgBoxSafe(QStringLiteral("Something happened."), platform::vbInformation);
        QVERIFY(!w->isVisible());
        QVERIFY(!tray().calls.contains(QStringLiteral("popUpMenu")));
        // Once it is answered, the icon works again.
        fx->msg.onShow = nullptr;
        tray().notify(514);
        QVERIFY(w->isVisible());
    }

    void yearWindowIsFittedIntoTheWorkArea_data()
    {
        QTest::addColumn<QRectF>("area");
        QTest::addColumn<QSizeF>("expected");
        // The year window at its design size, 15255 x 9630.
        QTest::newRow("taller than the work area") << QRectF(0, 0, 18000, 8550) << QSizeF(15255, 8550);
        // Only the width is too large here: 12000 is under 15255, while 9630 fits within 12000 and
        // is kept.
        QTest::newRow("wider than the work area") << QRectF(0, 0, 12000, 12000) << QSizeF(12000, 9630);
        QTest::newRow("larger both ways") << QRectF(0, 0, 12000, 8550) << QSizeF(12000, 8550);
        // The size is clipped as in the previous row, but centredIn then checks against this
        // area's centre, (7500, 4575), not the screen's.
        QTest::newRow("a panel on the left") << QRectF(1500, 300, 12000, 8550) << QSizeF(12000, 8550);
        QTest::newRow("fits as it is") << QRectF(0, 0, 18000, 12000) << QSizeF(15255, 9630);
    }
    void yearWindowIsFittedIntoTheWorkArea()
    {
        QFETCH(QRectF, area);
        QFETCH(QSizeF, expected);
        start();
        stdFCalYr *yr = openYear();
        QVERIFY(yr != nullptr);
        minimise(yr);
        QVERIFY(!yr->isVisible());
        // frame is the size of the decorations. Subtracting it makes the outer frame come out at
        // exactly the design size in pixels.
        const QSize frame = yr->frameGeometry().size() - yr->size();
        yr->setFixedSize(QSize(twips::toPxX(15255), twips::toPxY(9630)) - frame);
        // The work area changes while the window is hidden, so restoring it must fit the window to
        // the new area.
        fx->screen.area = area;

        tray().notify(514);

        QVERIFY(yr->isVisible());
        QVERIFY(!yr->isMinimized());
        const QRect outer = yr->frameGeometry();
        QVERIFY2(qAbs(twips::fromPxX(outer.width()) - expected.width()) <= twips::perPixelX(),
                 qPrintable(QString::number(twips::fromPxX(outer.width()))));
        QVERIFY2(qAbs(twips::fromPxY(outer.height()) - expected.height()) <= twips::perPixelY(),
                 qPrintable(QString::number(twips::fromPxY(outer.height()))));
        QVERIFY(centredIn(yr, area));
    }

    void minimisingHidesOnlyWithATray_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("desktop");
        // This makes nine rows, one for each window against each kind of desktop.
        for (const char *window : {"month", "year", "preview"})
            for (const char *desktop : {"no tray", "tray", "tray gone since start-up"})
                QTest::addRow("%s, %s", window, desktop) << QString::fromLatin1(window) << QString::fromLatin1(desktop);
    }
    void minimisingHidesOnlyWithATray()
    {
        QFETCH(QString, window);
        QFETCH(QString, desktop);
        // Only the "no tray" rows start without a notification area.
        start(desktop != QLatin1String("no tray"));
        QWidget *target = w;
        if (window == QLatin1String("year"))
            target = openYear();
        else if (window == QLatin1String("preview"))
            target = openPreview();
        QVERIFY(target != nullptr && target->isVisible());
        // The tray is removed while the program runs and a window is already shown, rather than
        // before start-up.
        if (desktop == QLatin1String("tray gone since start-up"))
            tray().setAvailable(false);

        minimise(target);

        // Only a tray still present at the moment of minimising hides the window.
        const bool withTray = desktop == QLatin1String("tray");
        QCOMPARE(target->isVisible(), !withTray);
        if (!withTray) {
            QVERIFY2(target->isMinimized(), "without a tray the window stays minimised, within reach");
            return;
        }
        // The icon brings the program back.
        tray().notify(514);
        // The year row expects the year window back. The month and preview rows expect the month
        // window back.
        QWidget *main = window == QLatin1String("year") ? static_cast<QWidget *>(stdFCalYr::existing()) : w;
        QVERIFY(main->isVisible());
        QVERIFY(!main->isMinimized());
    }

    void trayGoingAwayBringsBackTheLastMainWindow_data()
    {
        QTest::addColumn<QString>("put");
        QTest::newRow("month window put away") << "month";
        QTest::newRow("year window put away") << "year";
        QTest::newRow("a main window still shown") << "nothing";
    }
    void trayGoingAwayBringsBackTheLastMainWindow()
    {
        QFETCH(QString, put);
        start();
        // Opening the year window also hides the month window, so in the year row only the year
        // window is left.
        stdFCalYr *yr = put == QLatin1String("year") ? openYear() : nullptr;
        if (put == QLatin1String("month"))
            minimise(w);
        else if (yr != nullptr)
            minimise(yr);

        // Losing the tray must bring back whichever window was put away, restored and not
        // minimised.
        tray().setAvailable(false);

        // The month window stays hidden in the year row only, because the year window is the one
        // brought back there.
        QCOMPARE(w->isVisible(), put != QLatin1String("year"));
        QVERIFY(!w->isMinimized());
        if (yr != nullptr) {
            QVERIFY(yr->isVisible());
            QVERIFY(!yr->isMinimized());
        }
        // No new year window may be created when the tray goes away.
        QVERIFY(stdFCalYr::existing() == yr);
        // Minimising now keeps the window on the task bar.
        QWidget *shown = yr != nullptr ? static_cast<QWidget *>(yr) : w;
        // With no tray left, minimising keeps the window visible on the task bar instead of hiding
        // it.
        minimise(shown);
        QVERIFY(shown->isVisible());
    }

    void trayFailuresAreReportedAndStartUpGoesOn_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("location");
        QTest::newRow("adding the icon") << "add"
                                         << "stdBSysTray.AddSystrayIcon";
        QTest::newRow("changing the tip") << "modify"
                                          << "stdBSysTray.ModifySystrayIcon";
    }
    void trayFailuresAreReportedAndStartUpGoesOn()
    {
        QFETCH(QString, op);
        QFETCH(QString, location);
        // The fake fails the named operation. Start-up must still show the month window and report
        // the failure in exactly one message.
        tray().failing << op;
        tray().available = true;
        mw.start();
        QCoreApplication::processEvents();
        QVERIFY(w->isVisible());
        QCOMPARE(fx->msg.shown.size(), 1);
        // The prompt names where the failure happened, in a "Location:" line with a tab before the
        // place.
        QVERIFY2(fx->msg.shown[0].prompt.contains(QStringLiteral("   Location:   \t") + location),
                 qPrintable(fx->msg.shown[0].prompt));
    }

    void iconIsRemovedAtExit_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("ends");
        // ends is the expected number of endProcess calls. A failed save must stop the exit.
        QTest::newRow("File, Exit") << "file exit" << 1;
        QTest::newRow("the icon's Exit") << "tray exit" << 1;
        QTest::newRow("year window's close box, month window hidden") << "year close" << 1;
        QTest::newRow("preview's close box, both calendar windows put away") << "preview close" << 1;
        QTest::newRow("an exit whose save fails keeps it") << "save fails" << 0;
    }
    void iconIsRemovedAtExit()
    {
        QFETCH(QString, path);
        QFETCH(int, ends);
        start();
        QVERIFY(tray().shown);
        if (path == QLatin1String("file exit")) {
            w->mnuExitCal->trigger();
        } else if (path == QLatin1String("tray exit")) {
            stdFSysTray::existing()->mnuExit->trigger();
        } else if (path == QLatin1String("year close")) {
            stdFCalYr *yr = openYear();
            // Opening the year window hides the month window, so closing the year window leaves no
            // calendar window shown.
            QVERIFY(yr != nullptr && !w->isVisible());
            yr->close();
        } else if (path == QLatin1String("preview close")) {
            stdFPrtPview *pv = openPreview();
            QVERIFY(pv != nullptr && pv->isVisible());
            // With a tray, minimising hides the month window, so the preview is the last window
            // shown.
            minimise(w);
            QVERIFY(!w->isVisible());
            pv->close();
        } else {
            // A folder that cannot be: the calendar cannot be saved there.
            const QString blocker = fx->dir.filePath(QStringLiteral("not-a-folder"));
            QFile f(blocker);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            CalendarDocument::instance().setPath(blocker + QStringLiteral("/memos.cal"));
            // Marking the calendar changed makes the exit attempt that save.
            stdBAlarmOrCal::gbCalChanged = true;
            w->mnuExitCal->trigger();
        }
        QCOMPARE(fx->shell.calls.count(QStringLiteral("endProcess")), ends);
        // The icon must be gone exactly when the program ends, and kept when the exit stops.
        QCOMPARE(tray().shown, ends == 0);
        if (ends == 0) {
            // Still reachable: the icon and its window stay with the program.
            QVERIFY(stdFSysTray::existing() != nullptr);
            // The icon must still restore the month window after the exit is stopped.
            minimise(w);
            tray().notify(514);
            QVERIFY(w->isVisible());
        }
    }
};

QTEST_MAIN(TstTray)
#include "tst_tray.moc"
