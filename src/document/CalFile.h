// The calendar file: its bytes, and reading and saving them. The file work
// itself, with the system's calls, is platform/SafeFile's and
// platform/FileErrors'; this module names it for the calendar.
//
// A file is records 0..N back to back from byte 0, nothing before, between or
// after them. A record is the five fields of EventRecord, little-endian:
//
//   u16 length, Kind (Windows-1252) | f64 EventDate | u16 length, Text |
//   i16 Value | u16 length, Extra
//
// so it takes at least 16 bytes. Record 0 is the header: Kind "NumEvents",
// the date it was made, Text = N in decimal, Value 0, Extra "".
#pragma once

#include "document/EventRecord.h"
#include "platform/SafeFile.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace calfile {

constexpr int kMinRecordSize = 16;
constexpr int kMaxFieldBytes = 65535;

// The records of `events`, entry 0 first, exactly as given (the caller keeps
// entry 0's Text equal to the count). A text whose encoding exceeds 65535
// bytes throws RtError 5: cutting a memo short without a word is not an option.
QByteArray serialize(const QVector<EventRecord> &events);

struct ParseResult {
    QVector<EventRecord> events; // entry 0 is the header
    bool headerNumeric = false;  // the header's Text reads as a number
    qint64 announced = 0;        // that number rounded (0 when not numeric)
    int present = 0;             // entries kept after the header
};

// Reads a file's bytes; never fails.
//
// The header's Text, trimmed, must read as a decimal number; it is rounded to
// a whole N (halves to even). Otherwise the list is the header alone (a blank
// entry when even the header is incomplete). N = 0 is the header alone.
//
// A negative N says nothing of the records, so it is read as a count larger
// than any the bytes can hold: every record present is kept.
//
// Up to N records are read after the header (never more than the bytes can
// hold, 16 bytes a record at least: a damaged header must not claim
// gigabytes). Reading stops at the first incomplete record; records after
// record N are ignored. The list holds the header and the records read, but
// a blank record (no kind, text or extra text, date 0, value 0) is dropped:
// it is no entry, and a header lying about a file of zeros would otherwise
// make millions of them. `present` counts the entries kept.
ParseResult parse(const QByteArray &bytes);

// The largest calendar read: a million full three-line memos take about
// 150 MB.
inline constexpr qint64 kMaxCalendarBytes = 256LL * 1024 * 1024;

// The whole file, opened without waiting, only when it is a plain file of at
// most `limit` bytes. Throws RtError (platform::readPlainFile's numbers: the
// system's errors, 75 "<path> is not a file.", 7 for a file over the limit).
QByteArray readFileBytes(const QString &path, qint64 limit = kMaxCalendarBytes);

// What is at a path, whether a file exists, and saving a calendar whole or
// not at all (a save killed while it wrote in place is finished by
// recoverInterruptedSave before the next read): see platform/SafeFile.h.
using Kind = platform::PathKind;
using platform::fileExists;
using platform::kindOf;
using platform::recoverInterruptedSave;
using platform::Recovery;
using platform::setJournalFolder;
using platform::writeFileSafely;

// Test seams; the program never calls these.
namespace testing {
using platform::testing::lastSaveWasUnnamed;
using platform::testing::setFolderRefusesNewFiles;
using platform::testing::setInPlaceStopAfter;
using platform::testing::setUnnamedTemporaryFiles;
using platform::testing::setWriteFailureAfter;
} // namespace testing

} // namespace calfile
