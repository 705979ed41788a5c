#include "platform/SafeFile.h"

#include "platform/FileErrors.h"
#include "shell/RtError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

qint64 g_failAfter = -1;
bool g_refuseNewFiles = false;
bool g_unnamedAllowed = true;
bool g_lastUnnamed = false;

using Where = ErrorPlace;

[[noreturn]] void fail(int err, Where where) { throwFileError(err, where); }

// The file system's name of a path; a NUL inside it would silently cut it short.
QByteArray nativeName(const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        throw RtError(52, fErrorText(52));
    return QFile::encodeName(path);
}

// Writes all of `data` from the file's start; answers 0 or the errno of the
// failure. `failAfter` (>= 0) is the test seam: that many bytes at most, then
// a full disk.
int writeAll(int fd, const QByteArray &data, qint64 failAfter)
{
    const qint64 total = failAfter >= 0 ? std::min<qint64>(failAfter, data.size()) : data.size();
    qint64 done = 0;
    while (done < total) {
        const ssize_t n = ::pwrite(fd, data.constData() + done, static_cast<size_t>(total - done), done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += n;
    }
    return failAfter >= 0 ? ENOSPC : 0;
}

// Reads the whole of an open file.
int readAll(int fd, QByteArray &out)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    // The size is a hint only: a file may change while read, and some report 0.
    qsizetype capacity = std::max<qsizetype>(st.st_size, 0) + 1;
    out.resize(capacity);
    qsizetype done = 0;
    for (;;) {
        if (done == capacity) {
            capacity = capacity * 2;
            out.resize(capacity);
        }
        const ssize_t n = ::read(fd, out.data() + done, static_cast<size_t>(capacity - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break;
        done += n;
    }
    out.resize(done);
    return 0;
}

// The file a save replaces: the final target of a chain of symlinks, even a
// dangling one, so that the link itself survives the save.
QString finalTarget(const QString &path)
{
    QFileInfo fi(path);
    for (int depth = 0; fi.isSymLink(); ++depth) {
        if (depth == 40)
            fail(ELOOP, Where::File);
        fi.setFile(fi.symLinkTarget());
    }
    return fi.absoluteFilePath();
}

QString g_journalFolder;
bool g_writingJournal = false;
qint64 g_inPlaceStopAfter = -1;

// The journal of an in-place save of `target`: where it lives, and its
// contents: a first line, the target's path, the new contents' length and
// checksum, then the new contents.
const QByteArray kJournalMagic = "Dayvane in-place save 1\n";

QByteArray journalName(const QByteArray &target)
{
    if (g_journalFolder.isEmpty())
        return QByteArray();
    return QFile::encodeName(g_journalFolder) + '/' +
           QCryptographicHash::hash(target, QCryptographicHash::Sha1).toHex() + ".journal";
}

QByteArray journalOf(const QByteArray &target, const QByteArray &data)
{
    QByteArray j = kJournalMagic;
    j += QByteArray::number(target.size()) + '\n' + target + '\n';
    j += QByteArray::number(data.size()) + '\n';
    j += QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex() + '\n';
    j += data;
    return j;
}

// The new contents a whole journal holds for `target`; false for a journal
// cut short, damaged or about another file.
bool journalContents(const QByteArray &journal, const QByteArray &target, QByteArray &data)
{
    if (!journal.startsWith(kJournalMagic))
        return false;
    qsizetype at = kJournalMagic.size();
    auto line = [&](QByteArray &out) {
        const qsizetype end = journal.indexOf('\n', at);
        if (end < 0)
            return false;
        out = journal.mid(at, end - at);
        at = end + 1;
        return true;
    };
    QByteArray pathLength, dataLength, sum;
    if (!line(pathLength))
        return false;
    bool ok = false;
    const qsizetype pl = pathLength.toLongLong(&ok);
    if (!ok || pl != target.size() || journal.mid(at, pl) != target || at + pl >= journal.size() ||
        journal.at(at + pl) != '\n')
        return false;
    at += pl + 1;
    if (!line(dataLength) || !line(sum))
        return false;
    const qsizetype dl = dataLength.toLongLong(&ok);
    if (!ok || dl < 0 || journal.size() - at != dl)
        return false;
    data = journal.mid(at);
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex() == sum;
}

// Writes `data` over the open file from its start and cuts it to length,
// durably; 0 or the errno.
int overwrite(int fd, const QByteArray &data, qint64 failAfter)
{
    int err = writeAll(fd, data, failAfter);
    if (err == 0 && ::ftruncate(fd, data.size()) != 0)
        err = errno;
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    return err;
}

void removeJournal(const QByteArray &journal)
{
    ::unlink(journal.constData());
    const int dirFd = ::open(QFile::encodeName(g_journalFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// For a folder that takes no new file: overwrite the file itself and cut it
// to length. The new contents are first kept whole in a journal, so a kill
// at any moment leaves the old file, or a file the next read finishes from
// the journal. A write that fails puts the old contents back.
void writeInPlace(const QByteArray &name, const QByteArray &data, qint64 failAfter)
{
    const QByteArray journal = journalName(name);
    if (journal.isEmpty())
        fail(EACCES, Where::Folder);
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        fail(errno, Where::File);
    QByteArray old;
    int err = readAll(fd, old);
    if (err != 0) {
        ::close(fd);
        fail(err, Where::File);
    }
    // 1. The journal, whole and on disk, before the file is touched. (A
    // journal folder that itself refuses new files is no place for one.)
    try {
        if (g_writingJournal)
            fail(EACCES, Where::Folder);
        QDir().mkpath(g_journalFolder);
        ::chmod(QFile::encodeName(g_journalFolder).constData(), 0700);
        g_writingJournal = true;
        writeFileSafely(QFile::decodeName(journal), journalOf(name, data));
        g_writingJournal = false;
    } catch (...) {
        g_writingJournal = false;
        ::close(fd);
        throw;
    }
    // 2. The file itself.
    if (const qint64 stop = std::exchange(g_inPlaceStopAfter, -1); stop >= 0) {
        writeAll(fd, data, std::min<qint64>(stop, data.size()));
        ::close(fd);
        throw RtError(57, QStringLiteral("Stopped as a kill would stop it"));
    }
    err = overwrite(fd, data, failAfter);
    if (err != 0) {
        overwrite(fd, old, -1);
        ::close(fd);
        removeJournal(journal);
        fail(err, Where::File);
    }
    if (::close(fd) != 0 && errno != EINTR)
        fail(errno, Where::File);
    // 3. Done: the journal goes.
    removeJournal(journal);
}

// The name a save gives its new file just before the rename: hidden, short
// (a target name near the length limit still leaves room) and carrying the
// writer's process id, so a later save can tell whether its writer is gone.
const QByteArray kTempPrefix = ".dayvane-save-";

QByteArray temporaryName(const QByteArray &folder)
{
    return folder + '/' + kTempPrefix + QByteArray::number(::getpid()) + '-' +
           QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0');
}

// Removes the files that interrupted saves left in `folder`: our exact name
// pattern only, and only when the process that wrote one is gone (its id is
// in the name; names without one come from older versions) or when it is
// older than a day, so another running program's save is never touched.
void removeLeftovers(const QByteArray &folder)
{
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    DIR *dir = ::fdopendir(dirFd);
    if (dir == nullptr) {
        ::close(dirFd);
        return;
    }
    const time_t dayAgo = ::time(nullptr) - 24 * 60 * 60;
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray n(e->d_name);
        if (!n.startsWith(kTempPrefix))
            continue;
        const QByteArray rest = n.mid(kTempPrefix.size());
        const qsizetype dash = rest.indexOf('-');
        const QByteArray random = dash < 0 ? rest : rest.mid(dash + 1);
        bool hex = random.size() == 8;
        for (char c : random)
            hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        bool pidOk = true;
        const qint64 pid = dash < 0 ? 0 : rest.left(dash).toLongLong(&pidOk);
        if (!hex || !pidOk || (dash >= 0 && pid <= 0))
            continue;
        struct stat st;
        if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        const bool writerGone =
            pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        if (writerGone || st.st_mtime < dayAgo)
            ::unlinkat(dirFd, e->d_name, 0);
    }
    ::closedir(dir);
}

// A new, empty file beside `target`: unnamed where the file system allows
// it (`name` then empty), else named. -1 with errno set when the folder
// refuses.
int createTemporary(const QByteArray &folder, bool replacing, bool unnamedAllowed, QByteArray &name)
{
    if (g_refuseNewFiles && !g_writingJournal) {
        errno = EACCES;
        return -1;
    }
    // Private until it has the old file's permissions; a new calendar gets the
    // usual 0666 less the umask, as any new file would.
    const mode_t mode = replacing ? 0600 : 0666;
    name.clear();
    if (unnamedAllowed) {
        const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        // Refused for want of rights: so would a named file be.
        if (errno == EACCES || errno == EPERM || errno == EROFS || errno == ENOSPC || errno == EDQUOT)
            return -1;
        // Otherwise the file system has no unnamed files: a named one then.
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(folder);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives an unnamed file its temporary name; 0 or the errno.
int nameUnnamed(int fd, const QByteArray &folder, QByteArray &name)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(folder);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST) {
            const int err = errno;
            name.clear();
            return err;
        }
    }
    name.clear();
    return EEXIST;
}

} // namespace

PathKind kindOf(const QString &path, qint64 *size)
{
    struct stat st;
    if (path.isEmpty() || path.contains(QChar(0)) || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return PathKind::Missing;
    if (size != nullptr)
        *size = st.st_size;
    return S_ISREG(st.st_mode) ? PathKind::File : PathKind::NotAFile;
}

bool fileExists(const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

void writeFileSafely(const QString &path, const QByteArray &data)
{
    const qint64 failAfter = std::exchange(g_failAfter, -1);
    nativeName(path);
    const QString target = finalTarget(path);
    const QByteArray name = nativeName(target);
    const QByteArray folder = nativeName(QFileInfo(target).absolutePath());

    struct stat old;
    const bool replacing = ::stat(name.constData(), &old) == 0;
    // A missing file in an existing folder is 53; a missing folder is 76.
    if (!replacing && errno != ENOENT)
        throwOpenError(errno, target);
    if (replacing) {
        if (S_ISDIR(old.st_mode))
            fail(EISDIR, Where::File);
        // A file without write permission is the user's "leave this alone";
        // the folder letting us replace it does not overrule that.
        if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
            fail(errno, Where::File);
    }

    // What interrupted saves left here goes first.
    removeLeftovers(folder);

    bool unnamedAllowed = g_unnamedAllowed;
    for (;;) {
        QByteArray tempName;
        const int fd = createTemporary(folder, replacing, unnamedAllowed, tempName);
        if (fd < 0) {
            const int err = errno;
            if (replacing && (err == EACCES || err == EPERM || err == EROFS)) {
                writeInPlace(name, data, failAfter);
                return;
            }
            fail(err, Where::Folder);
        }
        const bool unnamed = tempName.isEmpty();

        int err = writeAll(fd, data, failAfter);
        if (err == 0 && replacing) {
            // The owner first: changing it may clear set-id bits that fchmod
            // restores. Only root or the owner may do it, which is when it
            // matters.
            if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
                (void)!::fchown(fd, old.st_uid, old.st_gid);
            if (::fchmod(fd, old.st_mode & 07777) != 0)
                err = errno;
        }
        if (err == 0 && ::fsync(fd) != 0)
            err = errno;
        // An unnamed file gets its name only now, whole and on disk.
        if (err == 0 && unnamed) {
            err = nameUnnamed(fd, folder, tempName);
            if (err == ENOENT || err == EXDEV || err == EOPNOTSUPP || err == EINVAL) {
                // No way to name it here (no /proc, say): the named way.
                ::close(fd);
                unnamedAllowed = false;
                continue;
            }
        }
        // A close failing (NFS reports deferred write errors here) loses data too.
        if (::close(fd) != 0 && err == 0 && errno != EINTR)
            err = errno;
        if (err == 0 && ::rename(tempName.constData(), name.constData()) != 0)
            err = errno;
        if (err != 0) {
            if (!tempName.isEmpty())
                ::unlink(tempName.constData());
            fail(err, Where::File);
        }
        g_lastUnnamed = unnamed;
        break;
    }

    // Makes the rename itself durable. The new file is in place whatever
    // this answers, so a failure here is not reported as a failed save.
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void setJournalFolder(const QString &folder) { g_journalFolder = folder; }

Recovery recoverInterruptedSave(const QString &path)
{
    if (g_journalFolder.isEmpty() || path.isEmpty())
        return Recovery::Nothing;
    const QByteArray name = nativeName(finalTarget(path));
    const QByteArray journal = journalName(name);
    const int jfd = ::open(journal.constData(), O_RDONLY | O_CLOEXEC);
    if (jfd < 0)
        return Recovery::Nothing;
    QByteArray bytes, data;
    const int jerr = readAll(jfd, bytes);
    ::close(jfd);
    if (jerr != 0)
        fail(jerr, Where::File);
    // Cut short: the save stopped before it touched the file.
    if (!journalContents(bytes, name, data)) {
        removeJournal(journal);
        return Recovery::Nothing;
    }
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        fail(errno, Where::File);
    QByteArray now;
    int err = readAll(fd, now);
    Recovery done = Recovery::Nothing;
    if (err == 0 && now != data) {
        err = overwrite(fd, data, -1);
        done = Recovery::Finished;
    }
    ::close(fd);
    if (err != 0)
        fail(err, Where::File);
    removeJournal(journal);
    return done;
}

namespace testing {
void setWriteFailureAfter(qint64 bytes) { g_failAfter = bytes; }
void setFolderRefusesNewFiles(bool refuse) { g_refuseNewFiles = refuse; }
void setUnnamedTemporaryFiles(bool allowed) { g_unnamedAllowed = allowed; }
bool lastSaveWasUnnamed() { return g_lastUnnamed; }
void setInPlaceStopAfter(qint64 bytes) { g_inPlaceStopAfter = bytes; }
} // namespace testing

} // namespace platform
