// Parts that the program's main windows make alike: toolbar buttons and
// menu items, named so that tests and screen readers find them.
#pragma once

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolButton>

namespace windowparts {

// A toolbar button with an icon; its tip is also what a screen reader says.
inline QToolButton *toolButton(QWidget *parent, const char *name, const QString &tip, const QIcon &icon)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setIcon(icon);
    return b;
}

// A menu item named `name`, with its caption.
inline QAction *menuItem(QMenu *menu, const char *name, const QString &caption, bool enabled)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(enabled);
    return a;
}

} // namespace windowparts
