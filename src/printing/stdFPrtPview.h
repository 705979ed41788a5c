// stdFPrtPview is the Print Preview window; stdBPrtPview is the output surface
// it and every printed page draw through.
//
// The Print Preview window: the page that Print would produce, scaled into its
// page box, for the shown month or the shown year.
#pragma once

#include "platform/FormRegistry.h"
#include "printing/stdBPrtPview.h"

#include <QWidget>

class Proc;
class QFrame;
class IMonthWindow;
class QPushButton;
class QToolButton;

namespace stdBPrtPview {
// A preview is being built; a second one must wait.
inline bool gbPreviewBusy = false;
// While set, the preview window's resize handler does nothing.
inline bool gbPreviewResizeOff = false;
// The window that opened the preview last.
inline FormBase *gfrmPreviewCaller = nullptr;

void resetPreviewState();

// The sheet's proportions, width over height, that give the page box its
// shape before PrintStartDoc refines the fit.
inline constexpr double kLandscapeRatio = 1.2941167647;     // 11 / 8.5
inline constexpr double kPortraitRatio = 0.772727272727273; // 8.5 / 11
// The same for the sheet the preview shows (the queue's or the locale's).
double fPaperRatio(bool landscape);

// The page box's place in twips inside a preview window that covers a window
// of the given outer width and height: as high as the window less its
// toolbar and 500, as wide as `ratio` makes it, centred, under the toolbar.
// With `atLeast100` neither side goes below 100 twips.
struct PageBoxPlace {
    long left = 0, top = 0, width = 0, height = 0;
};
PageBoxPlace fPageBoxPlace(double windowWidth, double windowHeight, double toolbarHeight, double ratio,
                           bool atLeast100 = false);
} // namespace stdBPrtPview

class stdFPrtPview : public QWidget, public FormBase {
    Q_OBJECT
public:
    explicit stdFPrtPview(QWidget *parent = nullptr);
    ~stdFPrtPview() override;

    // The one preview window, created on first use.
    static stdFPrtPview *instance();
    // Shows the month that `month` shows in the preview, laid over it;
    // `caller` is the window the preview returns to, `toolbarHeight` the
    // height of its toolbar in twips.
    static void previewMonth(IMonthWindow &month, FormBase *caller, double toolbarHeight);

    QWidget *formWidget() override { return this; }
    QString formName() const override { return QStringLiteral("stdFPrtPview"); }
    bool unloadForm(int mode) override;

    void Form_Activate();
    void Form_Resize();
    void cmdPrint_Click();
    void cmdExit_Click();
    void Form_QueryUnload(int &cancel, int unloadMode);
    void Form_Unload(int &cancel);

    // Puts the page box at `place` (twips).
    void placePageBox(const stdBPrtPview::PageBoxPlace &place);
    // Gives the window the outer place and size of `other`, so it covers it.
    void coverWindow(QWidget *other);
    // Draws the month that `month` shows into the page box: fits the box to
    // the sheet of the chosen orientation, copies the cells into the print
    // layout and renders it; the preview line width is set when asked.
    void drawMonthPage(Proc &p, IMonthWindow &month, bool setLineWidth);

    QFrame *frmToolBar = nullptr;
    QToolButton *cmdPrint = nullptr;
    QPushButton *cmdExit = nullptr;
    stdBPrtPview::PictureBox *pbxPrtPreview = nullptr;
    // "month" or "yr": what the preview shows.
    QString tag;

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // The toolbar spans the window, 10 twips short of its width.
    void fitToolbar();
    bool m_inResize = false;
    bool m_unloading = false;
    bool m_unloaded = false;
};
