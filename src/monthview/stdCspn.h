// A spin button made of a plain widget: an up arrow over a down arrow, each
// drawn as the platform draws a scroll bar's arrow button. Holding a half
// raises a first step after 10 milliseconds and then one every 100 (fast
// machine) or 300 milliseconds until the mouse is let go or StartSpin(0) stops
// it from outside.
//
// The owning window places and sizes the display, then:
//   spnMo = new stdCspn(this);
//   spnMo->Create(pbxSpinMo);
//   connect(spnMo, &stdCspn::Spin, this, [this](int direction) { ... });
#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QPainter;
class QTimer;
class QWidget;

class stdCspn : public QObject {
    Q_OBJECT

public:
    // Creates the repeat timer, stopped, at the pace the machine's speed
    // rating gives.
    explicit stdCspn(QObject *parent = nullptr);
    ~stdCspn() override;

    // Takes the display: its mouse and paint events from now on, its size in
    // pixels. The display is sized before this is called.
    void Create(QWidget *spinDisplay);
    // Shows both arrows released.
    void Refresh();
    // +1 or -1: steps in that direction, the first one 10 ms from now.
    // 0: stops stepping and shows both arrows released.
    void StartSpin(int direction);
    // Stops the timer and lets it go; the button steps no more.
    void Destroy();

    // One tick of the repeat timer. Public so tests can step the button
    // without waiting for the clock.
    void tmrSpin_Timer();

    QWidget *pbxSpin() const { return m_pbxSpin; }
    // The repeat timer; null after Destroy.
    QTimer *tmrSpin() const { return m_tmrSpin; }

Q_SIGNALS:
    // One step while the up arrow is held; Spin(+1) follows.
    void SpinUp();
    // One step, after SpinUp or SpinDn: +1 up, -1 down. Passed by value, so
    // a handler cannot turn the button round; this also lets the signal cross
    // a queued connection and be recorded by QSignalSpy.
    void Spin(int direction);
    // One step while the down arrow is held; Spin(-1) follows.
    void SpinDn();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pbxSpin_MouseDown(int button, int shift, double x, double y);
    void pbxSpin_MouseUp(int button, int shift, double x, double y);
    void pbxSpin_Paint();
    void DrawArrow(QPainter &painter, int top, int height, bool upArrow, bool pressed);
    void ReadDisplaySize();
    // The pace of the steps after the first one.
    static int fRepeatInterval();

    QPointer<QWidget> m_pbxSpin;
    QTimer *m_tmrSpin = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_half = 0;
    int m_direction = 0;
    // What the faces show; the display's paint event draws from these.
    bool m_upPressed = false;
    bool m_dnPressed = false;
};
