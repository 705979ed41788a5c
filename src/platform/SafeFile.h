// Whole files written so that a failure or a kill at any moment leaves either
// the old file or the new one, never a mix; and what a path holds, asked
// without opening it. The calendar is saved this way (document/CalFile), and
// so is the journal an in-place save keeps. Failures carry the program's
// numbers for the system's errors (platform/FileErrors).
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// What is at a path, without opening it (a FIFO would make an open wait).
enum class PathKind { Missing, NotAFile, File };
PathKind kindOf(const QString &path, qint64 *size = nullptr);

// True when `path` names an existing plain file (after symlinks). A folder,
// an empty path or a file that cannot be examined answer false; nothing is
// reported.
bool fileExists(const QString &path);

// Replaces the file at `path` with `data` so that a failure at any point
// leaves the previous file as it was: the data goes to a new file in the same
// folder, is flushed to disk, given the old file's permissions (and owner,
// where allowed) and renamed over the old one. A symlink stays; its target is
// replaced. A file without write permission is refused (70) even when its
// folder would allow the rename: read-only is the user's "leave this alone".
// A folder that refuses new files while the file itself is writable
// gets the data written in place, the file cut to the new length; should that
// fail, the old contents are written back. So that a save killed while it
// writes in place never leaves a mix of old and new, the new contents and
// their checksum go first to a journal in the program's own folder (see
// setJournalFolder); recoverInterruptedSave finishes such a save. Without a
// journal folder the in-place write is refused (75).
//
// The new file is written unnamed where the file system allows it
// (O_TMPFILE), and only named (".dayvane-save-<pid>-<random>") at the moment
// it is renamed over the old one, so a save killed midway leaves nothing in
// the folder; elsewhere it is named from the start. Each save first removes
// such files that an earlier, interrupted save left there: only ours, only
// when the process that wrote one is gone or it is older than a day.
//
// Failures throw RtError with the system's text as description:
//   53 file not found, 76 folder not found (or a path through a plain file),
//   70 permission denied / read-only file system, 75 the same for a folder
//   (or the path is a folder), 61 disk full or quota, 52 a name the file
//   system refuses (too long, invalid, a symlink loop, empty), 57 any other.
void writeFileSafely(const QString &path, const QByteArray &data);

// The folder, private to the user, where in-place saves keep their journal.
void setJournalFolder(const QString &folder);

// What recoverInterruptedSave found for a file.
enum class Recovery {
    Nothing,  // no save of it was interrupted (or it had finished)
    Finished, // a save killed while writing in place: its new contents are now whole
};
// Run before a file is read: a save that was killed while it wrote the file
// in place is finished from its journal, so the file is the new version
// whole; a journal that was itself cut short is dropped (the file was not yet
// touched). Throws RtError as writeFileSafely does when the file cannot be
// written.
Recovery recoverInterruptedSave(const QString &path);

// Test seams; the program never calls these.
namespace testing {
// The next writeFileSafely fails with 61 "No space left on device" once
// `bytes` bytes of the data are written; at or past the data's length, after
// all of it is written and before the save is made final. A negative value
// cancels it.
void setWriteFailureAfter(qint64 bytes);
// While set, the folder of every save refuses the new file as a read-only
// folder would (EACCES), which root cannot otherwise see.
void setFolderRefusesNewFiles(bool refuse);
// While false, saves write a named temporary file from the start, as on a
// file system without unnamed files (an overlay, NFS).
void setUnnamedTemporaryFiles(bool allowed);
// Whether the last save that reached its rename wrote an unnamed file.
bool lastSaveWasUnnamed();
// The next in-place save stops dead once `bytes` of its data are written
// over the file, leaving file and journal as a kill would (it throws 57).
// A negative value cancels it.
void setInPlaceStopAfter(qint64 bytes);
} // namespace testing

} // namespace platform
