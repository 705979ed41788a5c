#include "monthview/MonthYearBoxes.h"

#include "dates/DateStepping.h"
#include "dates/DateValue.h"
#include "dates/stdBDateOps.h"
#include "model/stdBCal.h"
#include "monthview/IMonthWindow.h"
#include "monthview/MonthLayout.h"
#include "monthview/stdCspn.h"
#include "platform/FontNames.h"
#include "platform/Services.h"
#include "platform/TextBoxes.h"
#include "platform/Twips.h"
#include "shell/RtError.h"
#include "yearview/stdFCalYr.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

using namespace stdBDateOps;
using textboxes::LineEditBox;

namespace {
constexpr double kMoBoxW = 2400, kMoBoxH = 480, kYrBoxW = 1000, kYrBoxH = 480;
constexpr double kSpinW = 240, kSpinH = 480;
} // namespace

MonthYearBoxes::MonthYearBoxes(QWidget *toolbar, QWidget *area, IMonthWindow &month,
                               std::function<void()> storeMemoBeingTyped, const bool &windowUnloaded)
    : QObject(toolbar), m_month(month), m_storeMemoBeingTyped(std::move(storeMemoBeingTyped)),
      m_windowUnloaded(windowUnloaded)
{
    tbxMoDisplay = new QLineEdit(toolbar);
    tbxMoDisplay->setObjectName(QStringLiteral("tbxMoDisplay"));
    tbxMoDisplay->setAlignment(Qt::AlignCenter);
    tbxMoDisplay->setToolTip(QStringLiteral("Month"));
    tbxMoDisplay->setAccessibleName(QStringLiteral("Month"));
    tbxMoDisplay->setFont(fontnames::makeFont(QStringLiteral("Arial"), 12));

    tbxYrDisplay = new QLineEdit(toolbar);
    tbxYrDisplay->setObjectName(QStringLiteral("tbxYrDisplay"));
    tbxYrDisplay->setMaxLength(4);
    tbxYrDisplay->setToolTip(QStringLiteral("Year"));
    tbxYrDisplay->setAccessibleName(QStringLiteral("Year"));
    tbxYrDisplay->setFont(fontnames::makeFont(QStringLiteral("Arial"), 12));

    tbxMoDisplay->installEventFilter(this);
    tbxYrDisplay->installEventFilter(this);

    tbxDummyDay = new QLineEdit(area);
    tbxDummyDay->setObjectName(QStringLiteral("tbxDummyDay"));
    tbxDummyDay->setText(QStringLiteral("15"));
    tbxDummyDay->hide();

    pbxSpinMo = new QWidget(toolbar);
    pbxSpinMo->setObjectName(QStringLiteral("pbxSpinMo"));
    pbxSpinMo->setAccessibleName(QStringLiteral("Previous or next month"));
    pbxSpinYr = new QWidget(toolbar);
    pbxSpinYr->setObjectName(QStringLiteral("pbxSpinYr"));
    pbxSpinYr->setAccessibleName(QStringLiteral("Previous or next year"));

    m_monthBox = std::make_unique<LineEditBox>(tbxMoDisplay);
    m_dayBox = std::make_unique<LineEditBox>(tbxDummyDay);
}

MonthYearBoxes::~MonthYearBoxes() = default;

stdBDateOps::ITextBox &MonthYearBoxes::monthBox() { return *m_monthBox; }
stdBDateOps::ITextBox &MonthYearBoxes::dayBox() { return *m_dayBox; }

void MonthYearBoxes::place(double winWidth, double toolbarHeight, double buttonsRight)
{
    const auto b = monthlayout::placeBoxes(winWidth, toolbarHeight, kMoBoxW, kMoBoxH, kYrBoxW, kYrBoxH, kSpinW, kSpinH,
                                           buttonsRight);
    tbxMoDisplay->setGeometry(twips::toPx(b.month.left, b.month.top, b.month.width, b.month.height));
    tbxYrDisplay->setGeometry(twips::toPx(b.year.left, b.year.top, b.year.width, b.year.height));
    pbxSpinMo->setGeometry(twips::toPx(b.spinMonth.left, b.spinMonth.top, b.spinMonth.width, b.spinMonth.height));
    pbxSpinYr->setGeometry(twips::toPx(b.spinYear.left, b.spinYear.top, b.spinYear.width, b.spinYear.height));
    pbxSpinMo->raise();
    pbxSpinYr->raise();
}

void MonthYearBoxes::CreateSpinButtons()
{
    spnMo = new stdCspn(this);
    spnMo->Create(pbxSpinMo);
    connect(spnMo, &stdCspn::Spin, this, [this](int direction) {
        guarded("stdFCalMo", "spnMo_Spin", [this, direction] { spnMo_Spin(direction); })();
    });
    spnYr = new stdCspn(this);
    spnYr->Create(pbxSpinYr);
    connect(spnYr, &stdCspn::Spin, this, [this](int direction) {
        guarded("stdFCalMo", "spnYr_Spin", [this, direction] { spnYr_Spin(direction); })();
    });
}

void MonthYearBoxes::stopSpinners()
{
    if (spnYr)
        spnYr->StartSpin(0);
    if (spnMo)
        spnMo->StartSpin(0);
}

void MonthYearBoxes::destroySpinners()
{
    Proc p("stdFCalMo", "Form_Terminate");
    p([&] {
        if (spnMo)
            spnMo->Destroy();
    });
    p([&] {
        if (spnYr)
            spnYr->Destroy();
    });
}

namespace {

// The month a text names, without a word to the user: 0 when it names none.
int acceptedMonth(const QString &text)
{
    bool isNumber = false;
    const int n = text.trimmed().toInt(&isNumber);
    if (isNumber)
        return n >= 1 && n <= 12 ? n : 0;
    return dates::monthFromName(text, platform::services().locale->facts());
}

bool isMonthNumber(const QString &text)
{
    bool isNumber = false;
    text.trimmed().toInt(&isNumber);
    return isNumber;
}

} // namespace

namespace stdBDateOps {

void HandleTbxYrDisplayKeyPress(QLineEdit *yearBox, IMonthWindow *monthWindow, int &k)
{
    Proc p("stdBDateOps", "HandleTbxYrDisplayKeyPress");
    // 1. Read the year typed; a text without a leading number counts as 0.
    QString yearText;
    p([&] { yearText = dates::checkedYearText(yearBox->text()); });
    // 2. Digits, Backspace and Enter only.
    const bool digit = k >= '0' && k <= '9';
    if (!digit && k != 8 && k != 13) {
        k = 0;
        return;
    }
    // 3. Leave every key but Enter to the box.
    if (k != 13)
        return;
    // 4. Refuse a year that is not a number or too early, putting the saved year back.
    bool isNumber = false;
    const double value = yearText.trimmed().toDouble(&isNumber);
    if (!isNumber || value < kLowestYear) {
        p([] { StopSpinners(); });
        p([&] { yearBox->setText(gsSavedYrText); });
        p([] { ShowYearMessage(kLowYearMsg); });
        return;
    }
    // 5. Swallow the Enter key.
    k = 0;
    // 6. The month window follows the year typed.
    p([&] {
        if (monthWindow != nullptr && monthWindow->monthWidget()->isVisible()) {
            monthWindow->setYearText(yearBox->text());
            monthWindow->rebuildMonth();
        }
    });
    // 7. The year window, when shown, follows the year typed too.
    p([&] {
        stdFCalYr *yearWindow = stdFCalYr::existing();
        if (yearWindow != nullptr && yearWindow->isVisible())
            yearWindow->ApplyEnteredYear(yearBox->text());
    });
}

} // namespace stdBDateOps

void MonthYearBoxes::tbxMoDisplay_GotFocus() { gsSavedMoText = tbxMoDisplay->text(); }

void MonthYearBoxes::tbxMoDisplay_KeyPress(int &keyAscii)
{
    if (keyAscii != 13)
        return;
    Proc p("stdFCalMo", "tbxMoDisplay_KeyPress");
    p([&] {
        const int m = acceptedMonth(tbxMoDisplay->text());
        if (m != 0) {
            stdBCal::MakeCalMo(m);
        } else {
            tbxMoDisplay->setText(gsSavedMoText);
            stdBCal::MakeCalMo(fMonthNum(gsSavedMoText));
        }
    });
    keyAscii = 0;
}

void MonthYearBoxes::tbxMoDisplay_LostFocus()
{
    Proc p("stdFCalMo", "tbxMoDisplay_LostFocus");
    p([&] { tbxMoDisplay->deselect(); });
    if (gbYrSpinning)
        return;
    const QString text = tbxMoDisplay->text();
    const int m = acceptedMonth(text);
    if (m == 0) {
        p([&] { tbxMoDisplay->setText(gsSavedMoText); });
        return;
    }
    if (isMonthNumber(text) && tbxYrDisplay->text().size() < 3)
        return;
    p([&] { stdBCal::MakeCalMo(m); });
}

void MonthYearBoxes::tbxYrDisplay_KeyPress(int &keyAscii)
{
    stdBDateOps::HandleTbxYrDisplayKeyPress(tbxYrDisplay, &m_month, keyAscii);
}

void MonthYearBoxes::tbxYrDisplay_LostFocus()
{
    Proc p("stdFCalMo", "tbxYrDisplay_LostFocus");
    // 1. Read the year typed; a text without a leading number counts as 0.
    QString yearText;
    p([&] { yearText = dates::checkedYearText(tbxYrDisplay->text()); });
    bool isNumber = false;
    const double value = yearText.trimmed().toDouble(&isNumber);
    // 2. Refuse a year that is not a number or too early, putting the saved year back.
    if (!isNumber || value < kLowestYear) {
        p([] { StopSpinners(); });
        p([] { ShowYearMessage(kLowYearMsg); });
        p([&] { tbxYrDisplay->setText(gsSavedYrText); });
        p([] { StopSpinners(); });
        return;
    }
    // 3. Refuse a year past the last one, putting the saved year back.
    if (value > kHighestYear) {
        p([&] { tbxYrDisplay->setText(gsSavedYrText); });
        p([] { StopSpinners(); });
        p([] { ShowYearMessage(kHighYearMsg); });
        return;
    }
    // 4. Build the month in the year typed.
    p([&] { m_month.rebuildMonth(); });
}

void MonthYearBoxes::spnMo_Spin(int direction)
{
    Proc p("stdFCalMo", "spnMo_Spin");
    // 1. Let waiting events run before the step.
    p([] { QCoreApplication::processEvents(); });
    // 2. The memo being typed is stored before the month changes.
    p([&] { m_storeMemoBeingTyped(); });
    // 3. Step one month the way the button was spun.
    bool stepped = false;
    p([&] {
        LineEditBox yr(tbxYrDisplay);
        stepped = fChangeDate(direction, QStringLiteral("m"), *m_monthBox, *m_dayBox, yr);
    });
    // 4, 5. Put the saved month back when the step failed, else build the new month.
    if (!stepped && !gsSavedMoText.isEmpty()) {
        p([&] { tbxMoDisplay->setText(gsSavedMoText); });
        return;
    }
    p([&] { m_month.rebuildMonth(); });
}

void MonthYearBoxes::spnYr_Spin(int direction)
{
    Proc p("stdFCalMo", "spnYr_Spin");
    // 1. Let waiting events run and store the memo being typed.
    p([] { QCoreApplication::processEvents(); });
    p([&] { m_storeMemoBeingTyped(); });
    // 2. Mark the year as spinning, so the month box losing focus does nothing.
    gbYrSpinning = true;
    // 3. Step one year the way the button was spun.
    bool stepped = false;
    p([&] {
        LineEditBox yr(tbxYrDisplay);
        stepped = fChangeDate(direction, QStringLiteral("yyyy"), *m_monthBox, *m_dayBox, yr);
    });
    // 4. Show January when the month box is left empty.
    p([&] {
        if (tbxMoDisplay->text().isEmpty())
            tbxMoDisplay->setText(QStringLiteral("1"));
    });
    // 5. Put the saved month back when the step failed, else build the new month.
    if (!stepped && !gsSavedMoText.isEmpty())
        p([&] { tbxMoDisplay->setText(gsSavedMoText); });
    else
        p([&] { m_month.rebuildMonth(); });
    // 6. The year has stopped spinning.
    gbYrSpinning = false;
}

// Keys and focus of the month and year boxes; false when the event goes on.
bool MonthYearBoxes::eventFilter(QObject *watched, QEvent *e)
{
    const bool month = watched == tbxMoDisplay;
    const bool year = watched == tbxYrDisplay;
    if (!month && !year)
        return false;
    switch (e->type()) {
    case QEvent::FocusIn:
        if (month)
            guarded("stdFCalMo", "tbxMoDisplay_GotFocus", [this] { tbxMoDisplay_GotFocus(); })();
        return false;
    case QEvent::FocusOut: {
        if (!textboxes::fLeavesTheControl(static_cast<QFocusEvent *>(e)))
            return false;
        if (month)
            QTimer::singleShot(0, this, guarded("stdFCalMo", "tbxMoDisplay_LostFocus", [this] {
                                   if (!m_windowUnloaded)
                                       tbxMoDisplay_LostFocus();
                               }));
        else
            QTimer::singleShot(0, this, guarded("stdFCalMo", "tbxYrDisplay_LostFocus", [this] {
                                   if (!m_windowUnloaded)
                                       tbxYrDisplay_LostFocus();
                               }));
        return false;
    }
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(e);
        int k = textboxes::fKeyAscii(ke);
        if (k == 0)
            return false; // caret movement, shortcuts
        if (month)
            guarded("stdFCalMo", "tbxMoDisplay_KeyPress", [this, &k] { tbxMoDisplay_KeyPress(k); })();
        else
            guarded("stdFCalMo", "tbxYrDisplay_KeyPress", [this, &k] { tbxYrDisplay_KeyPress(k); })();
        return k == 0;
    }
    default: return false;
    }
}
