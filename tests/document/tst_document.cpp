// The open calendar: storing memos, reading and saving its file, the
// document commands, the save prompt and the recent-files list.
#include "dates/DateValue.h"
#include "document/CalFile.h"
#include "document/IDocumentWindow.h"
#include "document/stdBAlarmOrCal.h"
#include "document/stdBFileCDLG.h"
#include "model/stdBCal.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"
#include "support/CalendarRecords.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

#include <functional>
#include <memory>

using namespace stdBAlarmOrCal;

namespace {

// The month window as the document commands see it.
class FakeDocWindow : public IDocumentWindow {
public:
    // The fake only records what the document sets, so each test can compare the caption, the menu
    // captions and the call counters afterwards.
    void setCaption(const QString &c) override { caption = c; }
    // Every item index goes through checked() first, so an item outside 1 to 4 throws RtError 340
    // before any array access happens.
    QString recentCaption(int item) const override { return recent.at(checked(item)); }
    void setRecentCaption(int item, const QString &c) override { recent[checked(item)] = c; }
    bool recentVisible(int item) const override { return visible.at(checked(item)); }
    // Items are only ever shown and never hidden, so a row stays visible once any call has shown
    // it.
    void showRecentItem(int item) override { visible[checked(item)] = true; }
    void showRecentSeparator() override { separatorShown = true; }
    void goToCurrentMonth() override { ++currentMonthCalls; }
    void rebuildMonth() override { ++rebuilds; }
    void verifySaveMemo() override { ++memoChecks; }

    // The visible items of the menu, in order.
    QStringList shownItems() const
    {
        QStringList out;
        // Walks items 1 to 4 and stops at the first hidden one, so an item shown after a gap is
        // left out. Slot 0 of the arrays is never read.
        for (int i = 1; i <= 4 && visible[i]; ++i)
            out << recent[i];
        return out;
    }

    QString caption;
    // Five slots let items 1 to 4 index the arrays directly. checked() rejects 0, so slot 0 stays
    // unused.
    std::array<QString, 5> recent;
    std::array<bool, 5> visible{};
    bool separatorShown = false;
    // The counters start at zero for every test because init() builds a new window. Tests compare
    // them with exact counts, such as 0 when Open is cancelled and 1 after NewCal.
    int currentMonthCalls = 0;
    int rebuilds = 0;
    int memoChecks = 0;

private:
    // The menu has four items, like a control array of four.
    static int checked(int item)
    {
        // Only 1 to 4 pass. Any other value raises error 340, which reaches the error reporter the
        // same way a real menu control would report it.
        if (item < 1 || item > 4)
            throw RtError(340, QStringLiteral("Control array element %1 doesn't exist").arg(item));
        return item;
    }
};

// Save As dialog that lets something happen while it is open.
class SlowFileDialogs : public testsupport::FakeFileDialogs {
public:
    // The hook runs before the base class takes its queued answer, so a test can change the disk
    // while the Save As dialog counts as open.
    bool getSaveFileName(const platform::FileDialogRequest &r, QString &path) override
    {
        if (whileOpen)
            whileOpen();
        return FakeFileDialogs::getSaveFileName(r, path);
    }
    // When the hook is empty, this dialog behaves just like FakeFileDialogs.
    std::function<void()> whileOpen;
};

// A month window showing one cell, for the memo typed into it.
class FakeMonthView : public IMonthView {
public:
    // Every getter ignores the cell index, so each cell reports the same caption, date, text and
    // in-use flag. The setters store nothing, so what the code shows on screen is never checked
    // here.
    QString moText() const override { return month; }
    void setMoText(const QString &t) override { month = t; }
    QString yrText() const override { return year; }
    void setYrText(const QString &t) override { year = t; }
    void setCellCaption(int, const QString &) override {}
    void setCellText(int, const QString &) override {}
    void setCellVisible(int, bool) override {}
    void setWeekdayHeading(int, const QString &) override {}
    QString cellCaption(int) const override { return caption; }
    int cellDate(int) const override { return day; }
    QString cellText(int) const override { return text; }
    bool cellVisible(int) const override { return inUse; }
    QString month = QStringLiteral("March");
    QString year = QStringLiteral("2024");
    QString caption;
    // The cell date is an integer date value with no time part. storing a memo from a cell uses it
    // as the memo's date.
    int day = 0;
    QString text;
    // When this is false, the cell counts as not in use, and SaveCurrentMemo must store nothing.
    bool inUse = true;
};

// describe() prints this date as the whole number 45366, and kMar15 + 1 as 45367.
const int kMar15 = 45366; // 15 March 2024
// Opened and saved calendars show this prefix before their path in the caption. After NewCal or a
// missing file, the caption is the bare default path with no prefix.
const QString kTitle = QStringLiteral("Dayvane - ");

using testsupport::calendar;
using testsupport::describe;
using testsupport::header;
using testsupport::memo;
// Builds an entry of kind "Alarm" with the date and text given. The two remaining fields are left
// as 0 and empty.
EventRecord alarm(double date, const QString &text) { return EventRecord{QStringLiteral("Alarm"), date, text, 0, {}}; }
EventRecord appointment(double date, const QString &text)
{
    // The same shape as alarm(). storeEntry counts appointments and alarms separately when it
    // looks an entry up by its ordinal.
    return EventRecord{QStringLiteral("Appointment"), date, text, 0, {}};
}

// The 53-byte calendar of one memo, "Dentist" on 15 March 2024.
const QByteArray kOneMemo = QByteArray::fromHex("0900") + "NumEvents" + QByteArray::fromHex("00000000D026E640") +
                            QByteArray::fromHex("0100") + "1" + QByteArray::fromHex("00000000") +
                            QByteArray::fromHex("0400") + "Memo" + QByteArray::fromHex("00000000C026E640") +
                            QByteArray::fromHex("0700") + "Dentist" + QByteArray::fromHex("00000000");

// A file that cannot be opened reads as the text "<missing>", so it never compares equal to a real
// file, not even to a zero-byte one.
QByteArray readRaw(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The events include the header entry at index 0, which is why tests read the stored count from
// [0].Text.
QVector<EventRecord> readCalendar(const QString &path) { return calfile::parse(readRaw(path)).events; }

} // namespace

class TstDocument : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::Fixture> fx;
    // init() points the global gDocWindow at this window, so every document command in a test
    // reports to it.
    std::unique_ptr<FakeDocWindow> win;

    // Every calendar a test writes goes into the fixture's documents folder, which is new for each
    // test.
    QString doc(const QString &name) const { return fx->paths.documentsFolder() + QLatin1Char('/') + name; }
    // The default calendar lives in the temp folder. NewCal, a missing file and a file that is no
    // plain file all end on this path.
    QString defaultPath() const { return fx->paths.tempFolder() + QStringLiteral("/TempDefault.cal"); }
    // Appending an entry stamps the header's EventDate with this value, taken from the fixture's
    // clock. It does not come from the system time.
    double now() const { return dates::toDateValue(fx->clock.time); }

    // Makes `path` the open calendar, holding `events` on disk and in memory.
    void openCalendar(const QString &path, const QVector<EventRecord> &events)
    {
        // The file is written before memory is set, so the disk and gaEvents hold the same
        // entries. Nothing goes through ReadEventFile, so no message is shown.
        // documentSaysWhenItsPathAndChangesMove checks that these steps leave the document's path
        // at `path`.
        calfile::writeFileSafely(path, calfile::serialize(events));
        gaEvents = events;
        UpdateRecentFileList(path);
        // This is set last, so it overrides any caption that UpdateRecentFileList may have set.
        win->caption = kTitle + path;
    }

    QStringList recentInStore() const
    {
        QStringList out;
        // Reads RecentFiles/1, /2 and so on until the first missing key. It ignores
        // RecentFiles/Number, so the list shows what is stored, not what the count claims.
        for (int i = 1; fx->settings.values.contains(QStringLiteral("RecentFiles/%1").arg(i)); ++i)
            out << fx->settings.values.value(QStringLiteral("RecentFiles/%1").arg(i));
        return out;
    }

    // Only messages starting with "Error:" count. These come from the error reporter, as opposed
    // to ordinary prompts such as "No file selected".
    QStringList errorReports() const { return fx->msg.prompts().filter(QRegularExpression(QStringLiteral("^Error:"))); }

    static void checkCalendarDialog(const platform::FileDialogRequest &r, const QString &title)
    {
        QCOMPARE(r.title, title);
        QCOMPARE(r.defaultExtension, QStringLiteral("cal"));
        // Filter pairs are separated by nul characters. startsWith allows more pairs to follow the
        // calendar pair.
        const QString filter = QStringLiteral("Calendar Files (*.cal)") + QChar(0) + QStringLiteral("*.cal") + QChar(0);
        QVERIFY2(r.filter.startsWith(filter), qPrintable(r.filter));
    }

private Q_SLOTS:
    void init()
    {
        // A new fixture for each test gives each test a new folder, settings, clock, message box
        // and dialogs, so no file or answer carries over.
        fx = std::make_unique<testsupport::Fixture>();
        QVERIFY(fx->dir.isValid());
        win = std::make_unique<FakeDocWindow>();
        gDocWindow = win.get();
    }
    void cleanup()
    {
        // Turns the calfile failure hooks back off, so a write failure or stop set up by one test
        // does not reach the next. fx is reset while win is still alive, and gDocWindow keeps
        // pointing at it until the next init().
        calfile::testing::setWriteFailureAfter(-1);
        calfile::testing::setInPlaceStopAfter(-1);
        calfile::testing::setFolderRefusesNewFiles(false);
        fx.reset();
        win.reset();
    }

    // --- Storing memos ----------------------------------------------------------

    void storeEntry_data()
    {
        // Each row holds: before, the calendar with its header; entry and q, passed to SaveEvent;
        // after, the describe() output; count, the header text afterwards; and appended, whether
        // the header date must become now().
        QTest::addColumn<QVector<EventRecord>>("before");
        QTest::addColumn<EventRecord>("entry");
        QTest::addColumn<int>("q");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("appended");

        const auto dentist = memo(kMar15, QStringLiteral("Dentist"));
        const auto lunch = memo(kMar15 + 1, QStringLiteral("Lunch"));
        const auto gym = memo(kMar15 + 2, QStringLiteral("Gym"));
        // describe() prints each entry as "Kind date text". A date with a time part keeps its
        // fraction, as in 45367.75.
        const QString m15 = QStringLiteral("Memo 45366 ");
        const QString m16 = QStringLiteral("Memo 45367 ");
        const QString m17 = QStringLiteral("Memo 45368 ");

        // Lunch falls on a day with no memo, so it goes to the end and the header count goes from
        // 1 to 2.
        QTest::newRow("memo for a day without one is appended")
            << calendar({dentist}) << lunch << 0 << QStringList{m15 + "Dentist", m16 + "Lunch"} << "2" << true;
        QTest::newRow("first memo of an empty calendar")
            << calendar({}) << dentist << 0 << QStringList{m15 + "Dentist"} << "1" << true;
        // Same day, so the text is replaced in place. The count stays 2 and the header date is not
        // stamped.
        QTest::newRow("memo for a day with one replaces it in place")
            << calendar({dentist, lunch}) << memo(kMar15, QStringLiteral("Dentist at 9")) << 0
            << QStringList{m15 + "Dentist at 9", m16 + "Lunch"} << "2" << false;
        // kMar15 + 1.75 falls on day 45367, so it replaces Lunch. The entry keeps its own date,
        // 45367.75, rather than the day's midnight.
        QTest::newRow("day matched whatever the time of day")
            << calendar({dentist, lunch}) << memo(kMar15 + 1.75, QStringLiteral("Late lunch")) << 0
            << QStringList{m15 + "Dentist", QStringLiteral("Memo 45367.75 Late lunch")} << "2" << false;
        // Removing Lunch from three memos leaves Dentist and Gym in order, and the count drops
        // from 3 to 2.
        QTest::newRow("emptied memo removed, later entries move down")
            << calendar({dentist, lunch, gym}) << memo(kMar15 + 1, QString()) << 0
            << QStringList{m15 + "Dentist", m17 + "Gym"} << "2" << false;
        // An empty memo for a day with no memo has nothing to remove. The calendar and the count 1
        // stay as they were.
        QTest::newRow("empty memo for a day without one changes no entry")
            << calendar({dentist}) << memo(kMar15 + 5, QString()) << 0 << QStringList{m15 + "Dentist"} << "1" << false;
        // Only a memo is removed by an empty memo text. The alarm and the appointment on the same
        // day stay, and the count stays 2.
        QTest::newRow("empty memo leaves the alarm and appointment of its day")
            << calendar({alarm(kMar15, QStringLiteral("a")), appointment(kMar15, QStringLiteral("p"))})
            << memo(kMar15, QString()) << 0
            << QStringList{QStringLiteral("Alarm 45366 a"), QStringLiteral("Appointment 45366 p")} << "2" << false;

        const auto mixed =
            calendar({alarm(kMar15, QStringLiteral("a1")), dentist, appointment(kMar15, QStringLiteral("p1")),
                      alarm(kMar15 + 1, QStringLiteral("a2")), appointment(kMar15 + 1, QStringLiteral("p2"))});
        // With q = 2, the second alarm, a2, is replaced by the new one dated 45375. It stays in
        // its position, so the order of the other entries is unchanged.
        QTest::newRow("second alarm found by its ordinal")
            << mixed << alarm(kMar15 + 9, QStringLiteral("new")) << 2
            << QStringList{QStringLiteral("Alarm 45366 a1"), m15 + "Dentist", QStringLiteral("Appointment 45366 p1"),
                           QStringLiteral("Alarm 45375 new"), QStringLiteral("Appointment 45367 p2")}
            << "5" << false;
        // Appointments have their own ordinal: q = 2 finds p2 even though alarms and a memo come
        // before it.
        QTest::newRow("second appointment found by its ordinal, alarms not counted")
            << mixed << appointment(kMar15 + 9, QStringLiteral("new")) << 2
            << QStringList{QStringLiteral("Alarm 45366 a1"), m15 + "Dentist", QStringLiteral("Appointment 45366 p1"),
                           QStringLiteral("Alarm 45367 a2"), QStringLiteral("Appointment 45375 new")}
            << "5" << false;
        // There are only two alarms, so q = 3 finds none. The new alarm is appended, and the count
        // goes from 5 to 6.
        QTest::newRow("alarm past the last one appended")
            << mixed << alarm(kMar15 + 9, QStringLiteral("new")) << 3
            << QStringList{QStringLiteral("Alarm 45366 a1"),       m15 + "Dentist",
                           QStringLiteral("Appointment 45366 p1"), QStringLiteral("Alarm 45367 a2"),
                           QStringLiteral("Appointment 45367 p2"), QStringLiteral("Alarm 45375 new")}
            << "6" << true;

        auto claimsMore = calendar({dentist});
        // A header count larger than the records hold. The next two rows show that appending
        // recounts from the records ("2"), while replacing leaves the header text "1000000"
        // untouched.
        claimsMore[0].Text = QStringLiteral("1000000");
        QTest::newRow("header claiming a million entries over one: appended")
            << claimsMore << lunch << 0 << QStringList{m15 + "Dentist", m16 + "Lunch"} << "2" << true;
        QTest::newRow("header claiming a million entries over one: replaced")
            << claimsMore << memo(kMar15, QStringLiteral("Dentist at 9")) << 0 << QStringList{m15 + "Dentist at 9"}
            << "1000000" << false;
        auto beyondLong = calendar({dentist});
        // 3000000000 is above 2147483647, the largest signed 32-bit value. Appending still
        // recounts from the records, giving "2", and Dentist is kept.
        beyondLong[0].Text = QStringLiteral("3000000000");
        QTest::newRow("header count beyond a long keeps the memos")
            << beyondLong << lunch << 0 << QStringList{m15 + "Dentist", m16 + "Lunch"} << "2" << true;
    }
    void storeEntry()
    {
        QFETCH(QVector<EventRecord>, before);
        QFETCH(EventRecord, entry);
        QFETCH(int, q);
        QFETCH(QStringList, after);
        QFETCH(QString, count);
        QFETCH(bool, appended);

        const QString path = doc(QStringLiteral("mine.cal"));
        openCalendar(path, before);
        const QByteArray onDisk = readRaw(path);

        SaveEvent(entry, q);

        // SaveEvent changes only memory. The file bytes, the prompts and the dialogs are all
        // checked as unchanged below.
        QCOMPARE(describe(gaEvents), after);
        QCOMPARE(gaEvents[0].Kind, QStringLiteral("NumEvents"));
        QCOMPARE(gaEvents[0].Text, count);
        if (appended)
            QCOMPARE(gaEvents[0].EventDate, now());
        QVERIFY(gbCalChanged);
        QCOMPARE(readRaw(path), onDisk);
        QCOMPARE(fx->msg.prompts(), QStringList());
        QVERIFY(fx->dialogs.asked.isEmpty());
    }

    // A header count that is not a number makes SaveEvent report one error naming
    // stdBAlarmOrCal.SaveEvent. It then rebuilds the list with only the new memo, so Dentist is
    // gone, and the count is "1" with today's date.
    void headerNotANumberStartsTheListAfresh()
    {
        auto damaged = calendar({memo(kMar15, QStringLiteral("Dentist"))});
        damaged[0].Text = QStringLiteral("abc");
        openCalendar(doc(QStringLiteral("mine.cal")), damaged);

        SaveEvent(memo(kMar15 + 1, QStringLiteral("Lunch")), 0);

        const QStringList errors = errorReports();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(QLatin1String("stdBAlarmOrCal.SaveEvent")), qPrintable(errors[0]));
        QCOMPARE(describe(gaEvents), QStringList{QStringLiteral("Memo 45367 Lunch")});
        QCOMPARE(gaEvents[0].Kind, QStringLiteral("NumEvents"));
        QCOMPARE(gaEvents[0].Text, QStringLiteral("1"));
        QCOMPARE(gaEvents[0].EventDate, now());
    }

    // The open calendar's path and changed flag belong to the document, which
    // says when they change: storing a memo, saving, Save As, Open and New.
    void documentSaysWhenItsPathAndChangesMove()
    {
        // The spies are attached only after openCalendar, so they count just the moves caused by
        // the commands below.
        const QString mine = doc(QStringLiteral("mine.cal"));
        openCalendar(mine, calendar({memo(kMar15, QStringLiteral("Dentist"))}));
        QCOMPARE(CalendarDocument::instance().path(), mine);
        QSignalSpy paths(&CalendarDocument::instance(), &CalendarDocument::pathChanged);
        QSignalSpy changes(&CalendarDocument::instance(), &CalendarDocument::changedChanged);

        SaveEvent(memo(kMar15 + 1, QStringLiteral("Lunch")), 0);
        SaveEvent(memo(kMar15 + 2, QStringLiteral("Gym")), 0); // still changed: no second signal
        // SaveCal keeps the path, so it emits no pathChanged. It does clear the changed flag,
        // which gives the second changedChanged.
        QVERIFY(SaveCal());
        const QString copy = doc(QStringLiteral("copy.cal"));
        // The dialog's queued answer is used up by the next dialog that opens, so it is set again
        // before Open.
        fx->dialogs.answers = {copy};
        QVERIFY(SaveCalAs());
        fx->dialogs.answers = {mine};
        QVERIFY(OpenCal());
        QVERIFY(NewCal());

        // changedChanged fires once on the first stored memo (true) and once on the save (false).
        // Save As, Open and New find the flag already false and emit nothing.
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes[0][0].toBool(), true);
        QCOMPARE(changes[1][0].toBool(), false);
        QStringList moved;
        for (const auto &signal : paths)
            moved << signal[0].toString();
        // pathChanged fires once per real move: to copy on Save As, back to mine on Open, and to
        // the default path on New.
        QCOMPARE(moved, (QStringList{copy, mine, defaultPath()}));
        // The menu shows what the document holds.
        QCOMPARE(win->recent[1], defaultPath());
        QCOMPARE(fCurrentPath(), defaultPath());
    }

    void typedMemoIsStoredAtMidnightOfItsCell()
    {
        openCalendar(doc(QStringLiteral("mine.cal")), calendar({}));
        FakeMonthView view;
        // The month view is given as the fake above. The second view is null.
        stdBCal::setViews(&view, nullptr);
        view.caption = QStringLiteral("15");
        view.day = kMar15;
        view.text = QStringLiteral("Dentist\r\nat 9");

        // A cell not in use stores nothing: gaEvents still holds only the header, and the calendar
        // stays unchanged.
        view.inUse = false;
        stdBCal::SaveCurrentMemo(20);
        QCOMPARE(gaEvents.size(), 1);
        QVERIFY(!gbCalChanged);

        view.inUse = true;
        stdBCal::SaveCurrentMemo(20);
        // The memo takes the cell's integer date, 45366, and keeps the typed CRLF inside its text.
        QCOMPARE(describe(gaEvents), QStringList{QStringLiteral("Memo 45366 Dentist\r\nat 9")});
        QVERIFY(gbCalChanged);
    }

    void calendarFileGoneIsSavedAsFirst_data()
    {
        QTest::addColumn<QString>("chosen");
        // appearing holds bytes that a different program writes at the old path while the Save As
        // dialog is open. An empty value means nothing is written.
        QTest::addColumn<QByteArray>("appearing");
        QTest::newRow("saved under a new name") << QStringLiteral("new.cal") << QByteArray();
        QTest::newRow("saved under its old name again") << QStringLiteral("gone.cal") << QByteArray();
        QTest::newRow("file put at the old name meanwhile is kept")
            << QStringLiteral("new.cal") << QByteArray("another program's file");
    }
    void calendarFileGoneIsSavedAsFirst()
    {
        QFETCH(QString, chosen);
        QFETCH(QByteArray, appearing);
        const QString gone = doc(QStringLiteral("gone.cal"));
        const QString saved = doc(chosen);
        const auto before = calendar({memo(kMar15, QStringLiteral("Dentist"))});
        openCalendar(gone, before);
        // Removing the file makes the next SaveEvent find the open calendar gone from disk.
        QVERIFY(QFile::remove(gone));

        SlowFileDialogs dialogs;
        dialogs.answers = {saved};
        if (!appearing.isEmpty())
            dialogs.whileOpen = [&] { calfile::writeFileSafely(gone, appearing); };
        platform::services().dialogs = &dialogs;

        SaveEvent(memo(kMar15 + 1, QStringLiteral("Lunch")), 0);

        QCOMPARE(dialogs.asked.size(), 1);
        checkCalendarDialog(dialogs.asked[0], QStringLiteral("Save As"));
        // The chosen file gets the calendar as it was before Lunch. Lunch is only in memory, and
        // the calendar stays changed.
        QCOMPARE(describe(readCalendar(saved)), describe(before));
        QCOMPARE(win->caption, kTitle + saved);
        QCOMPARE(win->recent[1], saved);
        QCOMPARE(describe(gaEvents),
                 (QStringList{QStringLiteral("Memo 45366 Dentist"), QStringLiteral("Memo 45367 Lunch")}));
        QVERIFY(gbCalChanged);
        if (!appearing.isEmpty()) {
            // The file that appeared at the old path is left byte for byte as the other program
            // wrote it.
            QCOMPARE(readRaw(gone), appearing);
        } else if (saved != gone) {
            // With nothing in the way and a new name chosen, the old path gets an empty calendar:
            // 26 bytes with count "0", the same size as the default NewCal writes.
            QCOMPARE(readRaw(gone).size(), 26);
            QCOMPARE(readCalendar(gone).size(), 1);
            QCOMPARE(readCalendar(gone)[0].Text, QStringLiteral("0"));
        }
        QCOMPARE(fx->msg.prompts(), QStringList());
    }

    // --- Reading ----------------------------------------------------------------

    void readsACalendarFile()
    {
        const QString path = doc(QStringLiteral("one memo.cal"));
        // kOneMemo is written directly, so the test depends on calfile parsing fixed bytes, not on
        // its own serializer.
        calfile::writeFileSafely(path, kOneMemo);

        QCOMPARE(ReadEventFile(path), ReadResult::Read);

        // Two entries: the header, which counts one record, and the Dentist memo.
        QCOMPARE(gaEvents.size(), 2);
        QCOMPARE(gaEvents[0].Text, QStringLiteral("1"));
        // The header's date is read from the file as it is, including its half day.
        QCOMPARE(gaEvents[0].EventDate, 45366.5);
        QCOMPARE(describe(gaEvents), QStringList{QStringLiteral("Memo 45366 Dentist")});
        QCOMPARE(win->caption, kTitle + path);
        QCOMPARE(fx->msg.prompts(), QStringList());
    }

    // A count the records do not bear out: what the file holds is kept,
    // silently, since nothing is lost, and the next save keeps every memo.
    void headerCountOffTheRecordsKeepsEveryMemo_data()
    {
        QTest::addColumn<QString>("count");
        QTest::newRow("count larger than the records") << QStringLiteral("5");
        // The counts here are above, far beyond, or below the single record in the file. In every
        // case Open keeps the memo, shows no message and rewrites the count as "1".
        QTest::newRow("count past any file") << QStringLiteral("1e300");
        QTest::newRow("count negative") << QStringLiteral("-1");
        QTest::newRow("count negative and fractional") << QStringLiteral("-0.7");
    }
    void headerCountOffTheRecordsKeepsEveryMemo()
    {
        QFETCH(QString, count);
        const QString path = doc(QStringLiteral("odd header.cal"));
        auto events = calendar({memo(kMar15, QStringLiteral("Dentist"))});
        events[0].Text = count;
        calfile::writeFileSafely(path, calfile::serialize(events));

        fx->dialogs.answers = {path};
        QVERIFY(OpenCal());
        QCOMPARE(fx->msg.prompts(), QStringList());
        QCOMPARE(describe(gaEvents), QStringList{QStringLiteral("Memo 45366 Dentist")});
        QCOMPARE(gaEvents[0].Text, QStringLiteral("1"));

        SaveEvent(memo(kMar15 + 1, QStringLiteral("Lunch")), 0);
        QVERIFY(SaveCal());
        const auto saved = readCalendar(path);
        // After one more memo and a save, the file's header counts the two records it actually
        // holds.
        QCOMPARE(saved[0].Text, QStringLiteral("2"));
        QCOMPARE(describe(saved),
                 (QStringList{QStringLiteral("Memo 45366 Dentist"), QStringLiteral("Memo 45367 Lunch")}));
    }

    // An in-place save killed half way is finished when the calendar is next
    // read, and the user is told.
    void interruptedInPlaceSaveIsFinishedWhenRead()
    {
        const QString path = doc(QStringLiteral("shared.cal"));
        openCalendar(path, calendar({memo(kMar15, QStringLiteral("Dentist"))}));
        SaveEvent(memo(kMar15 + 1, QStringLiteral("Lunch with the whole team")), 0);
        calfile::testing::setFolderRefusesNewFiles(true);
        // These hooks make SaveCal stop part way through its write, which it reports by returning
        // false.
        calfile::testing::setInPlaceStopAfter(40);
        QVERIFY(!SaveCal());
        calfile::testing::setFolderRefusesNewFiles(false);
        // The folder hook is lifted and the earlier messages are cleared, so only the notice shown
        // by the read is compared.
        fx->msg.shown.clear();

        // The read finishes the interrupted save. It reports Read, and it brings back both memos,
        // the longer Lunch text included.
        QCOMPARE(ReadEventFile(path), ReadResult::Read);
        QCOMPARE(fx->msg.prompts(), QStringList{QStringLiteral("The calendar ") + path +
                                                QStringLiteral(" was being saved when Dayvane stopped.  "
                                                               "The save has now been completed.")});
        QCOMPARE(describe(gaEvents), (QStringList{QStringLiteral("Memo 45366 Dentist"),
                                                  QStringLiteral("Memo 45367 Lunch with the whole team")}));
    }

    // Dates no calendar has (NaN, infinities, far outside the legal years)
    // are kept as they are in the file and passed over; storing a memo beside
    // them converts none of them (the sanitizer build would report it).
    void datesOutsideTheCalendarArePassedOver()
    {
        const QString path = doc(QStringLiteral("odd dates.cal"));
        // The odd dates are NaN, both infinities, 1e300 and -1e6. Each one keeps its own text so
        // that entries can be told apart.
        const QVector<EventRecord> odd{memo(std::nan(""), QStringLiteral("nan")),
                                       memo(std::numeric_limits<double>::infinity(), QStringLiteral("inf")),
                                       memo(-std::numeric_limits<double>::infinity(), QStringLiteral("-inf")),
                                       memo(1e300, QStringLiteral("far")), memo(-1e6, QStringLiteral("before 100"))};
        calfile::writeFileSafely(path, calfile::serialize(calendar(odd)));
        // oddBytes is serialized without a header, to compare byte for byte with the five records
        // that follow the saved header.
        const QByteArray oddBytes = calfile::serialize(odd);
        fx->dialogs.answers = {path};
        QVERIFY(OpenCal());
        SaveEvent(memo(kMar15, QStringLiteral("Dentist")), 0);
        // The second Dentist falls on the same day as the first, so it replaces it. Only one memo
        // is added, and 5 + 1 gives the count "6".
        SaveEvent(memo(kMar15, QStringLiteral("Dentist at 9")), 0);
        QVERIFY(SaveCal());
        const auto saved = readCalendar(path);
        QCOMPARE(saved.size(), 7);
        QCOMPARE(saved[0].Text, QStringLiteral("6"));
        // Entries 1 to 5 are the odd dates, byte for byte, so none of them was converted or moved.
        QCOMPARE(calfile::serialize(saved.mid(1, 5)), oddBytes);
        QCOMPARE(saved[6].Text, QStringLiteral("Dentist at 9"));
    }

    // A calendar path that is no plain file (a FIFO would hang the read, a
    // device never end it) is said to be no file and read as a missing one;
    // one larger than any calendar is not read at all.
    void calendarThatIsNoFile_data() { testsupport::addNoPlainFileRows(); }
    void calendarThatIsNoFile()
    {
        QFETCH(QString, kind);
        const QString path = testsupport::makeNoPlainFile(kind, doc(kind + QStringLiteral(".cal")));
        // makeNoPlainFile returns an empty path when it cannot make this kind, so the test fails
        // here instead of reading a wrong path.
        QVERIFY(!path.isEmpty());
        // Open refuses it and keeps the open calendar.
        const QString mine = doc(QStringLiteral("mine.cal"));
        openCalendar(mine, calendar({memo(kMar15, QStringLiteral("Dentist"))}));
        fx->dialogs.answers = {path};
        // OpenCal returns false and leaves the open calendar and its caption as they were.
        QVERIFY(!OpenCal());
        QCOMPARE(fx->msg.prompts(), QStringList{path + QStringLiteral(" is not a file.")});
        QCOMPARE(win->caption, kTitle + mine);
        // Read at start-up or from the recent files: a new default calendar.
        fx->msg.shown.clear();
        // A direct read treats a path that is no plain file as missing: it shows the same message
        // and falls back to the default calendar, whose caption has no prefix.
        QCOMPARE(ReadEventFile(path), ReadResult::Missing);
        QCOMPARE(fx->msg.prompts(), QStringList{path + QStringLiteral(" is not a file.")});
        QCOMPARE(win->caption, defaultPath());
    }

    void calendarLargerThanAnyIsNotRead()
    {
        const QString path = doc(QStringLiteral("huge.cal"));
        QVERIFY(QDir().mkpath(fx->paths.documentsFolder()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is 300 × 1024 × 1024 bytes, so the message reports 300 MB against the 256 MB
        // limit.
        QVERIFY(f.resize(300LL * 1024 * 1024)); // sparse: no disk is used
        f.close();
        // The size is checked before any read, so the file reads as Unreadable.
        QCOMPARE(ReadEventFile(path), ReadResult::Unreadable);
        QCOMPARE(fx->msg.prompts(), QStringList{QStringLiteral("The file ") + path +
                                                QStringLiteral(" is 300 MB, more than the 256 MB a calendar can be.  "
                                                               "It was not read.")});
        int number = 0;
        // number stays 0 if readFileBytes throws nothing, so the comparison below fails in that
        // case.
        try {
            calfile::readFileBytes(path);
        } catch (const RtError &e) {
            number = e.number();
        }
        QCOMPARE(number, 7);
    }

    void missingFileGivesANewDefaultCalendar()
    {
        openCalendar(doc(QStringLiteral("mine.cal")), calendar({memo(kMar15, QStringLiteral("Dentist"))}));
        const QString path = doc(QStringLiteral("none.cal"));

        // A missing file shows one message, writes a new empty default calendar (26 bytes) and
        // opens it. Memory then holds only the header, and the missing path is never created.
        QCOMPARE(ReadEventFile(path), ReadResult::Missing);

        QCOMPARE(fx->msg.shown.size(), 1);
        QCOMPARE(fx->msg.shown[0].prompt, QStringLiteral("Cannot find the file, ") + path +
                                              QStringLiteral(".\r\nCreating a new default file... "));
        QCOMPARE(fx->msg.shown[0].buttons, 64);
        QCOMPARE(readRaw(defaultPath()).size(), 26);
        QCOMPARE(gaEvents.size(), 1);
        QCOMPARE(win->caption, defaultPath());
        QCOMPARE(win->recent[1], defaultPath());
        QVERIFY(!QFile::exists(path));
    }

    void invalidFileLeavesTheOpenCalendar_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A header text that is not a number, on a file being read. The file is rejected, whereas
        // SaveEvent on such a header in memory starts the list afresh.
        auto notACount = calendar({memo(kMar15, QStringLiteral("x"))});
        notACount[0].Text = QStringLiteral("abc");
        QTest::newRow("zero-byte file") << QByteArray();
        QTest::newRow("header count not a number") << calfile::serialize(notACount);
    }
    void invalidFileLeavesTheOpenCalendar()
    {
        QFETCH(QByteArray, bytes);
        const QString mine = doc(QStringLiteral("mine.cal"));
        const QString bad = doc(QStringLiteral("bad.cal"));
        openCalendar(mine, calendar({memo(kMar15, QStringLiteral("Dentist"))}));
        QFile f(bad);
        // Opening for writing creates the file, so the first row leaves a real zero-byte file
        // rather than no file.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();

        // The file is read twice, once directly and once through OpenCal, which is why the same
        // message is expected twice.
        QCOMPARE(ReadEventFile(bad), ReadResult::Invalid);
        fx->dialogs.answers = {bad};
        OpenCal();

        QCOMPARE(fx->msg.prompts(), (QStringList{QStringLiteral("Invalid calendar file format"),
                                                 QStringLiteral("Invalid calendar file format")}));
        QCOMPARE(fx->msg.shown[0].buttons, 48);
        QCOMPARE(describe(gaEvents), QStringList{QStringLiteral("Memo 45366 Dentist")});
        QCOMPARE(win->caption, kTitle + mine);
        QCOMPARE(recentInStore(), QStringList{mine});
        QCOMPARE(win->recent[1], mine);
        // Nothing moves for an invalid file: memory, caption, store, menu and month stay as they
        // were.
        QCOMPARE(win->currentMonthCalls, 0);

        // What is typed next goes to the open calendar, never to the bad file.
        SaveEvent(memo(kMar15 + 1, QStringLiteral("Lunch")), 0);
        // This save goes to mine. The bad file keeps its bytes, and mine holds both memos.
        QVERIFY(SaveCal());
        QCOMPARE(readRaw(bad), bytes);
        QCOMPARE(describe(readCalendar(mine)).size(), 2);
    }

    // --- Saving -----------------------------------------------------------------

    void saveWritesTheOpenCalendar()
    {
        const QString a = doc(QStringLiteral("a.cal"));
        const QString b = doc(QStringLiteral("b.cal"));
        // b is added first, then a, so a is at the top before NewCal puts the default above both.
        UpdateRecentFileList(b);
        UpdateRecentFileList(a);
        QVERIFY(NewCal());

        // The flag is forced on, so SaveCal has something to write, even though the new calendar
        // holds no memo.
        gbCalChanged = true;
        QVERIFY(SaveCal());
        QCOMPARE(readRaw(defaultPath()).size(), 26);
        // After a save the caption has the prefix, unlike right after NewCal.
        QCOMPARE(win->caption, kTitle + defaultPath());
        QVERIFY(!gbCalChanged);

        SaveEvent(memo(kMar15, QStringLiteral("Dentist")), 0);
        QVERIFY(SaveCal());
        QCOMPARE(describe(readCalendar(defaultPath())), QStringList{QStringLiteral("Memo 45366 Dentist")});
        // The header written by the save counts the one memo.
        QCOMPARE(readCalendar(defaultPath())[0].Text, QStringLiteral("1"));
        // The store and the menu agree: default, a, b, newest first.
        QCOMPARE(recentInStore(), (QStringList{defaultPath(), a, b}));
        QCOMPARE(win->shownItems(), (QStringList{defaultPath(), a, b}));
        QCOMPARE(fx->msg.prompts(), QStringList());
    }

    void saveAsChoosesTheFile()
    {
        const QString mine = doc(QStringLiteral("mine.cal"));
        const QString copy = doc(QStringLiteral("copy.cal"));
        openCalendar(mine, calendar({memo(kMar15, QStringLiteral("Dentist"))}));
        const QByteArray mineBytes = readRaw(mine);
        SaveEvent(memo(kMar15 + 1, QStringLiteral("Lunch")), 0);
        fx->dialogs.answers = {copy};

        QVERIFY(SaveCalAs());

        QCOMPARE(fx->dialogs.asked.size(), 1);
        checkCalendarDialog(fx->dialogs.asked[0], QStringLiteral("Save As"));
        QCOMPARE(describe(readCalendar(copy)),
                 (QStringList{QStringLiteral("Memo 45366 Dentist"), QStringLiteral("Memo 45367 Lunch")}));
        // Save As leaves the old file's bytes as they were and writes only to the chosen copy.
        QCOMPARE(readRaw(mine), mineBytes);
        QCOMPARE(recentInStore(), (QStringList{copy, mine}));
        QCOMPARE(win->recent[1], copy);
        QCOMPARE(win->caption, kTitle + copy);
        // Save As clears the changed flag just as SaveCal does.
        QVERIFY(!gbCalChanged);
    }

    void saveAsCancelledChangesNothing()
    {
        const QString mine = doc(QStringLiteral("mine.cal"));
        openCalendar(mine, calendar({memo(kMar15, QStringLiteral("Dentist"))}));
        SaveEvent(memo(kMar15 + 1, QStringLiteral("Lunch")), 0);
        const QByteArray mineBytes = readRaw(mine);
        // An empty answer acts as a cancelled dialog.
        fx->dialogs.answers = {QString()};

        QVERIFY(!SaveCalAs());

        QCOMPARE(fx->msg.prompts(), QStringList{QStringLiteral("No file selected")});
        QCOMPARE(fx->msg.shown[0].buttons, 48);
        QCOMPARE(readRaw(mine), mineBytes);
        QCOMPARE(recentInStore(), QStringList{mine});
        QCOMPARE(win->caption, kTitle + mine);
        QVERIFY(gbCalChanged);
        // Cancelling leaves no new file behind in the documents folder.
        QCOMPARE(QDir(fx->paths.documentsFolder()).entryList(QDir::Files), QStringList{QStringLiteral("mine.cal")});
    }

    void failedSaveKeepsTheFileAndTheChanges()
    {
        const QString mine = doc(QStringLiteral("mine.cal"));
        openCalendar(mine, calendar({memo(kMar15, QStringLiteral("Dentist"))}));
        const QByteArray mineBytes = readRaw(mine);
        SaveEvent(memo(kMar15 + 1, QStringLiteral("Lunch")), 0);
        stdBGenlCommon::gnErrorCount = 4; // the reporter shows nothing more

        // The hook makes the write fail part way. The original file's bytes must survive, and the
        // changed flag stays set.
        calfile::testing::setWriteFailureAfter(10);
        QVERIFY(!SaveCal());
        QCOMPARE(readRaw(mine), mineBytes);
        QVERIFY(gbCalChanged);
        QCOMPARE(fx->msg.shown.size(), 1);
        QVERIFY2(fx->msg.shown[0].prompt.startsWith(QStringLiteral("The calendar could not be saved to ") + mine),
                 qPrintable(fx->msg.shown[0].prompt));

        // The save prompt answered Yes: the command that asked must not go on.
        calfile::testing::setWriteFailureAfter(10);
        fx->msg.answers = {platform::vbYes};
        // VerifySave returns false so the caller stops. Three messages are expected: the first
        // failure, the Yes/No prompt and the second failure.
        QVERIFY(!VerifySave(mine));
        QCOMPARE(readRaw(mine), mineBytes);
        QVERIFY(gbCalChanged);
        QCOMPARE(fx->msg.shown.size(), 3);
        QVERIFY(fx->msg.shown[2].prompt.startsWith(QStringLiteral("The calendar could not be saved to ")));
    }

    void savePrompt_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        // An answer of 0 queues nothing, since no prompt is expected.
        QTest::newRow("nothing changed: no question") << false << 0 << false;
        QTest::newRow("changes dropped on No") << true << int(platform::vbNo) << false;
        QTest::newRow("changes saved on Yes") << true << int(platform::vbYes) << true;
    }
    void savePrompt()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, saved);
        const QString mine = doc(QStringLiteral("mine.cal"));
        openCalendar(mine, calendar({memo(kMar15, QStringLiteral("Dentist"))}));
        const QByteArray mineBytes = readRaw(mine);
        if (changed)
            SaveEvent(memo(kMar15 + 1, QStringLiteral("Lunch")), 0);
        if (answer != 0)
            fx->msg.answers = {answer};

        // VerifySave returns true on every row, since the caller may go on after Yes, No or no
        // question.
        QVERIFY(VerifySave(mine));

        if (changed) {
            QCOMPARE(fx->msg.prompts(), QStringList{QStringLiteral("Save changes to ") + mine + QStringLiteral("?")});
            QCOMPARE(fx->msg.shown[0].buttons, 4);
        } else {
            QCOMPARE(fx->msg.prompts(), QStringList());
        }
        if (saved)
            QCOMPARE(readRaw(mine), calfile::serialize(gaEvents));
        else
            QCOMPARE(readRaw(mine), mineBytes);
        // Both Yes and No clear the changed flag. On No the changes are dropped without being
        // written.
        QVERIFY(!gbCalChanged);
    }

    void endedFromOutsideKeepsARecoveryCalendar()
    {
        const QString mine = doc(QStringLiteral("mine.cal"));
        openCalendar(mine, calendar({memo(kMar15, QStringLiteral("Dentist"))}));
        const QByteArray mineBytes = readRaw(mine);
        SaveEvent(memo(kMar15 + 1, QStringLiteral("Lunch")), 0);
        // With questions turned off, VerifySave asks nothing and leaves the open file untouched.
        stdBGenlCommon::gbNoQuestions = true;

        QVERIFY(VerifySave(mine));

        QCOMPARE(fx->msg.prompts(), QStringList());
        QCOMPARE(readRaw(mine), mineBytes);
        const QString folder = fx->paths.dataFolder() + QStringLiteral("/Recovered");
        const QStringList kept = QDir(folder).entryList(QDir::Files);
        // Exactly one recovery file is written in dataFolder/Recovered, and its path is stored
        // under Recovery/1.
        QCOMPARE(kept.size(), 1);
        const QString path = folder + QLatin1Char('/') + kept[0];
        QCOMPARE(fx->settings.values.value(QStringLiteral("Recovery/1")), path);
        QCOMPARE(describe(readCalendar(path)),
                 (QStringList{QStringLiteral("Memo 45366 Dentist"), QStringLiteral("Memo 45367 Lunch")}));

        // The notice can be taken once: the second call returns an empty string.
        QCOMPARE(fTakeRecoveryNotice(), QStringLiteral("Unsaved memos were kept in ") + path + QStringLiteral("."));
        QCOMPARE(fTakeRecoveryNotice(), QString());
    }

    // --- New and Open -------------------------------------------------------------

    void newCalendarIsTheEmptyDefault()
    {
        openCalendar(doc(QStringLiteral("mine.cal")), calendar({memo(kMar15, QStringLiteral("Dentist"))}));

        QVERIFY(NewCal());

        // The new default calendar is an empty one (26 bytes, count "0"). Its caption carries no
        // prefix, and the month is moved once.
        QCOMPARE(readRaw(defaultPath()).size(), 26);
        QCOMPARE(readCalendar(defaultPath())[0].Text, QStringLiteral("0"));
        QCOMPARE(win->caption, defaultPath());
        QCOMPARE(win->recent[1], defaultPath());
        QCOMPARE(win->currentMonthCalls, 1);
        QCOMPARE(gaEvents.size(), 1);
        QCOMPARE(gaEvents[0].Kind, QStringLiteral("NumEvents"));
        QCOMPARE(gaEvents[0].Text, QStringLiteral("0"));
        QCOMPARE(fx->msg.prompts(), QStringList());
    }

    void newCalendarOverADefaultOneInUse_data()
    {
        // holdsMemos decides whether the old default file has a memo. An answer of 0 means nothing
        // is queued, and replaced is what NewCal must return.
        QTest::addColumn<bool>("holdsMemos");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("default with memos kept on No") << true << int(platform::vbNo) << false;
        QTest::newRow("default with memos replaced on Yes") << true << int(platform::vbYes) << true;
        QTest::newRow("default without memos replaced unasked") << false << 0 << true;
    }
    void newCalendarOverADefaultOneInUse()
    {
        QFETCH(bool, holdsMemos);
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        const auto old = holdsMemos ? calendar({memo(kMar15, QStringLiteral("Dentist"))}) : calendar({});
        // The default file is written before mine is opened, so it is not the open calendar when
        // NewCal runs.
        calfile::writeFileSafely(defaultPath(), calfile::serialize(old));
        const QByteArray oldBytes = readRaw(defaultPath());
        openCalendar(doc(QStringLiteral("mine.cal")), calendar({memo(kMar15 + 1, QStringLiteral("Lunch"))}));
        if (answer != 0)
            fx->msg.answers = {answer};

        QCOMPARE(NewCal(), replaced);

        if (holdsMemos) {
            QCOMPARE(fx->msg.prompts(),
                     QStringList{QStringLiteral("The default calendar ") + defaultPath() +
                                 QStringLiteral(" holds memos.  Replace it with an empty calendar?")});
            QCOMPARE(fx->msg.shown[0].buttons, 4 + 48);
        } else {
            QCOMPARE(fx->msg.prompts(), QStringList());
        }
        if (replaced) {
            QCOMPARE(readRaw(defaultPath()).size(), 26);
            // The replacing file must differ from the old one, even when the old default was also
            // empty and 26 bytes long.
            QVERIFY(readRaw(defaultPath()) != oldBytes);
            QCOMPARE(gaEvents.size(), 1);
        } else {
            QCOMPARE(readRaw(defaultPath()), oldBytes);
            QCOMPARE(describe(gaEvents), QStringList{QStringLiteral("Memo 45367 Lunch")});
            // On No, NewCal returns false and neither memory nor the month changes.
            QCOMPARE(win->currentMonthCalls, 0);
        }
    }

    void keptDefaultCalendarIsOpened()
    {
        calfile::writeFileSafely(defaultPath(),
                                 calfile::serialize(calendar({memo(kMar15, QStringLiteral("Dentist"))})));
        const QByteArray oldBytes = readRaw(defaultPath());
        openCalendar(doc(QStringLiteral("mine.cal")), calendar({}));
        fx->msg.answers = {platform::vbNo};

        // Answering No keeps the default file and opens it: memory takes its memo, the caption
        // gets the prefix, and the month is moved once.
        NewOrKeepDefaultCal();

        QCOMPARE(describe(gaEvents), QStringList{QStringLiteral("Memo 45366 Dentist")});
        QCOMPARE(readRaw(defaultPath()), oldBytes);
        QCOMPARE(win->recent[1], defaultPath());
        QCOMPARE(win->caption, kTitle + defaultPath());
        QCOMPARE(win->currentMonthCalls, 1);
    }

    void openReadsTheChosenFile()
    {
        const QString mine = doc(QStringLiteral("mine.cal"));
        const QString other = doc(QStringLiteral("other.cal"));
        openCalendar(mine, calendar({memo(kMar15 + 1, QStringLiteral("Lunch"))}));
        calfile::writeFileSafely(other, kOneMemo);
        fx->dialogs.answers = {other};

        OpenCal();

        QCOMPARE(fx->dialogs.asked.size(), 1);
        checkCalendarDialog(fx->dialogs.asked[0], QStringLiteral("Open"));
        // The Open dialog insists that the chosen file exists. The Save As dialogs are not checked
        // for this.
        QVERIFY(fx->dialogs.asked[0].mustExist);
        QCOMPARE(describe(gaEvents), QStringList{QStringLiteral("Memo 45366 Dentist")});
        // The opened file goes to the top, with the previous calendar below it.
        QCOMPARE(recentInStore(), (QStringList{other, mine}));
        QCOMPARE(win->recent[1], other);
        QCOMPARE(win->caption, kTitle + other);
        QCOMPARE(win->currentMonthCalls, 1);
        QCOMPARE(fx->msg.prompts(), QStringList());
    }

    void openCancelledChangesNothing()
    {
        const QString mine = doc(QStringLiteral("mine.cal"));
        openCalendar(mine, calendar({memo(kMar15, QStringLiteral("Dentist"))}));
        fx->dialogs.answers = {QString()};

        OpenCal();

        // An empty answer cancels. The message is shown, and memory, the store, the caption and
        // the month are unchanged.
        QCOMPARE(fx->msg.prompts(), QStringList{QStringLiteral("No file selected")});
        QCOMPARE(fx->msg.shown[0].buttons, 48);
        QCOMPARE(describe(gaEvents), QStringList{QStringLiteral("Memo 45366 Dentist")});
        QCOMPARE(recentInStore(), QStringList{mine});
        QCOMPARE(win->caption, kTitle + mine);
        QCOMPARE(win->currentMonthCalls, 0);
    }

    // --- Recent files -------------------------------------------------------------

    void recentFiles_data()
    {
        // stored fills RecentFiles/1 onwards. number fills RecentFiles/Number, where empty leaves
        // the key absent. errors counts the error reports and also every message shown.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::addColumn<QString>("numberAfter");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<int>("errors");

        const QString a = QStringLiteral("/cal/a.cal"), b = QStringLiteral("/cal/b.cal"),
                      c = QStringLiteral("/cal/c.cal"), d = QStringLiteral("/cal/d.cal"),
                      e = QStringLiteral("/cal/e.cal"), f = QStringLiteral("/cal/f.cal");
        const QStringList four{a, b, c, d};

        QTest::newRow("first file into an empty store")
            << QStringList() << QString() << a << QStringList{a} << "1" << QStringList{a} << 0;
        QTest::newRow("second file goes first")
            << QStringList{a} << "1" << b << QStringList{b, a} << "2" << QStringList{b, a} << 0;
        // The store keeps all five files, but Number stays "4" and the menu shows only the first
        // four, so d is stored yet hidden.
        QTest::newRow("fifth file drops the oldest from the menu")
            << four << "4" << e << QStringList{e, a, b, c, d} << "4" << QStringList{e, a, b, c} << 0;
        // c moves to the top, and the entries above it each move down one place.
        QTest::newRow("third file moves to the top")
            << four << "4" << c << QStringList{c, a, b, d} << "4" << QStringList{c, a, b, d} << 0;
        // a is already at the top, so neither the store nor the count changes.
        QTest::newRow("current file saved again keeps the order") << four << "4" << a << four << "4" << four << 0;
        // The comparison respects letter case, so work.cal is added as a third file next to
        // Work.cal.
        QTest::newRow("name differing only in letter case is another file")
            << QStringList{QStringLiteral("/cal/Work.cal"), b} << "2" << QStringLiteral("/cal/work.cal")
            << QStringList{QStringLiteral("/cal/work.cal"), QStringLiteral("/cal/Work.cal"), b} << "3"
            << QStringList{QStringLiteral("/cal/work.cal"), QStringLiteral("/cal/Work.cal"), b} << 0;
        // An empty path leaves the store as it is and only refreshes the menu.
        QTest::newRow("no path only refreshes the menu")
            << QStringList{a, b} << "2" << QString() << QStringList{a, b} << "2" << QStringList{a, b} << 0;
        QTest::newRow("store claiming six files fills the four items")
            << QStringList{a, b, c, d, e, f} << "6" << QString() << QStringList{a, b, c, d, e, f} << "6" << four << 2;
        // A count no list holds (a damaged store): walked only as far as the
        // menu and the reporter show, not shifted and reported 655,305 times.
        const QString none = QStringLiteral("0");
        QTest::newRow("store claiming 655305 files")
            << four << "655305" << e << QStringList{e, a, b, c, d, none, none, none, none} << "4"
            << QStringList{e, a, b, c} << 4;
    }
    void recentFiles()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, number);
        QFETCH(QString, path);
        QFETCH(QStringList, storedAfter);
        QFETCH(QString, numberAfter);
        QFETCH(QStringList, menu);
        QFETCH(int, errors);
        // When number is empty, no count key exists, as in a store that was never written.
        if (!number.isEmpty())
            fx->settings.values[QStringLiteral("RecentFiles/Number")] = number;
        for (int i = 0; i < stored.size(); ++i)
            fx->settings.values[QStringLiteral("RecentFiles/%1").arg(i + 1)] = stored[i];

        UpdateRecentFileList(path);

        QCOMPARE(recentInStore(), storedAfter);
        QCOMPARE(fx->settings.values.value(QStringLiteral("RecentFiles/Number")), numberAfter);
        QCOMPARE(win->shownItems(), menu);
        // Every row shows the menu separator, including the rows that only refresh.
        QVERIFY(win->separatorShown);
        QCOMPARE(errorReports().size(), errors);
        // Matching both counts means no message other than the error reports was shown.
        QCOMPARE(fx->msg.shown.size(), errors);
    }

    // --- Dialog arguments ---------------------------------------------------------

    void dialogTexts()
    {
        const QChar nul(0);
        // Every nul is removed, including the one between a and b, not only those at the end.
        QCOMPARE(stdBFileCDLG::fStripNulls(QStringLiteral("a") + nul + QStringLiteral("b.cal") + nul + nul),
                 QStringLiteral("ab.cal"));
        // Each '|' becomes a nul, the space after it is kept, and the result ends with a second
        // nul after the last pattern.
        QCOMPARE(stdBFileCDLG::fDialogFilter(QStringLiteral("All (*.*)| *.*")),
                 QStringLiteral("All (*.*)") + nul + QStringLiteral(" *.*") + nul + nul);
    }
};

// The tests run under QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TstDocument)
#include "tst_document.moc"
