// dayvane_file_times: the program's own reading and saving of a calendar
// file, timed for scripts/bench next to bench/floor/floor_file.cpp.
//
//   dayvane_file_times FILE.cal REPEATS
//
// Each repeat reads FILE.cal into the event list (the file's bytes read and
// parsed) and saves that list beside it (serialized, written to a new file,
// flushed to disk and renamed over the old copy). Prints one line a repeat:
// "read <ms> save <ms>".
#include "document/CalFile.h"
#include "shell/RtError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: dayvane_file_times FILE.cal REPEATS\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString copy = path + QStringLiteral(".saved");
    const int repeats = std::atoi(argv[2]);
    try {
        for (int r = 0; r < repeats; ++r) {
            QElapsedTimer t;
            t.start();
            const calfile::ParseResult read = calfile::parse(calfile::readFileBytes(path));
            const qint64 readNs = t.nsecsElapsed();
            if (read.present + 1 != read.events.size() || read.present != read.announced) {
                std::fputs("dayvane_file_times: the calendar was not read whole\n", stderr);
                return 1;
            }
            t.restart();
            calfile::writeFileSafely(copy, calfile::serialize(read.events));
            const qint64 saveNs = t.nsecsElapsed();
            std::printf("read %.3f save %.3f\n", readNs / 1e6, saveNs / 1e6);
        }
    } catch (const RtError &e) {
        std::fprintf(stderr, "dayvane_file_times: %s\n", qPrintable(e.description()));
        return 1;
    }
    QFile::remove(copy);
    return 0;
}
