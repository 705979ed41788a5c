// The year window: the whole year drawn by the year renderer, with a toolbar
// to print it, preview it, go to the current year and change the year. The
// second main window: it takes the month window's place and hands it back,
// and its year always equals the month window's year.
#pragma once

#include "yearview/YearRenderer.h"

#include "platform/FormRegistry.h"
#include "printing/stdBPrtPview.h"
#include "shell/stdBGenlCommon.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollBar;
class QToolButton;
class stdCspn;
class IMonthWindow;

class stdFCalYr : public QMainWindow,
                  public IMainForm,
                  public FormBase,
                  public stdBPrtPview::IPreviewTarget,
                  public stdBCal::IYearScrollBars,
                  public stdBCal::IYearWindowFit {
    Q_OBJECT
public:
    explicit stdFCalYr(QWidget *parent = nullptr);
    ~stdFCalYr() override;

    // The one year window, created and loaded on first use.
    static stdFCalYr *instance();
    // The year window when it has been created, else null; never creates it.
    static stdFCalYr *existing();

    // FormBase / IMainForm
    QWidget *formWidget() override { return this; }
    QString formName() const override { return QStringLiteral("stdFCalYr"); }
    bool unloadForm(int mode) override;
    void stopSpinners() override;

    // IPreviewTarget: the renderer draws the year into the page image, which
    // the window's inner area shows.
    QWidget *targetWidget() override;
    bool isControl() const override { return false; }
    QImage &pageImage() override { return m_page; }
    stdBPrtPview::DrawState &drawState() override { return m_drawState; }

    // Start-up, activation and shutdown.
    void Form_Load();
    void Form_Activate();
    void Form_Paint();
    void Form_Resize();
    void Form_QueryUnload(int &cancel, int unloadMode);
    void Form_Unload(int &cancel);
    void Form_Terminate();

    // Commands.
    void cmdPrintYr_Click();
    void mnuPrint_Click();
    void cmdPrintPreview_Click();
    void mnuPrintPreview_Click();
    void cmdCurrentYr_Click();
    void mnuCurrentYr_Click();
    void mnuViewMonth_Click();
    void mnuOptions_Click();
    void mnuContents_Click();
    void mnuAbout_Click();
    void mnuExit_Click();

    // The year box and its spin button.
    void tbxYrDisplay_KeyPress(int &keyAscii);
    void tbxYrDisplay_LostFocus();
    void spnYr_Spin(int direction);

    // The scroll bars: Change when the value was set by an arrow, the track or
    // the dropped thumb; Scroll while the thumb is dragged.
    void hscrlYr_Change();
    void hscrlYr_Scroll();
    void vscrlYr_Change();
    void vscrlYr_Scroll();

    // Draws the year of the year box at the scroll bars' offsets.
    void DrawYear();
    // A year entered with Enter in either window's year box while this window
    // is shown: it takes the year, hands it to the month window and draws it.
    void ApplyEnteredYear(const QString &yearText);
    // Puts the year box and its spin button where the month window has its own.
    void PlaceYearControls();

    // Controls, by the program's names.
    QWidget *central = nullptr;
    QFrame *frmToolbar = nullptr;
    QToolButton *cmdPrintYr = nullptr;
    QToolButton *cmdPrintPreview = nullptr;
    QToolButton *cmdCurrentYr = nullptr;
    QLineEdit *tbxYrDisplay = nullptr;
    QWidget *pbxSpinYr = nullptr;
    stdCspn *spnYr = nullptr;
    QLabel *pbxPrintingIndicator = nullptr;
    QScrollBar *hscrlYr = nullptr;
    QScrollBar *vscrlYr = nullptr;
    QLabel *lblCornerMask = nullptr;

    // IYearWindowFit: the renderer keeps the window within the month window.
    void fitToMonthWindow() override;
    double outerWidthTwips() const override;

    // IYearScrollBars: the renderer shows the bars when the year does not fit.
    bool scrollBarsShown() const override;
    void showScrollBars() override;
    void hideScrollBars() override;

    QMenu *mnuFile = nullptr;
    QMenu *mnuView = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuCurrentYr = nullptr;
    QAction *mnuPrint = nullptr;
    QAction *mnuPrintPreview = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuViewMonth = nullptr;
    QAction *mnuOptions = nullptr;
    QAction *mnuContents = nullptr;
    QAction *mnuAbout = nullptr;

    // The toolbar's height, in twips.
    static constexpr double kToolbarHeight = 765;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    friend class YearCanvas;
    void buildControls();
    void buildMenus();
    void connectCommands();
    void paintCanvas(QPaintEvent *e);
    void schedulePaint();
    bool trayIconPresent() const;
    // The month window, or null once it is gone.
    static IMonthWindow *monthWindow();
    int yearValue() const;
    // A redraw from a scroll handler when the value has moved far enough.
    void scrollRedraw(QScrollBar *bar, int &lastValue, int threshold);

    QImage m_page;
    stdBPrtPview::DrawState m_drawState;
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_unloaded = false;
    bool m_paintPending = false;
    // The inner size a paint last asked a drawing for.
    QSize m_paintRequestedFor;
    bool m_drawing = false;
    bool m_drawAgain = false;
    bool m_spinning = false;
    // The scroll value at each scroll handler's last redraw.
    int m_hChangeLast = 0;
    int m_hScrollLast = 0;
    int m_vChangeLast = 0;
    int m_vScrollLast = 0;
};
