// The calendar reader, fed any bytes as a calendar file.
//
// 1. A round trip: what is read is written back and read again, and the two
//    readings agree entry for entry (dates to the bit); writing the second
//    reading gives the same bytes again.
// 2. The program's own way with the file: read as the open calendar, a month
//    built for the days its memos name, a memo stored on a day it already has
//    and on a new day, saved and read back whole.

#include "FuzzTarget.h"

#include "dates/DateValue.h"
#include "document/CalFile.h"
#include "document/stdBAlarmOrCal.h"
#include "model/stdBCal.h"
#include "shell/RtError.h"
#include "support/TestServices.h"

#include <QCoreApplication>
#include <QFile>
#include <array>
#include <cstring>
#include <memory>

namespace {

class DocWindow : public IDocumentWindow {
public:
    void setCaption(const QString &) override {}
    QString recentCaption(int item) const override { return recent.at(item); }
    void setRecentCaption(int item, const QString &c) override { recent.at(item) = c; }
    bool recentVisible(int item) const override { return visible.at(item); }
    void showRecentItem(int item) override { visible.at(item) = true; }
    void showRecentSeparator() override {}
    void goToCurrentMonth() override {}
    void rebuildMonth() override {}
    void verifySaveMemo() override {}
    std::array<QString, 5> recent;
    std::array<bool, 5> visible{};
};

class MonthView : public IMonthView {
public:
    QString moText() const override { return month; }
    void setMoText(const QString &t) override { month = t; }
    QString yrText() const override { return year; }
    void setYrText(const QString &t) override { year = t; }
    void setCellCaption(int cell, const QString &c) override { captions.at(cell) = c; }
    void setCellText(int cell, const QString &t) override { texts.at(cell) = t; }
    void setCellVisible(int, bool) override {}
    void setWeekdayHeading(int, const QString &) override {}
    QString month, year;
    std::array<QString, 38> captions, texts;
};

// Lives until the process ends: the program state it resets is destroyed at
// exit in an order of its own.
testsupport::Fixture *gFixture = nullptr;
DocWindow gWindow;
MonthView gView, gLayout;
QString gPath;

bool sameEntry(const EventRecord &a, const EventRecord &b)
{
    return a.Kind == b.Kind && std::memcmp(&a.EventDate, &b.EventDate, sizeof(double)) == 0 && a.Text == b.Text &&
           a.Value == b.Value && a.Extra == b.Extra;
}

bool sameEntries(const QVector<EventRecord> &a, const QVector<EventRecord> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!sameEntry(a[i], b[i]))
            return false;
    return true;
}

void roundTrip(const QByteArray &bytes)
{
    const calfile::ParseResult first = calfile::parse(bytes);
    if (first.events.isEmpty() || first.present != first.events.size() - 1)
        fuzzing::fail("the entries kept do not match the count of entries present");
    QByteArray written;
    try {
        written = calfile::serialize(first.events);
    } catch (const RtError &) {
        fuzzing::fail("a calendar that was read cannot be written back");
    }
    const calfile::ParseResult second = calfile::parse(written);
    if (!sameEntries(first.events, second.events))
        fuzzing::fail("reading what was written gives other entries");
    if (calfile::serialize(second.events) != written)
        fuzzing::fail("writing the same entries twice gives other bytes");
}

void buildMonthOf(double date)
{
    const dates::Ymd day = dates::civilFromDays(dates::dayOfValue(date));
    gView.month = dates::monthName(day.month, testsupport::FakeLocale::usEnglish());
    gView.year = QString::number(day.year);
    stdBCal::MakeCalMo(day.month);
}

void asTheOpenCalendar(const QByteArray &bytes)
{
    testsupport::Fixture::resetAllState();
    gFixture->msg.shown.clear();
    stdBAlarmOrCal::gDocWindow = &gWindow;
    stdBCal::setViews(&gView, &gLayout);
    gWindow.recent = {QString(), gPath, QString(), QString(), QString()};
    gWindow.visible = {false, true, false, false, false};
    {
        QFile file(gPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            fuzzing::fail("the input could not be written to the work folder");
    }
    if (stdBAlarmOrCal::ReadEventFile(gPath) != stdBAlarmOrCal::ReadResult::Read)
        return;

    // The months of the first few memos that name a day, and one they do not.
    double known = 0;
    int builds = 0;
    const QVector<EventRecord> read = stdBAlarmOrCal::gaEvents;
    for (qsizetype i = 1; i < read.size() && builds < 3; ++i) {
        if (read[i].Kind != QLatin1String("Memo") || !dates::isLegalDateValue(read[i].EventDate))
            continue;
        buildMonthOf(read[i].EventDate);
        known = std::trunc(read[i].EventDate);
        ++builds;
    }
    buildMonthOf(45366);

    stdBCal::SaveMemo(45366, QStringLiteral("Dentist\r\nat ten"));
    if (known != 0)
        stdBCal::SaveMemo(known, QStringLiteral("changed"));
    if (!stdBAlarmOrCal::SaveEventFile(gPath))
        return;
    const QVector<EventRecord> saved = stdBAlarmOrCal::gaEvents;
    if (stdBAlarmOrCal::ReadEventFile(gPath) != stdBAlarmOrCal::ReadResult::Read)
        fuzzing::fail("a calendar the program saved cannot be read again");
    // Read back, the header counts what is there; everything else is as saved.
    const QVector<EventRecord> &again = stdBAlarmOrCal::gaEvents;
    if (again.size() != saved.size() || !std::equal(saved.begin() + 1, saved.end(), again.begin() + 1, sameEntry))
        fuzzing::fail("the saved calendar reads back with other entries");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Lives until the process ends, like the fixture (see above).
    new QCoreApplication(*argc, *argv);
    gFixture = new testsupport::Fixture;
    gFixture->locale.f = testsupport::FakeLocale::usEnglish();
    gFixture->clock.time = QDateTime(QDate(2026, 12, 13), QTime(9, 0));
    gPath = gFixture->paths.documentsFolder() + QStringLiteral("/fuzz.cal");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    roundTrip(bytes);
    asTheOpenCalendar(bytes);
    return 0;
}
