// The Options dialog: what the month shows, how it prints, which holidays
// appear, the calendar font and the heading. It is made once, hidden, when
// the month window loads and kept for the run: its holiday list and its
// orientation buttons are the live holiday flags and print orientation, so a
// change there is seen at once even before OK.
#pragma once

#include "platform/FormRegistry.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTimer;

class stdFCalOpts : public QDialog, public FormBase {
    Q_OBJECT
public:
    explicit stdFCalOpts(QWidget *parent = nullptr);
    ~stdFCalOpts() override;

    // The dialog of the run, made (and its creation run) when first asked for
    // or after its close box unloaded it.
    static stdFCalOpts *instance();
    // The dialog when it is loaded, else null.
    static stdFCalOpts *existing();

    // Shows the dialog modally over `owner`.
    static void ShowModal(QWidget *owner);

    // The seventeen holiday names in the list's order.
    static const std::array<QString, 17> &HolidayNames();

    // Selects in the font list the entry equal to the calendar font.
    void UpdateCbobxCalFontListIndex();

    QWidget *formWidget() override { return this; }
    QString formName() const override { return QStringLiteral("stdFCalOpts"); }
    bool unloadForm(int mode) override;

    void Form_Load();
    void Form_Activate();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdSelTodayColor_Click();
    void cbobxCalFont_Click();
    void tmrCkFontArray_Timer();

    // The colour the current-day swatch shows, as the program stores colours.
    qint32 todayColor() const { return m_todayColor; }
    void setTodayColor(qint32 rgb);

    QGroupBox *frmViewOptions = nullptr;
    QCheckBox *ckbxViewHolidays = nullptr;
    QCheckBox *ckbxViewMemos = nullptr;
    QCheckBox *ckbxViewHeading = nullptr;
    QCheckBox *ckbxViewBanner = nullptr;
    QGroupBox *frmCurrentDayColor = nullptr;
    QLabel *lblTodayColor = nullptr;
    QPushButton *cmdSelTodayColor = nullptr;

    QGroupBox *frmPrintOptions = nullptr;
    QCheckBox *ckbxPrintBorder = nullptr;
    QCheckBox *ckbxPrintThumbnail = nullptr;
    QCheckBox *ckbxPrintColor = nullptr;
    QCheckBox *ckbxPrintHeading = nullptr;
    QCheckBox *ckbxPrintBanner = nullptr;
    QGroupBox *frmSize = nullptr;
    std::array<QRadioButton *, 4> optSize{};
    QGroupBox *frmOrient = nullptr;
    std::array<QRadioButton *, 2> optOrientation{};
    QGroupBox *frmArea = nullptr;
    std::array<QRadioButton *, 2> optArea{};

    QGroupBox *frmHolidayOptions = nullptr;
    QListWidget *lbxSelectHolidays = nullptr;

    QGroupBox *frmFont = nullptr;
    QComboBox *cbobxCalFont = nullptr;
    QLabel *lblPleaseWait = nullptr;

    QGroupBox *frmCustomHeadingOptions = nullptr;
    QLabel *lblTextTitle = nullptr;
    QLineEdit *tbxHeadingText = nullptr;
    QGroupBox *frmFontSize = nullptr;
    std::array<QRadioButton *, 3> optHeadFontSizeAdj{};

    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdHelp = nullptr;
    QTimer *tmrCkFontArray = nullptr;

public Q_SLOTS:
    // Esc is Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildControls();
    void holidayItemChanged(QListWidgetItem *item);
    void fitPleaseWait();
    qint32 m_todayColor = 0;
    bool m_unloaded = false;
    bool m_filling = false;
};
