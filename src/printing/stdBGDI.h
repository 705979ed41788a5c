// Text extents on a drawing surface.
#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace stdBPrtPview {
struct PrinterObject;
class IPreviewTarget;
} // namespace stdBPrtPview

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

// The extent of `text` in twips as the output surface would draw it: by the
// font metrics of the printer or of a preview target's page, in the surface's
// current font or, when a font source is given, in that control's font name,
// bold attribute and size.
TextExtent apiTextHightAndWidth(const QString &text, stdBPrtPview::PrinterObject surface,
                                const QWidget *fontSource = nullptr);
TextExtent apiTextHightAndWidth(const QString &text, stdBPrtPview::IPreviewTarget &surface,
                                const QWidget *fontSource = nullptr);

} // namespace stdBGDI
