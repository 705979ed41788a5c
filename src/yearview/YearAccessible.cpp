/*
 * Makes the painted year page readable by assistive technology. makeReadable records a canvas
 * widget and installs, once, a factory that gives each recorded widget a CanvasElement. That
 * element lists the widget's real children first, then twelve MonthElement children, each created
 * on first request and registered with Qt's accessibility registry. Each month's position comes
 * from stdBCal::gaYrMonthPlaces and its year from stdBCal::gnYrShownYear, both filled by the
 * screen drawing of the year, so months report no text until that drawing has run.
 * monthDescription builds the spoken list of a month's days.
 */
#include "yearview/YearAccessible.h"

#include "dates/DateValue.h"
#include "model/stdBCal.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "settings/stdBOptions.h"
#include "yearview/YearRenderer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include <array>

namespace yearaccess {

namespace {

// Widgets passed to makeReadable; the factory answers only for these, and each is removed from the
// set when destroyed.
QSet<const QWidget *> &canvases()
{
    static QSet<const QWidget *> set;
    return set;
}

// One month of the year shown.
class MonthElement : public QAccessibleInterface {
public:
    MonthElement(QWidget *canvas, int month) : m_canvas(canvas), m_month(month) {}
    // A QPointer, so the element turns invalid once the canvas widget is destroyed.
    bool isValid() const override { return m_canvas != nullptr; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_canvas ? m_canvas->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_canvas); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        // A hidden canvas makes the month invisible; a month whose place lies outside the canvas's
        // own rectangle, such as when scrolled away, is offscreen.
        if (m_canvas == nullptr || !m_canvas->isVisible())
            s.invisible = true;
        else if (!m_canvas->rect().intersects(localRect()))
            s.offscreen = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        // Zero until the year has been drawn on the screen; no text is given then.
        const int year = stdBCal::gnYrShownYear;
        if (year == 0)
            return QString();
        switch (t) {
        case QAccessible::Name:
            return platform::services().locale->facts().monthLong.at(m_month) + QLatin1Char(' ') +
                   QString::number(year);
        case QAccessible::Description:
        case QAccessible::Value: return monthDescription(m_month, year);
        default: return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (m_canvas == nullptr)
            return QRect();
        // The place is kept in twips relative to the canvas; it is converted to pixels, then
        // mapped to screen coordinates as Qt expects.
        const QRect local = localRect();
        return QRect(m_canvas->mapToGlobal(local.topLeft()), local.size());
    }

private:
    QRect localRect() const
    {
        const QRectF &r = stdBCal::gaYrMonthPlaces.at(static_cast<size_t>(m_month));
        return twips::toPx(r.left(), r.top(), r.width(), r.height());
    }
    QPointer<QWidget> m_canvas;
    int m_month;
};

// The painted page: its real child widgets, then the twelve months.
class CanvasElement : public QAccessibleWidget {
public:
    explicit CanvasElement(QWidget *w) : QAccessibleWidget(w, QAccessible::Client) {}
    // Deletes only the month interfaces this element registered; months never asked for were never
    // created.
    ~CanvasElement() override
    {
        for (QAccessible::Id id : m_ids)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }
    // Months follow the real child widgets: with 2 widget children, index 2 is January (m = 2 - 2
    // + 1) and index 13 is December.
    int childCount() const override { return QAccessibleWidget::childCount() + 12; }
    QAccessibleInterface *child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const int m = index - widgets + 1;
        return m >= 1 && m <= 12 ? month(m) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *c) const override
    {
        for (int m = 1; m <= 12; ++m)
            if (m_ids[static_cast<size_t>(m)] != 0 &&
                QAccessible::accessibleInterface(m_ids[static_cast<size_t>(m)]) == c)
                return QAccessibleWidget::childCount() + m - 1;
        return QAccessibleWidget::indexOfChild(c);
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Child widgets win over any month they overlap; x and y are screen coordinates, matched
        // against each month's mapped rect.
        if (QAccessibleInterface *w = QAccessibleWidget::childAt(x, y))
            return w;
        for (int m = 1; m <= 12; ++m)
            if (month(m)->rect().contains(x, y))
                return month(m);
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && stdBCal::gnYrShownYear != 0)
            return QStringLiteral("Year %1").arg(stdBCal::gnYrShownYear);
        return QAccessibleWidget::text(t);
    }

private:
    QAccessibleInterface *month(int m) const
    {
        // Slot 0 of m_ids is unused; an id of 0 means the month is not yet registered, so later
        // calls return the same interface.
        QAccessible::Id &id = m_ids[static_cast<size_t>(m)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new MonthElement(widget(), m));
        return QAccessible::accessibleInterface(id);
    }
    mutable std::array<QAccessible::Id, 13> m_ids{};
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    if (w != nullptr && canvases().contains(w))
        return new CanvasElement(w);
    return nullptr;
}

} // namespace

void makeReadable(QWidget *canvas)
{
    static const bool installed = [] {
        // Runs once per process, however many canvases are made readable.
        QAccessible::installFactory(&factory);
        return true;
    }();
    (void)installed;
    canvases().insert(canvas);
    // The lambda uses the pointer only as a set key and never dereferences it.
    QObject::connect(canvas, &QObject::destroyed, [canvas] { canvases().remove(canvas); });
}

QString monthDescription(int month, int year)
{
    const auto &facts = platform::services().locale->facts();
    // Indexed by day of month 1 to 31; entries stay empty when standard holidays are off, leaving
    // just weekday and number.
    std::array<QString, 32> holidays{};
    if (stdBOptions::gbShowStdHolidays)
        stdBCal::FillHolidays(month, year, holidays);
    QStringList days;
    const int count = dates::daysInMonth(year, month);
    const int first = dates::daysFromCivil(year, month, 1);
    for (int d = 1; d <= count; ++d) {
        // first + d - 1 is the day number of day d, so its weekday name comes from the locale's
        // long day list.
        QString day = facts.dayLong.at(static_cast<size_t>(dates::isoWeekday(first + d - 1))) + QLatin1Char(' ') +
                      QString::number(d);
        QString h = holidays.at(static_cast<size_t>(d));
        // Several holidays on one day sit on separate lines; they become one comma-separated
        // clause after the day.
        h.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
        if (!h.trimmed().isEmpty())
            day += QStringLiteral(": ") + h.trimmed();
        days << day;
    }
    return days.join(QStringLiteral("; "));
}

} // namespace yearaccess
