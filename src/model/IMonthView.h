// What the month build needs of a window that shows a month: the month window
// itself and the print layout both implement it.
#pragma once

#include <QString>
#include <optional>

class IMonthView {
public:
    virtual ~IMonthView() = default;

    virtual QString moText() const = 0;
    virtual void setMoText(const QString &text) = 0;
    virtual QString yrText() const = 0;
    virtual void setYrText(const QString &text) = 0;

    virtual void beginUpdate() {}
    virtual void endUpdate() {}

    // Cells 1..37.
    virtual void setCellCaption(int cell, const QString &caption) = 0;
    virtual void setCellText(int cell, const QString &text) = 0;
    virtual void setCellVisible(int cell, bool visible) = 0;
    // The background of a cell in use: an RGB colour (red + 256 green + 65536
    // blue), or none for the system's window colour.
    virtual void setCellBackground(int /*cell*/, std::optional<qint32> /*rgb*/) {}
    // The date a cell stands for (a day number), 0 for a blank cell; screen
    // readers name the cell by it.
    virtual void setCellDate(int /*cell*/, int /*day*/) {}
    // The day a cell stands for, as last set; 0 for a blank cell (and from a
    // view that does not keep days).
    virtual int cellDate(int /*cell*/) const { return 0; }
    // Whether a cell is today's; screen readers say so.
    virtual void setCellToday(int /*cell*/, bool /*today*/) {}

    // What a cell holds now (the memo text with CR LF line breaks).
    virtual QString cellCaption(int /*cell*/) const { return QString(); }
    virtual QString cellText(int /*cell*/) const { return QString(); }
    virtual bool cellVisible(int /*cell*/) const { return false; }

    // Weekday headings 1..7.
    virtual void setWeekdayHeading(int column, const QString &name) = 0;

    // The banner: shown at a place in twips with its text, or hidden.
    virtual void showBanner(double /*left*/, double /*top*/, const QString & /*text*/) {}
    virtual void hideBanner() {}
};
