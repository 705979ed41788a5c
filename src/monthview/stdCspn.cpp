#include "monthview/stdCspn.h"

#include "shell/RtError.h"
#include "shell/SpeedRating.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWidget>

namespace {

constexpr const char *kModule = "stdCspn";

// The first step follows the press almost at once, so a click steps once.
constexpr int kFirstStepMs = 10;
constexpr int kFastRepeatMs = 100;
constexpr int kSlowRepeatMs = 300;
constexpr int kFastMachineRating = 200;

// The program's shift-key bits: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

int stdCspn::fRepeatInterval()
{
    return stdBGenlCommon::fSpeedRating() >= kFastMachineRating ? kFastRepeatMs : kSlowRepeatMs;
}

stdCspn::stdCspn(QObject *parent) : QObject(parent)
{
    Proc p(kModule, "Class_Initialize");
    p([&] {
        m_tmrSpin = new QTimer(this);
        // A steady pace: the coarse timer may drift by 5% a step.
        m_tmrSpin->setTimerType(Qt::PreciseTimer);
        connect(m_tmrSpin, &QTimer::timeout, this, [this] { tmrSpin_Timer(); });
    });
    // The repeat pace is rated when the button is first held (see
    // tmrSpin_Timer), not here: rating the machine takes a count of three
    // million, which the window's start must not wait for.
    p([&] {
        if (m_tmrSpin)
            m_tmrSpin->setInterval(kSlowRepeatMs);
    });
}

stdCspn::~stdCspn()
{
    // The display may outlive the button (or go first: QPointer knows).
    if (m_pbxSpin)
        m_pbxSpin->removeEventFilter(this);
}

void stdCspn::Create(QWidget *spinDisplay)
{
    Proc p(kModule, "Create");
    p([&] {
        if (!spinDisplay)
            throw RtError(91);
        if (m_pbxSpin && m_pbxSpin != spinDisplay)
            m_pbxSpin->removeEventFilter(this);
        m_pbxSpin = spinDisplay;
        m_pbxSpin->installEventFilter(this);
    });
    p([&] { ReadDisplaySize(); });
    p([&] {
        // The owner names the control for assistive tools; this is only the
        // fallback for an owner that did not.
        if (m_pbxSpin && m_pbxSpin->accessibleName().isEmpty())
            m_pbxSpin->setAccessibleName(QStringLiteral("Spin button"));
    });
}

void stdCspn::ReadDisplaySize()
{
    if (!m_pbxSpin)
        throw RtError(91);
    m_width = m_pbxSpin->width();
    m_height = m_pbxSpin->height();
    // Rounded up, so for an odd height the faces meet exactly where a press
    // changes from the upper half to the lower (y < height / 2), and the
    // lower face reaches the last row.
    m_half = (m_height + 1) / 2;
}

void stdCspn::Refresh()
{
    Proc p(kModule, "Refresh");
    p([&] {
        m_upPressed = false;
        m_dnPressed = false;
    });
    p([&] {
        if (m_pbxSpin)
            m_pbxSpin->update();
    });
}

void stdCspn::StartSpin(int direction)
{
    Proc p(kModule, "StartSpin");
    if (direction != 0) {
        // A destroyed button has no timer left and so no steps to give.
        p([&] { m_direction = direction; });
        p([&] {
            if (m_tmrSpin)
                m_tmrSpin->setInterval(kFirstStepMs);
        });
        p([&] {
            if (m_tmrSpin)
                m_tmrSpin->start();
        });
    } else {
        p([&] {
            if (m_tmrSpin)
                m_tmrSpin->stop();
        });
        p([&] { Refresh(); });
    }
}

void stdCspn::Destroy()
{
    Proc p(kModule, "Destroy");
    p([&] {
        if (m_tmrSpin)
            m_tmrSpin->stop();
    });
    p([&] {
        // Later, not now: Destroy may run inside a Spin handler, that is
        // inside the timer's own timeout.
        if (m_tmrSpin)
            m_tmrSpin->deleteLater();
        m_tmrSpin = nullptr;
    });
}

void stdCspn::tmrSpin_Timer()
{
    Proc p(kModule, "tmrSpin_Timer");
    // The rating is taken anew at every tick, so the pace follows the load.
    p([&] {
        if (m_tmrSpin)
            m_tmrSpin->setInterval(fRepeatInterval());
    });
    p([&] {
        if (m_direction == 1)
            Q_EMIT SpinUp();
        else
            Q_EMIT SpinDn();
    });
    p([&] { Q_EMIT Spin(m_direction); });
}

bool stdCspn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_pbxSpin.data())
        return QObject::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The second press of a double click is a press too: quick clicks step
    // once each.
    case QEvent::MouseButtonDblClick: {
        const auto *me = static_cast<QMouseEvent *>(event);
        pbxSpin_MouseDown(static_cast<int>(me->button()), shiftState(me->modifiers()), me->position().x(),
                          me->position().y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *me = static_cast<QMouseEvent *>(event);
        pbxSpin_MouseUp(static_cast<int>(me->button()), shiftState(me->modifiers()), me->position().x(),
                        me->position().y());
        return true;
    }
    case QEvent::Paint: pbxSpin_Paint(); return true;
    case QEvent::Resize: {
        // The owner may lay its window out again after Create (a new frame
        // size, a new dpi); the halves follow what is on the screen.
        Proc p(kModule, "pbxSpin_Resize");
        p([&] { ReadDisplaySize(); });
        return false;
    }
    default: return false;
    }
}

void stdCspn::pbxSpin_MouseDown(int /*button*/, int /*shift*/, double /*x*/, double y)
{
    Proc p(kModule, "pbxSpin_MouseDown");
    // The middle row belongs to the lower half.
    if (y < m_height / 2.0) {
        p([&] {
            m_upPressed = true;
            m_dnPressed = false;
            if (m_pbxSpin)
                m_pbxSpin->update();
        });
        p([&] { StartSpin(1); });
    } else {
        p([&] {
            m_upPressed = false;
            m_dnPressed = true;
            if (m_pbxSpin)
                m_pbxSpin->update();
        });
        p([&] { StartSpin(-1); });
    }
}

void stdCspn::pbxSpin_MouseUp(int /*button*/, int /*shift*/, double /*x*/, double /*y*/)
{
    Proc p(kModule, "pbxSpin_MouseUp");
    p([&] { Refresh(); });
    p([&] { StartSpin(0); });
}

void stdCspn::pbxSpin_Paint()
{
    Proc p(kModule, "pbxSpin_Paint");
    p([&] {
        if (!m_pbxSpin)
            return;
        QPainter painter(m_pbxSpin);
        DrawArrow(painter, 0, m_half, true, m_upPressed);
        DrawArrow(painter, m_half, m_height - m_half, false, m_dnPressed);
    });
}

// One face as the style draws a scroll bar's arrow button: a bevelled panel,
// sunk while held, with the arrow nudged down and right.
void stdCspn::DrawArrow(QPainter &painter, int top, int height, bool upArrow, bool pressed)
{
    QWidget *box = m_pbxSpin;
    QStyle *style = box->style();

    QStyleOptionButton face;
    face.initFrom(box);
    face.rect = QRect(0, top, m_width, height);
    face.features = QStyleOptionButton::None;
    face.state &= ~(QStyle::State_Sunken | QStyle::State_Raised | QStyle::State_On | QStyle::State_HasFocus);
    face.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
    style->drawPrimitive(QStyle::PE_PanelButtonBevel, &face, &painter, box);

    QStyleOption arrow(face);
    const int inset = qMax(1, qMin(m_width, height) / 6);
    arrow.rect = face.rect.adjusted(inset, inset, -inset, -inset);
    if (pressed) {
        // A pushed arrow button moves its arrow; styles that keep push
        // button labels still (Fusion) would leave only the thin bevel to
        // tell a held half.
        const int dx = style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &face, box);
        const int dy = style->pixelMetric(QStyle::PM_ButtonShiftVertical, &face, box);
        arrow.rect.translate(dx > 0 ? dx : 1, dy > 0 ? dy : 1);
    }
    const auto kind = upArrow ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown;
    style->drawPrimitive(kind, &arrow, &painter, box);
}
