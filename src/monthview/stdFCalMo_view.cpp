// The month window as the month build sees it.
#include "monthview/stdFCalMo.h"

#include "dates/DateValue.h"
#include "platform/FormRegistry.h"
#include "platform/LineBreaks.h"
#include "platform/Services.h"
#include "platform/TextBoxes.h"
#include "platform/Twips.h"
#include "printing/stdBGDI.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <algorithm>

QString stdFCalMo::moText() const { return tbxMoDisplay->text(); }

void stdFCalMo::setMoText(const QString &text)
{
    if (tbxMoDisplay->text() != text)
        tbxMoDisplay->setText(text);
}

QString stdFCalMo::yrText() const { return tbxYrDisplay->text(); }

void stdFCalMo::setYrText(const QString &text)
{
    if (tbxYrDisplay->text() != text)
        tbxYrDisplay->setText(text);
}

void stdFCalMo::beginUpdate()
{
    // The build is about to refill the cells: nothing typed may be lost to it,
    // whatever did or did not tell the cell it was left.
    if (m_updateDepth == 0)
        storeTypedMemos();
    if (m_updateDepth++ == 0)
        central->setUpdatesEnabled(false);
}

void stdFCalMo::endUpdate()
{
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        central->setUpdatesEnabled(true);
}

void stdFCalMo::setCellCaption(int cell, const QString &caption)
{
    QLabel *l = lblDay.at(cell);
    if (l->text() != caption)
        l->setText(caption);
}

void stdFCalMo::setCellText(int cell, const QString &text)
{
    QPlainTextEdit *m = tbxDayMemo.at(cell);
    // The text is kept as it came; the box shows each line break (CR LF, or
    // a lone CR or LF from another program) as one.
    m_cellText.at(cell) = text;
    m_typedInto.at(cell) = false;
    const QString shown = linebreaks::toShownAnyBreak(text);
    if (textboxes::typedText(m) != shown) {
        m_fillingCells = true;
        m->setPlainText(shown);
        m_fillingCells = false;
    }
    updateCellName(cell);
}

void stdFCalMo::setCellVisible(int cell, bool visible)
{
    lblDay.at(cell)->setVisible(visible);
    tbxDayMemo.at(cell)->setVisible(visible);
}

void stdFCalMo::setCellBackground(int cell, std::optional<qint32> rgb)
{
    QLabel *l = lblDay.at(cell);
    QPlainTextEdit *m = tbxDayMemo.at(cell);
    const QPalette base = palette();
    QColor colour = base.color(QPalette::Base);
    if (rgb) {
        const quint32 v = static_cast<quint32>(*rgb);
        colour = QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
    }
    if (l->palette().color(QPalette::Base) != colour) {
        QPalette pl = l->palette();
        pl.setColor(QPalette::Base, colour);
        pl.setColor(QPalette::Window, colour);
        l->setPalette(pl);
    }
    if (m->palette().color(QPalette::Base) != colour) {
        QPalette pm = m->palette();
        pm.setColor(QPalette::Base, colour);
        m->setPalette(pm);
    }
}

QString stdFCalMo::cellDateName(int day) const
{
    if (day == 0)
        return QString();
    const auto &f = platform::services().locale->facts();
    const dates::Ymd p = dates::civilFromDays(day);
    const QString weekday = f.dayLong[dates::isoWeekday(day)];
    switch (f.order) {
    case platform::DateOrder::DMY:
        return QStringLiteral("%1, %2 %3 %4").arg(weekday).arg(p.day).arg(f.monthGenitive[p.month]).arg(p.year);
    case platform::DateOrder::YMD:
        return QStringLiteral("%1, %2 %3 %4").arg(weekday).arg(p.year).arg(f.monthLong[p.month]).arg(p.day);
    default: return QStringLiteral("%1, %2 %3, %4").arg(weekday, f.monthLong[p.month]).arg(p.day).arg(p.year);
    }
}

void stdFCalMo::setCellDate(int cell, int day)
{
    m_cellDay.at(cell) = day;
    m_cellDateName.at(cell) = cellDateName(day);
    updateCellName(cell);
}

int stdFCalMo::cellDate(int cell) const { return m_cellDay.at(cell); }

void stdFCalMo::setCellToday(int cell, bool today)
{
    m_cellToday.at(cell) = today;
    updateCellName(cell);
}

// A cell is read as its date in the locale's long form, then what it shows
// (the memo, or the holiday), its lines one after another, then "today".
void stdFCalMo::updateCellName(int cell)
{
    const QString &date = m_cellDateName.at(cell);
    QString name = date, memoName;
    if (!date.isEmpty()) {
        const QString shown = linebreaks::toShownAnyBreak(cellText(cell));
        QStringList lines;
        for (const QString &line : shown.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        if (!lines.isEmpty())
            name += QStringLiteral(", ") + lines.join(QStringLiteral(", "));
        const QString today = m_cellToday.at(cell) ? QStringLiteral(", today") : QString();
        name += today;
        memoName = QStringLiteral("Memo for ") + date + today;
    }
    if (lblDay.at(cell)->accessibleName() != name)
        lblDay.at(cell)->setAccessibleName(name);
    if (tbxDayMemo.at(cell)->accessibleName() != memoName)
        tbxDayMemo.at(cell)->setAccessibleName(memoName);
}

void stdFCalMo::setWeekdayHeading(int column, const QString &name)
{
    lblDayOfWeek.at(column)->setText(name);
    lblDayOfWeek.at(column)->setAccessibleName(name);
}

void stdFCalMo::showBanner(double left, double top, const QString &text)
{
    tbxBanner->setText(text);
    SetBannerWidth();
    // A place stored on a larger screen would leave the banner out of reach:
    // it is shown inside the window, and the stored place stays as it was.
    // Before the window is first shown its client area is the window less
    // the menu bar.
    const QSize area = central->isVisible() ? central->size() : size() - QSize(0, menuBar()->sizeHint().height());
    const int x = std::clamp(twips::toPxX(left), 0, std::max(0, area.width() - tbxBanner->width()));
    const int y = std::clamp(twips::toPxY(top), 0, std::max(0, area.height() - tbxBanner->height()));
    tbxBanner->move(x, y);
    tbxBanner->show();
    tbxBanner->raise();
}

void stdFCalMo::hideBanner() { tbxBanner->hide(); }

QString stdFCalMo::cellCaption(int cell) const { return lblDay.at(cell)->text(); }

QString stdFCalMo::cellText(int cell) const
{
    // A cell nobody typed into gives back what it was given, byte for byte.
    if (!m_typedInto.at(cell))
        return m_cellText.at(cell);
    return linebreaks::toStored(textboxes::typedText(tbxDayMemo.at(cell)));
}

bool stdFCalMo::cellVisible(int cell) const { return !lblDay.at(cell)->isHidden(); }
