/*
 * Copies what the month window shows into a print layout's snapshot, and moves the picture cell
 * back onto the grid. fill reads the cells from DayGrid and the banner's place relative to cell 1
 * in twips. It also takes the picture and a thumbnail of it, and leaves a callback that shows or
 * hides the printing indicator with a wait cursor.
 */
#include "monthview/MonthPageSource.h"

#include "model/stdBCal.h"
#include "monthview/BannerBox.h"
#include "monthview/DayGrid.h"
#include "monthview/PictureCell.h"
#include "platform/PictureFile.h"
#include "platform/Twips.h"
#include "printing/stdFCalPrt.h"
#include "settings/stdBOptions.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>

MonthPageSource::MonthPageSource(QWidget *area, DayGrid &grid, BannerBox &banner, PictureCell &picture,
                                 QLabel &indicator)
    : m_area(area), m_grid(grid), m_banner(banner), m_picture(picture), m_indicator(indicator)
{
}

void MonthPageSource::movePictureCell()
{
    const QRect cell37 = m_grid.lblDay[37]->geometry();
    // Right-aligned in the client area, with its top level with cell 37's top.
    m_picture.move(m_area->width() - m_picture.width(), cell37.top());
    m_picture.update();
}

void MonthPageSource::fill(stdFCalPrt &form)
{
    using twips::fromPxX;
    using twips::fromPxY;
    stdFCalPrt::Snapshot &s = form.snapshot;
    // The layout prints exactly what the window shows.
    for (int d = 1; d <= stdBCal::gnDaysInMonth; ++d) {
        // With gnFirstCell 3 and 30 days, days 1 to 30 fill cells 3 to 32; other cells get no
        // caption or text here.
        const int c = stdBCal::gnFirstCell + d - 1;
        form.setCellCaption(c, m_grid.lblDay[c]->text());
        form.setCellText(c, m_grid.cellText(c));
    }
    for (int c = 1; c <= stdBCal::kCellCount; ++c)
        s.memoLines[c] = m_grid.tbxDayMemo[c]->toPlainText().isEmpty() ? QStringList() : m_grid.shownLines(c);
    const QRect banner = m_banner.geometry();
    const QRect day1 = m_grid.lblDay[1]->geometry();
    s.banner.shown = !m_banner.isHidden();
    s.banner.text = m_banner.text();
    s.banner.fontFamily = m_banner.font().family();
    // Offsets are measured from cell 1's label and turned from pixels into twips.
    s.banner.offsetLeft = fromPxX(banner.left() - day1.left());
    s.banner.offsetTop = fromPxY(banner.top() - day1.top());
    s.banner.areaWidth = fromPxX(m_area->width());
    s.banner.areaHeight = fromPxY(m_area->height() - day1.top());
    const platform::Picture picture = platform::boxPicture(&m_picture);
    s.picture = picture.isNull() ? QVariant() : QVariant::fromValue(picture);
    s.pictureShown =
        picture.isNull() || !stdBOptions::gbPrintThumbnail ? QVariant() : QVariant(m_picture.grab().toImage());
    s.printing = m_indicator.isVisible();
    // The callback captures this, so it must not run once this object is gone. Qt's override
    // cursors stack, so each true should be matched by one false.
    s.showPrinting = [this](bool printing) {
        if (printing) {
            m_indicator.show();
            m_indicator.raise();
            // repaint paints at once, so the indicator is on screen before the work that follows.
            m_area->window()->repaint();
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
            m_indicator.hide();
        }
    };
}
