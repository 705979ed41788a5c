// What other windows may ask of the month window. They find it with
// IMonthWindow::find() and never reach its widgets themselves.
#pragma once

#include <QString>

class QWidget;
class stdFCalPrt;

class IMonthWindow {
public:
    virtual ~IMonthWindow() = default;

    // The loaded month window, or null.
    static IMonthWindow *find();

    // The window itself, for placing, showing and its icon.
    virtual QWidget *monthWidget() = 0;
    // The month and year as its boxes show them.
    virtual QString monthText() const = 0;
    virtual QString yearText() const = 0;
    // The print layout that mirrors it, and the page's snapshot of it filled
    // into that layout (see stdFCalPrt::Snapshot).
    virtual stdFCalPrt &printLayout() = 0;
    virtual void fillPageSnapshot(stdFCalPrt &form) = 0;
};
