#include "document/stdBAlarmOrCal.h"

#include "dates/DateValue.h"
#include "dates/stdBDateOps.h"
#include "document/CalFile.h"
#include "document/stdBFileCDLG.h"
#include "platform/Services.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

using stdBGenlCommon::fMsgBoxSafe;

namespace stdBAlarmOrCal {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

IDocumentWindow &window()
{
    if (gDocWindow == nullptr)
        RaiseError(91, QStringLiteral("The month window is not loaded"));
    return *gDocWindow;
}

platform::IPaths &paths()
{
    auto *p = platform::services().paths;
    if (p == nullptr)
        RaiseError(76, QStringLiteral("No folders are available"));
    return *p;
}

// In-place saves keep their journal in the program's own data folder.
void useJournal()
{
    if (auto *p = platform::services().paths)
        calfile::setJournalFolder(p->dataFolder() + QStringLiteral("/Journal"));
}

// Four menu entries, and past them as many as the reporter would say.
constexpr int kRecentFilesWalked = 8;

QString defaultPath() { return paths().tempFolder() + QLatin1Char('/') + kDefaultName; }

// A calendar's header count, bounded by the entries really in the list.
int headerCount()
{
    // Bounded before the conversion: a count past a long's range is still a
    // count larger than the list, not a reason to drop the entries.
    bool ok = false;
    const double n = gaEvents.at(0).Text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(n))
        RaiseError(13);
    return static_cast<int>(std::clamp(std::nearbyint(n), 0.0, static_cast<double>(gaEvents.size() - 1)));
}

bool holdsMemos(const QString &path)
{
    try {
        const auto parsed = calfile::parse(calfile::readFileBytes(path));
        for (int i = 1; i < parsed.events.size(); ++i)
            if (parsed.events[i].Kind == QLatin1String("Memo") && !parsed.events[i].Text.isEmpty())
                return true;
    } catch (const RtError &) {
        // A file we cannot read holds nothing we could keep either way.
    }
    return false;
}
} // namespace

void resetState()
{
    CalendarDocument::instance().reset();
    gDocWindow = nullptr;
    gaEvents.clear();
}

EventRecord fNewHeader()
{
    return EventRecord{QStringLiteral("NumEvents"), stdBGenlCommon::fBetterNow(), QStringLiteral("0"), 0, QString()};
}

QString fCurrentPath() { return CalendarDocument::instance().path(); }

ReadResult ReadEventFile(const QString &path)
{
    Proc p("stdBAlarmOrCal", "ReadEventFile");
    // Not a plain file (a folder, a FIFO, a device): said as what it is, then
    // dealt with as a missing file. One past any calendar's size is not read.
    qint64 size = 0;
    const calfile::Kind kind = calfile::kindOf(path, &size);
    if (kind == calfile::Kind::NotAFile) {
        p([&] { fMsgBoxSafe(path + QStringLiteral(" is not a file."), platform::vbExclamation); });
        p([] { NewOrKeepDefaultCal(); });
        return ReadResult::Missing;
    }
    if (kind == calfile::Kind::File && size > calfile::kMaxCalendarBytes) {
        p([&] {
            fMsgBoxSafe(QStringLiteral("The file %1 is %2 MB, more than the %3 MB a calendar can be.  It was not read.")
                            .arg(path)
                            .arg(size / (1024 * 1024))
                            .arg(calfile::kMaxCalendarBytes / (1024 * 1024)),
                        platform::vbExclamation);
        });
        return ReadResult::Unreadable;
    }
    // 1. A missing file: a new default calendar instead.
    if (kind == calfile::Kind::Missing) {
        p([&] {
            fMsgBoxSafe(QStringLiteral("Cannot find the file, ") + path + QStringLiteral(".") + kCrLf +
                            QStringLiteral("Creating a new default file... "),
                        platform::vbInformation);
        });
        p([] { NewOrKeepDefaultCal(); });
        return ReadResult::Missing;
    }
    // A save of this file that was killed while it wrote in place is
    // finished first, so the file is read whole, never half old, half new.
    p([&] {
        useJournal();
        if (calfile::recoverInterruptedSave(path) == calfile::Recovery::Finished)
            fMsgBoxSafe(QStringLiteral("The calendar ") + path +
                            QStringLiteral(" was being saved when Dayvane stopped.  The save has now been completed."),
                        platform::vbInformation);
    });
    // 2 to 5. The whole file at once; nothing beyond what it holds is read.
    calfile::ParseResult parsed;
    bool readOk = false;
    p([&] {
        parsed = calfile::parse(calfile::readFileBytes(path));
        readOk = true;
    });
    if (!readOk)
        return ReadResult::Unreadable;
    if (!parsed.headerNumeric) {
        // Not a calendar: it does not become the open document, so nothing
        // the user types can ever be saved over it.
        p([] { fMsgBoxSafe(QStringLiteral("Invalid calendar file format"), platform::vbExclamation); });
        return ReadResult::Invalid;
    }
    gaEvents = std::move(parsed.events);
    p([] { window().calendarReplaced(); });
    // A header that announces more entries than the file holds, or a
    // negative number of them: keep what is there and count it, so blank
    // entries are never written back and grow the file at every save, and
    // the next save keeps every memo.
    if (parsed.announced != parsed.present)
        gaEvents[0].Text = QString::number(parsed.present);
    // 6. Show the calendar's path in the window's title.
    p([&] { window().setCaption(stdBGenlCommon::gsAppTitle + QStringLiteral(" - ") + path); });
    return ReadResult::Read;
}

bool SaveEventFile(const QString &path)
{
    try {
        useJournal();
        calfile::writeFileSafely(path, calfile::serialize(gaEvents));
        return true;
    } catch (const RtError &e) {
        // A failed save is always shown, whatever the reporter's limit.
        fMsgBoxSafe(QStringLiteral("The calendar could not be saved to ") + path + QStringLiteral(".") + kCrLf + kCrLf +
                        QStringLiteral("   Description:\t") + e.description() + kCrLf +
                        QStringLiteral("   Number:     \t") + QString::number(e.number()) + kCrLf + kCrLf +
                        QStringLiteral("The file on disk was left as it was."),
                    platform::vbExclamation);
    } catch (const std::bad_alloc &) {
        fMsgBoxSafe(QStringLiteral("The calendar could not be saved to ") + path +
                        QStringLiteral(": out of memory.  The file on disk was left as it was."),
                    platform::vbExclamation);
    }
    return false;
}

void DeleteEventFromArray(int k)
{
    Proc p("stdBAlarmOrCal", "DeleteEventFromArray");
    p([&] {
        const int last = static_cast<int>(gaEvents.size()) - 1;
        if (k < 1 || k > last)
            RaiseError(9);
        gaEvents.remove(k);
        gaEvents[0].Text = QString::number(last - 1);
    });
}

void DeleteAllMemos()
{
    Proc p("stdBAlarmOrCal", "DeleteAllMemos");
    p([] {
        // As many removals one by one would leave it: the header counts what
        // is left, and is untouched when nothing went.
        if (gaEvents.removeMemos() > 0)
            gaEvents[0].Text = QString::number(gaEvents.size() - 1);
    });
}

void SaveEvent(const EventRecord &entry, int q)
{
    Proc p("stdBAlarmOrCal", "SaveEvent");
    // 1, 2. A calendar whose file has gone gets one first.
    QString path;
    p([&] { path = fCurrentPath(); });
    if (!calfile::fileExists(path)) {
        p([] { SaveCalAs(); });
        p([&] {
            if (fCurrentPath().isEmpty()) {
                fMsgBoxSafe(QStringLiteral("No name entered.  Default Name is Calendar 1"), platform::vbInformation);
                path = paths().documentsFolder() + QStringLiteral("/Calendar 1");
                UpdateRecentFileList(path);
            }
        });
        p([&] {
            // A header-only file under the old name; never over a file that
            // appeared there meanwhile.
            if (!path.isEmpty() && !calfile::fileExists(path))
                calfile::writeFileSafely(path, calfile::serialize({fNewHeader()}));
        });
    }
    if (gaEvents.isEmpty())
        gaEvents = {fNewHeader()};

    // 3. Count the entries and mark the calendar changed.
    int n = 0;
    p([&] { n = headerCount(); });
    gbCalChanged = true;

    // 4. Memos by their day, from the index: the first memo record of the
    // day among the counted entries, as a walk from the top would find it.
    // Alarms and appointments by their ordinal.
    int found = 0;
    p([&] {
        if (entry.Kind == QLatin1String("Memo")) {
            if (const auto day = EventList::memoDay(entry)) {
                const int k = gaEvents.firstMemo(*day);
                if (k <= n)
                    found = k;
            }
            return;
        }
        int alarms = 0, appointments = 0;
        for (int k = 1; k <= n && k < gaEvents.size(); ++k) {
            const EventRecord &e = gaEvents.at(k);
            if (e.Kind == QLatin1String("Alarm")) {
                if (q == alarms + 1 && entry.Kind == QLatin1String("Alarm")) {
                    found = k;
                    return;
                }
                ++alarms;
            } else if (e.Kind == QLatin1String("Appointment")) {
                if (q == appointments + 1 && entry.Kind == QLatin1String("Appointment")) {
                    found = k;
                    return;
                }
                ++appointments;
            }
        }
    });

    const bool emptyMemo = entry.Kind == QLatin1String("Memo") && entry.Text.isEmpty();
    if (found == 0) {
        // 5. Add a new entry and count it, unless it is an empty memo.
        if (emptyMemo)
            return;
        p([&] {
            gaEvents.truncate(n + 1); // entries past the count are not the calendar's
            gaEvents.append(entry);
            EventRecord header = fNewHeader();
            header.Text = QString::number(n + 1);
            gaEvents.replace(0, header);
        });
        return;
    }
    // 6. Replace the entry found, or remove it when its memo is now empty.
    if (emptyMemo)
        DeleteEventFromArray(found);
    else
        p([&] { gaEvents.replace(found, entry); });
}

bool NewCal()
{
    Proc p("stdBAlarmOrCal", "NewCal");
    QString path;
    bool ok = false;
    p([&] {
        path = defaultPath();
        ok = true;
    });
    if (!ok)
        return false;
    // The default calendar may hold memos typed into it earlier: ask first.
    if (holdsMemos(path)) {
        if (stdBGenlCommon::gbNoQuestions)
            return false;
        const int answer = fMsgBoxSafe(QStringLiteral("The default calendar ") + path +
                                           QStringLiteral(" holds memos.  Replace it with an empty calendar?"),
                                       platform::vbYesNo | platform::vbExclamation);
        if (answer != platform::vbYes)
            return false;
    }
    p([&] { UpdateRecentFileList(path); });
    p([] { gaEvents = {fNewHeader()}; });
    p([] { window().calendarReplaced(); });
    p([&] { SaveEventFile(path); });
    p([&] { window().setCaption(path); });
    p([] { window().goToCurrentMonth(); });
    return true;
}

void NewOrKeepDefaultCal()
{
    if (NewCal())
        return;
    // The user kept the default calendar with its memos: open it.
    Proc p("stdBAlarmOrCal", "NewCal");
    p([] {
        const QString path = defaultPath();
        if (ReadEventFile(path) == ReadResult::Read) {
            UpdateRecentFileList(path);
            window().goToCurrentMonth();
        }
    });
}

namespace {
// The Open and Save As dialogs for calendar files.
stdBFileCDLG::DialogArgs calendarDialog(const QString &title, int flags)
{
    stdBFileCDLG::DialogArgs args;
    args.flags = flags;
    args.filter = stdBFileCDLG::kCalendarFilter;
    args.filterIndex = 0;
    args.title = title;
    args.defaultExtension = QStringLiteral("cal");
    return args;
}
} // namespace

bool OpenCal()
{
    Proc p("stdBAlarmOrCal", "OpenCal");
    // 4100: the file must exist; no read-only check box.
    stdBFileCDLG::DialogArgs args = calendarDialog(QStringLiteral("Open"), 4100);
    if (!stdBFileCDLG::fGetOpenFileName(args)) {
        p([] { fMsgBoxSafe(QStringLiteral("No file selected"), platform::vbExclamation); });
        return false;
    }
    return OpenCalFile(args.fileName);
}

bool OpenCalFile(const QString &path)
{
    Proc p("stdBAlarmOrCal", "OpenCal");
    // The dialog lets only an existing file through; a name from outside may
    // name none, and that never replaces the open calendar.
    const calfile::Kind kind = calfile::kindOf(path);
    if (kind != calfile::Kind::File) {
        p([&] {
            fMsgBoxSafe(kind == calfile::Kind::NotAFile
                            ? path + QStringLiteral(" is not a file.")
                            : QStringLiteral("Cannot find the file, ") + path + QStringLiteral("."),
                        platform::vbExclamation);
        });
        return false;
    }
    // The chosen file becomes the open calendar only once it has been read.
    ReadResult r = ReadResult::Unreadable;
    p([&] { r = ReadEventFile(path); });
    if (r != ReadResult::Read)
        return false;
    p([&] { UpdateRecentFileList(path); });
    p([] { window().goToCurrentMonth(); });
    return true;
}

bool SaveCal() { return SaveCalTo(fCurrentPath()); }

bool SaveCalTo(const QString &path)
{
    Proc p("stdBAlarmOrCal", "SaveCal");
    p([] {
        if (gaEvents.size() <= 1)
            gaEvents = {EventRecord{}};
        if (gaEvents[0].Text.isEmpty())
            gaEvents[0] = fNewHeader();
    });
    if (!SaveEventFile(path))
        return false;
    p([&] { UpdateRecentFileList(path); });
    p([&] { window().setCaption(stdBGenlCommon::gsAppTitle + QStringLiteral(" - ") + path); });
    gbCalChanged = false;
    return true;
}

bool SaveCalAs()
{
    Proc p("stdBAlarmOrCal", "SaveCalAs");
    // 4: no read-only check box.
    stdBFileCDLG::DialogArgs args = calendarDialog(QStringLiteral("Save As"), 4);
    if (!stdBFileCDLG::fGetSaveFileName(args)) {
        p([] { fMsgBoxSafe(QStringLiteral("No file selected"), platform::vbExclamation); });
        return false;
    }
    // The chosen file becomes the current one once it holds the calendar.
    return SaveCalTo(args.fileName);
}

bool VerifySave(const QString &path, bool *declined)
{
    if (declined != nullptr)
        *declined = false;
    if (!gbCalChanged)
        return true;
    if (stdBGenlCommon::gbNoQuestions) {
        // Nobody can answer: keep the memos where the next start finds them.
        WriteRecoveryCalendar();
        return true;
    }
    int answer = 0;
    Proc p("stdBAlarmOrCal", "VerifySave");
    p([&] {
        answer = fMsgBoxSafe(QStringLiteral("Save changes to ") + path + QStringLiteral("?"), platform::vbYesNo);
    });
    if (answer == 0) {
        // No box could be shown, so nobody said No: keep the memos.
        WriteRecoveryCalendar();
    } else if (answer == platform::vbYes && !SaveCal()) {
        return false;
    } else if (answer != platform::vbYes && declined != nullptr) {
        *declined = true;
    }
    gbCalChanged = false;
    return true;
}

QString WriteRecoveryCalendar()
{
    QString path;
    Proc p("stdBAlarmOrCal", "WriteRecoveryCalendar");
    p([&] {
        const QString folder = paths().dataFolder() + QStringLiteral("/Recovered");
        QDir().mkpath(folder);
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
        path = folder + QStringLiteral("/Unsaved memos ") + stamp + QStringLiteral(".cal");
        for (int i = 2; QFileInfo::exists(path); ++i)
            path = folder + QStringLiteral("/Unsaved memos ") + stamp + QStringLiteral(" (%1).cal").arg(i);
        calfile::writeFileSafely(path, calfile::serialize(gaEvents));
        stdBOptions::WriteSetting(settingskeys::kRecovery, path);
    });
    return path;
}

QString fTakeRecoveryNotice()
{
    QString notice;
    Proc p("stdBAlarmOrCal", "fTakeRecoveryNotice");
    p([&] {
        const QString path = stdBOptions::fReadSetting(settingskeys::kRecovery);
        if (path.isEmpty())
            return;
        stdBOptions::WriteSetting(settingskeys::kRecovery, QString());
        notice = QStringLiteral("Unsaved memos were kept in ") + path + QStringLiteral(".");
    });
    return notice;
}

void UpdateRecentFileList(const QString &path)
{
    using stdBOptions::fReadSetting;
    using stdBOptions::WriteSetting;
    const QString section = QString::fromLatin1(settingskeys::kRecentFilesSection);
    const QString kMissingEntry = QString::fromLatin1(settingskeys::kRecentFileFallback);
    Proc p("stdBGenlCommon", "UpdateRecentFileList");
    int n = 0;
    p([&] { n = stdBOptions::fTextToLong(fReadSetting(settingskeys::kRecentFilesNumber)); });
    // The menu shows four entries and the reporter four failures: an edited
    // store that claims hundreds of thousands is walked no further than
    // that shows, instead of shifting and reporting every one of them.
    n = std::min(n, kRecentFilesWalked);
    int count = n;
    if (!path.isEmpty()) {
        int found = 0;
        p([&] {
            for (int i = 1; i <= n; ++i)
                if (fReadSetting(section, QString::number(i), kMissingEntry) == path)
                    found = i;
        });
        if (found == 0) {
            p([&] {
                for (int i = n; i >= 1; --i)
                    WriteSetting(section, QString::number(i + 1),
                                 fReadSetting(section, QString::number(i), kMissingEntry));
            });
            p([&] {
                if (n >= 1 && n <= 3) {
                    WriteSetting(settingskeys::kRecentFilesNumber, QString::number(n + 1));
                    count = n + 1;
                } else if (n >= 4) {
                    WriteSetting(settingskeys::kRecentFilesNumber, QStringLiteral("4"));
                } else {
                    WriteSetting(settingskeys::kRecentFilesNumber, QStringLiteral("1"));
                }
            });
        } else {
            p([&] {
                for (int i = found - 1; i >= 1; --i)
                    WriteSetting(section, QString::number(i + 1),
                                 fReadSetting(section, QString::number(i), kMissingEntry));
            });
        }
        p([&] { WriteSetting(section, QStringLiteral("1"), path); });
    }
    p([] { window().showRecentSeparator(); });
    if (count != 0) {
        for (int i = 1; i <= count; ++i) {
            p([&] {
                // The menu has four items; an edited store may claim more.
                if (i > 4)
                    RaiseError(340, QStringLiteral("Control array element %1 doesn't exist").arg(i));
                const QString entry = fReadSetting(section, QString::number(i), kMissingEntry);
                // The first entry is the open calendar.
                if (i == 1)
                    CalendarDocument::instance().setPath(entry);
                window().setRecentCaption(i, entry);
                if (!window().recentVisible(i))
                    window().showRecentItem(i);
            });
        }
    } else {
        p([&] {
            CalendarDocument::instance().setPath(path);
            window().setRecentCaption(1, path);
            window().showRecentItem(1);
        });
    }
}

void NewCommand()
{
    window().verifySaveMemo();
    bool declined = false;
    if (!VerifySave(fCurrentPath(), &declined))
        return;
    if (!NewCal() && declined)
        gbCalChanged = true;
}

void OpenCommand()
{
    window().verifySaveMemo();
    bool declined = false;
    if (!VerifySave(fCurrentPath(), &declined))
        return;
    if (!OpenCal() && declined)
        gbCalChanged = true;
}

void OpenFileCommand(const QString &path)
{
    // As Open with the file already chosen.
    window().verifySaveMemo();
    bool declined = false;
    if (!VerifySave(fCurrentPath(), &declined))
        return;
    if (!OpenCalFile(path) && declined)
        gbCalChanged = true;
}

void SaveCommand()
{
    window().verifySaveMemo();
    SaveCal();
}

void SaveAsCommand()
{
    window().verifySaveMemo();
    SaveCalAs();
}

void OpenRecentCommand(int item)
{
    Proc p("stdFCalMo", "mnuRecentFile_Click");
    // 1, 2. Store typed memos and offer to save; stop when the save fails.
    window().verifySaveMemo();
    if (!VerifySave(fCurrentPath()))
        return;
    // 3, 4. A file that cannot be read leaves a new default calendar open.
    const QString path = window().recentCaption(item);
    ReadResult r = ReadResult::Unreadable;
    p([&] { r = ReadEventFile(path); });
    if (r == ReadResult::Read)
        p([&] { UpdateRecentFileList(path); });
    else if (r != ReadResult::Missing)
        p([] { NewOrKeepDefaultCal(); });
    // 5. Build the month from the calendar now open.
    p([&] { window().rebuildMonth(); });
}

void OpenLastCalendar()
{
    Proc p("stdFCalMo", "Form_Load");
    int n = 0;
    p([&] { n = stdBOptions::fTextToLong(stdBOptions::fReadSetting(settingskeys::kRecentFilesNumber)); });
    if (n == 0)
        p([] { NewOrKeepDefaultCal(); });
    p([] { UpdateRecentFileList(QString()); });
    p([&] {
        const QString first = fCurrentPath();
        if (first.isEmpty()) {
            NewOrKeepDefaultCal();
            return;
        }
        const ReadResult r = ReadEventFile(first);
        if (r == ReadResult::Invalid || r == ReadResult::Unreadable)
            NewOrKeepDefaultCal();
    });
}

} // namespace stdBAlarmOrCal
