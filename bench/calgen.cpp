// dayvane_calgen: writes a calendar of COUNT memos for the timings of
// scripts/bench, always the same bytes for the same COUNT and SEED.
//
//   dayvane_calgen COUNT SEED FILE.cal
//
// Each memo has 1 to 3 lines and 10 to 90 characters in all, a few of them
// beyond ASCII, on a day between 1 January 1900 and 31 December 2100 (a day
// may hold several). The file is written by the program's own calendar writer.
#include "dates/DateValue.h"
#include "document/CalFile.h"
#include "document/EventRecord.h"
#include "shell/RtError.h"

#include <QString>
#include <QVector>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

const char16_t *const kWords[] = {u"call",  u"dentist",  u"meeting", u"lunch", u"with",    u"about",  u"the",
                                  u"order", u"bring",    u"receipt", u"café",  u"Renée",   u"school", u"pay",
                                  u"rent",  u"birthday", u"party",   u"car",   u"service", u"at",     u"10:30",
                                  u"train", u"to",       u"Boston",  u"€ 40",  u"flowers", u"for",    u"mother"};
constexpr unsigned kWordCount = sizeof(kWords) / sizeof(kWords[0]);

// std::mt19937's numbers are the same everywhere; the standard distributions
// are not, so ranges are taken by remainder.
unsigned below(std::mt19937 &rng, unsigned n) { return static_cast<unsigned>(rng() % n); }

QString memoText(std::mt19937 &rng)
{
    const int length = 10 + static_cast<int>(below(rng, 81)); // 10..90 characters
    const int lines = 1 + static_cast<int>(below(rng, 3));    // 1..3 lines
    QString text;
    text.reserve(length + 4);
    int lineBreaks = 0;
    while (text.size() < length) {
        if (!text.isEmpty()) {
            // A break falls after roughly every length/lines characters.
            if (lineBreaks + 1 < lines && text.size() >= (lineBreaks + 1) * length / lines) {
                text += QStringLiteral("\r\n");
                ++lineBreaks;
            } else {
                text += QLatin1Char(' ');
            }
        }
        text += QString::fromUtf16(kWords[below(rng, kWordCount)]);
    }
    // The characters counted are the memo's own, the line breaks aside.
    while (text.size() - 2 * lineBreaks > length)
        text.chop(1);
    while (text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    while (text.size() - 2 * lineBreaks < 10)
        text += QLatin1Char('.');
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fputs("usage: dayvane_calgen COUNT SEED FILE.cal\n", stderr);
        return 2;
    }
    const long count = std::strtol(argv[1], nullptr, 10);
    const unsigned long seed = std::strtoul(argv[2], nullptr, 10);
    if (count < 0 || count > 5'000'000) {
        std::fputs("dayvane_calgen: COUNT must be 0 to 5000000\n", stderr);
        return 2;
    }
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
    const int first = dates::daysFromCivil(1900, 1, 1);
    const unsigned span = static_cast<unsigned>(dates::daysFromCivil(2100, 12, 31) - first + 1);

    QVector<EventRecord> events;
    events.reserve(count + 1);
    // A fixed date of making, so the bytes depend on COUNT and SEED alone.
    events.append(EventRecord{QStringLiteral("NumEvents"), dates::toDateValue(dates::daysFromCivil(2024, 1, 1)),
                              QString::number(count), 0, QString()});
    for (long i = 0; i < count; ++i) {
        const int day = first + static_cast<int>(below(rng, span));
        events.append(EventRecord{QStringLiteral("Memo"), dates::toDateValue(day), memoText(rng), 0, QString()});
    }
    try {
        calfile::writeFileSafely(QString::fromLocal8Bit(argv[3]), calfile::serialize(events));
    } catch (const RtError &e) {
        std::fprintf(stderr, "dayvane_calgen: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
