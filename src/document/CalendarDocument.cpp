/*
 * Holds the one calendar document's path and unsaved-changes flag; each setter signals only on a
 * real change, while reset clears both without signalling.
 */
#include "document/CalendarDocument.h"

CalendarDocument &CalendarDocument::instance()
{
    static CalendarDocument document;
    return document;
}

void CalendarDocument::setPath(const QString &path)
{
    if (path == m_path)
        return;
    m_path = path;
    Q_EMIT pathChanged(m_path);
}

void CalendarDocument::setChanged(bool changed)
{
    if (changed == m_changed)
        return;
    m_changed = changed;
    Q_EMIT changedChanged(m_changed);
}

void CalendarDocument::reset()
{
    m_path.clear();
    m_changed = false;
}
