// The open calendar: reading and saving its file, storing memos into its
// event list, and the document commands New, Open, Save and Save As.
#pragma once

#include "document/CalendarDocument.h"
#include "document/EventRecord.h"
#include "document/IDocumentWindow.h"

#include <QString>

namespace stdBAlarmOrCal {

// The open calendar has changes not yet written to its file (the document's
// flag).
inline CalChangedFlag gbCalChanged;
// The month window, as the document commands see it.
inline IDocumentWindow *gDocWindow = nullptr;

void resetState();

inline const QString kDefaultName = QStringLiteral("TempDefault.cal");

// The path of the open calendar (the document's; the first recent file).
QString fCurrentPath();

enum class ReadResult { Read, Missing, Invalid, Unreadable };

// Reads a calendar file into the event list. A missing file is reported and
// replaced by a new default calendar; a file that is not a calendar (or cannot
// be read) is reported and leaves the open calendar as it was.
ReadResult ReadEventFile(const QString &path);

// Writes the whole event list to `path`; the old file is replaced only when
// every byte is on disk. A failure is always shown; answers false then.
bool SaveEventFile(const QString &path);

// Stores one entry: memos by their day, alarms and appointments by their
// ordinal `q` among entries of their kind.
void SaveEvent(const EventRecord &entry, int q);
void DeleteEventFromArray(int k);
// "Clear all memos": every memo goes in one pass, the other entries keep
// their order and the header counts them.
void DeleteAllMemos();

// A header for an empty calendar, made now.
EventRecord fNewHeader();

// False when the user kept an existing default calendar that holds memos, or
// the command could not go on.
bool NewCal();
// A new default calendar, or the existing one when the user keeps it: the
// program always ends up with a calendar open.
void NewOrKeepDefaultCal();
// True when the chosen file was read and is now the open calendar.
bool OpenCal();
// Open's steps after its dialog, for a file named from outside (the command
// line, a file manager): a missing file or one that is no calendar is refused
// as Open refuses it and never becomes the document.
bool OpenCalFile(const QString &path);
bool SaveCal();
// Saves the open calendar to `path`, which then becomes the current document.
bool SaveCalTo(const QString &path);
bool SaveCalAs();
// At start: opens the newest calendar of the recent-files list, or a new
// default one when there is none or it cannot be read.
void OpenLastCalendar();

// The File menu's commands as the document's window runs them. Each stores
// the typing not yet stored first; New, Open and opening a file named from
// outside offer to save the open calendar, and when abandoned after the user
// declined, leave its unsaved changes marked as they were.
void NewCommand();
void OpenCommand();
void OpenFileCommand(const QString &path);
void SaveCommand();
void SaveAsCommand();
// Item `item` of the recent-files list (as it stands after the offer to
// save): a file that cannot be read leaves a new default calendar open; the
// month is built from the calendar then open.
void OpenRecentCommand(int item);

// Offers to save unsaved changes. False when the save failed, so the command
// that asked must not go on. `declined` (when given) tells whether the user
// answered No: a command that is then abandoned puts the changed flag back.
bool VerifySave(const QString &path, bool *declined = nullptr);

// Writes the event list to a new recovery calendar in the program's data
// folder and remembers where, for the next start to tell. Answers its path.
QString WriteRecoveryCalendar();
// The message for a recovery calendar kept at the last exit, if any; the
// record of it is cleared.
QString fTakeRecoveryNotice();

// The recent-files list: with a path, puts it first; always refreshes the menu.
void UpdateRecentFileList(const QString &path);

} // namespace stdBAlarmOrCal
