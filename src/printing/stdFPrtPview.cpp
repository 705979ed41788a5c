#include "printing/stdFPrtPview.h"

#include "model/stdBCal.h"
#include "monthview/IMonthWindow.h"
#include "monthview/ToolbarIcons.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "printing/MonthPage.h"
#include "printing/stdBPrintOps.h"
#include "printing/stdFCalPrt.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"
#include "shell/stdFSysTray.h"
#include "yearview/YearRenderer.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace stdBPrtPview;

namespace stdBPrtPview {

void resetPreviewState()
{
    gbPreviewBusy = false;
    gbPreviewResizeOff = false;
    gfrmPreviewCaller = nullptr;
}

double fPaperRatio(bool landscape)
{
    const QSizeF paper = fPreviewPaperInches(landscape);
    return paper.height() > 0 ? paper.width() / paper.height() : (landscape ? kLandscapeRatio : kPortraitRatio);
}

PageBoxPlace fPageBoxPlace(double windowWidth, double windowHeight, double toolbarHeight, double ratio, bool atLeast100)
{
    PageBoxPlace place;
    long c = fRound(windowHeight - toolbarHeight - 500);
    long b = fRound(c * ratio);
    if (atLeast100) {
        if (b < 100)
            b = 100;
        if (c < 100)
            c = 100;
    }
    place.left = fRound(windowWidth) / 2 - b / 2;
    place.top = fRound(toolbarHeight);
    place.width = b;
    place.height = c;
    return place;
}

} // namespace stdBPrtPview

namespace {

QWidget *monthWindow()
{
    IMonthWindow *month = IMonthWindow::find();
    return month != nullptr ? month->monthWidget() : nullptr;
}

QWidget *yearWindow()
{
    FormBase *f = forms::find(QStringLiteral("stdFCalYr"));
    return f != nullptr ? f->formWidget() : nullptr;
}

// The year the year window shows, from its year box, as a whole number.
int yearOf(QWidget *yearWindow)
{
    if (yearWindow == nullptr)
        RaiseError(91, QStringLiteral("The year window is not loaded"));
    auto *box = yearWindow->findChild<QLineEdit *>(QStringLiteral("tbxYrDisplay"));
    if (box == nullptr)
        RaiseError(91, QStringLiteral("The year window has no year box"));
    bool ok = false;
    const int year = box->text().trimmed().toInt(&ok);
    if (!ok)
        RaiseError(13, QStringLiteral("The year box holds no number"));
    return year;
}

QWidget *indicatorOf(QWidget *window)
{
    return window != nullptr ? window->findChild<QWidget *>(QStringLiteral("pbxPrintingIndicator")) : nullptr;
}

bool portraitChosen() { return stdBOptions::gnOrientationChoice == 0; }

double outerWidthTwips(const QWidget *w) { return twips::fromPxX(w->frameGeometry().width()); }
double outerHeightTwips(const QWidget *w) { return twips::fromPxY(w->frameGeometry().height()); }

} // namespace

stdFPrtPview::stdFPrtPview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stdFPrtPview"));
    // A tool window has no task-bar entry; it always opens over the window
    // that asked for it, so it cannot be lost.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Print Preview"));
    resize(twips::toPxX(4410), twips::toPxY(2790));

    frmToolBar = new QFrame(this);
    frmToolBar->setObjectName(QStringLiteral("frmToolBar"));
    frmToolBar->setFrameShape(QFrame::StyledPanel);
    frmToolBar->setGeometry(0, 0, twips::toPxX(twips::fromPxX(width()) - 10), twips::toPxY(555));

    cmdPrint = new QToolButton(frmToolBar);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setToolTip(QStringLiteral("Print Month"));
    cmdPrint->setAccessibleName(QStringLiteral("Print Month"));
    cmdPrint->setIcon(toolbaricons::printMonth());
    cmdPrint->setGeometry(twips::toPx(60, 60, 435, 435));

    cmdExit = new QPushButton(QStringLiteral("E&xit"), frmToolBar);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(twips::toPx(600, 60, 1000, 435));

    pbxPrtPreview = new PictureBox(this);
    pbxPrtPreview->setObjectName(QStringLiteral("pbxPrtPreview"));
    pbxPrtPreview->setAccessibleName(QStringLiteral("Print preview"));
    pbxPrtPreview->setFrameStyle(QFrame::NoFrame);
    pbxPrtPreview->drawState().backColor = palette().color(QPalette::Base);

    connect(cmdPrint, &QToolButton::clicked, this,
            guarded("stdFPrtPview", "cmdPrint_Click", [this] { cmdPrint_Click(); }));
    connect(cmdExit, &QPushButton::clicked, this,
            guarded("stdFPrtPview", "cmdExit_Click", [this] { cmdExit_Click(); }));
}

stdFPrtPview::~stdFPrtPview()
{
    // The surface must not draw into a box that is gone.
    if (gPreviewTarget == pbxPrtPreview)
        gPreviewTarget = nullptr;
}

stdFPrtPview *stdFPrtPview::instance()
{
    for (FormBase *f : forms::loaded())
        if (auto *pv = dynamic_cast<stdFPrtPview *>(f); pv != nullptr && !pv->m_unloaded)
            return pv;
    return new stdFPrtPview();
}

void stdFPrtPview::placePageBox(const PageBoxPlace &place)
{
    pbxPrtPreview->setGeometry(twips::toPx(place.left, place.top, place.width, place.height));
}

void stdFPrtPview::coverWindow(QWidget *other)
{
    const QRect outer = other->frameGeometry();
    // A window never shown has no frame yet; the caller's frame is the best
    // guess of the one it will get.
    QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                   frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    if (frame.isNull())
        frame = QMargins(other->geometry().left() - outer.left(), other->geometry().top() - outer.top(),
                         outer.right() - other->geometry().right(), outer.bottom() - other->geometry().bottom());
    setGeometry(outer.marginsRemoved(frame));
}

void stdFPrtPview::drawMonthPage(Proc &p, IMonthWindow &month, bool setLineWidth)
{
    // A screen reader hears which month the page shows.
    p([&] { pbxPrtPreview->setAccessibleDescription(month.monthText() + QLatin1Char(' ') + month.yearText()); });
    // 10. Fits the box to the sheet and clears it.
    p([&] {
        if (portraitChosen())
            PrintStartDoc(8.5, 11, pbxPrtPreview);
        else
            PrintStartDoc(11, 8.5, pbxPrtPreview);
    });
    // 11. The layout prints exactly what the window shows.
    stdFCalPrt &layout = month.printLayout();
    p([&] { month.fillPageSnapshot(layout); });
    // 12. Set the line width when the preview is opened.
    if (setLineWidth)
        p([] { PrintDrawWidth(6); });
    // 13. Draw the month and finish the page.
    p([&] { stdBCal::PrintF(layout, false); });
    p([] { PrintEndDoc(); });
}

bool stdFPrtPview::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        guarded("stdFPrtPview", "Form_Activate", [this] { Form_Activate(); })();
    const bool handled = QWidget::event(e);
    // Minimising brings no resize event; the resize handler hears of it here.
    if (e->type() == QEvent::WindowStateChange && isMinimized())
        Form_Resize();
    return handled;
}

void stdFPrtPview::fitToolbar()
{
    frmToolBar->resize(twips::toPxX(twips::fromPxX(width()) - 10), frmToolBar->height());
}

void stdFPrtPview::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Whether or not the page is drawn again (not while a caller places the
    // window) and whether or not an activation follows (none comes without
    // a window manager), the toolbar keeps spanning the window.
    fitToolbar();
    // A hidden window is drawn when it is shown.
    if (isVisible())
        Form_Resize();
}

void stdFPrtPview::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    Form_Resize();
}

void stdFPrtPview::Form_Activate()
{
    Proc p("stdFPrtPview", "Form_Activate");
    p([&] { fitToolbar(); });
    p([&] {
        QWidget *source = tag == QLatin1String("yr") ? yearWindow() : monthWindow();
        if (source != nullptr)
            setWindowIcon(source->windowIcon());
    });
}

void stdFPrtPview::Form_Resize()
{
    // Changing the height below resizes the window again; that round has
    // nothing left to do.
    if (m_inResize)
        return;
    m_inResize = true;
    Proc p("stdFPrtPview", "Form_Resize");
    // 1. Ignore a resize the program makes while it shows the preview.
    if (gbPreviewResizeOff) {
        m_inResize = false;
        return;
    }
    // 2. Minimised, the window hides while the tray icon can bring the
    // program back. Without one it stays minimised, since with no task-bar
    // entry a hidden window could not be reached; the next preview restores it.
    if (isMinimized()) {
        if (stdBSystray::fTrayIconPresent())
            p([&] { hide(); });
        m_inResize = false;
        return;
    }
    // 3. Stretch the toolbar across the window.
    p([&] { fitToolbar(); });
    // 4. A window smaller than the work area is never taller than the
    // landscape sheet allows.
    double winW = outerWidthTwips(this);
    double winH = outerHeightTwips(this);
    p([&] {
        auto *screen = platform::services().screen;
        if (screen == nullptr)
            return;
        const QRectF work = screen->workAreaTwips();
        if (winW < work.width() && winH < work.height() && 1.294 * winH > winW) {
            const int frameH = frameGeometry().height() - height();
            resize(width(), twips::toPxY(0.773 * winW) - frameH);
            winH = outerHeightTwips(this);
        }
    });
    // 5, 6, 7. Place the page box again and redraw the year or the month on it.
    const double toolbarH = twips::fromPxY(frmToolBar->height());
    if (tag == QLatin1String("yr")) {
        p([&] { gPreviewTarget = pbxPrtPreview; });
        p([&] { pbxPrtPreview->show(); });
        p([&] { placePageBox(fPageBoxPlace(winW, winH, toolbarH, fPaperRatio(true))); });
        p([&] {
            QWidget *year = yearWindow();
            stdBCal::PrtOrViewYr(stdBCal::kYearPreview, yearOf(year), 0, 0, this, indicatorOf(year));
        });
    } else {
        IMonthWindow *month = IMonthWindow::find();
        p([&] { placePageBox(fPageBoxPlace(winW, winH, toolbarH, fPaperRatio(!portraitChosen()), true)); });
        p([&] { gPreviewTarget = pbxPrtPreview; });
        if (month != nullptr) {
            // The line width stays the one the preview was opened with.
            drawMonthPage(p, *month, false);
        }
    }
    // 8. Finish the page.
    p([] { PrintEndDoc(); });
    m_inResize = false;
    // 9. Show the preview if it is hidden.
    p([&] {
        if (!isVisible())
            show();
    });
}

void stdFPrtPview::cmdPrint_Click()
{
    Proc p("stdFPrtPview", "cmdPrint_Click");
    // 1. The message has been shown.
    bool none = true;
    p([&] { none = stdBPrintOps::fMsgCkAbortNoLPT(false, true); });
    if (none)
        return;
    if (tag == QLatin1String("yr")) {
        p([&] {
            QWidget *year = yearWindow();
            stdBCal::PrtOrViewYr(stdBCal::kYearPrinter, yearOf(year), 0, 0, year, indicatorOf(year));
        });
        return;
    }
    IMonthWindow *month = IMonthWindow::find();
    if (month == nullptr)
        return;
    p([&] {
        if (portraitChosen())
            PrintStartDoc(8.5, 11, Printer);
        else
            PrintStartDoc(11, 8.5, Printer);
    });
    if (p.mustStop())
        return;
    p([&] {
        month->fillPageSnapshot(month->printLayout());
        stdBCal::PrintMo(month->printLayout());
    });
}

void stdFPrtPview::cmdExit_Click()
{
    Proc p("stdFPrtPview", "cmdExit_Click");
    p([&] { setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)); });
    p([&] { hide(); });
    p([&] {
        FormBase *caller = gfrmPreviewCaller;
        const QString name = forms::fIsLoaded(caller) ? caller->formName() : QString();
        if (name == QLatin1String("stdFCalMo") || name == QLatin1String("stdFCalYr")) {
            QWidget *w = caller->formWidget();
            w->show();
            w->raise();
            w->activateWindow();
        } else {
            stdBGenlCommon::fMsgBoxSafe(QStringLiteral("Unexpected calling form"), platform::vbExclamation);
        }
    });
}

void stdFPrtPview::Form_QueryUnload(int &cancel, int unloadMode)
{
    // While a calendar window is shown the close box only puts the preview
    // away; the preview is the last window only when the program lives in the
    // tray.
    QWidget *month = monthWindow();
    QWidget *year = yearWindow();
    const bool calendarVisible = (month != nullptr && month->isVisible()) || (year != nullptr && year->isVisible());
    if (unloadMode == 0 && calendarVisible) {
        cancel = 1;
        hide();
    }
}

void stdFPrtPview::Form_Unload(int &)
{
    Proc p("stdFPrtPview", "Form_Unload");
    p([] { stdBGenlCommon::ExitApp(); });
    // The tray icon goes with the program; while the month window stays (an
    // exit it refused), so does the icon.
    p([] {
        if (!forms::fIsLoaded(QStringLiteral("stdFCalMo")))
            stdBSystray::DeleteSystrayIcon();
    });
}

void stdFPrtPview::closeEvent(QCloseEvent *e)
{
    e->ignore(); // hiding or unloading below puts the window away
    if (m_unloading || m_unloaded) {
        e->accept();
        return;
    }
    int cancel = 0;
    guarded("stdFPrtPview", "Form_QueryUnload", [&] { Form_QueryUnload(cancel, 0); })();
    if (cancel != 0)
        return;
    unloadForm(0);
}

bool stdFPrtPview::unloadForm(int mode)
{
    const auto r = forms::RunUnload(
        mode, m_unloading, m_unloaded,
        [&](int &cancel) { guarded("stdFPrtPview", "Form_QueryUnload", [&] { Form_QueryUnload(cancel, mode); })(); },
        [&](int &cancel) { guarded("stdFPrtPview", "Form_Unload", [&] { Form_Unload(cancel); })(); });
    if (r != forms::UnloadResult::Unloaded)
        return r == forms::UnloadResult::AlreadyUnloaded;
    hide();
    return true;
}

void stdFPrtPview::previewMonth(IMonthWindow &month, FormBase *caller, double toolbarHeight)
{
    using namespace stdBPrtPview;
    Proc p("stdFCalMo", "cmdPrtPview_Click");
    // 1. The preview being built belongs to someone else: its flag stays.
    if (gbPreviewBusy) {
        p([] {
            stdBGenlCommon::fMsgBoxSafe(QStringLiteral("Close out the other preview first."), platform::vbInformation);
        });
        return;
    }
    // 2. From here on every way out clears the flag.
    gbPreviewBusy = true;
    struct BusyEnds {
        ~BusyEnds() { gbPreviewBusy = false; }
    } busyEnds;
    // 3. Stop, saying so, when no printer is installed.
    bool none = false;
    p([&] { none = stdBPrintOps::fPrinterCount() == 0; });
    if (none) {
        p([] {
            stdBGenlCommon::fMsgBoxSafe(
                QStringLiteral("No printers are installed.  Please install a printer for proper previewing of months."),
                platform::vbInformation);
        });
        return;
    }
    stdFPrtPview *pv = nullptr;
    p([&] { pv = stdFPrtPview::instance(); });
    if (pv == nullptr)
        return;
    // 4. Draw into the preview's page box.
    p([&] { gPreviewTarget = pv->pbxPrtPreview; });
    // 5. The page box keeps its drawing by itself.
    p([&] { pv->hide(); });
    pv->tag = QStringLiteral("month");
    // 6. Bring a minimised or maximised preview back to normal, without a redraw.
    p([&] {
        if (pv->isMinimized() || pv->isMaximized()) {
            gbPreviewResizeOff = true;
            pv->showNormal();
            gbPreviewResizeOff = false;
        }
    });
    gbPreviewResizeOff = false;
    // 7. Lay the preview over the month window.
    p([&] { pv->coverWindow(month.monthWidget()); });
    // 8, 9. Size and place the page box for the paper's proportions.
    p([&] {
        const double ratio = fPaperRatio(stdBOptions::gnOrientationChoice != 0);
        const QRect outer = month.monthWidget()->frameGeometry();
        pv->placePageBox(
            fPageBoxPlace(twips::fromPxX(outer.width()), twips::fromPxY(outer.height()), toolbarHeight, ratio));
    });
    // 10 to 13. Draw the month's page in the preview.
    pv->drawMonthPage(p, month, true);
    // 14. Remember the month window as the one the preview returns to.
    gfrmPreviewCaller = caller;
    // 15. Show the preview.
    p([&] {
        pv->show();
        pv->raise();
        pv->activateWindow();
    });
    // 16. BusyEnds.
}
