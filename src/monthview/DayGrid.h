// The month window's grid of day cells: 37 cells of a day number (a label)
// over a memo box, the seven weekday headings, and typing into the memo
// boxes (three lines at most, characters a calendar file can hold). A
// transparent widget over the window's whole client area, under its other
// controls; the cells keep the client area's coordinates.
#pragma once

#include "monthview/MonthLayout.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>

class QKeyEvent;
class QLabel;
class QPlainTextEdit;

class DayGrid : public QWidget {
    Q_OBJECT
public:
    // Made over `area`, with cell 1, the headings and the measuring box.
    explicit DayGrid(QWidget *area);

    // Cells 2 to 37, copies of cell 1, visited by Tab in cell order.
    void createCells();
    // Memo boxes take typing when memos are shown, and are read-only else.
    void applyMemoEditing(bool memosShown);
    // Places and sizes the cells and headings as the layout says.
    void applyLayout(const monthlayout::Layout &l);
    // The day numbers' size in points, before a layout is known.
    void setDayFontSize(double points);

    // The cells as the month build fills them.
    void setCellCaption(int cell, const QString &caption);
    void setCellText(int cell, const QString &text);
    void setCellVisible(int cell, bool visible);
    void setCellBackground(int cell, std::optional<qint32> rgb);
    void setCellDate(int cell, int day);
    int cellDate(int cell) const;
    void setCellToday(int cell, bool today);
    void setWeekdayHeading(int column, const QString &name);
    QString cellCaption(int cell) const;
    QString cellText(int cell) const;
    bool cellVisible(int cell) const;

    // Display lines of memo box `index`, as it wraps its text on screen.
    int fGetLineCount(int index) const;
    QString fGetLine(int index, int line) const;
    // The lines `text` takes in memo box `index`.
    QStringList memoLines(int index, const QString &text) const;
    // The lines memo box `index` shows, as fGetLine gives them one by one.
    QStringList shownLines(int index) const;
    // Display lines of a candidate text in memo box `index`'s width and font.
    int measureLines(int index, const QString &text);
    double memoTextWidthTwips(int index) const;

    // Typing into memo box `index`.
    void tbxDayMemo_KeyPress(int index, int &keyAscii);
    void tbxDayMemo_Change(int index);
    void tbxDayMemo_KeyUp(int index, int keyCode, Qt::KeyboardModifiers shift);
    // Stores every memo typed and not yet stored, each under the day its cell
    // stood for when the typing began.
    void storeTypedMemos();
    // Forgets typing not yet stored (the calendar it was for is gone).
    void forgetTyping();
    // The memo box with the focus, 0 when the focus is elsewhere.
    int focusedMemo() const;

    // Arrays are indexed as the program indexes them; element 0 is unused.
    std::array<QLabel *, 38> lblDay{};
    std::array<QPlainTextEdit *, 38> tbxDayMemo{};
    std::array<QLabel *, 8> lblDayOfWeek{};
    // A hidden memo box that holds a candidate text while it is measured.
    QPlainTextEdit *tbxDayMemoDummy = nullptr;

Q_SIGNALS:
    // The focus left memo box `index` for another control of the program.
    void memoLeft(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void createCell(int i);
    QString cellDateName(int day) const;
    void updateCellName(int cell);
    void showMemoFull(qsizetype length);
    bool memoKeyPress(int index, QKeyEvent *e);

    bool m_fillingCells = false;
    bool bIgnoreMemoChange = false;
    // Each cell's text as the month build put it there, byte for byte; a
    // cell that was typed into since holds the box's text instead, to be
    // stored under the day it had when the typing began.
    std::array<QString, 38> m_cellText;
    // What a screen reader says of each cell: its date, what it shows, today.
    std::array<QString, 38> m_cellDateName;
    std::array<int, 38> m_cellDay{};
    std::array<bool, 38> m_cellToday{};
    std::array<bool, 38> m_typedInto{};
    std::array<double, 38> m_typedDay{};
};
