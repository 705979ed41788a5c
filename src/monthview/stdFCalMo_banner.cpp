// The banner of the month window: its width, its stored text and its drag.
#include "monthview/stdFCalMo.h"

#include "dates/stdBDateOps.h"
#include "platform/Twips.h"
#include "printing/stdBGDI.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace {

// The toolbar's line: the banner lives below it.
constexpr double kToolbarLine = 550;
// The box is as wide as its text and this much more.
constexpr double kBannerMargin = 250;

// A drag of the banner: armed by a left press below the toolbar line, it
// follows the mouse until the button goes up. It lives on the banner itself,
// so it goes with the window.
class BannerDrag : public QObject {
public:
    explicit BannerDrag(QObject *banner) : QObject(banner) { setObjectName(QStringLiteral("bannerDrag")); }
    bool armed = false;
    QPointF grab; // where the banner was taken, in its own pixels
};

BannerDrag *dragOf(const QLineEdit *banner)
{
    return static_cast<BannerDrag *>(
        banner->findChild<QObject *>(QStringLiteral("bannerDrag"), Qt::FindDirectChildrenOnly));
}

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

void stdFCalMo::connectBannerCommands()
{
    new BannerDrag(tbxBanner);
    tbxBanner->installEventFilter(this);
    central->installEventFilter(this);
    // Movements without a button reach the box too: they pull a banner left
    // above the toolbar line back down.
    tbxBanner->setMouseTracking(true);
    connect(tbxBanner, &QLineEdit::textChanged, this,
            guarded("stdFCalMo", "tbxBanner_Change", [this] { tbxBanner_Change(); }));
}

bool stdFCalMo::bannerEvent(QObject *watched, QEvent *e)
{
    if (watched == central) {
        // A smaller window (a new layout, another screen) keeps the banner
        // in sight; its stored place stays as it was.
        if (e->type() == QEvent::Resize && !tbxBanner->isHidden())
            guarded("stdFCalMo", "Form_Resize",
                    [this] { tbxBanner->move(inside(tbxBanner, tbxBanner->pos(), central->size())); })();
        return false;
    }
    if (e->type() == QEvent::ZOrderChange && watched != tbxBanner && !tbxBanner->isHidden()) {
        // A new layout raises the memo boxes; the banner lies over the grid
        // and stays on top of them.
        if (auto *sibling = qobject_cast<QWidget *>(watched); sibling && sibling->parentWidget() == central)
            tbxBanner->raise();
        return false;
    }
    if (watched != tbxBanner)
        return false;
    BannerDrag *drag = dragOf(tbxBanner);
    if (drag == nullptr)
        return false;
    // The end of a drag: the banner now belongs to the month on screen.
    auto drop = [this, drag] {
        drag->armed = false;
        Proc p("stdFCalMo", "tbxBanner_MouseDown");
        p([&] { stdBOptions::WriteSetting(settingskeys::kBannerLeft, twipsText(twips::fromPxX(tbxBanner->x()))); });
        p([&] { stdBOptions::WriteSetting(settingskeys::kBannerTop, twipsText(twips::fromPxY(tbxBanner->y()))); });
        p([&] {
            const int month = stdBDateOps::fMonthNum(tbxMoDisplay->text());
            stdBOptions::WriteSetting(settingskeys::kBannerMo, QString::number(month));
        });
        p([&] { stdBOptions::WriteSetting(settingskeys::kBannerYr, tbxYrDisplay->text()); });
        p([&] { stdBOptions::WriteSetting(settingskeys::kBannerText, tbxBanner->text()); });
    };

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
        if (drag->armed && !(m->buttons() & Qt::LeftButton))
            drop(); // the release went elsewhere
        if (drag->armed) {
            const QPointF at = m->position();
            guarded("stdFCalMo", "tbxBanner_MouseDown", [this, drag, at] {
                // The banner follows the mouse, kept inside the window so that
                // it can always be taken again.
                const QPoint to = (tbxBanner->mapToParent(at) - drag->grab).toPoint();
                tbxBanner->move(inside(tbxBanner, to, central->size()));
                tbxBanner->raise();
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
        if (drag->armed && m->button() == Qt::LeftButton)
            guarded("stdFCalMo", "tbxBanner_MouseDown", drop)();
        return false;
    }
    default: return false;
    }
}

void stdFCalMo::SetBannerWidth()
{
    Proc p("stdBCal", "SetBannerWidth");
    // 1, 2. The text is measured in the banner's own font. The window keeps
    // its font: in this toolkit a window's font passes on to every control
    // that has none of its own.
    stdBGDI::TextExtent e;
    p([&] { e = stdBGDI::apiTextHightAndWidth(tbxBanner->text(), this, tbxBanner); });
    // 3. A failed measurement leaves the margin alone.
    p([&] { tbxBanner->resize(twips::toPxX(e.cx + kBannerMargin), tbxBanner->height()); });
    // Half a memo box, as start-up makes it, may be lower than a line of the
    // banner's font: the box grows to show its text whole.
    p([&] {
        const int needed = tbxBanner->sizeHint().height();
        if (tbxBanner->height() < needed)
            tbxBanner->setFixedHeight(needed);
    });
}

void stdFCalMo::tbxBanner_Change()
{
    // The month build fills the banner while the window loads; nothing of it
    // is the user's yet.
    if (stdBGenlCommon::gbLoading)
        return;
    Proc p("stdFCalMo", "tbxBanner_Change");
    p([&] { SetBannerWidth(); });
    p([&] { stdBOptions::WriteSetting(settingskeys::kBannerText, tbxBanner->text()); });
}

void stdFCalMo::tbxBanner_MouseDown(int button, int, double x, double y)
{
    Proc p("stdFCalMo", "tbxBanner_MouseDown");
    bool above = false;
    p([&] { above = aboveTheLine(tbxBanner, y); });
    if (!above) {
        // 1. A press below the toolbar line takes the banner; the drop stores
        // its place. The left button drags; the others keep their meaning
        // in the box (the right one opens its edit menu).
        if (button & 1)
            p([&] {
                BannerDrag *drag = dragOf(tbxBanner);
                if (drag == nullptr)
                    return;
                drag->armed = true;
                drag->grab = QPointF(x / twips::perPixelX(), y / twips::perPixelY());
            });
        return;
    }
    // 2. A press on the part above the line only brings the banner down.
    p([&] { tbxBanner->move(tbxBanner->x(), twips::toPxY(kToolbarLine)); });
}

void stdFCalMo::tbxBanner_MouseMove(int, int, double, double y)
{
    Proc p("stdFCalMo", "tbxBanner_MouseMove");
    bool above = false;
    p([&] { above = aboveTheLine(tbxBanner, y); });
    if (!above)
        return;
    p([&] { tbxBanner->move(tbxBanner->x(), twips::toPxY(kToolbarLine)); });
    p([&] { stdBOptions::WriteSetting(settingskeys::kBannerTop, twipsText(kToolbarLine)); });
}
