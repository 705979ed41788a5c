// Writes the fuzzers' seed corpora, made by the program's own code:
//
//   dayvane_fuzz_seeds <folder>   -> <folder>/calendar, settings, picture
//
// Run by scripts/fuzz --seeds; the files it writes are kept in fuzz/corpus.

#include "dates/DateValue.h"
#include "document/CalFile.h"
#include "settings/SettingsKeys.h"
#include "support/PictureBytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <iterator>
#include <limits>

namespace {

// Makes the folder and any missing parents on every call; one that cannot be made shows up as the
// open failing. A short write also counts as failure, reported with the file's full name.
bool put(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "dayvane_fuzz_seeds: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

// Every seed puts this record first: kind NumEvents, the entry count as text in the third field,
// and `made` in the date field.
EventRecord header(int count, double made = 45366.5)
{
    return EventRecord{QStringLiteral("NumEvents"), made, QString::number(count), 0, QString()};
}
// A memo with a zero value and an empty last field.
EventRecord memo(double date, const QString &text)
{
    return EventRecord{QStringLiteral("Memo"), date, text, 0, QString()};
}

// The puts are joined with &=, so each file is tried even after one fails, and the result is false
// if any failed.
bool calendars(const QString &folder)
{
    const double mar15 = 45366; // 15 March 2024
    bool ok = true;
    // The calendar of one memo: 53 bytes.
    ok &= put(folder, QStringLiteral("one-memo.cal"),
              calfile::serialize({header(1), memo(mar15, QStringLiteral("Dentist"))}));
    // A header counting none, with no entries after it.
    ok &= put(folder, QStringLiteral("empty.cal"), calfile::serialize({header(0)}));
    // Memo texts with characters outside ASCII and three kinds of line end (CR LF, a lone CR, a
    // lone LF); the second memo falls 40 days after the first.
    ok &= put(folder, QStringLiteral("cp1252-crlf.cal"),
              calfile::serialize(
                  {header(2), memo(mar15, QStringLiteral("Caf\u00e9 \u20ac5\r\nna\u00efve \u201cquote\u201d\r\nthird")),
                   memo(mar15 + 40, QStringLiteral("\u00a0lone\rcr\nlf"))}));
    // Three kinds of entry: an alarm a fraction of a day past the memo, with value 5 and a sound
    // file named, and an appointment a day and a half on, with value -1.
    ok &= put(folder, QStringLiteral("alarm.cal"),
              calfile::serialize(
                  {header(3), memo(mar15, QStringLiteral("Memo")),
                   EventRecord{QStringLiteral("Alarm"), mar15 + 0.375, QStringLiteral("Wake"), 5,
                               QStringLiteral("sound.wav")},
                   EventRecord{QStringLiteral("Appointment"), mar15 + 1.5, QStringLiteral("Lunch"), -1, QString()}}));
    // Memos on the lowest and highest day values the dates module declares.
    ok &= put(folder, QStringLiteral("year-100.cal"),
              calfile::serialize({header(2), memo(dates::kMinDay, QStringLiteral("First day")),
                                  memo(dates::kMaxDay, QStringLiteral("Last day"))}));
    // NaN, infinity and 1e300, values no calendar day has, passed to serialize as they are.
    ok &= put(folder, QStringLiteral("bad-dates.cal"),
              calfile::serialize({header(3), memo(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("nan")),
                                  memo(std::numeric_limits<double>::infinity(), QStringLiteral("inf")),
                                  memo(1e300, QStringLiteral("far"))}));
    // The header claims 2000000000 entries while the file holds one memo, followed by 256 zero
    // bytes past the serialized end.
    QByteArray lying = calfile::serialize(
        {EventRecord{QStringLiteral("NumEvents"), 45366.5, QStringLiteral("2000000000"), 0, QString()},
         memo(mar15, QStringLiteral("real"))});
    lying.append(QByteArray(256, '\0'));
    ok &= put(folder, QStringLiteral("lying-header.cal"), lying);
    return ok;
}

// Values in the settings fuzzer's order, each ended by a line feed.
QByteArray settingsInput(const QStringList &values)
{
    QByteArray out;
    for (const QString &v : values)
        out += v.toUtf8() + '\n';
    return out;
}

bool settings(const QString &folder)
{
    bool ok = true;
    // Empty input: the settings fuzzer finds no line feed, writes nothing, and every setting keeps
    // its fallback.
    ok &= put(folder, QStringLiteral("none"), QByteArray());
    // Every setting stored as the value a missing one reads as.
    QStringList fallbacks;
    for (const settingskeys::Setting &setting : settingskeys::kReadAtStart)
        fallbacks << setting.def();
    ok &= put(folder, QStringLiteral("defaults"), settingsInput(fallbacks));
    // The empty QString near the end still gets its line feed, so that setting is written as empty
    // rather than left unset.
    ok &= put(folder, QStringLiteral("chosen"),
              settingsInput({QStringLiteral("Liberation Mono"),
                             QStringLiteral("0"),
                             QStringLiteral("True"),
                             QStringLiteral("255"),
                             QStringLiteral("2"),
                             QStringLiteral("missing.cal"),
                             QStringLiteral("/nowhere/else.cal"),
                             QStringLiteral("0"),
                             QStringLiteral("0"),
                             QStringLiteral("0"),
                             QStringLiteral("1"),
                             QStringLiteral("1"),
                             QStringLiteral("1"),
                             QStringLiteral("True"),
                             QStringLiteral("1"),
                             QStringLiteral("missing.wmf"),
                             QStringLiteral("1"),
                             QStringLiteral("-3"),
                             QStringLiteral("Family \u00e9t\u00e9"),
                             QStringLiteral("1"),
                             QStringLiteral("1"),
                             QStringLiteral("12"),
                             QStringLiteral("2026"),
                             QStringLiteral("1440"),
                             QStringLiteral("720"),
                             QStringLiteral("Holidays\r\nat home"),
                             QStringLiteral("1"),
                             QString(),
                             QStringLiteral("False"),
                             QStringLiteral("0"),
                             QStringLiteral("-1")}));
    // The same text for each entry of kReadAtStart, each ended by a line feed, so every setting is
    // written and none falls back.
    QStringList garbage;
    for (std::size_t i = 0; i < std::size(settingskeys::kReadAtStart); ++i)
        garbage << QStringLiteral("\x01zz \u00ff\u00fe-9e999");
    ok &= put(folder, QStringLiteral("garbage"), settingsInput(garbage));
    return ok;
}

// Encodes into `out` through a QBuffer. A format Qt has no writer for is only reported: whatever
// the buffer holds is returned, and put writes it without failing.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        std::fprintf(stderr, "dayvane_fuzz_seeds: no %s writer\n", format);
    return out;
}

bool pictures(const QString &folder)
{
    // One colour with one pixel set apart, so the encoders store more than a flat fill.
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(qRgb(30, 120, 200));
    image.setPixel(1, 1, qRgb(250, 10, 10));
    bool ok = true;
    // The metafile and GIF come from the test support's builders, the rest from Qt's writers, the
    // icon stretched to 16 by 16 first.
    ok &= put(folder, QStringLiteral("tiny.wmf"), testsupport::metafile(40, 30));
    ok &= put(folder, QStringLiteral("tiny.gif"), testsupport::gif(5, 3));
    ok &= put(folder, QStringLiteral("tiny.bmp"), encoded(image, "BMP"));
    ok &= put(folder, QStringLiteral("tiny.jpg"), encoded(image, "JPEG"));
    ok &= put(folder, QStringLiteral("tiny.ico"), encoded(image.scaled(16, 16), "ICO"));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen, so no display is needed; the QGuiApplication exists before any image is encoded.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dayvane_fuzz_seeds <folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    // && stops at the first folder whose writing failed, so the folders after it are not written.
    const bool ok = calendars(root + QStringLiteral("/calendar")) && settings(root + QStringLiteral("/settings")) &&
                    pictures(root + QStringLiteral("/picture"));
    return ok ? 0 : 1;
}
