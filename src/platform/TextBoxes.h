// Small pieces shared by the windows' text boxes.
#pragma once

#include "dates/DateStepping.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace textboxes {

// A line edit as the date stepping sees a text box.
class LineEditBox : public stdBDateOps::ITextBox {
public:
    explicit LineEditBox(QLineEdit *e) : m_e(e) {}
    QString text() const override { return m_e->text(); }
    void setText(const QString &t) override { m_e->setText(t); }

private:
    QLineEdit *m_e;
};

// A plain-text box's text as typed, each line break one '\n'. Unlike
// toPlainText(), a non-breaking space stays what it is.
inline QString typedText(const QPlainTextEdit *box)
{
    QString t = box->document()->toRawText();
    for (QChar &c : t) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // a frame's start and end
        case 0xFDD1: c = QLatin1Char('\n'); break;
        default: break;
        }
    }
    return t;
}

// The character code a key press types into a text box: 13 for Enter, 8 for
// Backspace, the character itself; 0 for keys that type nothing (caret
// movement, shortcuts).
inline int fKeyAscii(const QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return 13;
    if (e->key() == Qt::Key_Backspace)
        return 8;
    if (!e->text().isEmpty() && e->text().at(0).isPrint() &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return e->text().at(0).unicode();
    return 0;
}

// Focus leaving the window (for a menu, a dialog or another program) is not
// leaving the control: only other focus losses run a control's LostFocus.
inline bool fLeavesTheControl(const QFocusEvent *e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

} // namespace textboxes
