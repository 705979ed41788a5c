// The floor programs' month window: the plainest Qt main window with the
// program's widgets, and this month's memo texts read from a calendar file
// with no more than fread and a Windows-1252 table.
#pragma once

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace floorwindow {

// Windows-1252 bytes 0x80..0x9F; every other byte is its own character.
inline constexpr char16_t kHigh[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                       0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

inline QString decode(const unsigned char *p, size_t n)
{
    // Builds a string of exactly n UTF-16 units, one per byte, so n of zero gives an empty string;
    // bytes 0x80 to 0x9F are looked up in kHigh and every other byte keeps its own value.
    QString s(static_cast<qsizetype>(n), Qt::Uninitialized);
    QChar *out = s.data();
    for (size_t i = 0; i < n; ++i)
        out[i] = QChar(p[i] >= 0x80 && p[i] < 0xA0 ? kHigh[p[i] - 0x80] : char16_t(p[i]));
    return s;
}

// The whole file, or nothing.
inline std::vector<unsigned char> readFile(const char *path)
{
    std::vector<unsigned char> b;
    std::FILE *f = std::fopen(path, "rb");
    if (f == nullptr)
        return b;
    // Reads in 64 KiB pieces until fread gives 0; a file that cannot be opened yields an empty
    // vector, which monthTexts turns into a month with no texts.
    unsigned char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        b.insert(b.end(), chunk, chunk + n);
    std::fclose(f);
    return b;
}

// A month's memo texts by day of the month (the first memo of each day), from
// a calendar's bytes: records of u16-length kind, f64 date, u16-length text,
// i16, u16-length extra; the first record is the header.
using MonthTexts = std::array<QString, 32>;

inline MonthTexts monthTexts(const std::vector<unsigned char> &b, int year, int month)
{
    // Index 0 stays unused; days of the month map to 1..31, the index showMonth reads.
    MonthTexts texts;
    const QDate epoch(1899, 12, 30);
    // The f64 date is taken as a day count from 30 December 1899; first is the month's first day
    // in that count and last is one past its final day, so for a 31-day month the kept counts are
    // first to first+30.
    const qint64 first = epoch.daysTo(QDate(year, month, 1));
    const qint64 last = first + QDate(year, month, 1).daysInMonth();
    // Little-endian: bytes 0x05 0x00 give 5.
    auto u16 = [&](size_t at) { return size_t(b[at]) | size_t(b[at + 1]) << 8; };
    size_t at = 0;
    bool header = true;
    // 16 bytes is the smallest record, all three lengths zero: 2 kind length, 8 date, 2 text
    // length, 2 for the i16, 2 extra length.
    while (at + 16 <= b.size()) {
        // Skips the kind's length and bytes to land on the date.
        size_t p = at + 2 + u16(at);
        // Each bounds check stops the walk at the first record that runs past the end; texts found
        // before it are kept.
        if (p + 10 > b.size())
            break;
        double date;
        // memcpy reads the double at any offset, aligned or not.
        std::memcpy(&date, &b[p], 8);
        const size_t textLen = u16(p + 8);
        const size_t text = p + 10;
        // Steps over the text and the i16 to the extra field's length.
        p = text + textLen + 2;
        if (p + 2 > b.size())
            break;
        p += 2 + u16(p);
        if (p > b.size())
            break;
        // The cast drops the time of day: 45000.75 becomes 45000.
        const auto day = static_cast<qint64>(date);
        // The header is skipped whatever its date. A memo with empty text leaves its day empty, so
        // a later memo on that day can still fill it.
        if (!header && day >= first && day < last && texts[day - first + 1].isEmpty())
            texts[day - first + 1] = decode(&b[text], textLen);
        header = false;
        at = p;
    }
    return texts;
}

// A main window with the month window's menus and items, a toolbar frame with
// four tool buttons and the month and year boxes, seven weekday headings and
// 37 day cells, each a label over a text box.
struct Window {
    QMainWindow window;
    QFrame *toolbar = nullptr;
    QLineEdit *month = nullptr;
    QLineEdit *year = nullptr;
    // 37 cells cover the longest span: a 31-day month starting on a Sunday leaves 6 blank cells
    // first and ends in cell 36.
    std::array<QLabel *, 37> labels{};
    std::array<QPlainTextEdit *, 37> memos{};

    Window()
    {
        window.setWindowTitle(QStringLiteral("Calendar"));
        QMenuBar *bar = window.menuBar();
        QMenu *file = bar->addMenu(QStringLiteral("&File"));
        for (const char *item : {"&New Calendar", "&Open Calendar", "&Save Calendar", "Save Calendar &As", "",
                                 "&Load Picture", "&Remove Picture", "Print Pi&cture", "", "&Go To Current Month",
                                 "&Delete Memos", "", "&Print", "Print Pre&view", "Print &Setup"}) {
            // An empty item is a separator; every other File item is disabled.
            if (*item == '\0')
                file->addSeparator();
            else
                file->addAction(QString::fromLatin1(item))->setEnabled(false);
        }
        // Hides the final item added, Print Setup.
        file->actions().last()->setVisible(false);
        file->addSeparator();
        // Four blank hidden items and a hidden separator sit between the print items and Exit.
        for (int i = 1; i <= 4; ++i)
            file->addAction(QString())->setVisible(false);
        file->addSeparator()->setVisible(false);
        file->addAction(QStringLiteral("E&xit"), qApp, &QCoreApplication::quit);
        QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
        edit->addAction(QStringLiteral("&Copy"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
        edit->addAction(QStringLiteral("&Paste"))->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
        edit->addAction(QStringLiteral("&Delete"))->setShortcut(QKeySequence(Qt::Key_Delete));
        QMenu *view = bar->addMenu(QStringLiteral("&View"));
        view->addAction(QStringLiteral("&Year"));
        view->addAction(QStringLiteral("&Clock"))->setVisible(false);
        view->addSeparator();
        view->addAction(QStringLiteral("&Options"));
        QMenu *help = bar->addMenu(QStringLiteral("&Help"));
        help->addAction(QStringLiteral("&Contents"));
        help->addSeparator();
        help->addAction(QStringLiteral("&About Calendar..."));

        // The widgets made with new get their parents from the layouts they are added to and are
        // freed with the main window.
        auto *central = new QWidget;
        auto *column = new QVBoxLayout(central);
        toolbar = new QFrame;
        toolbar->setFrameShape(QFrame::StyledPanel);
        auto *row = new QHBoxLayout(toolbar);
        const QStyle::StandardPixmap icons[] = {QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogContentsView,
                                                QStyle::SP_ArrowUp, QStyle::SP_TrashIcon};
        for (QStyle::StandardPixmap icon : icons) {
            auto *button = new QToolButton;
            button->setIcon(qApp->style()->standardIcon(icon));
            row->addWidget(button);
        }
        month = new QLineEdit;
        year = new QLineEdit;
        row->addWidget(month);
        row->addWidget(year);
        row->addStretch();
        column->addWidget(toolbar);

        auto *grid = new QGridLayout;
        for (int d = 0; d < 7; ++d) {
            // QLocale counts Monday as day 1, so the columns run Monday to Sunday, the order
            // showMonth's lead assumes.
            auto *heading = new QLabel(QLocale().dayName(d + 1));
            heading->setAlignment(Qt::AlignCenter);
            grid->addWidget(heading, 0, d);
        }
        for (int c = 0; c < 37; ++c) {
            auto *cell = new QWidget;
            auto *cellColumn = new QVBoxLayout(cell);
            cellColumn->setContentsMargins(0, 0, 0, 0);
            cellColumn->setSpacing(0);
            labels[c] = new QLabel;
            labels[c]->setFrameShape(QFrame::Box);
            memos[c] = new QPlainTextEdit;
            memos[c]->setFrameShape(QFrame::NoFrame);
            cellColumn->addWidget(labels[c]);
            cellColumn->addWidget(memos[c], 1);
            // Row 0 holds the headings, so the cells take rows 1 to 6.
            grid->addWidget(cell, 1 + c / 7, c % 7);
        }
        // Stretch 1 gives the grid the height left after the toolbar.
        column->addLayout(grid, 1);
        window.setCentralWidget(central);
    }

    // Puts a month into the boxes and cells.
    void showMonth(int y, int m, const MonthTexts &texts)
    {
        const QDate first(y, m, 1);
        month->setText(QLocale().monthName(m));
        year->setText(QString::number(y));
        // Monday-first offset: October 2024 begins on a Tuesday, so lead is 1, cell 0 is blank,
        // day 1 is in cell 1, day 31 in cell 31 and cells 32 to 36 are blank.
        const int lead = first.dayOfWeek() - 1;
        for (int c = 0; c < 37; ++c) {
            const int day = c - lead + 1;
            const bool inMonth = day >= 1 && day <= first.daysInMonth();
            labels[c]->setText(inMonth ? QString::number(day) : QString());
            // texts is indexed by day of the month, 1..31, as monthTexts fills it; cells outside
            // the month are cleared.
            memos[c]->setPlainText(inMonth ? texts[day] : QString());
        }
    }
};

} // namespace floorwindow
