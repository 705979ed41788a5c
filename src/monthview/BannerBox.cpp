#include "monthview/BannerBox.h"

#include "dates/stdBDateOps.h"
#include "monthview/IMonthWindow.h"
#include "platform/FontNames.h"
#include "platform/Twips.h"
#include "printing/stdBGDI.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace {

// The toolbar's line: the banner lives below it.
constexpr double kToolbarLine = 550;
// The box is as wide as its text and this much more.
constexpr double kBannerMargin = 250;

// The mouse as the handlers take it: button 1 left, 2 right, 4 middle;
// shift 1, Ctrl 2, Alt 4.
int vbButton(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int vbShift(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Positions are stored as whole twips.
QString twipsText(double t) { return QString::number(std::llround(t)); }

// Keeps the whole banner inside the window's client area, where the mouse can
// take it again.
QPoint inside(const QLineEdit *banner, QPoint to, QSize area)
{
    return QPoint(std::clamp(to.x(), 0, std::max(0, area.width() - banner->width())),
                  std::clamp(to.y(), 0, std::max(0, area.height() - banner->height())));
}

// Whether a point of the banner, y twips below its top, lies above the
// toolbar line. The line is taken on the screen's pixel grid, where the
// banner is placed, so a banner brought down to it counts as below it.
bool aboveTheLine(const QLineEdit *banner, double y)
{
    const double line = twips::fromPxY(twips::toPxY(kToolbarLine));
    return twips::fromPxY(banner->y()) + y < line;
}

} // namespace

BannerBox::BannerBox(QWidget *area, IMonthWindow &month) : QLineEdit(area), m_month(month)
{
    setObjectName(QStringLiteral("tbxBanner"));
    setText(QStringLiteral("Banner"));
    setAccessibleName(QStringLiteral("Banner"));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Text, pal.color(QPalette::ToolTipText));
    setPalette(pal);
    hide();

    installEventFilter(this);
    area->installEventFilter(this);
    // Movements without a button reach the box too: they pull a banner left
    // above the toolbar line back down.
    setMouseTracking(true);
    connect(this, &QLineEdit::textChanged, this,
            guarded("stdFCalMo", "tbxBanner_Change", [this] { tbxBanner_Change(); }));
}

void BannerBox::showInside(double left, double top, const QString &text, QSize areaSize)
{
    setText(text);
    SetBannerWidth();
    // A place stored on a larger screen would leave the banner out of reach:
    // it is shown inside the area, and the stored place stays as it was.
    move(inside(this, QPoint(twips::toPxX(left), twips::toPxY(top)), areaSize));
    show();
    raise();
}

void BannerBox::start(const QString &text, double left, double top)
{
    QFont f = font();
    fontnames::setFamily(f, window()->font().family());
    setFont(f);
    setText(text);
    move(twips::toPxX(left), twips::toPxY(top));
}

void BannerBox::drop()
{
    m_armed = false;
    Proc p("stdFCalMo", "tbxBanner_MouseDown");
    p([&] { stdBOptions::WriteSetting(settingskeys::kBannerLeft, twipsText(twips::fromPxX(x()))); });
    p([&] { stdBOptions::WriteSetting(settingskeys::kBannerTop, twipsText(twips::fromPxY(y()))); });
    p([&] {
        const int month = stdBDateOps::fMonthNum(m_month.monthText());
        stdBOptions::WriteSetting(settingskeys::kBannerMo, QString::number(month));
    });
    p([&] { stdBOptions::WriteSetting(settingskeys::kBannerYr, m_month.yearText()); });
    p([&] { stdBOptions::WriteSetting(settingskeys::kBannerText, text()); });
}

bool BannerBox::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == parent()) {
        // A smaller window (a new layout, another screen) keeps the banner
        // in sight; its stored place stays as it was.
        if (e->type() == QEvent::Resize && !isHidden())
            guarded("stdFCalMo", "Form_Resize", [this] { move(inside(this, pos(), parentWidget()->size())); })();
        return false;
    }
    if (watched != this)
        return false;

    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        const auto *m = static_cast<QMouseEvent *>(e);
        const int button = vbButton(m->button());
        const int shift = vbShift(m->modifiers());
        const QPointF at = m->position();
        guarded("stdFCalMo", "tbxBanner_MouseDown", [=, this] {
            tbxBanner_MouseDown(button, shift, at.x() * twips::perPixelX(), at.y() * twips::perPixelY());
        })();
        // The box takes the press as well: it gets the focus and the caret,
        // so a press without a move leaves the banner ready for typing.
        return false;
    }
    case QEvent::MouseMove: {
        const auto *m = static_cast<QMouseEvent *>(e);
        if (m_armed && !(m->buttons() & Qt::LeftButton))
            drop(); // the release went elsewhere
        if (m_armed) {
            const QPointF at = m->position();
            guarded("stdFCalMo", "tbxBanner_MouseDown", [this, at] {
                // The banner follows the mouse, kept inside the window so that
                // it can always be taken again.
                const QPoint to = (mapToParent(at) - m_grab).toPoint();
                move(inside(this, to, parentWidget()->size()));
                raise();
            })();
            // No text is selected while the banner moves.
            return true;
        }
        const int buttons = vbButton(m->buttons());
        const int shift = vbShift(m->modifiers());
        const QPointF at = m->position();
        guarded("stdFCalMo", "tbxBanner_MouseMove", [=, this] {
            tbxBanner_MouseMove(buttons, shift, at.x() * twips::perPixelX(), at.y() * twips::perPixelY());
        })();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto *m = static_cast<QMouseEvent *>(e);
        if (m_armed && m->button() == Qt::LeftButton)
            guarded("stdFCalMo", "tbxBanner_MouseDown", [this] { drop(); })();
        return false;
    }
    default: return false;
    }
}

void BannerBox::SetBannerWidth()
{
    Proc p("stdBCal", "SetBannerWidth");
    // 1, 2. The text is measured in the banner's own font. The window keeps
    // its font: in this toolkit a window's font passes on to every control
    // that has none of its own.
    stdBGDI::TextExtent e;
    p([&] { e = stdBGDI::apiTextHightAndWidth(text(), window(), this); });
    // 3. A failed measurement leaves the margin alone.
    p([&] { resize(twips::toPxX(e.cx + kBannerMargin), height()); });
    // Half a memo box, as start-up makes it, may be lower than a line of the
    // banner's font: the box grows to show its text whole.
    p([&] {
        const int needed = sizeHint().height();
        if (height() < needed)
            setFixedHeight(needed);
    });
}

void BannerBox::tbxBanner_Change()
{
    // The month build fills the banner while the window loads; nothing of it
    // is the user's yet.
    if (stdBGenlCommon::gbLoading)
        return;
    Proc p("stdFCalMo", "tbxBanner_Change");
    p([&] { SetBannerWidth(); });
    p([&] { stdBOptions::WriteSetting(settingskeys::kBannerText, text()); });
}

void BannerBox::tbxBanner_MouseDown(int button, int, double x, double y)
{
    Proc p("stdFCalMo", "tbxBanner_MouseDown");
    bool above = false;
    p([&] { above = aboveTheLine(this, y); });
    if (!above) {
        // 1. A press below the toolbar line takes the banner; the drop stores
        // its place. The left button drags; the others keep their meaning
        // in the box (the right one opens its edit menu).
        if (button & 1)
            p([&] {
                m_armed = true;
                m_grab = QPointF(x / twips::perPixelX(), y / twips::perPixelY());
            });
        return;
    }
    // 2. A press on the part above the line only brings the banner down.
    p([&] { move(this->x(), twips::toPxY(kToolbarLine)); });
}

void BannerBox::tbxBanner_MouseMove(int, int, double, double y)
{
    Proc p("stdFCalMo", "tbxBanner_MouseMove");
    bool above = false;
    p([&] { above = aboveTheLine(this, y); });
    if (!above)
        return;
    p([&] { move(x(), twips::toPxY(kToolbarLine)); });
    p([&] { stdBOptions::WriteSetting(settingskeys::kBannerTop, twipsText(kToolbarLine)); });
}
