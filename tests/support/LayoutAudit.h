// What a user sees wrong in a window's layout: a text its control cuts off,
// and two controls drawn over each other.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace testsupport {

inline QString describe(const QWidget *w)
{
    const QRect g = w->geometry();
    return QStringLiteral("%1 [%2,%3 %4x%5]")
        .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

// The controls of `window` that show (every widget of the window itself, not
// of dialogs it owns), skipping those `skip` names.
// A widget that only holds controls over the whole of its parent, painting
// nothing itself (the month window's day grid), is a layer, not a control:
// its controls count as its parent's.
inline bool isLayer(const QWidget *w)
{
    return w->parentWidget() != nullptr && w->geometry() == w->parentWidget()->rect() && !w->autoFillBackground() &&
           qstrcmp(w->metaObject()->className(), "DayGrid") == 0;
}

// The parent a control is placed in, layers looked through.
inline QWidget *placedIn(const QWidget *w)
{
    QWidget *p = w->parentWidget();
    while (p != nullptr && isLayer(p))
        p = p->parentWidget();
    return p;
}

inline QList<QWidget *> shownControls(QWidget *window, const std::function<bool(const QWidget *)> &skip = {})
{
    QList<QWidget *> out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window || !w->isVisibleTo(window) || w->width() <= 0 || w->height() <= 0)
            continue;
        // The program names its controls; the parts Qt builds them from
        // (viewports, scroll bars, a combo box's line) are not controls.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if ((skip && skip(w)) || isLayer(w))
            continue;
        out << w;
    }
    return out;
}

// A text counts as clipped when its control is narrower or lower than its
// size hint for that text in its font.
inline QStringList clippedTexts(QWidget *window, const std::function<bool(const QWidget *)> &skip = {})
{
    QStringList out;
    for (QWidget *w : shownControls(window, skip)) {
        QString text;
        QSize need;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->text().isEmpty() || !l->pixmap().isNull())
                continue;
            text = l->text();
            need = l->sizeHint();
            if (l->wordWrap())
                need = QSize(0, l->heightForWidth(l->width()));
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            auto *t = qobject_cast<QToolButton *>(w);
            if (b->text().isEmpty() || (t != nullptr && t->toolButtonStyle() == Qt::ToolButtonIconOnly))
                continue;
            text = b->text();
            // The room the style leaves for the text, against the text.
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = text;
            opt.icon = b->icon();
            opt.iconSize = b->iconSize();
            QStyle::SubElement contents = QStyle::SE_PushButtonContents;
            if (qobject_cast<QCheckBox *>(w) != nullptr)
                contents = QStyle::SE_CheckBoxContents;
            else if (qobject_cast<QRadioButton *>(w) != nullptr)
                contents = QStyle::SE_RadioButtonContents;
            const QRect room = b->style()->subElementRect(contents, &opt, b);
            const QSize textSize = b->fontMetrics().size(Qt::TextShowMnemonic, text);
            need = b->size() + textSize - room.size().boundedTo(b->size());
            if (room.width() >= textSize.width())
                need.setWidth(0);
            if (room.height() >= textSize.height())
                need.setHeight(0);
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (e->text().isEmpty())
                continue;
            text = e->text();
            // The text, its margins and the frame, on one line.
            const QMargins m = e->textMargins();
            need = QSize(e->fontMetrics().horizontalAdvance(text) + m.left() + m.right() + (e->hasFrame() ? 6 : 4),
                         e->fontMetrics().height() + m.top() + m.bottom());
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            if (c->currentText().isEmpty())
                continue;
            text = c->currentText();
            need = QSize(c->fontMetrics().horizontalAdvance(text) + 30, c->fontMetrics().height());
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            if (g->title().isEmpty())
                continue;
            text = g->title();
            // The title's own rectangle, as the style lays it out for the text.
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = text;
            opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
            need = QSize(std::max(label.right() + 1, label.left() + g->fontMetrics().horizontalAdvance(text)), 0);
        } else {
            continue;
        }
        if (w->width() < need.width() || w->height() < need.height())
            out << QStringLiteral("\"%1\" clipped: %2 needs %3x%4")
                       .arg(text.left(40), describe(w))
                       .arg(need.width())
                       .arg(need.height());
    }
    return out;
}

// Pairs of sibling controls drawn over each other, unless `allowed` says the
// window places them so.
inline QStringList overlappingControls(QWidget *window,
                                       const std::function<bool(const QWidget *, const QWidget *)> &allowed,
                                       const std::function<bool(const QWidget *)> &skip = {})
{
    QStringList out;
    const QList<QWidget *> all = shownControls(window, skip);
    for (int i = 0; i < all.size(); ++i)
        for (int j = i + 1; j < all.size(); ++j) {
            QWidget *a = all[i], *b = all[j];
            QWidget *in = placedIn(a);
            if (in != placedIn(b))
                continue;
            const QRect ga(a->parentWidget()->mapTo(in, a->pos()), a->size());
            const QRect gb(b->parentWidget()->mapTo(in, b->pos()), b->size());
            if (!ga.intersects(gb))
                continue;
            if (allowed && (allowed(a, b) || allowed(b, a)))
                continue;
            out << describe(a) + QStringLiteral(" overlaps ") + describe(b);
        }
    return out;
}

} // namespace testsupport
