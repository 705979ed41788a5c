// The calendar file: its bytes, Windows-1252, damaged files and safe saving.
#include "dates/DateValue.h"
#include "document/CalFile.h"
#include "document/Cp1252.h"
#include "shell/RtError.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Two bytes, low byte first: 9 becomes 09 00, as at the start of kOneMemo. Values above 65535 keep
// only their low 16 bits.
QByteArray u16(quint16 v) { return QByteArray(1, char(v & 0xFF)) + char(v >> 8); }

// The double's eight bytes as they lie in memory, so a date's exact bit pattern reaches the file.
QByteArray f64(double v)
{
    char b[8];
    std::memcpy(b, &v, 8); // the test machines are little-endian
    return QByteArray(b, 8);
}

// Builds one record in the file's layout: kind length, kind, 8-byte date, text length, text,
// 16-bit value, extra length, extra, with every length counted in bytes. With empty strings a
// record is 16 bytes. header("1") is 2+9+8+2+1+2+2 = 26 and memo("Dentist") is 27, giving the 53
// of kOneMemo. A negative value goes through quint16, so -2 is written FE FF.
QByteArray record(const QByteArray &kind, double date, const QByteArray &text, qint16 value = 0,
                  const QByteArray &extra = {})
{
    return u16(kind.size()) + kind + f64(date) + u16(text.size()) + text + u16(quint16(value)) + u16(extra.size()) +
           extra;
}

// The header record carries the announced count as text, not as a number, which lets the
// damaged-file rows give it "abc", " 1.6 " or "1e300".
QByteArray header(const QByteArray &count) { return record("NumEvents", 45366.5, count); }
QByteArray memo(const QByteArray &text) { return record("Memo", 45366.0, text); }

// The 53-byte calendar of one memo, written out byte by byte.
const QByteArray kOneMemo = QByteArray::fromHex("0900") + "NumEvents" + QByteArray::fromHex("00000000D026E640") +
                            QByteArray::fromHex("0100") + "1" + QByteArray::fromHex("00000000") +
                            QByteArray::fromHex("0400") + "Memo" + QByteArray::fromHex("00000000C026E640") +
                            QByteArray::fromHex("0700") + "Dentist" + QByteArray::fromHex("00000000");

// Compares bit patterns, since QCOMPARE on doubles is fuzzy. Here 0.0 and -0.0 differ.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The shape of an entry that holds no record: every string empty, value 0, and a date of exactly
// +0.0.
bool isBlank(const EventRecord &r)
{
    return r.Kind.isEmpty() && r.Text.isEmpty() && r.Extra.isEmpty() && r.Value == 0 && sameBits(r.EventDate, 0.0);
}

// A failed check returns from this helper only, though QtTest still marks the test failed.
void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(f.errorString()));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readRaw(const QString &path)
{
    QFile f(path);
    // An unreadable file yields a marker rather than empty bytes, so it can never match an
    // expected empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Every name in a folder, hidden ones included: a stray temporary file shows here.
QStringList namesIn(const QString &folder)
{
    // Sorted by name, so results compare directly with lists written in name order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The error number a step throws, 0 when it throws none.
int errorOf(const std::function<void()> &step, QString *description = nullptr)
{
    // Only RtError is caught. Any other exception leaves errorOf and reaches the test.
    try {
        step();
    } catch (const RtError &e) {
        if (description)
            *description = e.description();
        return e.number();
    }
    return 0;
}

mode_t modeOf(const QString &path)
{
    struct stat st;
    // Keeps the permission bits together with setuid, setgid and sticky, and drops the file type.
    // Returns 0 when stat fails. stat follows symbolic links, so a link gives its target's mode.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

class TstCalFile : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    // The program's own folder, where in-place saves keep their journal.
    std::unique_ptr<QTemporaryDir> journal;

    QString at(const QString &name) const { return dir->filePath(name); }

private Q_SLOTS:
    void init()
    {
        // A fresh folder for every test and data row, so files left by one row never show in the
        // next row's namesIn().
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        journal = std::make_unique<QTemporaryDir>();
        // Every in-place save in these tests keeps its journal here, apart from the folder being
        // saved into.
        calfile::setJournalFolder(journal->path());
    }
    void cleanup()
    {
        // Reset after every test so a test that fails after setting a seam does not pass it on.
        // The unnamed-file seam is not reset here; saveLeavesExactlyTheNewBytes sets it back
        // itself.
        calfile::testing::setWriteFailureAfter(-1);
        calfile::testing::setFolderRefusesNewFiles(false);
        // Read-only folders left by a failed test would stop the removal.
        QDirIterator it(dir->path(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            ::chmod(QFile::encodeName(it.next()).constData(), 0755);
        dir.reset();
        // The journal folder is unset before its directory is removed.
        calfile::setJournalFolder(QString());
        journal.reset();
    }

    // --- Bytes ----------------------------------------------------------------

    void oneMemoFileReadsAndWritesBackExactly()
    {
        // 26 bytes of header plus 27 of memo.
        QCOMPARE(kOneMemo.size(), 53);
        const calfile::ParseResult r = calfile::parse(kOneMemo);
        QVERIFY(r.headerNumeric);
        QCOMPARE(r.announced, 1);
        QCOMPARE(r.present, 1);
        // The header is kept as entry 0, so one memo gives two entries, while announced and
        // present count only memos.
        QCOMPARE(r.events.size(), 2);
        QCOMPARE(r.events[0].Kind, QStringLiteral("NumEvents"));
        QCOMPARE(r.events[0].Text, QStringLiteral("1"));
        // The header's 45366.5 is noon of 15 March 2024. The memo's 45366.0 falls at the start of
        // the same day.
        QVERIFY(sameBits(r.events[0].EventDate, dates::toDateValue(dates::daysFromCivil(2024, 3, 15), 12 * 3600000)));
        const EventRecord &m = r.events[1];
        QCOMPARE(m.Kind, QStringLiteral("Memo"));
        QVERIFY(sameBits(m.EventDate, 45366.0));
        QCOMPARE(dates::dayOfValue(m.EventDate), dates::daysFromCivil(2024, 3, 15));
        QCOMPARE(m.Text, QStringLiteral("Dentist"));
        QCOMPARE(m.Value, qint16(0));
        QCOMPARE(m.Extra, QString());

        // Writing the parsed entries back, header included, gives the same 53 bytes.
        QCOMPARE(calfile::serialize(r.events), kOneMemo);
    }

    void emptyCalendarIsTheHeaderAlone()
    {
        const QByteArray bytes =
            calfile::serialize({EventRecord{QStringLiteral("NumEvents"), 45366.5, QStringLiteral("0"), 0, {}}});
        // An empty calendar is the 26-byte header with count "0" and nothing after it. Parsing it
        // gives the header as its only entry.
        QCOMPARE(bytes, header("0"));
        QCOMPARE(bytes.size(), 26);
        const calfile::ParseResult r = calfile::parse(bytes);
        QVERIFY(r.headerNumeric);
        QCOMPARE(r.events.size(), 1);
    }

    void everyFieldKeepsItsBytes()
    {
        // A two-line memo keeps its CR LF inside the text, counted in its
        // length; characters above 0x7F go out as their Windows-1252 byte.
        const EventRecord in{QStringLiteral("Appointment"), dates::toDateValue(45366, 9 * 3600000),
                             QStringLiteral("Caf\u00E9 \u2013 5 \u20AC\r\nsecond line"), qint16(-2),
                             QStringLiteral("x\u00FF")};
        // The header's own date here is 0, so the record helper below writes eight zero bytes for
        // it.
        const QVector<EventRecord> events{{QStringLiteral("NumEvents"), 0, QStringLiteral("1"), 0, {}}, in};
        const QByteArray bytes = calfile::serialize(events);
        // é, the en dash and the euro sign become E9, 96 and 80. The CR LF stays as two bytes,
        // giving 23 bytes in all.
        const QByteArray text = "Caf\xE9 \x96 5 \x80\r\nsecond line";
        QCOMPARE(bytes, record("NumEvents", 0, "1") + record("Appointment", in.EventDate, text, -2, "x\xFF"));
        QCOMPARE(text.size(), 23);

        // value(1) returns a blank record instead of failing if the parse lost the entry.
        const EventRecord out = calfile::parse(bytes).events.value(1);
        QCOMPARE(out.Kind, in.Kind);
        QVERIFY(sameBits(out.EventDate, in.EventDate));
        QCOMPARE(out.Text, in.Text);
        QCOMPARE(out.Value, in.Value);
        QCOMPARE(out.Extra, in.Extra);
    }

    void datesKeepEveryBit_data()
    {
        QTest::addColumn<double>("date");
        QTest::addColumn<QByteArray>("stored");
        // The rows cover the first supported day, a negative date with a fraction, and the last
        // second of kMaxDay (86399000 ms into the day).
        QTest::newRow("1 January 100") << double(dates::daysFromCivil(100, 1, 1))
                                       << QByteArray::fromHex("00000000341024C1");
        QTest::newRow("29 December 1899, 06:00") << -1.25 << QByteArray::fromHex("000000000000F4BF");
        QTest::newRow("31 December 9999, 23:59:59")
            << dates::toDateValue(dates::kMaxDay, 86399000) << QByteArray::fromHex("E99EFFFF40924641");
    }
    void datesKeepEveryBit()
    {
        QFETCH(double, date);
        QFETCH(QByteArray, stored);
        // The first row's day number, -657434, is checked here so its expected bytes cannot drift
        // with daysFromCivil.
        QCOMPARE(dates::daysFromCivil(100, 1, 1), -657434);
        const QVector<EventRecord> events{{QStringLiteral("NumEvents"), 0, QStringLiteral("1"), 0, {}},
                                          {QStringLiteral("Memo"), date, QStringLiteral("m"), 0, {}}};
        const QByteArray bytes = calfile::serialize(events);
        // The memo's date starts at byte 32: 26 bytes of header, then 2 for the kind's length and
        // 4 for "Memo".
        QCOMPARE(bytes.mid(26 + 6, 8), stored);
        QVERIFY(sameBits(calfile::parse(bytes).events.value(1).EventDate, date));
    }

    void textTooLongForItsLengthIsRefused()
    {
        QVector<EventRecord> events{{QStringLiteral("NumEvents"), 0, QStringLiteral("1"), 0, {}},
                                    {QStringLiteral("Memo"), 0, QString(65535, QLatin1Char('a')), 0, {}}};
        // 65535, the largest length two bytes can hold, still goes out and comes back whole.
        QCOMPARE(calfile::parse(calfile::serialize(events)).events.value(1).Text.size(), 65535);

        // One more character makes 65536. serialize refuses it with error 5 and a description
        // saying it is too long, instead of writing a wrapped length.
        events[1].Text.append(QLatin1Char('a'));
        QString description;
        QCOMPARE(errorOf([&] { calfile::serialize(events); }, &description), 5);
        QVERIFY2(description.contains(QLatin1String("too long")), qPrintable(description));
        events[1].Text.clear();
        // The extra field is held to the same limit.
        events[1].Extra = QString(70000, QLatin1Char('b'));
        QCOMPARE(errorOf([&] { calfile::serialize(events); }), 5);
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("present");

        const QByteArray two = memo("one") + memo("two");
        // Zero-byte and cut-short files give a single blank entry. A header whose text is empty or
        // not a number keeps only the header, and the memos after it are not read.
        QTest::newRow("zero-byte file") << QByteArray() << false << 0ll << 1 << 0;
        QTest::newRow("header cut short") << header("1").left(20) << false << 0ll << 1 << 0;
        QTest::newRow("header not a number") << header("abc") + two << false << 0ll << 1 << 0;
        QTest::newRow("header text empty") << header("") + two << false << 0ll << 1 << 0;
        // A numeric header is trimmed and rounded: " 1.6 " gives 2, and "2.5" also gives 2, since
        // a half goes to the even number.
        QTest::newRow("header with blanks and a fraction") << header(" 1.6 ") + two << true << 2ll << 3 << 2;
        QTest::newRow("header half rounds to even") << header("2.5") + two << true << 2ll << 3 << 2;
        const QByteArray negative = header("-3") + two;
        // A negative count still lets every following record in.
        QTest::newRow("header negative keeps every record") << negative << true << -3ll << 3 << 2;
        // Entries stop at what the file really holds. A header of 2 with one memo, or a second
        // memo missing its last three bytes, gives one memo. With a header of 1, a second whole
        // memo is left out.
        QTest::newRow("header 2 with one memo") << header("2") + memo("one") << true << 2ll << 2 << 1;
        QTest::newRow("second memo cut short") << header("2") + two.left(two.size() - 3) << true << 2ll << 2 << 1;
        QTest::newRow("memos beyond the count ignored") << header("1") + two << true << 1ll << 2 << 1;
        QTest::newRow("header 2000000000 with one memo")
            << header("2000000000") + memo("one") << true << 2000000000ll << 2 << 1;
        // A count beyond qint64 is held at 4e18 in announced.
        QTest::newRow("header 1e300") << header("1e300") + memo("one") << true << qint64(4e18) << 2 << 1;
        // Blank records (a file of zeros) are no entries: only the real ones stay.
        QTest::newRow("zero-padded lying header")
            << header("2000000000") + memo("one") + QByteArray(64 * 1024, '\0') + memo("two") << true << 2000000000ll
            << 3 << 2;
    }
    void damagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, numeric);
        QFETCH(qint64, announced);
        QFETCH(int, entries);
        QFETCH(int, present);

        const calfile::ParseResult r = calfile::parse(bytes);
        QCOMPARE(r.headerNumeric, numeric);
        QCOMPARE(r.announced, announced);
        QCOMPARE(r.events.size(), entries);
        QCOMPARE(r.present, present);
        // However large the announced count, entries cannot outnumber what the bytes could hold:
        // one per kMinRecordSize bytes, plus one for the header. The 64 KiB of zeros add no
        // entries.
        QVERIFY(r.events.size() <= bytes.size() / calfile::kMinRecordSize + 1);
        // Every row of 26 bytes or more starts with a whole header, kept as entry 0 even when its
        // count is not a number. The two shorter rows yield a blank entry 0.
        if (bytes.size() >= 26)
            QCOMPARE(r.events[0].Kind, QStringLiteral("NumEvents"));
        else
            QVERIFY(isBlank(r.events[0]));
        const QStringList texts{QStringLiteral("one"), QStringLiteral("two")};
        // Memos come back in file order, "one" and then "two".
        for (int i = 1; i < r.events.size(); ++i) {
            if (i <= present)
                QCOMPARE(r.events[i].Text, texts[i - 1]);
            else
                QVERIFY2(isBlank(r.events[i]), qPrintable(QStringLiteral("entry %1 is not blank").arg(i)));
        }
    }

    // --- Windows-1252 -----------------------------------------------------------

    void everyByteSurvivesDecodeAndEncode()
    {
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        // Each of the 256 bytes decodes to exactly one character and encodes back to itself.
        const QString text = cp1252::decode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(cp1252::encode(text), all);

        // 0x80..0x9F, the part of the table that differs from Latin-1; the
        // undefined bytes are their own C1 controls.
        const QString high = QString::fromUtf8("€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ");
        QCOMPARE(text.mid(0x80, 32), high);
        // From 0xA0 up, the table matches Latin-1.
        QCOMPARE(text.mid(0xA0), QString::fromLatin1(all.mid(0xA0)));
    }

    void charactersWithoutAByteBecomeQuestionMarks()
    {
        // A character with no byte becomes one '?' each. U+1F600 is two UTF-16 units but gives a
        // single '?'.
        QCOMPARE(cp1252::encode(QString::fromUtf8("€")), QByteArray("\x80"));
        QCOMPARE(cp1252::encode(QString::fromUtf8("a日本b")), QByteArray("a??b"));
        QCOMPARE(cp1252::encode(QString::fromUtf8("x\U0001F600y")), QByteArray("x?y"));
        // U+0080 is a C1 control whose byte Windows-1252 gave to the euro sign.
        QCOMPARE(cp1252::encode(QString(QChar(0x80))), QByteArray("?"));
        // A lone low surrogate also becomes '?'.
        QCOMPARE(cp1252::encode(QString(QChar(0xDC00))), QByteArray("?"));
    }

    // --- Files ------------------------------------------------------------------

    void saveLeavesExactlyTheNewBytes_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<bool>("unnamed");
        QTest::newRow("unnamed new file, named and renamed over the old") << false << true;
        QTest::newRow("named new file renamed over the old (no O_TMPFILE)") << false << false;
        QTest::newRow("folder refuses new files: written in place") << true << false;
    }
    void saveLeavesExactlyTheNewBytes()
    {
        QFETCH(bool, inPlace);
        QFETCH(bool, unnamed);
        // The unnamed row runs only where the file system accepts O_TMPFILE, probed on the same
        // folder.
        if (unnamed) {
            const int probe = ::open(QFile::encodeName(dir->path()).constData(), O_TMPFILE | O_WRONLY, 0600);
            if (probe < 0)
                QSKIP("this file system has no unnamed files (O_TMPFILE)");
            ::close(probe);
        }
        const QString path = at(QStringLiteral("cal.dat"));
        // The old file is longer than the 53 new bytes, so a save in place must also cut the file
        // short.
        writeRaw(path, QByteArray(1000, 'x'));
        calfile::testing::setFolderRefusesNewFiles(inPlace);
        calfile::testing::setUnnamedTemporaryFiles(unnamed);
        calfile::writeFileSafely(path, kOneMemo);
        // cleanup() does not reset this seam, so it is set back to true here for the rows and
        // tests that follow.
        calfile::testing::setUnnamedTemporaryFiles(true);
        QCOMPARE(readRaw(path), kOneMemo);
        QCOMPARE(calfile::readFileBytes(path), kOneMemo);
        // No temporary or journal file is left beside the calendar.
        QCOMPARE(namesIn(dir->path()), QStringList{QStringLiteral("cal.dat")});
        if (!inPlace) {
            qInfo("the save went through %s temporary file", unnamed ? "an unnamed" : "a named");
            QCOMPARE(calfile::testing::lastSaveWasUnnamed(), unnamed);
        }
    }

    // An in-place save stopped dead (as by a kill) is finished at the next
    // read from its journal; a journal cut short is dropped, the file old.
    void interruptedInPlaceSaveIsFinishedAtTheNextRead_data()
    {
        QTest::addColumn<qint64>("stopAfter");
        QTest::addColumn<bool>("journalCutShort");
        QTest::addColumn<bool>("finished");
        // stopAfter is how many bytes of the file the save writes before it stops. 1500 is half of
        // the 3000 new bytes.
        QTest::newRow("stopped before the file was touched") << qint64(0) << false << true;
        QTest::newRow("stopped half way through the file") << qint64(1500) << false << true;
        QTest::newRow("stopped while the journal was written") << qint64(0) << true << false;
    }
    void interruptedInPlaceSaveIsFinishedAtTheNextRead()
    {
        QFETCH(qint64, stopAfter);
        QFETCH(bool, journalCutShort);
        QFETCH(bool, finished);
        const QString path = at(QStringLiteral("cal.dat"));
        const QByteArray oldBytes(4000, 'o'), newBytes(3000, 'n');
        writeRaw(path, oldBytes);
        calfile::testing::setFolderRefusesNewFiles(true);
        calfile::testing::setInPlaceStopAfter(stopAfter);
        // The stopped save throws error 57 and leaves its journal behind.
        QCOMPARE(errorOf([&] { calfile::writeFileSafely(path, newBytes); }), 57);
        calfile::testing::setFolderRefusesNewFiles(false);
        const QStringList journals = QDir(journal->path()).entryList(QDir::Files);
        QCOMPARE(journals.size(), 1);
        if (journalCutShort) {
            // A kill before the journal was whole: the file was never touched.
            writeRaw(path, oldBytes);
            QFile j(journal->filePath(journals[0]));
            QVERIFY(j.resize(j.size() - 10));
        }
        // A whole journal finishes the save. A short one is dropped, and the file keeps its old
        // bytes.
        QCOMPARE(calfile::recoverInterruptedSave(path),
                 finished ? calfile::Recovery::Finished : calfile::Recovery::Nothing);
        QCOMPARE(readRaw(path), finished ? newBytes : oldBytes);
        // Either way, the journal is gone after recovery.
        QVERIFY(QDir(journal->path()).entryList(QDir::Files).isEmpty());
        // Nothing is left to do the next time.
        QCOMPARE(calfile::recoverInterruptedSave(path), calfile::Recovery::Nothing);
    }

    // What interrupted saves left: ours are removed at the next save when
    // their writer is gone or they are older than a day; another running
    // program's, and anything else, stay.
    void leftoversOfInterruptedSavesAreRemoved()
    {
        QProcess gone;
        gone.start(QStringLiteral("true"), QStringList());
        QVERIFY(gone.waitForFinished());
        // QProcess::processId() is 0 once no process is running, so 999999 is then used as the pid
        // of the gone writer.
        const qint64 gonePid = gone.processId() > 0 ? gone.processId() : 999999;
        QProcess alive;
        alive.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(alive.waitForStarted());
        const QString live = QString::number(alive.processId());
        const QString dead = QString::number(gonePid);
        // The save is expected to remove the first, third and fifth names: a pid no longer
        // running, or an age past a day, marks a leftover. A fresh name with a live pid, a fresh
        // name without a pid, the "notours" suffix and notes.txt all stay.
        const QStringList files{QStringLiteral(".dayvane-save-%1-0badcafe").arg(dead), // writer gone
                                QStringLiteral(".dayvane-save-%1-cafebabe").arg(live), // writer still saving
                                QStringLiteral(".dayvane-save-%1-deadbeef").arg(live), // a day old
                                QStringLiteral(".dayvane-save-0badf00d"),              // older version, fresh
                                QStringLiteral(".dayvane-save-0ddba11a"),              // older version, a day old
                                QStringLiteral(".dayvane-save-%1-notours").arg(dead),  // not our pattern
                                QStringLiteral("notes.txt")};
        for (const QString &f : files)
            writeRaw(at(f), "x");
        // Two days back puts the two "a day old" files past the one-day limit.
        const QDateTime twoDaysAgo = QDateTime::currentDateTime().addDays(-2);
        for (const QString &f : {files[2], files[4]}) {
            QFile file(at(f));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(twoDaysAgo, QFileDevice::FileModificationTime));
        }
        // Saving cal.dat is what clears the leftovers in its folder.
        calfile::writeFileSafely(at(QStringLiteral("cal.dat")), kOneMemo);
        // The sleeping process is killed only after the save, so its pid was running while the
        // leftovers were judged.
        alive.kill();
        alive.waitForFinished();
        QStringList expected{QStringLiteral("cal.dat"), files[1], files[3], files[5], files[6]};
        expected.sort();
        QStringList seen = namesIn(dir->path());
        seen.sort();
        QCOMPARE(seen, expected);
    }

    void saveMakesANewFile()
    {
        const QString path = at(QStringLiteral("new.dat"));
        calfile::writeFileSafely(path, kOneMemo);
        QCOMPARE(readRaw(path), kOneMemo);
        // umask can only be read by setting it, so it is set to 0 and then straight back.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // A new file gets 0666 less the umask, for example 0644 under a umask of 022.
        QCOMPARE(modeOf(path), 0666 & ~mask);
    }

    void saveKeepsPermissions_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("renamed over") << false;
        QTest::newRow("in place") << true;
    }
    void saveKeepsPermissions()
    {
        QFETCH(bool, inPlace);
        const QString path = at(QStringLiteral("cal.dat"));
        writeRaw(path, "old");
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        calfile::testing::setFolderRefusesNewFiles(inPlace);
        calfile::writeFileSafely(path, kOneMemo);
        // 0640 survives both a rename over the old file and a write in place.
        QCOMPARE(modeOf(path), mode_t(0640));
        QCOMPARE(readRaw(path), kOneMemo);
    }

    void saveThroughSymlinkReplacesItsTarget_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a file") << false;
        QTest::newRow("dangling link") << true;
    }
    void saveThroughSymlinkReplacesItsTarget()
    {
        QFETCH(bool, dangling);
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("real")));
        const QString target = at(QStringLiteral("real/cal.dat"));
        const QString link = at(QStringLiteral("link.dat"));
        if (!dangling)
            writeRaw(target, QByteArray(500, 'o'));
        // A relative link, resolved against the link's own folder.
        QCOMPARE(::symlink("real/cal.dat", QFile::encodeName(link).constData()), 0);

        // Saving through the link leaves the link in place and writes its target. With a dangling
        // link, the target is created.
        calfile::writeFileSafely(link, kOneMemo);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
        QCOMPARE(readRaw(target), kOneMemo);
        // Neither folder gains a temporary file.
        QCOMPARE(namesIn(dir->path()), (QStringList{QStringLiteral("link.dat"), QStringLiteral("real")}));
        QCOMPARE(namesIn(at(QStringLiteral("real"))), QStringList{QStringLiteral("cal.dat")});
    }

    void saveFailingHalfWayLeavesTheOldFile_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<qint64>("failAfter");
        QTest::newRow("renamed over, nothing written") << false << 0ll;
        QTest::newRow("renamed over, half written") << false << 30ll;
        QTest::newRow("in place, half written over a longer file") << true << 30ll;
        QTest::newRow("in place, all written but not cut") << true << 53ll;
    }
    void saveFailingHalfWayLeavesTheOldFile()
    {
        QFETCH(bool, inPlace);
        QFETCH(qint64, failAfter);
        const QString path = at(QStringLiteral("cal.dat"));
        // The old file is 95 bytes (26 + 30 + 39), longer than the 53 new ones, so the last
        // in-place row writes every new byte yet never cuts the file to length.
        const QByteArray old = header("2") + memo("first memo") + memo("second memo, longer");
        writeRaw(path, old);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0604), 0);
        calfile::testing::setFolderRefusesNewFiles(inPlace);
        // failAfter is how many bytes are written before the simulated write failure.
        calfile::testing::setWriteFailureAfter(failAfter);

        QString description;
        // The failure surfaces as error 61 with "No space left on device". The file keeps its old
        // bytes and its 0604 mode, and no leftovers appear.
        QCOMPARE(errorOf([&] { calfile::writeFileSafely(path, kOneMemo); }, &description), 61);
        QCOMPARE(description, QStringLiteral("No space left on device"));
        QCOMPARE(readRaw(path), old);
        QCOMPARE(modeOf(path), mode_t(0604));
        QCOMPARE(namesIn(dir->path()), QStringList{QStringLiteral("cal.dat")});

        // The failure was for one save only.
        calfile::writeFileSafely(path, kOneMemo);
        QCOMPARE(readRaw(path), kOneMemo);
    }

    void failingSavesAndReads_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("saveError");
        QTest::addColumn<int>("readError");
        // A missing file fails only on read. Its save is skipped because saveError is 0.
        QTest::newRow("missing file") << QStringLiteral("none.dat") << 0 << 53;
        QTest::newRow("missing folder") << QStringLiteral("nowhere/cal.dat") << 76 << 76;
        // A plain file named "plain" stands where a folder is expected.
        QTest::newRow("path through a plain file") << QStringLiteral("plain/cal.dat") << 76 << 76;
        QTest::newRow("path is a folder") << QStringLiteral("folder") << 75 << 75;
        // A 300-character name gets error 52, the same as an empty path.
        QTest::newRow("name too long") << QString(300, QLatin1Char('n')) << 52 << 52;
        QTest::newRow("empty path") << QString() << 52 << 52;
    }
    void failingSavesAndReads()
    {
        QFETCH(QString, name);
        QFETCH(int, saveError);
        QFETCH(int, readError);
        writeRaw(at(QStringLiteral("plain")), "p");
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder")));
        // A failed save must leave the folder exactly as listed here and the file "plain"
        // untouched.
        const QStringList before = namesIn(dir->path());
        const QString path = name.isEmpty() ? QString() : at(name);

        QString description;
        QCOMPARE(errorOf([&] { calfile::readFileBytes(path); }, &description), readError);
        // Every failed read carries a description.
        QVERIFY(!description.isEmpty());
        if (saveError != 0) {
            QCOMPARE(errorOf([&] { calfile::writeFileSafely(path, kOneMemo); }), saveError);
            QCOMPARE(namesIn(dir->path()), before);
            QCOMPARE(readRaw(at(QStringLiteral("plain"))), QByteArray("p"));
        }
    }

    // Root passes every permission check, so these run for ordinary users
    // only; the failure seam above covers the same recovery under root.
    void permissionDenied_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<mode_t>("fileMode");
        QTest::addColumn<mode_t>("folderMode");
        QTest::addColumn<int>("error");
        QTest::newRow("read-only file in read-only folder") << true << mode_t(0444) << mode_t(0555) << 70;
        QTest::newRow("read-only file in writable folder") << true << mode_t(0444) << mode_t(0755) << 70;
        QTest::newRow("new file in read-only folder") << false << mode_t(0) << mode_t(0555) << 75;
        // A writable file in a folder that refuses new files is still saved, by writing in place.
        QTest::newRow("writable file in read-only folder: in place") << true << mode_t(0644) << mode_t(0555) << 0;
    }
    void permissionDenied()
    {
        if (::geteuid() == 0)
            QSKIP("running as root, which ignores permission bits");
        QFETCH(bool, fileExists);
        QFETCH(mode_t, fileMode);
        QFETCH(mode_t, folderMode);
        QFETCH(int, error);
        const QString folder = at(QStringLiteral("sub"));
        const QString path = at(QStringLiteral("sub/cal.dat"));
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("sub")));
        const QByteArray old = header("1") + memo("a longer memo than the new one has");
        if (fileExists) {
            writeRaw(path, old);
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), fileMode), 0);
        }
        // The folder's mode is set last, after the file has been written into it.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), folderMode), 0);

        QCOMPARE(errorOf([&] { calfile::writeFileSafely(path, kOneMemo); }), error);
        if (error == 0)
            QCOMPARE(readRaw(path), kOneMemo);
        else if (fileExists)
            QCOMPARE(readRaw(path), old);
        // The folder gains no leftovers, whether the save failed or not.
        QCOMPARE(namesIn(folder), fileExists ? QStringList{QStringLiteral("cal.dat")} : QStringList{});
        if (fileExists)
            QCOMPARE(modeOf(path), fileMode);
    }

    void unreadableFile()
    {
        if (::geteuid() == 0)
            QSKIP("running as root, which ignores permission bits");
        const QString path = at(QStringLiteral("cal.dat"));
        writeRaw(path, kOneMemo);
        // Write-only for its owner, so reading it fails with error 70.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0200), 0);
        QCOMPARE(errorOf([&] { calfile::readFileBytes(path); }), 70);
    }

    void fileExists_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::newRow("empty path") << QString() << false;
        QTest::newRow("plain file") << QStringLiteral("cal.dat") << true;
        QTest::newRow("dot-file") << QStringLiteral(".hidden") << true;
        QTest::newRow("folder") << QStringLiteral("folder") << false;
        QTest::newRow("missing") << QStringLiteral("none.dat") << false;
        QTest::newRow("link to a file") << QStringLiteral("link") << true;
        QTest::newRow("dangling link") << QStringLiteral("dangling") << false;
    }
    void fileExists()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        // These are made afresh for each row, since init() gives every row a new folder.
        writeRaw(at(QStringLiteral("cal.dat")), "");
        writeRaw(at(QStringLiteral(".hidden")), "");
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder")));
        QCOMPARE(::symlink("cal.dat", QFile::encodeName(at(QStringLiteral("link"))).constData()), 0);
        QCOMPARE(::symlink("none.dat", QFile::encodeName(at(QStringLiteral("dangling"))).constData()), 0);
        // Only a regular file, reached directly or through a link, counts. A folder, a dangling
        // link and an empty path do not.
        QCOMPARE(calfile::fileExists(name.isEmpty() ? QString() : at(name)), exists);
    }
};

QTEST_GUILESS_MAIN(TstCalFile)
#include "tst_calfile.moc"
