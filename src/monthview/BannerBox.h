// The month window's banner: a one-line box the user types into and drags
// over the grid, below the toolbar. It belongs to one month and year; its
// text, place and month are kept in the settings.
#pragma once

#include <QLineEdit>

class IMonthWindow;

class BannerBox : public QLineEdit {
    Q_OBJECT
public:
    // A hidden banner over `area`, the client area of `month`.
    BannerBox(QWidget *area, IMonthWindow &month);

    // Shows `text` at a place in twips, kept inside an area of `areaSize`.
    void showInside(double left, double top, const QString &text, QSize areaSize);
    // Puts `text` at a place in twips, in the window's font.
    void start(const QString &text, double left, double top);

    // The box as wide as its text and a margin, and high enough for it.
    void SetBannerWidth();
    void tbxBanner_Change();
    void tbxBanner_MouseDown(int button, int shift, double x, double y);
    void tbxBanner_MouseMove(int button, int shift, double x, double y);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // The end of a drag: the banner now belongs to the month on screen.
    void drop();

    IMonthWindow &m_month;
    bool m_armed = false;
    QPointF m_grab; // where the banner was taken, in its own pixels
};
