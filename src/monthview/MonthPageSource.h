// What the printed month takes from the month window: the cells' captions,
// texts and memo lines as the window shows them, the banner, the picture and
// the printing indicator (the page snapshot), and the window's side of
// laying out the paper (moving the picture back into its cell).
#pragma once

#include "printing/PaperLayoutHost.h"

class BannerBox;
class DayGrid;
class PictureCell;
class QLabel;
class QWidget;
class stdFCalPrt;

class MonthPageSource : public stdBCal::PaperLayoutHost {
public:
    // `area` is the window's client area, `indicator` its printing indicator.
    MonthPageSource(QWidget *area, DayGrid &grid, BannerBox &banner, PictureCell &picture, QLabel &indicator);

    // Puts what the page takes from the window into the print layout.
    void fill(stdFCalPrt &form);
    void movePictureCell() override;

private:
    QWidget *m_area;
    DayGrid &m_grid;
    BannerBox &m_banner;
    PictureCell &m_picture;
    QLabel &m_indicator;
};
