#include "monthview/DayGrid.h"

#include "dates/DateValue.h"
#include "document/Cp1252.h"
#include "document/stdBAlarmOrCal.h"
#include "model/stdBCal.h"
#include "platform/LineBreaks.h"
#include "platform/QtTextMeasure.h"
#include "platform/Services.h"
#include "platform/TextBoxes.h"
#include "platform/Twips.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>

using stdBGenlCommon::fMsgBoxSafe;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The calendar keeps a line break as CR LF; the box shows one break.
using linebreaks::toShown;
using linebreaks::toStored;

bool hasForeignCharacters(const QString &text)
{
    for (QChar c : text)
        if (c != QLatin1Char('\n') && cp1252::byteOf(c.unicode()) < 0)
            return true;
    return false;
}

QString withoutForeignCharacters(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c == QLatin1Char('\n') || cp1252::byteOf(c.unicode()) >= 0)
            out += c;
    return out;
}

} // namespace

DayGrid::DayGrid(QWidget *area) : QWidget(area)
{
    setObjectName(QStringLiteral("dayGrid"));
    setGeometry(area->rect());
    // Under every other control of the area, and as large as it whenever it
    // is resized.
    lower();
    area->installEventFilter(this);

    for (int k = 1; k <= 7; ++k) {
        auto *h = new QLabel(this);
        h->setObjectName(QStringLiteral("lblDayOfWeek(%1)").arg(k));
        h->setAlignment(Qt::AlignCenter);
        lblDayOfWeek[k] = h;
    }
    // Element 1 of each cell array exists from the start; the others are made
    // as its copies when the window loads.
    createCell(1);
    tbxDayMemoDummy = new QPlainTextEdit(this);
    tbxDayMemoDummy->setObjectName(QStringLiteral("tbxDayMemoDummy"));
    tbxDayMemoDummy->hide();
}

void DayGrid::createCells()
{
    for (int i = 2; i <= stdBCal::kCellCount; ++i)
        createCell(i);
    for (int i = 1; i < stdBCal::kCellCount; ++i)
        QWidget::setTabOrder(tbxDayMemo[i], tbxDayMemo[i + 1]);
}

void DayGrid::createCell(int i)
{
    auto *lbl = new QLabel(this);
    lbl->setObjectName(QStringLiteral("lblDay(%1)").arg(i));
    lbl->setFrameShape(QFrame::Box);
    lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl->setAutoFillBackground(true);
    lbl->setBackgroundRole(QPalette::Base);
    lbl->hide();
    lblDay[i] = lbl;

    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("tbxDayMemo(%1)").arg(i));
    memo->setFrameShape(QFrame::NoFrame);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo->setTabChangesFocus(true);
    memo->document()->setDocumentMargin(0);
    memo->setReadOnly(true); // until the options say whether memos are shown
    memo->hide();
    tbxDayMemo[i] = memo;
    if (i > 1) {
        lbl->setFont(lblDay[1]->font());
        memo->setFont(tbxDayMemo[1]->font());
        memo->setPalette(tbxDayMemo[1]->palette());
    }
}

int DayGrid::focusedMemo() const
{
    const QWidget *f = window()->focusWidget();
    for (int c = 1; c <= stdBCal::kCellCount; ++c)
        if (tbxDayMemo[c] != nullptr && tbxDayMemo[c] == f)
            return c;
    return 0;
}

// Memos are typed straight into the cells when they are shown at all.
void DayGrid::applyMemoEditing(bool memosShown)
{
    for (int c = 1; c <= stdBCal::kCellCount; ++c) {
        QPlainTextEdit *m = tbxDayMemo[c];
        if (m == nullptr)
            continue;
        m->setReadOnly(!memosShown);
        if (m->property("cellIndex").isValid())
            continue;
        m->setProperty("cellIndex", c);
        m->installEventFilter(this);
        connect(m, &QPlainTextEdit::textChanged, this,
                guarded("stdFCalMo", "tbxDayMemo_Change", [this, c] { tbxDayMemo_Change(c); }));
    }
}

void DayGrid::setCellCaption(int cell, const QString &caption)
{
    QLabel *l = lblDay.at(cell);
    if (l->text() != caption)
        l->setText(caption);
}

void DayGrid::setCellText(int cell, const QString &text)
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

void DayGrid::setCellVisible(int cell, bool visible)
{
    lblDay.at(cell)->setVisible(visible);
    tbxDayMemo.at(cell)->setVisible(visible);
}

void DayGrid::setCellBackground(int cell, std::optional<qint32> rgb)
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

QString DayGrid::cellDateName(int day) const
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

void DayGrid::setCellDate(int cell, int day)
{
    m_cellDay.at(cell) = day;
    m_cellDateName.at(cell) = cellDateName(day);
    updateCellName(cell);
}

int DayGrid::cellDate(int cell) const { return m_cellDay.at(cell); }

void DayGrid::setCellToday(int cell, bool today)
{
    m_cellToday.at(cell) = today;
    updateCellName(cell);
}

// A cell is read as its date in the locale's long form, then what it shows
// (the memo, or the holiday), its lines one after another, then "today".
void DayGrid::updateCellName(int cell)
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

void DayGrid::setWeekdayHeading(int column, const QString &name)
{
    lblDayOfWeek.at(column)->setText(name);
    lblDayOfWeek.at(column)->setAccessibleName(name);
}

QString DayGrid::cellCaption(int cell) const { return lblDay.at(cell)->text(); }

QString DayGrid::cellText(int cell) const
{
    // A cell nobody typed into gives back what it was given, byte for byte.
    if (!m_typedInto.at(cell))
        return m_cellText.at(cell);
    return linebreaks::toStored(textboxes::typedText(tbxDayMemo.at(cell)));
}

bool DayGrid::cellVisible(int cell) const { return !lblDay.at(cell)->isHidden(); }

void DayGrid::setDayFontSize(double points)
{
    for (int c = 1; c <= stdBCal::kCellCount; ++c) {
        QFont lf = lblDay[c]->font();
        lf.setPointSizeF(points);
        lblDay[c]->setFont(lf);
    }
}

void DayGrid::applyLayout(const monthlayout::Layout &l)
{
    using twips::toPx;
    // A hidden area gets its resize event only when shown; the grid covers
    // it already.
    setGeometry(parentWidget()->rect());
    for (int c = 1; c <= stdBCal::kCellCount; ++c) {
        const auto &r = l.cells[c];
        lblDay[c]->setGeometry(toPx(r.left, r.top, r.width, r.height));
        QFont lf = lblDay[c]->font();
        lf.setPointSizeF(l.fonts.day);
        lblDay[c]->setFont(lf);

        const auto &m = l.memos[c];
        tbxDayMemo[c]->setGeometry(toPx(m.left, m.top, m.width, m.height));
        QFont mf = tbxDayMemo[c]->font();
        mf.setPointSizeF(l.memoFont[c]);
        tbxDayMemo[c]->setFont(mf);
        tbxDayMemo[c]->raise();
    }
    // The measuring box takes memo box 1's width and font.
    tbxDayMemoDummy->resize(tbxDayMemo[1]->width(), tbxDayMemoDummy->height());
    tbxDayMemoDummy->setFont(tbxDayMemo[1]->font());
    // Place and size the weekday headings.
    for (int k = 1; k <= 7; ++k) {
        const auto &h = l.headings[k];
        lblDayOfWeek[k]->setGeometry(toPx(h.left, h.top, h.width, h.height));
        QFont hf = lblDayOfWeek[k]->font();
        hf.setPointSizeF(l.fonts.heading);
        lblDayOfWeek[k]->setFont(hf);
    }
}

double DayGrid::memoTextWidthTwips(int index) const
{
    const QPlainTextEdit *box = tbxDayMemo.at(index);
    const qreal px = box->viewport()->width() - 2 * box->document()->documentMargin();
    return px * twips::perPixelX();
}

QStringList DayGrid::memoLines(int index, const QString &text) const
{
    return platform::textMeasure().memoLines(text, memoTextWidthTwips(index),
                                             platform::textFontOf(tbxDayMemo.at(index)->font()));
}

int DayGrid::fGetLineCount(int index) const
{
    int n = 0;
    Proc p("stdBCal", "fGetLineCount");
    p([&] { n = static_cast<int>(memoLines(index, tbxDayMemo.at(index)->toPlainText()).size()); });
    return n;
}

QStringList DayGrid::shownLines(int index) const
{
    QStringList out;
    for (const QString &paragraph : tbxDayMemo.at(index)->toPlainText().split(QLatin1Char('\n'))) {
        const QStringList lines = memoLines(index, paragraph);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QString text = lines.at(i);
            // A wrapped line keeps no trailing blank of its own.
            while (text.endsWith(QLatin1Char(' ')) && i < lines.size() - 1)
                text.chop(1);
            out << text.left(128);
        }
    }
    return out;
}

QString DayGrid::fGetLine(int index, int line) const
{
    QString text;
    Proc p("stdBCal", "fGetLine");
    p([&] { text = shownLines(index).value(line); });
    return text;
}

int DayGrid::measureLines(int index, const QString &text)
{
    // The candidate is broken into lines where the memo box would break it.
    tbxDayMemoDummy->document()->setPlainText(toShown(text)); // the measuring box keeps the candidate
    return static_cast<int>(memoLines(index, text).size());
}

void DayGrid::showMemoFull(qsizetype length)
{
    fMsgBoxSafe(QStringLiteral("Memo is full with ") + QString::number(length) + QStringLiteral(" characters"),
                platform::vbInformation);
}

void DayGrid::tbxDayMemo_KeyPress(int index, int &keyAscii)
{
    Proc p("stdFCalMo", "tbxDayMemo_KeyPress");
    QPlainTextEdit *box = tbxDayMemo.at(index);
    // 1. Let a paste through; its key-up trims it to fit.
    if (keyAscii == 22)
        return;
    // 2. Refuse typing while memos are hidden.
    if (!stdBOptions::gbShowSavedMemos) {
        keyAscii = 0;
        return;
    }
    // A character the calendar file cannot hold is refused, never replaced.
    if (keyAscii > 31 && cp1252::byteOf(static_cast<char16_t>(keyAscii)) < 0) {
        const QString c = QString(QChar(keyAscii));
        keyAscii = 0;
        p([&] {
            fMsgBoxSafe(QStringLiteral("The character ") + c + QStringLiteral(" cannot be stored in a calendar file."),
                        platform::vbExclamation);
        });
        return;
    }
    // 3, 4. The candidate: the character added at the end of the text.
    const QString text = toStored(textboxes::typedText(box));
    int lines = 0;
    p([&] {
        const QString candidate =
            text + (keyAscii == 13 ? kCrLf : (keyAscii == 8 ? QString() : QString(QChar(keyAscii))));
        lines = measureLines(index, candidate);
    });
    // 5. Accept the key, marking the calendar changed, while the text fits in three lines.
    if (lines < 4) {
        stdBAlarmOrCal::gbCalChanged = true;
        return;
    }
    // 6. Let Backspace, paste, copy and typing over the whole text through.
    const QTextCursor cur = box->textCursor();
    const bool allSelected =
        cur.hasSelection() && cur.selectionStart() == 0 && cur.selectionEnd() == box->document()->characterCount() - 1;
    if (keyAscii == 8 || keyAscii == 22 || keyAscii == 3 || allSelected) {
        if (keyAscii == 8 || allSelected)
            stdBAlarmOrCal::gbCalChanged = true;
        return;
    }
    // 7. Refuse the key and say the memo is full.
    p([&] { showMemoFull(text.size()); });
    keyAscii = 0;
}

void DayGrid::tbxDayMemo_Change(int index)
{
    // The build's own fills are not edits.
    if (m_fillingCells)
        return;
    // From now on the cell holds typing of its own, for the day it shows now.
    if (!m_typedInto.at(index)) {
        m_typedInto.at(index) = true;
        m_typedDay.at(index) = 0;
        Proc day("stdFCalMo", "tbxDayMemo_Change");
        day([&] { m_typedDay.at(index) = stdBCal::fCellDate(index); });
    }
    // A screen reader hears what the cell shows now.
    updateCellName(index);
    // 1. Skip changes the program makes itself, and any while memos are hidden or loading.
    if (bIgnoreMemoChange) {
        bIgnoreMemoChange = false;
        return;
    }
    if (!stdBOptions::gbShowSavedMemos || stdBGenlCommon::gbLoading)
        return;
    Proc p("stdFCalMo", "tbxDayMemo_Change");
    QPlainTextEdit *box = tbxDayMemo.at(index);
    // Every edit counts, however it came (paste, drop, an input method).
    stdBAlarmOrCal::gbCalChanged = true;
    // Characters the calendar file cannot hold are left out.
    p([&] {
        const QString shown = textboxes::typedText(box);
        if (!hasForeignCharacters(shown))
            return;
        const QString kept = withoutForeignCharacters(shown);
        bIgnoreMemoChange = true;
        box->setPlainText(kept);
        bIgnoreMemoChange = false;
        box->moveCursor(QTextCursor::End);
        fMsgBoxSafe(QStringLiteral("Characters that a calendar file cannot hold were left out of the pasted text."),
                    platform::vbExclamation);
    });
    // 2. Stop when the text still fits in three lines.
    int lines = 0;
    p([&] { lines = measureLines(index, toStored(textboxes::typedText(box))); });
    if (lines < 4)
        return;
    // 3. The first three display lines, wraps turned into line breaks.
    QString cut;
    p([&] { cut = fGetLine(index, 0) + kCrLf + fGetLine(index, 1) + kCrLf + fGetLine(index, 2); });
    // 4. Put the cut text in the box and say the memo is full.
    p([&] {
        bIgnoreMemoChange = true;
        box->setPlainText(toShown(cut));
        bIgnoreMemoChange = false;
        box->moveCursor(QTextCursor::End);
        showMemoFull(cut.size());
    });
}

void DayGrid::tbxDayMemo_KeyUp(int index, int keyCode, Qt::KeyboardModifiers shift)
{
    // Only after the paste keystrokes.
    const bool paste = (keyCode == Qt::Key_Insert && (shift & Qt::ShiftModifier)) ||
                       (keyCode == Qt::Key_V && (shift & Qt::ControlModifier));
    if (!paste || !stdBOptions::gbShowSavedMemos)
        return;
    Proc p("stdFCalMo", "tbxDayMemo_KeyUp");
    QPlainTextEdit *box = tbxDayMemo.at(index);
    QString candidate;
    p([&] {
        const QTextCursor cur = box->textCursor();
        const QString text = textboxes::typedText(box);
        if (!cur.hasSelection()) {
            candidate = toStored(text);
        } else {
            const QString clip = QGuiApplication::clipboard()->text();
            candidate = toStored(text.left(cur.selectionStart()) + clip + text.mid(cur.selectionEnd()));
        }
    });
    int lines = 0;
    p([&] { lines = measureLines(index, candidate); });
    if (lines < 4)
        return;
    p([&] {
        while (lines >= 4 && !candidate.isEmpty()) {
            candidate.chop(candidate.endsWith(QLatin1Char('\n')) ? 2 : 1);
            lines = measureLines(index, candidate);
        }
        const qsizetype before = toStored(textboxes::typedText(box)).size();
        showMemoFull(before);
        bIgnoreMemoChange = true;
        box->setPlainText(toShown(candidate));
        bIgnoreMemoChange = false;
        box->moveCursor(QTextCursor::End);
    });
}

void DayGrid::storeTypedMemos()
{
    Proc p("stdFCalMo", "storeTypedMemos");
    for (int c = 1; c <= stdBCal::kCellCount; ++c) {
        if (!m_typedInto.at(c))
            continue;
        const QString text = cellText(c);
        // Marked stored first: a message box shown while storing lets other
        // events run, and they must not store it twice.
        m_cellText.at(c) = text;
        m_typedInto.at(c) = false;
        // With memos hidden the cell shows no memo, and storing it would
        // overwrite one.
        if (stdBOptions::gbShowSavedMemos)
            p([&] { stdBCal::SaveMemo(m_typedDay.at(c), text); });
    }
}

void DayGrid::forgetTyping()
{
    for (int c = 1; c <= stdBCal::kCellCount; ++c)
        m_typedInto.at(c) = false;
}

bool DayGrid::memoKeyPress(int index, QKeyEvent *e)
{
    int k = 0;
    if (e->matches(QKeySequence::Paste) || (e->key() == Qt::Key_V && e->modifiers() == Qt::ControlModifier))
        k = 22;
    else if (e->key() == Qt::Key_C && e->modifiers() == Qt::ControlModifier)
        k = 3;
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        k = 13;
    else if (e->key() == Qt::Key_Backspace)
        k = 8;
    else if (!e->text().isEmpty() && e->text().at(0).isPrint())
        k = e->text().at(0).unicode();
    if (k == 0)
        return false; // caret movement and the like
    guarded("stdFCalMo", "tbxDayMemo_KeyPress", [this, index, &k] { tbxDayMemo_KeyPress(index, k); })();
    return k == 0; // a refused key goes no further
}

// Keys and focus of the memo boxes; the area's size.
bool DayGrid::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == parent()) {
        if (e->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
    const QVariant index = watched->property("cellIndex");
    if (!index.isValid())
        return false;
    switch (e->type()) {
    case QEvent::ShortcutOverride: {
        // Del runs the Edit menu's Delete wherever the focus is in the window.
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            e->ignore();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: return memoKeyPress(index.toInt(), static_cast<QKeyEvent *>(e));
    case QEvent::KeyRelease: {
        auto *k = static_cast<QKeyEvent *>(e);
        const int i = index.toInt();
        const int code = k->key();
        const auto mods = k->modifiers();
        guarded("stdFCalMo", "tbxDayMemo_KeyUp", [this, i, code, mods] { tbxDayMemo_KeyUp(i, code, mods); })();
        break;
    }
    case QEvent::FocusOut:
        if (textboxes::fLeavesTheControl(static_cast<QFocusEvent *>(e))) {
            const int i = index.toInt();
            QTimer::singleShot(0, this, [this, i] { Q_EMIT memoLeft(i); });
        }
        break;
    default: break;
    }
    return false;
}
