// Memo editing in the day cells: the three-line capacity, the Edit menu and
// "Clear all memos".
#include "monthview/stdFCalMo.h"

#include "dates/stdBDateOps.h"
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

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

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

QWidget *asTextBox(QWidget *w)
{
    return (qobject_cast<QLineEdit *>(w) != nullptr || qobject_cast<QPlainTextEdit *>(w) != nullptr) ? w : nullptr;
}

} // namespace

void stdFCalMo::connectEditCommands()
{
    auto on = [this](QAction *a, const char *name, auto fn) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, guarded("stdFCalMo", name, fn));
    };
    on(mnuEditCopy, "mnuCopy_Click", [this] { mnuCopy_Click(); });
    on(mnuEditPaste, "mnuPaste_Click", [this] { mnuPaste_Click(); });
    on(mnuEditDelete, "mnuDelete_Click", [this] { mnuDelete_Click(); });
    // Del belongs to the window: the text boxes pass it on (see eventFilter).
    mnuEditDelete->setShortcutContext(Qt::WindowShortcut);
    on(mnuDeleteMemos, "mnuDeleteMemos_Click", [this] { cmdDeleteAllMemos_Click(); });
    cmdDeleteAllMemos->setEnabled(true);
    connect(cmdDeleteAllMemos, &QToolButton::clicked, this,
            guarded("stdFCalMo", "cmdDeleteAllMemos_Click", [this] { cmdDeleteAllMemos_Click(); }));
}

double stdFCalMo::memoTextWidthTwips(int index) const
{
    const QPlainTextEdit *box = tbxDayMemo.at(index);
    const qreal px = box->viewport()->width() - 2 * box->document()->documentMargin();
    return px * twips::perPixelX();
}

QStringList stdFCalMo::memoLines(int index, const QString &text) const
{
    return platform::textMeasure().memoLines(text, memoTextWidthTwips(index),
                                             platform::textFontOf(tbxDayMemo.at(index)->font()));
}

int stdFCalMo::fGetLineCount(int index) const
{
    int n = 0;
    Proc p("stdBCal", "fGetLineCount");
    p([&] { n = static_cast<int>(memoLines(index, tbxDayMemo.at(index)->toPlainText()).size()); });
    return n;
}

QStringList stdFCalMo::shownLines(int index) const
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

QString stdFCalMo::fGetLine(int index, int line) const
{
    QString text;
    Proc p("stdBCal", "fGetLine");
    p([&] { text = shownLines(index).value(line); });
    return text;
}

int stdFCalMo::measureLines(int index, const QString &text)
{
    // The candidate is broken into lines where the memo box would break it.
    tbxDayMemoDummy->document()->setPlainText(toShown(text)); // the measuring box keeps the candidate
    return static_cast<int>(memoLines(index, text).size());
}

void stdFCalMo::showMemoFull(qsizetype length)
{
    fMsgBoxSafe(QStringLiteral("Memo is full with ") + QString::number(length) + QStringLiteral(" characters"),
                platform::vbInformation);
}

void stdFCalMo::tbxDayMemo_KeyPress(int index, int &keyAscii)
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

void stdFCalMo::tbxDayMemo_Change(int index)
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

void stdFCalMo::tbxDayMemo_KeyUp(int index, int keyCode, Qt::KeyboardModifiers shift)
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

void stdFCalMo::mnuCopy_Click()
{
    QWidget *f = QApplication::focusWidget();
    if (auto *e = qobject_cast<QPlainTextEdit *>(f))
        e->copy();
    else if (auto *l = qobject_cast<QLineEdit *>(f))
        l->copy();
}

void stdFCalMo::mnuPaste_Click()
{
    Proc p("stdFCalMo", "mnuPaste_Click");
    // 1, 2. Pictures alone are not pasted.
    int kinds = 0;
    p([&] {
        const QMimeData *m = QGuiApplication::clipboard()->mimeData();
        if (m == nullptr)
            return;
        kinds += m->hasText() ? 1 : 0;
        kinds += m->hasImage() ? 2 + 4 : 0;
        kinds += m->hasHtml() ? 8 : 0;
    });
    if (kinds == 2 || kinds == 4 || kinds == 6 || kinds == 0)
        return;
    // 3. Paste into the box with the focus unless it is read-only.
    QWidget *f = QApplication::focusWidget();
    p([&] {
        if (auto *e = qobject_cast<QPlainTextEdit *>(f); e != nullptr && !e->isReadOnly())
            e->paste();
        else if (auto *l = qobject_cast<QLineEdit *>(f); l != nullptr && !l->isReadOnly())
            l->paste();
    });
    // 4. Store the memo pasted into.
    const int i = focusedMemo();
    if (i != 0)
        p([&] { stdBCal::SaveCurrentMemo(i); });
}

void stdFCalMo::mnuDelete_Click()
{
    Proc p("stdFCalMo", "mnuDelete_Click");
    QWidget *f = asTextBox(QApplication::focusWidget());
    if (f == nullptr)
        return;
    p([&] {
        if (auto *e = qobject_cast<QPlainTextEdit *>(f)) {
            if (e->isReadOnly())
                return;
            QTextCursor cur = e->textCursor();
            // A line break is one character here, so it goes as a whole.
            if (cur.hasSelection() || !cur.atEnd()) {
                cur.deleteChar();
                e->setTextCursor(cur);
            }
        } else if (auto *l = qobject_cast<QLineEdit *>(f)) {
            if (l->isReadOnly())
                return;
            if (l->hasSelectedText())
                l->del();
            else if (l->cursorPosition() < l->text().size())
                l->del();
        }
    });
    const int i = focusedMemo();
    if (i != 0)
        p([&] { stdBCal::SaveCurrentMemo(i); });
}

void stdFCalMo::storeTypedMemos()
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

void stdFCalMo::calendarReplaced()
{
    for (int c = 1; c <= stdBCal::kCellCount; ++c)
        m_typedInto.at(c) = false;
}

void stdFCalMo::cmdDeleteAllMemos_Click()
{
    Proc p("stdFCalMo", "cmdDeleteAllMemos_Click");
    // What is being typed goes with the rest.
    calendarReplaced();
    // 1. The memos of every month.
    p([] {
        auto &events = stdBAlarmOrCal::gaEvents;
        for (int k = static_cast<int>(events.size()) - 1; k >= 1; --k)
            if (events.at(k).Kind == QLatin1String("Memo"))
                stdBAlarmOrCal::DeleteEventFromArray(k);
    });
    // 2, 3. Save the calendar and build the month again.
    p([] { stdBAlarmOrCal::SaveCal(); });
    p([&] { rebuildMonth(); });
}

// Key, focus and Del handling of the window's text boxes.
bool stdFCalMo::eventFilter(QObject *watched, QEvent *e)
{
    if (bannerEvent(watched, e))
        return true;
    if (boxEvent(watched, e))
        return true;
    const QVariant index = watched->property("cellIndex");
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
    case QEvent::KeyPress:
        if (index.isValid())
            return memoKeyPress(index.toInt(), static_cast<QKeyEvent *>(e));
        break;
    case QEvent::KeyRelease:
        if (index.isValid()) {
            auto *k = static_cast<QKeyEvent *>(e);
            const int i = index.toInt();
            const int code = k->key();
            const auto mods = k->modifiers();
            guarded("stdFCalMo", "tbxDayMemo_KeyUp", [this, i, code, mods] { tbxDayMemo_KeyUp(i, code, mods); })();
        }
        break;
    case QEvent::FocusOut:
        if (index.isValid()) {
            if (textboxes::fLeavesTheControl(static_cast<QFocusEvent *>(e))) {
                const int i = index.toInt();
                QTimer::singleShot(0, this, guarded("stdFCalMo", "tbxDayMemo_LostFocus", [this, i] {
                                       if (!m_unloaded)
                                           tbxDayMemo_LostFocus(i);
                                   }));
            }
        }
        break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, e);
}

bool stdFCalMo::memoKeyPress(int index, QKeyEvent *e)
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
