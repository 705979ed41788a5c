// The month window's month and year boxes with their spin buttons: typing a
// month or a year, stepping them, and the hidden day box that date stepping
// carries along. Whatever they settle on is built by the month window.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class IMonthWindow;
class QLineEdit;
class QWidget;
class stdCspn;
namespace stdBDateOps {
class ITextBox;
}
namespace textboxes {
class LineEditBox;
}

class MonthYearBoxes : public QObject {
    Q_OBJECT
public:
    // The boxes and the places of their spin buttons on `toolbar`, the day
    // box hidden in `area`. `storeMemoBeingTyped` stores the memo being typed
    // before the month changes under it. `windowUnloaded` is the month
    // window's mark that it has been unloaded: focus changes that arrive
    // after it do nothing.
    MonthYearBoxes(QWidget *toolbar, QWidget *area, IMonthWindow &month, std::function<void()> storeMemoBeingTyped,
                   const bool &windowUnloaded);
    ~MonthYearBoxes() override;

    // The spin buttons themselves, made once the window loads; stopped, and
    // let go of when it goes.
    void CreateSpinButtons();
    void stopSpinners();
    void destroySpinners();
    // Places the boxes and the spin buttons right of the toolbar's buttons:
    // `winWidth` the window's outer width, `buttonsRight` where the last
    // button ends, both in twips; `toolbarHeight` in twips.
    void place(double winWidth, double toolbarHeight, double buttonsRight);

    // The month box and the day box as date stepping sees them.
    stdBDateOps::ITextBox &monthBox();
    stdBDateOps::ITextBox &dayBox();

    void tbxMoDisplay_GotFocus();
    void tbxMoDisplay_KeyPress(int &keyAscii);
    void tbxMoDisplay_LostFocus();
    void tbxYrDisplay_KeyPress(int &keyAscii);
    void tbxYrDisplay_LostFocus();
    void spnMo_Spin(int direction);
    void spnYr_Spin(int direction);

    QLineEdit *tbxMoDisplay = nullptr;
    QLineEdit *tbxYrDisplay = nullptr;
    QLineEdit *tbxDummyDay = nullptr;
    QWidget *pbxSpinMo = nullptr;
    QWidget *pbxSpinYr = nullptr;
    stdCspn *spnMo = nullptr;
    stdCspn *spnYr = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    IMonthWindow &m_month;
    std::function<void()> m_storeMemoBeingTyped;
    const bool &m_windowUnloaded;
    std::unique_ptr<textboxes::LineEditBox> m_monthBox;
    std::unique_ptr<textboxes::LineEditBox> m_dayBox;
};
