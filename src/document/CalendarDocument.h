// The open calendar's own state: the file it is kept in and whether it has
// changes not yet written there. Reading, saving and New set them (through
// the recent-file list, whose first entry is the open calendar); the month
// window's caption and recent-file menu show them, and whatever else must
// know (a screen reader's window name, an export) listens to the signals.
// The event list itself is `stdBAlarmOrCal::gaEvents`, beside it.
#pragma once

#include <QObject>
#include <QString>

class CalendarDocument : public QObject {
    Q_OBJECT
public:
    static CalendarDocument &instance();

    QString path() const { return m_path; }
    bool isChanged() const { return m_changed; }

    void setPath(const QString &path);
    void setChanged(bool changed);

    // No calendar open, nothing changed; says nothing (a fresh start).
    void reset();

Q_SIGNALS:
    void pathChanged(const QString &path);
    void changedChanged(bool changed);

private:
    CalendarDocument() = default;
    QString m_path;
    bool m_changed = false;
};

namespace stdBAlarmOrCal {

// The document's changed flag under the name the program's steps use:
// `gbCalChanged = true` marks the open calendar changed, `if (gbCalChanged)`
// asks it.
struct CalChangedFlag {
    operator bool() const { return CalendarDocument::instance().isChanged(); }
    CalChangedFlag &operator=(bool changed)
    {
        CalendarDocument::instance().setChanged(changed);
        return *this;
    }
};

} // namespace stdBAlarmOrCal
