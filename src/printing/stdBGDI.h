// Text extents on a drawing surface.
#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace stdBGDI {

struct TextExtent {
    long cx = 0;
    long cy = 0;
};

// The extent of `text` in twips on a window, in the window's font or, when a
// font source is given, in that control's font.
TextExtent apiTextHightAndWidth(const QString &text, const QWidget *surface, const QWidget *fontSource = nullptr);

// The same for an explicit font.
TextExtent apiTextHightAndWidth(const QString &text, const QFont &font);

} // namespace stdBGDI
