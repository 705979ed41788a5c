// The month window: one month as a grid of day cells under the weekday
// headings, with its toolbar and menus. The program's start-up window and the
// owner of the run.
#pragma once

#include "document/IDocumentWindow.h"
#include "document/stdBAlarmOrCal.h"
#include "model/IMonthView.h"
#include "monthview/BannerBox.h"
#include "monthview/DayGrid.h"
#include "monthview/IMonthWindow.h"
#include "monthview/MonthLayout.h"
#include "monthview/MonthPageSource.h"
#include "monthview/MonthYearBoxes.h"
#include "monthview/PictureCell.h"
#include "platform/FormRegistry.h"
#include "shell/stdBGenlCommon.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QKeyEvent;
class QTimer;
class QToolButton;
class stdFCalPrt;
class stdFCalMo;
class stdCspn;
namespace stdBCal {
class IPrintLayoutHost;
}
namespace textboxes {
class LineEditBox;
}

class stdFCalMo : public QMainWindow,
                  public IMonthView,
                  public IDocumentWindow,
                  public IMainForm,
                  public FormBase,
                  public IMonthWindow {
    Q_OBJECT
public:
    explicit stdFCalMo(stdFCalPrt *printLayout, QWidget *parent = nullptr);
    ~stdFCalMo() override;

    // FormBase / IMainForm
    QWidget *formWidget() override { return this; }
    QString formName() const override { return QStringLiteral("stdFCalMo"); }
    bool unloadForm(int mode) override;
    void stopSpinners() override;

    // IMonthView
    QString moText() const override;
    void setMoText(const QString &text) override;
    QString yrText() const override;
    void setYrText(const QString &text) override;
    void beginUpdate() override;
    void endUpdate() override;
    void setCellCaption(int cell, const QString &caption) override { grid->setCellCaption(cell, caption); }
    void setCellText(int cell, const QString &text) override { grid->setCellText(cell, text); }
    void setCellVisible(int cell, bool visible) override { grid->setCellVisible(cell, visible); }
    void setCellBackground(int cell, std::optional<qint32> rgb) override { grid->setCellBackground(cell, rgb); }
    void setCellDate(int cell, int day) override { grid->setCellDate(cell, day); }
    int cellDate(int cell) const override { return grid->cellDate(cell); }
    void setCellToday(int cell, bool today) override { grid->setCellToday(cell, today); }
    void setWeekdayHeading(int column, const QString &name) override { grid->setWeekdayHeading(column, name); }
    void showBanner(double left, double top, const QString &text) override;
    void hideBanner() override;
    QString cellCaption(int cell) const override { return grid->cellCaption(cell); }
    QString cellText(int cell) const override { return grid->cellText(cell); }
    bool cellVisible(int cell) const override { return grid->cellVisible(cell); }

    // IDocumentWindow
    void setCaption(const QString &caption) override;
    QString recentCaption(int item) const override;
    void setRecentCaption(int item, const QString &caption) override;
    bool recentVisible(int item) const override;
    void showRecentItem(int item) override;
    void showRecentSeparator() override;
    void goToCurrentMonth() override { cmdCurrentMo_Click(); }
    void rebuildMonth() override;
    void verifySaveMemo() override { VerifySaveMemo(); }

    // Documents and memos.
    void mnuNew_Click() { stdBAlarmOrCal::NewCommand(); }
    void mnuOpen_Click() { stdBAlarmOrCal::OpenCommand(); }
    // Opens a calendar named from outside the program (the command line, a
    // file manager, a second start handing its file over).
    void OpenFromOutside(const QString &path) { stdBAlarmOrCal::OpenFileCommand(path); }
    // Whether the window is being unloaded or has been.
    bool unloaded() const { return m_unloading || m_unloaded; }
    void mnuSave_Click() { stdBAlarmOrCal::SaveCommand(); }
    void mnuSaveAs_Click() { stdBAlarmOrCal::SaveAsCommand(); }
    void mnuRecentFile_Click(int index) { stdBAlarmOrCal::OpenRecentCommand(index); }
    void cmdCurrentMo_Click();
    void VerifySaveMemo();
    void tbxDayMemo_LostFocus(int index);
    // Stores every memo typed and not yet stored (see DayGrid).
    void storeTypedMemos() { grid->storeTypedMemos(); }
    void calendarReplaced() override { grid->forgetTyping(); }
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuDelete_Click();
    void cmdDeleteAllMemos_Click();
    // Display lines of the memo boxes (see DayGrid).
    int fGetLineCount(int index) const { return grid->fGetLineCount(index); }
    QString fGetLine(int index, int line) const { return grid->fGetLine(index, line); }
    int measureLines(int index, const QString &text) { return grid->measureLines(index, text); }
    double memoTextWidthTwips(int index) const { return grid->memoTextWidthTwips(index); }
    // The year window and the print preview.
    void mnuViewYr_Click();
    void cmdPrtPview_Click();
    void mnuPrtPview_Click();

    // Printing.
    void cmdPrintMo_Click();
    // Puts what the month page takes from this window into the print layout:
    // the cells' captions and texts and the snapshot (memo lines, banner,
    // picture, the print indicator). Called where a page starts.
    void fillPageSnapshot(stdFCalPrt &form) override;
    void mnuPrintMo_Click();
    void RestorePrinterOrientation();

    // The month picture.
    void mnuLoadPicture_Click();
    void mnuRemovepicture_Click();
    void mnuPrintPicture_Click();
    bool fLoadPictureToCalMo();

    // The Options dialog.
    void mnuOptions_Click();

    // The memo box with the focus, 0 when the focus is elsewhere.
    int focusedMemo() const { return grid->focusedMemo(); }

    // Start-up and shutdown.
    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload(int &cancel, int unloadMode);
    void Form_Unload(int &cancel);
    void Form_Terminate();
    void mnuExitCal_Click();

    // Layout.
    bool fSizeFCalMoForRes() override;
    void FixMoYrCtrls();
    void sysInfo_DisplayChanged();
    void sysInfo_SettingChanged();
    void Form_Resize();

    const monthlayout::Layout &layout() const { return m_layout; }
    // The paper layout that prints and previews this window's month.
    stdFCalPrt &printLayout() override { return *m_prt; }
    // What lays out the printed page from this window's cells and banner.
    stdBCal::IPrintLayoutHost &printLayoutHost() { return *m_layoutHost; }
    // IMonthWindow: what other windows may ask of this one.
    QWidget *monthWidget() override { return this; }
    void bringForward() override;
    QString monthText() const override;
    QString yearText() const override;
    void setMonthText(const QString &text) override;
    void setYearText(const QString &text) override;
    stdBDateOps::ITextBox &monthBox() override;
    stdBDateOps::ITextBox &dayBox() override;
    QRect yearBoxGeometry() const override;
    QPoint yearSpinPos() const override;
    void setHeadingVisible(bool visible) override;
    void setHeading(const QString &text, const QString &family) override;
    void setHeadingPointSize(double points) override;
    void startBanner(const QString &text, double left, double top) override;

    // Controls, by the program's names. Arrays are indexed as the program
    // indexes them; element 0 is unused.
    QWidget *central = nullptr;
    QFrame *frmToolbar = nullptr;
    QToolButton *cmdPrintMo = nullptr;
    QToolButton *cmdPrintPreview = nullptr;
    QToolButton *cmdCurrentMo = nullptr;
    QToolButton *cmdDeleteAllMemos = nullptr;
    QToolButton *cmdSetupAlarms = nullptr;
    // The month and year boxes and their spin buttons.
    MonthYearBoxes *boxes = nullptr;
    // The day cells and weekday headings.
    DayGrid *grid = nullptr;
    BannerBox *tbxBanner = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *pbxPrintingIndicator = nullptr;
    PictureCell *pbxPictureDest = nullptr;

    QMenu *mnuFileOps = nullptr;
    QMenu *mnuEdit = nullptr;
    QMenu *mnuView = nullptr;
    QMenu *mnuCalHelp = nullptr;
    QAction *mnuNewCal = nullptr;
    QAction *mnuOpenCal = nullptr;
    QAction *mnuSaveCal = nullptr;
    QAction *mnuSaveCalAs = nullptr;
    QAction *mnuLoadPicture = nullptr;
    QAction *mnuRemovePicture = nullptr;
    QAction *mnuPrintPicture = nullptr;
    QAction *mnuCurrentMo = nullptr;
    QAction *mnuDeleteMemos = nullptr;
    QAction *mnuPrint = nullptr;
    QAction *mnuPrintPreview = nullptr;
    QAction *mnuPrintSetup = nullptr;
    std::array<QAction *, 5> mnuRecentFile{};
    QAction *mnusepFileList = nullptr;
    QAction *mnuExitCal = nullptr;
    QAction *mnuEditCopy = nullptr;
    QAction *mnuEditPaste = nullptr;
    QAction *mnuEditDelete = nullptr;
    QAction *mnuViewYr = nullptr;
    QAction *mnuViewClock = nullptr;
    QAction *mnuOptions = nullptr;
    QAction *mnuGetHelp = nullptr;
    QAction *mnuAboutCal = nullptr;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void buildControls();
    void buildMenus();
    void applyLayout(const monthlayout::Layout &l);
    double chromeHeightTwips() const;
    double chromeWidthTwips() const;
    bool trayIconPresent() const;

    // Start-up steps that later work fills in, kept in their place.
    void LoadViewOptions();
    void AddSystrayIcon();
    void LoadPrintOptions();
    void ApplyPrinterOrientation();
    void RecordStartOrientation();
    void ShowResolutionWarning();

    stdFCalPrt *m_prt;
    monthlayout::Layout m_layout;
    QTimer *m_tmrToday = nullptr;
    bool m_firstActivation = true;
    bool m_unloading = false;
    bool m_unloaded = false;
    int m_updateDepth = 0;
    QSize m_frameExtraUsed;
    void connectEditCommands();
    void connectDocumentCommands();
    void connectPrintCommands();
    void connectYearCommands();
    void connectPreviewCommands();
    void connectPictureCommands();
    void connectOptionsCommands();
    std::unique_ptr<MonthPageSource> m_layoutHost;
};
