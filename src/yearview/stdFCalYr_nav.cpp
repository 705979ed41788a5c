// Changing the year in the year window, and drawing it: the paint, the
// scroll bars, the year box, its spin button, "Current Year" and the way back
// to the month window. Every year applied here is handed to the month window,
// so that the two windows always show the same year.
#include "yearview/stdFCalYr.h"

#include "dates/DateStepping.h"
#include "dates/DateValue.h"
#include "dates/stdBDateOps.h"
#include "model/stdBCal.h"
#include "monthview/IMonthWindow.h"
#include "platform/FormRegistry.h"
#include "platform/TextBoxes.h"
#include "platform/Twips.h"
#include "shell/RtError.h"
#include "yearview/YearRenderer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

using namespace stdBDateOps;
using textboxes::LineEditBox;

int stdFCalYr::yearValue() const { return static_cast<int>(std::lround(dates::leadingNumber(tbxYrDisplay->text()))); }

void stdFCalYr::DrawYear()
{
    // A redraw asked for while one is under way (the renderer hides the
    // scroll bars and sets them to 0, which reaches their handlers) is done
    // once the first one has finished, with the values as they are then.
    if (m_drawing) {
        m_drawAgain = true;
        return;
    }
    m_drawing = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_drawing};
    for (int pass = 0; pass < 3; ++pass) {
        m_drawAgain = false;
        stdBCal::PrtOrViewYr(stdBCal::kYearScreen, yearValue(), vscrlYr->value(), hscrlYr->value(), this, nullptr);
        if (!m_drawAgain)
            break;
    }
}

void stdFCalYr::schedulePaint()
{
    if (m_paintPending)
        return;
    m_paintPending = true;
    QTimer::singleShot(0, this, guarded("stdFCalYr", "Form_Paint", [this] {
                           m_paintPending = false;
                           if (!m_unloaded && isVisible())
                               Form_Paint();
                       }));
}

void stdFCalYr::paintCanvas(QPaintEvent *)
{
    QPainter painter(central);
    if (!m_page.isNull())
        painter.drawImage(0, 0, m_page);
    // The drawing is made outside the paint event: the renderer moves and
    // sizes controls, which a paint event must not do. A page that no longer
    // fits the window asks for one new drawing.
    const QSize inner = central->contentsRect().size();
    if (m_page.size() != inner && m_paintRequestedFor != inner) {
        m_paintRequestedFor = inner;
        schedulePaint();
    }
}

void stdFCalYr::Form_Paint()
{
    Proc p("stdFCalYr", "Form_Paint");
    // A year taken over from elsewhere may lie outside the legal years. The
    // year brought within them is the month window's too, or the next
    // activation would take the bad one back.
    p([&] {
        const int y = yearValue();
        if (y <= kHighestYear && y >= kLowestYear)
            return;
        const QString legal = QString::number(y > kHighestYear ? kHighestYear : kLowestYear);
        tbxYrDisplay->setText(legal);
        if (IMonthWindow *mo = monthWindow())
            mo->setYearText(legal);
        gsSavedYrText = legal;
    });
    p([&] { DrawYear(); });
}

void stdFCalYr::scrollRedraw(QScrollBar *bar, int &lastValue, int threshold)
{
    const int v = bar->value();
    if (std::abs(v - lastValue) >= threshold || v == bar->minimum() || v == bar->maximum()) {
        lastValue = v;
        DrawYear();
    }
}

void stdFCalYr::hscrlYr_Change() { scrollRedraw(hscrlYr, m_hChangeLast, hscrlYr->singleStep()); }
void stdFCalYr::hscrlYr_Scroll() { scrollRedraw(hscrlYr, m_hScrollLast, hscrlYr->pageStep()); }
void stdFCalYr::vscrlYr_Change() { scrollRedraw(vscrlYr, m_vChangeLast, vscrlYr->singleStep()); }
void stdFCalYr::vscrlYr_Scroll() { scrollRedraw(vscrlYr, m_vScrollLast, vscrlYr->pageStep()); }

void stdFCalYr::cmdCurrentYr_Click()
{
    Proc p("stdFCalYr", "cmdCurrentYr_Click");
    IMonthWindow *mo = monthWindow();
    // 1. Find today's date.
    dates::Ymd today{};
    p([&] { today = dates::civilFromDays(dates::dayOfValue(stdBGenlCommon::fBetterNow())); });
    // 2. The year to come back to on a bad year typed later is this one.
    p([&] {
        const QString year = QString::number(today.year);
        tbxYrDisplay->setText(year);
        if (mo != nullptr)
            mo->setYearText(year);
        gsSavedYrText = year;
    });
    // 3. Build the current month when the month window is shown.
    p([&] {
        if (mo != nullptr && mo->monthWidget()->isVisible())
            stdBCal::MakeCalMo(today.month);
    });
    // 4. Draw the year.
    p([&] { DrawYear(); });
}

void stdFCalYr::mnuCurrentYr_Click() { cmdCurrentYr_Click(); }

void stdFCalYr::tbxYrDisplay_KeyPress(int &keyAscii)
{
    HandleTbxYrDisplayKeyPress(tbxYrDisplay, monthWindow(), keyAscii);
}

void stdFCalYr::ApplyEnteredYear(const QString &yearText)
{
    Proc p("stdFCalYr", "tbxYrDisplay_KeyPress");
    QString text = yearText;
    // The highest legal year, as the month window does for the same keys.
    p([&] {
        if (std::lround(dates::leadingNumber(text)) > kHighestYear) {
            StopSpinners();
            text = QString::number(kHighestYear);
            tbxYrDisplay->setText(text);
            ShowYearMessage(kHighYearMsg);
        }
    });
    p([&] {
        if (tbxYrDisplay->text() != text)
            tbxYrDisplay->setText(text);
        if (IMonthWindow *mo = monthWindow())
            mo->setYearText(text);
        gsSavedYrText = text;
    });
    p([&] { DrawYear(); });
}

void stdFCalYr::tbxYrDisplay_LostFocus()
{
    Proc p("stdFCalYr", "tbxYrDisplay_LostFocus");
    IMonthWindow *mo = monthWindow();
    // 1. Read the year typed; a text without a leading number counts as 0.
    QString yearText;
    p([&] { yearText = dates::checkedYearText(tbxYrDisplay->text()); });
    // 2. "1/<month>/<year>" is a date for any whole number of up to four
    // digits; anything else is no year at all.
    bool isNumber = false;
    const int value = yearText.trimmed().toInt(&isNumber);
    int month = 1;
    p([&] {
        if (mo != nullptr)
            month = fMonthNum(mo->monthText());
    });
    if (!isNumber || value < 0 || month < 1 || month > 12) {
        p([&] { tbxYrDisplay->setText(gsSavedYrText); });
        return;
    }
    // 3. Refuse a year too early, putting the saved year back.
    if (value < kLowestYear) {
        p([] { StopSpinners(); });
        p([] { ShowYearMessage(kLowYearMsg); });
        p([&] { tbxYrDisplay->setText(gsSavedYrText); });
        return;
    }
    // 4. Put the saved year back over a year of two digits or fewer.
    if (yearText.size() <= 2) {
        p([&] { tbxYrDisplay->setText(gsSavedYrText); });
        return;
    }
    // 5. Refuse a year past the last one, putting the saved year back.
    if (value > kHighestYear) {
        p([&] { tbxYrDisplay->setText(gsSavedYrText); });
        p([] { StopSpinners(); });
        p([] { ShowYearMessage(kHighYearMsg); });
        return;
    }
    // 6. The month build records the year as the one to come back to.
    p([&] { DrawYear(); });
    p([&] {
        if (mo != nullptr)
            mo->setYearText(yearText);
    });
    p([&] {
        if (mo != nullptr)
            mo->rebuildMonth();
    });
}

void stdFCalYr::spnYr_Spin(int direction)
{
    // A click that arrives while the last one is still being handled (the
    // handler lets pending events run) is dropped; every other click steps
    // the year once.
    if (m_spinning)
        return;
    m_spinning = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_spinning};

    Proc p("stdFCalYr", "spnYr_Spin");
    IMonthWindow *mo = monthWindow();
    if (mo == nullptr)
        return;
    // 2. Let waiting events run and mark the year as spinning.
    p([] { QCoreApplication::processEvents(); });
    gbYrSpinning = true;
    // 3. Step one year the way the button was spun.
    bool stepped = false;
    p([&] {
        LineEditBox yr(tbxYrDisplay);
        stepped = fChangeDate(direction, QStringLiteral("yyyy"), mo->monthBox(), mo->dayBox(), yr);
    });
    // 4. Give the month window the new year.
    p([&] { mo->setYearText(tbxYrDisplay->text()); });
    // 5. With the month window hidden there is no build to record the year
    // as the one to come back to, so it is recorded here.
    if (stepped) {
        p([&] {
            if (mo->monthWidget()->isVisible())
                mo->rebuildMonth();
            else
                gsSavedYrText = tbxYrDisplay->text();
        });
    } else {
        p([&] { mo->setMonthText(gsSavedMoText); });
    }
    // 6. Draw the year and clear the spinning mark.
    p([&] { DrawYear(); });
    gbYrSpinning = false;
}

void stdFCalYr::mnuViewMonth_Click()
{
    Proc p("stdFCalYr", "mnuViewMonth_Click");
    IMonthWindow *mo = monthWindow();
    if (mo == nullptr)
        return;
    // A year still being typed is applied, or refused, as leaving the box
    // would: the menu takes the focus without the box losing it.
    p([&] {
        if (focusWidget() == tbxYrDisplay && tbxYrDisplay->text() != mo->yearText())
            tbxYrDisplay_LostFocus();
    });
    p([&] {
        mo->setYearText(tbxYrDisplay->text());
        mo->rebuildMonth();
    });
    p([&] { mo->monthWidget()->move(pos()); });
    p([&] { mo->bringForward(); });
    p([&] { hide(); });
}

bool stdFCalYr::scrollBarsShown() const { return !hscrlYr->isHidden(); }

void stdFCalYr::fitToMonthWindow()
{
    IMonthWindow *month = IMonthWindow::find();
    QWidget *monthWindow = month != nullptr ? month->monthWidget() : nullptr;
    if (monthWindow == nullptr)
        return;
    if (frameGeometry().width() > monthWindow->frameGeometry().width() && !monthWindow->isMinimized() &&
        !monthWindow->isMaximized()) {
        const int inner = monthWindow->frameGeometry().width() - (frameGeometry().width() - width());
        // The year window is not resizable by the user: its width is fixed.
        if (minimumWidth() == maximumWidth())
            setFixedWidth(inner);
        else
            resize(inner, height());
    }
}

double stdFCalYr::outerWidthTwips() const { return frameGeometry().width() * twips::perPixelX(); }

void stdFCalYr::showScrollBars()
{
    hscrlYr->show();
    vscrlYr->show();
    lblCornerMask->show();
    lblCornerMask->raise();
}

void stdFCalYr::hideScrollBars()
{
    hscrlYr->hide();
    vscrlYr->hide();
    hscrlYr->setValue(0);
    vscrlYr->setValue(0);
    lblCornerMask->hide();
}
