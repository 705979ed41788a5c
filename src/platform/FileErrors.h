// The program's error numbers for the system's errors on files: one table for
// every file the program reads or writes (calendars, their journal, pictures).
#pragma once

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

} // namespace platform
