// How a memo breaks into lines in a day cell: text, width and font in, the
// lines out. The month window, the printed page and anything that must keep
// a memo to its three lines without a window (an import) ask this one
// interface, so they all break a memo where the memo box breaks it.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// A font as the calendar names it: the family chosen (its stand-ins are the
// implementation's business), the size in points and the style.
struct TextFont {
    QString family;
    double points = 8;
    bool bold = false;
    bool italic = false;
};

class ITextMeasure {
public:
    virtual ~ITextMeasure() = default;
    // The display lines of `text` (line breaks CR LF or LF) in a memo box
    // whose text area is `widthTwips` wide: broken at word boundaries, inside
    // a word only when the word alone is wider than the box. Each line is its
    // text as laid out (a wrapped line keeps the blank it broke at); an empty
    // paragraph is one empty line, so "" is one empty line.
    virtual QStringList memoLines(const QString &text, double widthTwips, const TextFont &font) const = 0;
};

} // namespace platform
