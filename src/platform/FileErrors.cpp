/*
 * Turns system error codes into the program's error numbers and raises them as RtError. It also
 * reads whole plain files under a byte limit. fileErrorNumber is the single table, and
 * throwFileError pairs its number with the system's text. throwOpenError first checks whether a
 * missing file's folder is missing too. readPlainFile opens, checks and reads the file, and sends
 * each system failure through these functions.
 */
#include "platform/FileErrors.h"

#include "shell/RtError.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int fileErrorNumber(int err, ErrorPlace where)
{
    const bool folder = where == ErrorPlace::Folder;
    switch (err) {
    // The same code gives a different number by place: a missing file is 53 and a missing folder
    // is 76.
    case ENOENT: return folder ? 76 : 53;
    case ENOTDIR: return 76;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return folder ? 75 : 70;
    case EISDIR: return 75;
    case ENOSPC:
    case EDQUOT: return 61;
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
    case EILSEQ: return 52;
    case ENOMEM: return 7;
    default: return 57;
    }
}

void throwFileError(int err, ErrorPlace where) { throw RtError(fileErrorNumber(err, where), qt_error_string(err)); }

void throwOpenError(int err, const QString &path)
{
    // When the parent folder cannot be stat'ed or is not a directory, the error is the folder's
    // (76); otherwise it falls through to the file's (53).
    if (err == ENOENT) {
        struct stat st;
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            throwFileError(err, ErrorPlace::Folder);
    }
    throwFileError(err, ErrorPlace::File);
}

QByteArray readPlainFile(const QString &path, qint64 limit, const QString &tooLarge)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        throw RtError(52, fErrorText(52));
    int fd = -1;
    do {
        // The open is retried while a signal interrupts it.
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throwOpenError(errno, path);
    // Closer closes the descriptor on every way out of the function, including each throw below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    const auto overLimit = [&](qint64 size) {
        return RtError(7, tooLarge.arg(path).arg(size / (1024 * 1024)).arg(limit / (1024 * 1024)));
    };

    struct stat st;
    if (::fstat(fd, &st) != 0)
        throwFileError(errno, ErrorPlace::File);
    if (!S_ISREG(st.st_mode))
        throw RtError(75, path + QStringLiteral(" is not a file."));
    if (st.st_size > limit)
        throw overLimit(st.st_size);

    // The size is a hint only: a file may change while it is read.
    QByteArray out;
    // The buffer gets one byte more than the reported size, so a file that has grown fills it and
    // makes it grow. For example, a 100-byte file gets capacity 101, and a read returning 0 after
    // 100 bytes ends the loop without growing.
    qsizetype capacity = static_cast<qsizetype>(std::max<qint64>(st.st_size, 0)) + 1;
    out.resize(capacity);
    qsizetype done = 0;
    for (;;) {
        if (done == capacity) {
            if (done > limit)
                throw overLimit(done);
            // The buffer doubles but is capped at limit + 1, so a single byte past the limit is
            // enough to reach the check above. For example, with limit 1000 a capacity of 600
            // grows to 1001, not 1200.
            capacity = static_cast<qsizetype>(std::min<qint64>(2 * static_cast<qint64>(capacity), limit + 1));
            out.resize(capacity);
        }
        const ssize_t n = ::read(fd, out.data() + done, static_cast<size_t>(capacity - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throwFileError(errno, ErrorPlace::File);
        }
        if (n == 0)
            break;
        done += n;
    }
    // This catches a file that grew past the limit while it was read.
    if (done > limit)
        throw overLimit(done);
    out.resize(done);
    return out;
}

} // namespace platform
