/*
 * Builds the month window's controls, menus and today timer, and routes window events to the
 * form's handlers. The constructor builds the controls, then the menus, then runs each group's
 * connect step. Each handler runs through guarded, which labels it with a form and procedure name.
 * A close goes through unloadForm, which hands the query-unload and unload steps to
 * forms::RunUnload together with the m_unloading and m_unloaded flags, then stops the timer, drops
 * the display-change handler and hides the window. The destructor clears the global print-layout
 * host only if it is this window's own, and ends with Form_Terminate.
 */
#include "monthview/stdFCalMo.h"

#include "dialogs/stdFAbout.h"
#include "model/stdBCal.h"
#include "monthview/ToolbarIcons.h"
#include "platform/FontNames.h"
#include "platform/Services.h"
#include "platform/TextBoxes.h"
#include "platform/WindowParts.h"
#include "printing/SetupFCalPrint.h"
#include "shell/RtError.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

stdFCalMo::stdFCalMo(stdFCalPrt *printLayout, QWidget *parent) : QMainWindow(parent), m_prt(printLayout)
{
    setObjectName(QStringLiteral("stdFCalMo"));
    // A fixed single border: no maximise button, no resizing by the user.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Calendar"));
    setWindowIcon(toolbaricons::monthWindow());
    setFont(fontnames::makeFont(QStringLiteral("Arial"), 9));
    buildControls();
    buildMenus();
    connectDocumentCommands();
    connectEditCommands();
    connectPrintCommands();
    connectPreviewCommands();
    connectYearCommands();
    connectPictureCommands();
    connectOptionsCommands();
}

stdFCalMo::~stdFCalMo()
{
    // The global host is cleared only when it points at this window's own, so a host that belongs
    // to another window is left in place.
    if (stdBCal::gPrintLayoutHost == m_layoutHost.get())
        stdBCal::gPrintLayoutHost = nullptr;
    // unloadForm has already cleared the handler after an unload, so it is cleared here only when
    // the window was never unloaded; the screen then no longer calls back into this window.
    if (!m_unloaded)
        if (auto *screen = platform::services().screen)
            screen->setDisplayChangedHandler({});
    Form_Terminate();
}

void stdFCalMo::buildControls()
{
    central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);

    frmToolbar = new QFrame(central);
    frmToolbar->setObjectName(QStringLiteral("frmToolbar"));
    frmToolbar->setFrameShape(QFrame::StyledPanel);

    cmdPrintMo =
        windowparts::toolButton(frmToolbar, "cmdPrintMo", QStringLiteral("Print Month"), toolbaricons::printMonth());
    cmdPrintPreview = windowparts::toolButton(frmToolbar, "cmdPrintPreview", QStringLiteral("Print Preview"),
                                              toolbaricons::printPreview());
    cmdCurrentMo = windowparts::toolButton(frmToolbar, "cmdCurrentMo", QStringLiteral("Current Month"),
                                           toolbaricons::currentMonth());
    cmdDeleteAllMemos = windowparts::toolButton(frmToolbar, "cmdDeleteAllMemos", QStringLiteral("Clear all memos"),
                                                toolbaricons::clearMemos());
    // Their commands arrive with printing, navigation and memo editing.
    cmdSetupAlarms = windowparts::toolButton(frmToolbar, "cmdSetupAlarms", QStringLiteral("Alarms"), QIcon());

    // The callback handed to the boxes stores the memo that has the focus; focusedMemo returns 0
    // when no memo box has it, and then nothing is saved.
    boxes = new MonthYearBoxes(
        frmToolbar, central, *this,
        [this] {
            const int i = focusedMemo();
            if (i != 0)
                stdBCal::SaveCurrentMemo(i);
        },
        m_unloaded);
    // Del in the boxes is the Edit menu's, as in every text box of the window.
    boxes->tbxMoDisplay->installEventFilter(this);
    boxes->tbxYrDisplay->installEventFilter(this);

    grid = new DayGrid(central);
    // The unloaded check runs inside guarded, so a memo box that loses the focus after the unload
    // does nothing, and any error is reported under tbxDayMemo_LostFocus.
    connect(grid, &DayGrid::memoLeft, this, [this](int i) {
        guarded("stdFCalMo", "tbxDayMemo_LostFocus", [this, i] {
            if (!m_unloaded)
                tbxDayMemo_LostFocus(i);
        })();
    });

    tbxBanner = new BannerBox(central, *this);
    // Del in the banner is the Edit menu's, as in every text box of the window.
    tbxBanner->installEventFilter(this);

    lblHeading = new QLabel(central);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setAccessibleName(QStringLiteral("Heading"));
    lblHeading->setFont(fontnames::makeFont(QStringLiteral("Arial"), 8, true));
    lblHeading->hide();

    pbxPrintingIndicator = new QLabel(central);
    pbxPrintingIndicator->setObjectName(QStringLiteral("pbxPrintingIndicator"));
    pbxPrintingIndicator->setFont(fontnames::makeFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    pbxPrintingIndicator->setAutoFillBackground(true);
    {
        QPalette pal = pbxPrintingIndicator->palette();
        pal.setColor(QPalette::Window, QColor(255, 255, 0));
        pal.setColor(QPalette::WindowText, Qt::black);
        pbxPrintingIndicator->setPalette(pal);
    }
    // The indicator's text is kept in the tag property while the label stays hidden; the leading
    // spaces are part of that text.
    pbxPrintingIndicator->setProperty("tag", QStringLiteral("   Printing ..."));
    pbxPrintingIndicator->hide();

    pbxPictureDest = new PictureCell(central);

    m_tmrToday = new QTimer(this);
    // The today timer fires every 20000 ms (20 seconds) once started, and each tick refreshes the
    // model's today marking; it is not started here, and unloadForm stops it.
    m_tmrToday->setInterval(20000);
    connect(m_tmrToday, &QTimer::timeout, this,
            guarded("stdFCalMo", "tmrToday_Timer", [] { stdBCal::RefreshToday(); }));
}

void stdFCalMo::buildMenus()
{
    QMenuBar *bar = menuBar();
    // Every item is built with enabled false unless true is passed; only Exit, Help Contents and
    // About pass true.
    auto item = [](QMenu *menu, const char *name, const QString &caption, bool enabled = false) {
        return windowparts::menuItem(menu, name, caption, enabled);
    };

    mnuFileOps = bar->addMenu(QStringLiteral("&File"));
    mnuFileOps->setObjectName(QStringLiteral("mnuFileOps"));
    mnuNewCal = item(mnuFileOps, "mnuNewCal", QStringLiteral("&New Calendar"));
    mnuOpenCal = item(mnuFileOps, "mnuOpenCal", QStringLiteral("&Open Calendar"));
    mnuSaveCal = item(mnuFileOps, "mnuSaveCal", QStringLiteral("&Save Calendar"));
    mnuSaveCalAs = item(mnuFileOps, "mnuSaveCalAs", QStringLiteral("Save Calendar &As"));
    mnuFileOps->addSeparator();
    mnuLoadPicture = item(mnuFileOps, "mnuLoadPicture", QStringLiteral("&Load Picture"));
    mnuRemovePicture = item(mnuFileOps, "mnuRemovePicture", QStringLiteral("&Remove Picture"));
    mnuPrintPicture = item(mnuFileOps, "mnuPrintPicture", QStringLiteral("Print Pi&cture"));
    mnuFileOps->addSeparator();
    mnuCurrentMo = item(mnuFileOps, "mnuCurrentMo", QStringLiteral("&Go To Current Month"));
    mnuDeleteMemos = item(mnuFileOps, "mnuDeleteMemos", QStringLiteral("&Delete Memos"));
    mnuFileOps->addSeparator();
    mnuPrint = item(mnuFileOps, "mnuPrint", QStringLiteral("&Print"));
    mnuPrintPreview = item(mnuFileOps, "mnuPrintPreview", QStringLiteral("Print Pre&view"));
    mnuPrintSetup = item(mnuFileOps, "mnuPrintSetup", QStringLiteral("Print &Setup"));
    mnuPrintSetup->setVisible(false);
    mnuFileOps->addSeparator();
    // Slots 1 to 4 fill indices 1 to 4 of the five-element array, so index 0 stays null. Each slot
    // starts hidden with empty text and gets an indexed object name such as mnuRecentFile(2).
    for (int i = 1; i <= 4; ++i) {
        mnuRecentFile[i] = item(mnuFileOps, "mnuRecentFile", QStringLiteral("Recent File %1").arg(i));
        mnuRecentFile[i]->setObjectName(QStringLiteral("mnuRecentFile(%1)").arg(i));
        mnuRecentFile[i]->setText(QString());
        mnuRecentFile[i]->setVisible(false);
    }
    // The separator under the recent files starts hidden, like the slots above it.
    mnusepFileList = mnuFileOps->addSeparator();
    mnusepFileList->setObjectName(QStringLiteral("mnusepFileList"));
    mnusepFileList->setVisible(false);
    mnuExitCal = item(mnuFileOps, "mnuExitCal", QStringLiteral("E&xit"), true);
    connect(mnuExitCal, &QAction::triggered, this,
            guarded("stdFCalMo", "mnuExitCal_Click", [this] { mnuExitCal_Click(); }));

    mnuEdit = bar->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditCopy = item(mnuEdit, "mnuEditCopy", QStringLiteral("&Copy"));
    // Copy, Paste and Delete take Ctrl+Insert, Shift+Insert and Del; the text boxes pass Del on to
    // this menu through the window's event filter.
    mnuEditCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    mnuEditPaste = item(mnuEdit, "mnuEditPaste", QStringLiteral("&Paste"));
    mnuEditPaste->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    mnuEditDelete = item(mnuEdit, "mnuEditDelete", QStringLiteral("&Delete"));
    mnuEditDelete->setShortcut(QKeySequence(Qt::Key_Delete));

    mnuView = bar->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuViewYr = item(mnuView, "mnuViewYr", QStringLiteral("&Year"));
    mnuViewClock = item(mnuView, "mnuViewClock", QStringLiteral("&Clock"));
    mnuView->addSeparator();
    mnuOptions = item(mnuView, "mnuOptions", QStringLiteral("&Options"));

    mnuCalHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuCalHelp->setObjectName(QStringLiteral("mnuCalHelp"));
    mnuGetHelp = item(mnuCalHelp, "mnuGetHelp", QStringLiteral("&Contents"), true);
    connect(mnuGetHelp, &QAction::triggered, this, guarded("stdFCalMo", "mnuGetHelp_Click", [] {
                if (auto *help = platform::services().help)
                    help->showContents();
            }));
    mnuCalHelp->addSeparator();
    mnuAboutCal = item(mnuCalHelp, "mnuAboutCal", QStringLiteral("&About ..."), true);
    connect(mnuAboutCal, &QAction::triggered, this,
            guarded("stdFCalMo", "mnuAboutCal_Click", [this] { stdFAbout::ShowModal(this); }));
}

bool stdFCalMo::event(QEvent *e)
{
    switch (e->type()) {
    // Activation runs Form_Activate and a locale change runs the settings handler. Neither
    // consumes the event: the base class still handles it afterwards.
    case QEvent::WindowActivate: guarded("stdFCalMo", "Form_Activate", [this] { Form_Activate(); })(); break;
    case QEvent::LocaleChange:
        guarded("stdFSysInfo", "sysInfo_SettingChanged", [this] { sysInfo_SettingChanged(); })();
        break;
    default: break;
    }
    return QMainWindow::event(e);
}

void stdFCalMo::changeEvent(QEvent *e)
{
    // The base class handles the change first; a change of window state (minimise, maximise,
    // restore) then runs Form_Resize.
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        guarded("stdFCalMo", "Form_Resize", [this] { Form_Resize(); })();
}

void stdFCalMo::closeEvent(QCloseEvent *e)
{
    // Once an unload has begun or finished, the close is accepted without asking again, so closing
    // the window during an unload does not re-enter Form_QueryUnload.
    if (m_unloading || m_unloaded) {
        e->accept();
        return;
    }
    // Form_QueryUnload sets cancel to a non-zero value to keep the window open; 0 is passed as the
    // unload mode.
    int cancel = 0;
    guarded("stdFCalMo", "Form_QueryUnload", [&] { Form_QueryUnload(cancel, 0); })();
    if (cancel != 0) {
        e->ignore();
        return;
    }
    e->ignore(); // the unload below hides the window itself
    unloadForm(0);
}

bool stdFCalMo::unloadForm(int mode)
{
    // RunUnload takes both flags by reference and the query and unload steps as callbacks. Any
    // result other than Unloaded returns at once: true for AlreadyUnloaded, false for everything
    // else.
    const auto r = forms::RunUnload(
        mode, m_unloading, m_unloaded,
        [&](int &cancel) { guarded("stdFCalMo", "Form_QueryUnload", [&] { Form_QueryUnload(cancel, mode); })(); },
        [&](int &cancel) { Form_Unload(cancel); });
    if (r != forms::UnloadResult::Unloaded)
        return r == forms::UnloadResult::AlreadyUnloaded;
    // Only a fresh unload gets here. It stops the today timer, drops the display-change handler
    // and hides the window, but leaves the object itself alive.
    m_tmrToday->stop();
    if (auto *screen = platform::services().screen)
        screen->setDisplayChangedHandler({});
    hide();
    return true;
}
