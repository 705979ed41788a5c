// The month laid out for paper. It has no window: the month build fills it in
// step with the month window, and the month page is drawn from it.
#pragma once

#include "model/IMonthView.h"

#include <array>

class stdFCalPrt : public IMonthView {
public:
    struct Cell {
        QString caption;
        QString text;
        bool visible = false;
    };

    QString moText() const override { return m_mo; }
    void setMoText(const QString &text) override { m_mo = text; }
    QString yrText() const override { return m_yr; }
    void setYrText(const QString &text) override { m_yr = text; }
    void setCellCaption(int cell, const QString &caption) override { m_cells.at(cell).caption = caption; }
    void setCellText(int cell, const QString &text) override { m_cells.at(cell).text = text; }
    void setCellVisible(int cell, bool visible) override { m_cells.at(cell).visible = visible; }
    void setWeekdayHeading(int column, const QString &name) override { m_headings.at(column) = name; }
    QString cellCaption(int c) const override { return m_cells.at(c).caption; }
    QString cellText(int c) const override { return m_cells.at(c).text; }
    bool cellVisible(int c) const override { return m_cells.at(c).visible; }

    const Cell &cell(int c) const { return m_cells.at(c); }
    const QString &weekdayHeading(int k) const { return m_headings.at(k); }

private:
    QString m_mo, m_yr;
    std::array<Cell, 38> m_cells{}; // element 0 unused
    std::array<QString, 8> m_headings{};
};
