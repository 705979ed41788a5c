// One step of the date on view by a month or a year, as the spin buttons of the
// month and year windows make it: the checks of the month, day and year texts,
// the legal-year limits, and the applying of a step to the three boxes.
#pragma once

#include <QString>

namespace stdBDateOps {

// The little the stepping needs of a text box, so the core stays free of widgets.
class ITextBox {
public:
    virtual ~ITextBox() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString &) = 0;
};

// Steps the date given by the three texts by one interval ("m" or "yyyy") in
// `direction` (+1 forward, -1 back). Answers the messages for the user, empty
// on a plain step. The new texts are the stepped date (month by its full name),
// or on bad texts the substitutes for them; at a legal-year limit the date is
// kept, or moved to January of year 100, and the limit's message comes back.
QString fIncrOrDecrDate(int direction, const QString &interval, const QString &monthText, const QString &dayText,
                        const QString &yearText, QString &newMonth, QString &newDay, QString &newYear);

// Applies one step to the boxes (day, then month, then year) and shows its
// messages. True when the step went through without a message.
bool fChangeDate(int direction, const QString &interval, ITextBox &month, ITextBox &day, ITextBox &year);

} // namespace stdBDateOps
