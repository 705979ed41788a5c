// The program's error numbers for the system's errors on files: one table for
// every file the program reads or writes (calendars, their journal, pictures),
// and the one way a whole file is read.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Where the error struck: the file itself, or the folder it is (to be) in.
enum class ErrorPlace { File, Folder };

// 53 file not found, 76 folder not found (or a path through a plain file),
// 70 permission denied, read-only file system or a busy program file (75 for
// a folder), 75 a folder where a file was meant, 61 disk full or quota, 52 a
// name the file system refuses (too long, invalid, a symlink loop, bad
// encoding), 7 out of memory, 57 anything else.
int fileErrorNumber(int err, ErrorPlace where);

// Throws RtError with that number and the system's text for `err`.
[[noreturn]] void throwFileError(int err, ErrorPlace where);

// The same for a failure to open `path`: a missing file whose folder is
// missing too is 76.
[[noreturn]] void throwOpenError(int err, const QString &path);

// The whole of a plain file, opened without waiting (a FIFO or a device put
// where a file was expected must not hang the program) and held to `limit`
// bytes, before a byte is read and while it is read. Throws RtError: 52 for
// an empty path or one holding a NUL, the system's errors as above, 75
// "<path> is not a file." for anything but a plain file, and 7 with
// `tooLarge` (%1 the path, %2 its size and %3 the limit, both in MB) for a
// file over the limit.
QByteArray readPlainFile(const QString &path, qint64 limit, const QString &tooLarge);

} // namespace platform
