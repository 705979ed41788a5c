/*
 * Works out how wide a label, button or group box must be to show its whole text in its present
 * font, and widens a control to the right when it is narrower. For a button it keeps what the
 * style spends outside the text area (indicator, margins) and puts the text's width in place of
 * that area. growAllToFit applies this to every widget belonging to one window.
 */
#include "platform/TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QToolButton>

namespace textfit {

int neededWidth(const QWidget *control)
{
    if (const auto *l = qobject_cast<const QLabel *>(control)) {
        // A wrapping label reflows instead of needing width, and a picture label has no text to
        // fit, so 0 leaves them as they are.
        if (l->text().isEmpty() || !l->pixmap().isNull() || l->wordWrap())
            return 0;
        return l->sizeHint().width();
    }
    if (const auto *b = qobject_cast<const QAbstractButton *>(control)) {
        const auto *t = qobject_cast<const QToolButton *>(control);
        // An icon-only tool button shows no text.
        if (b->text().isEmpty() || (t != nullptr && t->toolButtonStyle() == Qt::ToolButtonIconOnly))
            return 0;
        // The room the style leaves for the text at the present width.
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox *>(control) != nullptr)
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton *>(control) != nullptr)
            contents = QStyle::SE_RadioButtonContents;
        const QRect room = b->style()->subElementRect(contents, &opt, b);
        // TextShowMnemonic leaves the '&' marker out of the measured width, as the caption shows
        // it.
        const int text = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width();
        // Example: a check box 100 wide whose contents rect is 80 keeps 20 for its indicator; a
        // text 95 wide needs 20 + 95 = 115.
        return b->width() - room.width() + text;
    }
    if (const auto *g = qobject_cast<const QGroupBox *>(control)) {
        if (g->title().isEmpty())
            return 0;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // The title as wide as its text, with the same space after it as before.
        return label.left() + g->fontMetrics().horizontalAdvance(g->title()) + label.left() + 2;
    }
    return 0;
}

int growToFit(QWidget *control)
{
    const int grow = neededWidth(control) - control->width();
    // Never shrinks: a control already wide enough, or one that gives 0, is left alone.
    if (grow <= 0)
        return 0;
    control->resize(control->width() + grow, control->height());
    return grow;
}

void growAllToFit(QWidget *window)
{
    // findChildren is recursive; the window() test leaves out widgets of other windows parented
    // under this one.
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->window() == window)
            growToFit(w);
}

} // namespace textfit
