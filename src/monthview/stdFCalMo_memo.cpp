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

// Key, focus and Del handling of the window's text boxes other than the
// memo boxes (which the day grid handles).
bool stdFCalMo::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        // Del runs the Edit menu's Delete wherever the focus is in the window.
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            e->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}
