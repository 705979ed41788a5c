// The text measure of the running program, on Qt's text layout with the
// options of the month window's memo boxes.
#pragma once

#include "platform/TextMeasure.h"

class QFont;

namespace platform {

class QtTextMeasure : public ITextMeasure {
public:
    QStringList memoLines(const QString &text, double widthTwips, const TextFont &font) const override;
};

// The measure installed among the services, or Qt's when none is.
const ITextMeasure &textMeasure();

// A widget font as the measure takes it.
TextFont textFontOf(const QFont &font);

} // namespace platform
