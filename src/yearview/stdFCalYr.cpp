// The year window's controls, menus, window events and lifetime.
#include "yearview/stdFCalYr.h"

#include "yearview/YearAccessible.h"

#include "dialogs/stdFAbout.h"
#include "monthview/IMonthWindow.h"
#include "monthview/ToolbarIcons.h"
#include "monthview/stdCspn.h"
#include "platform/FontNames.h"
#include "platform/Services.h"
#include "platform/TextBoxes.h"
#include "platform/Twips.h"
#include "platform/WindowParts.h"
#include "printing/stdBPrintOps.h"
#include "printing/stdFPrtPview.h"
#include "settings/stdFCalOpts.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommonGui.h"
#include "shell/stdFSysTray.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

using namespace stdBGenlCommon;

// The window's inner area: it shows the page image the renderer draws.
class YearCanvas : public QWidget {
public:
    YearCanvas(stdFCalYr *owner, QWidget *parent) : QWidget(parent), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent *e) override { m_owner->paintCanvas(e); }

private:
    stdFCalYr *m_owner;
};

namespace {

QPointer<stdFCalYr> &theYearWindow()
{
    static QPointer<stdFCalYr> w;
    return w;
}

} // namespace

stdFCalYr::stdFCalYr(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("stdFCalYr"));
    // A fixed single border: no maximise button, no resizing by the user.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Calendar Year"));
    setWindowIcon(toolbaricons::yearWindow());
    buildControls();
    buildMenus();
    connectCommands();
    // The design size; "&Year" gives the window the month window's place.
    setFixedSize(twips::toPxX(15255), twips::toPxY(9630));
}

stdFCalYr::~stdFCalYr()
{
    Form_Terminate();
    // Nothing may go on pointing at a window that is gone.
    if (gfrmCurrentMain == this)
        gfrmCurrentMain = gfrmMainApp != this ? gfrmMainApp : nullptr;
    if (stdBPrtPview::gPreviewTarget == this)
        stdBPrtPview::gPreviewTarget = nullptr;
    if (stdBPrtPview::gfrmPreviewCaller == this)
        stdBPrtPview::gfrmPreviewCaller = nullptr;
}

stdFCalYr *stdFCalYr::instance()
{
    QPointer<stdFCalYr> &w = theYearWindow();
    if (w.isNull()) {
        w = new stdFCalYr;
        w->Form_Load();
    }
    return w.data();
}

stdFCalYr *stdFCalYr::existing() { return theYearWindow().data(); }

IMonthWindow *stdFCalYr::monthWindow() { return IMonthWindow::find(); }

QWidget *stdFCalYr::targetWidget() { return central; }

void stdFCalYr::buildControls()
{
    using twips::toPx;
    central = new YearCanvas(this, this);
    central->setObjectName(QStringLiteral("central"));
    // Painted, so a screen reader is told of its months separately.
    yearaccess::makeReadable(central);
    central->setAutoFillBackground(true);
    central->setBackgroundRole(QPalette::Base);
    setCentralWidget(central);

    frmToolbar = new QFrame(central);
    frmToolbar->setObjectName(QStringLiteral("frmToolbar"));
    frmToolbar->setFrameShape(QFrame::StyledPanel);
    frmToolbar->setAutoFillBackground(true);
    frmToolbar->setBackgroundRole(QPalette::Window);
    frmToolbar->setGeometry(toPx(0, 0, 15255 - 10, kToolbarHeight));

    cmdPrintYr =
        windowparts::toolButton(frmToolbar, "cmdPrintYr", QStringLiteral("Print Year"), toolbaricons::printMonth());
    cmdPrintPreview = windowparts::toolButton(frmToolbar, "cmdPrintPreview", QStringLiteral("Print Preview"),
                                              toolbaricons::printPreview());
    cmdCurrentYr = windowparts::toolButton(frmToolbar, "cmdCurrentYr", QStringLiteral("Current Year"),
                                           toolbaricons::currentMonth());
    const double lefts[] = {30, 645, 1260};
    QToolButton *buttons[] = {cmdPrintYr, cmdPrintPreview, cmdCurrentYr};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setGeometry(toPx(lefts[i], 120, 615, 615));
        buttons[i]->setIconSize(buttons[i]->size() * 0.7);
    }

    tbxYrDisplay = new QLineEdit(frmToolbar);
    tbxYrDisplay->setObjectName(QStringLiteral("tbxYrDisplay"));
    tbxYrDisplay->setMaxLength(4);
    tbxYrDisplay->setToolTip(QStringLiteral("Year"));
    tbxYrDisplay->setAccessibleName(QStringLiteral("Year"));
    tbxYrDisplay->setFont(fontnames::makeFont(QStringLiteral("Arial"), 12));
    tbxYrDisplay->setGeometry(toPx(2500, 120, 1000, 480));
    tbxYrDisplay->installEventFilter(this);

    pbxSpinYr = new QWidget(frmToolbar);
    pbxSpinYr->setObjectName(QStringLiteral("pbxSpinYr"));
    pbxSpinYr->setAccessibleName(QStringLiteral("Previous or next year"));
    pbxSpinYr->setGeometry(toPx(3500, 120, 270, 480));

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
    pbxPrintingIndicator->setProperty("tag", QStringLiteral("   Printing ..."));
    pbxPrintingIndicator->setGeometry(toPx(11340, 210, 1260, 300));
    pbxPrintingIndicator->hide();

    hscrlYr = new QScrollBar(Qt::Horizontal, central);
    hscrlYr->setObjectName(QStringLiteral("hscrlYr"));
    hscrlYr->setAccessibleName(QStringLiteral("Scroll the year sideways"));
    hscrlYr->setRange(0, 4500);
    hscrlYr->setSingleStep(300);
    hscrlYr->setPageStep(500);
    hscrlYr->hide();

    vscrlYr = new QScrollBar(Qt::Vertical, central);
    vscrlYr->setObjectName(QStringLiteral("vscrlYr"));
    vscrlYr->setAccessibleName(QStringLiteral("Scroll the year up and down"));
    vscrlYr->setRange(0, 1500);
    vscrlYr->setSingleStep(300);
    vscrlYr->setPageStep(500);
    vscrlYr->hide();
    // The bars start under the toolbar and at the left edge; activation
    // sizes them to the window.
    vscrlYr->move(vscrlYr->x(), twips::toPxY(kToolbarHeight));
    hscrlYr->move(0, hscrlYr->y());

    lblCornerMask = new QLabel(central);
    lblCornerMask->setObjectName(QStringLiteral("lblCornerMask"));
    lblCornerMask->setAutoFillBackground(true);
    lblCornerMask->setBackgroundRole(QPalette::Window);
    lblCornerMask->hide();
}

void stdFCalYr::buildMenus()
{
    QMenuBar *bar = menuBar();
    auto item = [](QMenu *menu, const char *name, const QString &caption, bool enabled = true) {
        return windowparts::menuItem(menu, name, caption, enabled);
    };

    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuCurrentYr = item(mnuFile, "mnuCurrentYr", QStringLiteral("&Go to current year"));
    mnuFile->addSeparator();
    mnuPrint = item(mnuFile, "mnuPrint", QStringLiteral("&Print"));
    mnuPrintPreview = item(mnuFile, "mnuPrintPreview", QStringLiteral("Print Pre&view"));
    mnuFile->addSeparator();
    mnuExit = item(mnuFile, "mnuExit", QStringLiteral("E&xit"));

    mnuView = bar->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuViewMonth = item(mnuView, "mnuViewMonth", QStringLiteral("&Month"));
    mnuView->addSeparator();
    mnuOptions = item(mnuView, "mnuOptions", QStringLiteral("&Options"), true);

    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuContents = item(mnuHelp, "mnuContents", QStringLiteral("&Contents"), true);
    mnuAbout = item(mnuHelp, "mnuAbout", QStringLiteral("&About..."), true);
}

void stdFCalYr::connectCommands()
{
    auto onAction = [this](QAction *a, const char *name, auto fn) {
        connect(a, &QAction::triggered, this, guarded("stdFCalYr", name, fn));
    };
    auto onButton = [this](QToolButton *b, const char *name, auto fn) {
        connect(b, &QToolButton::clicked, this, guarded("stdFCalYr", name, fn));
    };
    onButton(cmdPrintYr, "cmdPrintYr_Click", [this] { cmdPrintYr_Click(); });
    onButton(cmdPrintPreview, "cmdPrintPreview_Click", [this] { cmdPrintPreview_Click(); });
    onButton(cmdCurrentYr, "cmdCurrentYr_Click", [this] { cmdCurrentYr_Click(); });
    onAction(mnuCurrentYr, "mnuCurrentYr_Click", [this] { mnuCurrentYr_Click(); });
    onAction(mnuPrint, "mnuPrint_Click", [this] { mnuPrint_Click(); });
    onAction(mnuPrintPreview, "mnuPrintPreview_Click", [this] { mnuPrintPreview_Click(); });
    onAction(mnuExit, "mnuExit_Click", [this] { mnuExit_Click(); });
    onAction(mnuViewMonth, "mnuViewMonth_Click", [this] { mnuViewMonth_Click(); });
    onAction(mnuOptions, "mnuOptions_Click", [this] { mnuOptions_Click(); });
    onAction(mnuContents, "mnuContents_Click", [this] { mnuContents_Click(); });
    onAction(mnuAbout, "mnuAbout_Click", [this] { mnuAbout_Click(); });

    // Qt tells a drag from a click by the thumb being held: a value change
    // with the thumb held is a Scroll, any other one or the dropped thumb a
    // Change.
    auto bar = [this](QScrollBar *b, const char *change, const char *scroll, void (stdFCalYr::*onChange)(),
                      void (stdFCalYr::*onScroll)()) {
        connect(b, &QScrollBar::valueChanged, this, [this, b, change, scroll, onChange, onScroll] {
            if (b->isSliderDown())
                guarded("stdFCalYr", scroll, [this, onScroll] { (this->*onScroll)(); })();
            else
                guarded("stdFCalYr", change, [this, onChange] { (this->*onChange)(); })();
        });
        connect(b, &QScrollBar::sliderReleased, this,
                guarded("stdFCalYr", change, [this, onChange] { (this->*onChange)(); }));
    };
    bar(hscrlYr, "hscrlYr_Change", "hscrlYr_Scroll", &stdFCalYr::hscrlYr_Change, &stdFCalYr::hscrlYr_Scroll);
    bar(vscrlYr, "vscrlYr_Change", "vscrlYr_Scroll", &stdFCalYr::vscrlYr_Change, &stdFCalYr::vscrlYr_Scroll);
}

void stdFCalYr::PlaceYearControls()
{
    IMonthWindow *mo = monthWindow();
    if (mo == nullptr)
        return;
    // Same left and top as the month window's own, so that switching
    // windows leaves the toolbar where it was.
    tbxYrDisplay->setGeometry(mo->yearBoxGeometry());
    pbxSpinYr->move(mo->yearSpinPos());
    pbxSpinYr->raise();
    frmToolbar->resize(width() - twips::toPxX(10), frmToolbar->height());
}

void stdFCalYr::Form_Load()
{
    Proc p("stdFCalYr", "Form_Load");
    // 1. Put the year box and its spin button where the month window has them.
    p([&] { PlaceYearControls(); });
    // 2. Give the printing indicator its text.
    p([&] { pbxPrintingIndicator->setText(pbxPrintingIndicator->property("tag").toString()); });
    // 3. Name the program in the About menu item.
    p([&] { mnuAbout->setText(QStringLiteral("About ") + gsAppTitle + QStringLiteral("...")); });
    // 4. Make the year's spin button.
    p([&] {
        spnYr = new stdCspn(this);
        spnYr->Create(pbxSpinYr);
        connect(spnYr, &stdCspn::Spin, this, [this](int direction) {
            guarded("stdFCalYr", "spnYr_Spin", [this, direction] { spnYr_Spin(direction); })();
        });
    });
    m_loaded = true;
}

void stdFCalYr::Form_Activate()
{
    Proc p("stdFCalYr", "Form_Activate");
    // 1. Show the month window's year.
    p([&] {
        if (IMonthWindow *mo = monthWindow())
            tbxYrDisplay->setText(mo->yearText());
    });
    // 2. Restore a minimised window, centred on the screen.
    p([&] {
        if (isMinimized()) {
            showNormal();
            CenterForm(this);
        }
    });
    // 3. The scroll bars along the right and bottom edges, in twips of the
    // window's outer size, as the renderer's offsets assume.
    p([&] {
        const double winW = twips::fromPxX(frameGeometry().width());
        const double winH = twips::fromPxY(frameGeometry().height());
        const double vW = twips::fromPxX(vscrlYr->sizeHint().width());
        const double hH = twips::fromPxY(hscrlYr->sizeHint().height());
        const double vLeft = winW - vW - 100;
        const double hTop = winH - hH - kToolbarHeight - 100;
        const double vTop = twips::fromPxY(vscrlYr->y());
        const double hLeft = twips::fromPxX(hscrlYr->x());
        vscrlYr->setGeometry(twips::toPx(vLeft, vTop, vW, std::max(0.0, hTop - vTop)));
        hscrlYr->setGeometry(twips::toPx(hLeft, hTop, std::max(0.0, vLeft), hH));
        lblCornerMask->setGeometry(twips::toPx(vLeft, hTop, vW, hH));
    });
    // 4. Remember the year window as the last main window used.
    p([&] { gnLastMainForm = 2; });
    // 5. Show the year window's icon in the notification area.
    p([&] { stdBSystray::ModifySystrayIcon(toolbaricons::yearWindowIconName(), QStringLiteral("Chimewell")); });
    // 6. Make this the current main window.
    p([&] { gfrmCurrentMain = this; });
}

void stdFCalYr::Form_Resize()
{
    // A minimised window hides only while the tray icon can bring it back;
    // otherwise it stays on the task bar, so it is never lost.
    if (isMinimized() && trayIconPresent())
        hide();
}

bool stdFCalYr::trayIconPresent() const { return stdBSystray::fTrayIconPresent(); }

void stdFCalYr::Form_QueryUnload(int &cancel, int unloadMode)
{
    // While the month window is shown, the close box only puts this window
    // away; with the month window hidden it is the last way out.
    IMonthWindow *mo = monthWindow();
    if (unloadMode == 0 && mo != nullptr && mo->monthWidget()->isVisible()) {
        cancel = 1;
        hide();
    }
}

void stdFCalYr::Form_Unload(int &cancel)
{
    Proc p("stdFCalYr", "Form_Unload");
    p([] { ExitApp(); });
    // A save that failed keeps the program, and this window, open.
    if (!gbExiting)
        cancel = 1;
    // The tray icon goes with the program; while the month window stays (an
    // exit it refused), so does the icon.
    p([] {
        if (!forms::fIsLoaded(QStringLiteral("stdFCalMo")))
            stdBSystray::DeleteSystrayIcon();
    });
}

void stdFCalYr::Form_Terminate()
{
    Proc p("stdFCalYr", "Form_Terminate");
    p([&] {
        if (spnYr)
            spnYr->Destroy();
    });
}

void stdFCalYr::stopSpinners()
{
    if (spnYr)
        spnYr->StartSpin(0);
}

void stdFCalYr::mnuExit_Click()
{
    Proc p("stdFCalYr", "mnuExit_Click");
    p([] { stdBPrintOps::SetPrinterOrientation(gnStartOrientation); });
    p([] { ExitApp(); });
}

void stdFCalYr::mnuOptions_Click() { stdFCalOpts::ShowModal(this); }

void stdFCalYr::mnuContents_Click()
{
    Proc p("stdFCalYr", "mnuContents_Click");
    p([] {
        if (auto *help = platform::services().help)
            help->showContents();
    });
}

void stdFCalYr::mnuAbout_Click() { stdFAbout::ShowModal(this); }

bool stdFCalYr::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        guarded("stdFCalYr", "Form_Activate", [this] { Form_Activate(); })();
    return QMainWindow::event(e);
}

void stdFCalYr::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        guarded("stdFCalYr", "Form_Resize", [this] { Form_Resize(); })();
}

void stdFCalYr::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    schedulePaint();
}

void stdFCalYr::closeEvent(QCloseEvent *e)
{
    if (m_unloading || m_unloaded) {
        e->accept();
        return;
    }
    int cancel = 0;
    guarded("stdFCalYr", "Form_QueryUnload", [&] { Form_QueryUnload(cancel, 0); })();
    e->ignore(); // hidden by the close rules or by the unload below
    if (cancel == 0)
        unloadForm(0);
}

bool stdFCalYr::unloadForm(int mode)
{
    const auto r = forms::RunUnload(
        mode, m_unloading, m_unloaded,
        [&](int &cancel) { guarded("stdFCalYr", "Form_QueryUnload", [&] { Form_QueryUnload(cancel, mode); })(); },
        [&](int &cancel) { Form_Unload(cancel); });
    if (r != forms::UnloadResult::Unloaded)
        return r == forms::UnloadResult::AlreadyUnloaded;
    hide();
    return true;
}

bool stdFCalYr::eventFilter(QObject *watched, QEvent *e)
{
    if (watched != tbxYrDisplay)
        return QMainWindow::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::FocusOut: {
        // The check runs on the next turn of the event loop, outside Qt's
        // focus change.
        if (!textboxes::fLeavesTheControl(static_cast<QFocusEvent *>(e)))
            return false;
        QTimer::singleShot(0, this, guarded("stdFCalYr", "tbxYrDisplay_LostFocus", [this] {
                               if (!m_unloaded)
                                   tbxYrDisplay_LostFocus();
                           }));
        return false;
    }
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(e);
        int k = textboxes::fKeyAscii(ke);
        if (k == 0)
            return false; // caret movement, shortcuts
        guarded("stdFCalYr", "tbxYrDisplay_KeyPress", [this, &k] { tbxYrDisplay_KeyPress(k); })();
        return k == 0;
    }
    default: return false;
    }
}
