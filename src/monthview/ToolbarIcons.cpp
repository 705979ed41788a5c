/*
 * Builds the toolbar's icons from drawing code rather than bitmaps. Each public icon function
 * hands a lambda to draw(), which wraps it in PaintedIconEngine; the engine calls the lambda on a
 * painter scaled so that a 32 x 32 drawing fills whatever rectangle Qt asks for. The shared
 * helpers sheet() and grid() draw a framed white page and its cell lines. The month and year
 * window icons instead come from built-in SVG resources.
 */
#include "monthview/ToolbarIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <functional>

namespace toolbaricons {

namespace {

// An icon drawn anew at whatever size and pixel density it is shown, so it
// is as sharp on a high-density screen as its vector drawing allows. The
// drawing is made for a 32 x 32 square.
class PaintedIconEngine : public QIconEngine {
public:
    explicit PaintedIconEngine(std::function<void(QPainter &)> paint) : m_paint(std::move(paint)) {}
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        // Saving and restoring leaves the caller's painter transform and hints as they were, since
        // the scale below would otherwise carry over.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // A 48 x 48 rectangle gives a factor of 1.5, so the drawing's point (16, 16) lands at (24,
        // 24). A non-square rectangle stretches the drawing.
        painter->scale(rect.width() / 32.0, rect.height() / 32.0);
        m_paint(*painter);
        painter->restore();
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // `size` is in device pixels already; `scale` is the density shown at.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // The pixmap is painted at its full device-pixel size and only then tagged with `scale`.
        // For example, 64 x 64 at scale 2.0 shows as 32 logical pixels yet keeps every device
        // pixel sharp.
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            paint(&p, QRect(QPoint(0, 0), pm.size()), mode, state);
        }
        pm.setDevicePixelRatio(scale);
        if (mode == QIcon::Disabled) {
            // Greyed as the style greys any disabled icon.
            QStyleOption opt;
            pm = QApplication::style()->generatedIconPixmap(QIcon::Disabled, pm, &opt);
        }
        return pm;
    }
    // QIcon copies its engine through clone; the copy gets its own copy of the drawing function.
    QIconEngine *clone() const override { return new PaintedIconEngine(m_paint); }

private:
    std::function<void(QPainter &)> m_paint;
};

// QIcon takes ownership of the engine it is given.
QIcon draw(const std::function<void(QPainter &)> &paint) { return QIcon(new PaintedIconEngine(paint)); }

void sheet(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(r);
}

void grid(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(120, 120, 120), 1));
    // Only the inner lines are drawn: three verticals make four columns and two horizontals make
    // three rows. The outer edges are left to sheet(). For a left of 9 and a width of 14, the
    // lines fall at x 12.5, 16 and 19.5.
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(r.left() + r.width() * i / 4, r.top()), QPointF(r.left() + r.width() * i / 4, r.bottom()));
    for (int i = 1; i < 3; ++i)
        p.drawLine(QPointF(r.left(), r.top() + r.height() * i / 3), QPointF(r.right(), r.top() + r.height() * i / 3));
}

} // namespace

QIcon printMonth()
{
    return draw([](QPainter &p) {
        sheet(p, QRectF(9, 3, 14, 12));
        grid(p, QRectF(9, 3, 14, 12));
        p.setPen(QPen(QColor(50, 50, 50), 1.5));
        p.setBrush(QColor(170, 170, 180));
        // The printer body is drawn after the sheet, so it covers the sheet's lower edge: the
        // sheet ends at y 15 and the body starts at 14.
        p.drawRoundedRect(QRectF(3, 14, 26, 11), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 22, 16, 7));
        p.setBrush(QColor(40, 160, 60));
        p.drawEllipse(QPointF(25, 17.5), 1.2, 1.2);
    });
}

QIcon printPreview()
{
    return draw([](QPainter &p) {
        sheet(p, QRectF(4, 3, 18, 24));
        grid(p, QRectF(6, 8, 14, 12));
        p.setPen(QPen(QColor(30, 30, 120), 2.5));
        // The lens fill is half transparent, so the grid shows through it.
        p.setBrush(QColor(200, 220, 255, 160));
        p.drawEllipse(QPointF(19, 18), 6, 6);
        p.drawLine(QPointF(23.5, 22.5), QPointF(29, 28));
    });
}

QIcon currentMonth()
{
    return draw([](QPainter &p) {
        sheet(p, QRectF(4, 5, 24, 23));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 40, 40));
        p.drawRect(QRectF(4, 5, 24, 6));
        grid(p, QRectF(4, 11, 24, 17));
        p.setBrush(QColor(255, 255, 0));
        p.setPen(QPen(QColor(60, 60, 60), 1));
        // This square marks the grid's second column (x 10 to 16) and second row (y from about
        // 16.7 to 22.3).
        p.drawRect(QRectF(10, 16.7, 6, 5.6));
    });
}

QIcon clearMemos()
{
    return draw([](QPainter &p) {
        sheet(p, QRectF(4, 4, 20, 24));
        p.setPen(QPen(QColor(90, 90, 90), 1.2));
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(7, 9 + i * 4), QPointF(21, 9 + i * 4));
        p.setPen(QPen(QColor(200, 30, 30), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 15), QPointF(28, 28));
        p.drawLine(QPointF(28, 15), QPointF(15, 28));
    });
}

QString monthWindowIconName() { return QStringLiteral(":/icons/month-window.svg"); }
QString yearWindowIconName() { return QStringLiteral(":/icons/year-window.svg"); }

// Qt SVG's icon engine draws them crisp at whatever size the desktop asks.
QIcon monthWindow() { return QIcon(monthWindowIconName()); }
QIcon yearWindow() { return QIcon(yearWindowIconName()); }

} // namespace toolbaricons
