// What other windows may ask of the month window. They find it with
// IMonthWindow::find() and never reach its widgets themselves.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QLineEdit;
class QWidget;
class stdFCalPrt;
namespace stdBDateOps {
class ITextBox;
}

class IMonthWindow {
public:
    virtual ~IMonthWindow() = default;

    // The loaded month window, or null.
    static IMonthWindow *find();

    // The window itself, for placing, showing and its icon and font.
    virtual QWidget *monthWidget() = 0;
    // Shows it, in front, with the focus.
    virtual void bringForward() = 0;

    // The month and year as its boxes show them, and putting a text into a
    // box without building the month.
    virtual QString monthText() const = 0;
    virtual QString yearText() const = 0;
    virtual void setMonthText(const QString &text) = 0;
    virtual void setYearText(const QString &text) = 0;
    // Its month box and its hidden day box, as date stepping sees them.
    virtual stdBDateOps::ITextBox &monthBox() = 0;
    virtual stdBDateOps::ITextBox &dayBox() = 0;
    // Builds the month its boxes name.
    virtual void rebuildMonth() = 0;
    // Where its year box and the year's spin button sit, so that another
    // window's year box can sit in the same place.
    virtual QRect yearBoxGeometry() const = 0;
    virtual QPoint yearSpinPos() const = 0;

    // The heading above the grid: shown or not, its text in a font family,
    // its size in points.
    virtual void setHeadingVisible(bool visible) = 0;
    virtual void setHeading(const QString &text, const QString &family) = 0;
    virtual void setHeadingPointSize(double points) = 0;
    // Puts the banner's text at a place, in twips, in the window's font.
    virtual void startBanner(const QString &text, double left, double top) = 0;
    // Sizes the window and its cells for the screen and its font.
    virtual bool fSizeFCalMoForRes() = 0;

    // The print layout that mirrors it, and the page's snapshot of it filled
    // into that layout (see stdFCalPrt::Snapshot).
    virtual stdFCalPrt &printLayout() = 0;
    virtual void fillPageSnapshot(stdFCalPrt &form) = 0;
};

namespace stdBDateOps {
// A key typed into a year box, of either window: digits, Backspace and Enter
// only; Enter applies the year to the month window and the year window.
void HandleTbxYrDisplayKeyPress(QLineEdit *yearBox, IMonthWindow *monthWindow, int &keyAscii);
} // namespace stdBDateOps
