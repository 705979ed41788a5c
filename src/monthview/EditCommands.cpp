/*
 * Runs Copy, Paste and Delete on whichever widget has the keyboard focus, and acts only when that
 * widget is a QPlainTextEdit or QLineEdit. Paste and Delete run their steps through the caller's
 * Proc and return false only in the cases the header names.
 */
#include "monthview/EditCommands.h"

#include "shell/RtError.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace editcommands {

void copy()
{
    // Any other focus, or none, copies nothing.
    QWidget *f = QApplication::focusWidget();
    if (auto *e = qobject_cast<QPlainTextEdit *>(f))
        e->copy();
    else if (auto *l = qobject_cast<QLineEdit *>(f))
        l->copy();
}

bool paste(Proc &p)
{
    // 1, 2. Pictures alone are not pasted.
    int kinds = 0;
    p([&] {
        const QMimeData *m = QGuiApplication::clipboard()->mimeData();
        if (m == nullptr)
            return;
        kinds += m->hasText() ? 1 : 0;
        // An image adds 6, so a picture alone makes 6 and an empty or missing clipboard makes 0,
        // and both refuse the paste; text with a picture makes 7 and is pasted.
        kinds += m->hasImage() ? 2 + 4 : 0;
        kinds += m->hasHtml() ? 8 : 0;
    });
    if (kinds == 2 || kinds == 4 || kinds == 6 || kinds == 0)
        return false;
    // 3. Paste into the box with the focus unless it is read-only.
    QWidget *f = QApplication::focusWidget();
    p([&] {
        if (auto *e = qobject_cast<QPlainTextEdit *>(f); e != nullptr && !e->isReadOnly())
            e->paste();
        else if (auto *l = qobject_cast<QLineEdit *>(f); l != nullptr && !l->isReadOnly())
            l->paste();
    });
    // True even when the focus is in no writable box and nothing was pasted.
    return true;
}

bool deleteForward(Proc &p)
{
    QWidget *f = QApplication::focusWidget();
    auto *edit = qobject_cast<QPlainTextEdit *>(f);
    auto *line = qobject_cast<QLineEdit *>(f);
    if (edit == nullptr && line == nullptr)
        return false;
    p([&] {
        if (edit != nullptr) {
            if (edit->isReadOnly())
                return;
            QTextCursor cur = edit->textCursor();
            // A line break is one character here, so it goes as a whole.
            if (cur.hasSelection() || !cur.atEnd()) {
                cur.deleteChar();
                edit->setTextCursor(cur);
            }
        } else {
            if (line->isReadOnly())
                return;
            if (line->hasSelectedText())
                line->del();
            else if (line->cursorPosition() < line->text().size())
                line->del();
        }
    });
    // True whenever a text box has the focus, read-only or not.
    return true;
}

} // namespace editcommands
