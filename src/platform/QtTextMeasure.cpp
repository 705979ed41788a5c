/*
 * Splits memo text into the lines Qt would draw at a given width, and picks the measure in force:
 * the one installed among the services, or a built-in Qt one.
 */
#include "platform/QtTextMeasure.h"

#include "platform/FontNames.h"
#include "platform/LineBreaks.h"
#include "platform/Services.h"
#include "platform/Twips.h"

#include <QFont>
#include <QTextLayout>
#include <QTextOption>

namespace platform {

QStringList QtTextMeasure::memoLines(const QString &text, double widthTwips, const TextFont &font) const
{
    const QFont qfont = fontnames::makeFont(font.family, font.points, font.bold, font.italic);
    // A memo box: wrapped at its width, at word boundaries where it can be.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Twips become pixels at the screen's density; 1440 twips at 15 twips per pixel is 96 pixels.
    const qreal width = widthTwips / twips::perPixelX();
    const QString shown = linebreaks::toShown(text);
    QStringList lines;
    for (const QString &paragraph : shown.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, qfont);
        layout.setTextOption(option);
        layout.beginLayout();
        int n = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
            ++n;
        }
        layout.endLayout();
        // An empty paragraph produces no layout line but still takes a line, so "a\n\nb" yields
        // three lines.
        if (n == 0)
            lines << QString();
    }
    return lines;
}

const ITextMeasure &textMeasure()
{
    if (const ITextMeasure *installed = services().textMeasure)
        return *installed;
    // Built on first use, and only when nothing is installed.
    static const QtTextMeasure qt;
    return qt;
}

TextFont textFontOf(const QFont &font)
{
    // The first of the font's families is preferred; family() is used only when the list is empty.
    const QStringList families = font.families();
    return TextFont{families.isEmpty() ? font.family() : families.first(), font.pointSizeF(), font.bold(),
                    font.italic()};
}

} // namespace platform
