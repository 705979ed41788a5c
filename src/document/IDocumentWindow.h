// What the calendar document needs of the month window: its caption, the
// recent-files menu (whose first item names the open calendar), and the
// month it shows.
#pragma once

#include <QString>

class IDocumentWindow {
public:
    virtual ~IDocumentWindow() = default;
    virtual void setCaption(const QString &caption) = 0;
    // Items 1..4 of the recent-files menu.
    virtual QString recentCaption(int item) const = 0;
    virtual void setRecentCaption(int item, const QString &caption) = 0;
    virtual bool recentVisible(int item) const = 0;
    virtual void showRecentItem(int item) = 0;
    virtual void showRecentSeparator() = 0;
    // "Current Month": today's month and year, then a rebuild.
    virtual void goToCurrentMonth() = 0;
    // Rebuilds the month shown.
    virtual void rebuildMonth() = 0;
    // Stores the memo being edited, when there is one with changes.
    virtual void verifySaveMemo() = 0;
    // Another calendar is now open: what was typed into the last one and not
    // stored belongs to that one (it has been offered for saving).
    virtual void calendarReplaced() {}
};
