/*
 * Keeps the program's one set of desktop services, which installServices replaces as a whole, and
 * builds English (US) locale facts.
 */
#include "platform/Services.h"

namespace platform {

namespace {
Services g_services;
}

// Callers get a reference, so a later installServices shows through it; until one runs, every
// pointer is null.
Services &services() { return g_services; }

void installServices(const Services &s) { g_services = s; }

LocaleFacts LocaleFacts::englishUS()
{
    LocaleFacts f;
    // Index 0 stays empty so months 1..12 and days 1..7 index directly, as LocaleFacts' arrays do.
    const char *months[] = {"",     "January", "February",  "March",   "April",    "May",     "June",
                            "July", "August",  "September", "October", "November", "December"};
    const char *days[] = {"", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    for (int m = 1; m <= 12; ++m) {
        f.monthLong[m] = QString::fromLatin1(months[m]);
        f.monthGenitive[m] = f.monthLong[m];
        // Abbreviations are the first three letters: "September" gives "Sep".
        f.monthShort[m] = f.monthLong[m].left(3);
    }
    for (int d = 1; d <= 7; ++d)
        f.dayLong[d] = QString::fromLatin1(days[d]);
    f.order = DateOrder::MDY;
    f.dateSeparator = QStringLiteral("/");
    f.firstDayOfWeek = 7;
    f.name = QStringLiteral("en_US");
    return f;
}

} // namespace platform
