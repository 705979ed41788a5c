#include "platform/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

const QString kSocketName = QStringLiteral("dayvane.sock");

// One request a line: "OPEN <path>" or "SHOW"; the answer is "OK".
QByteArray requestLine(const QString &file)
{
    return file.isEmpty() ? QByteArrayLiteral("SHOW\n") : QByteArrayLiteral("OPEN ") + file.toUtf8() + '\n';
}

// A folder that only this user may enter: it is ours and nobody else's.
bool privateFolder(const QByteArray &path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Waits for the socket to be ready for `events`; false on time-out or error.
bool waitFor(int fd, short events, std::chrono::steady_clock::time_point until)
{
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r > 0)
            return (p.revents & events) != 0;
        if (r == 0 || errno != EINTR)
            return false;
    }
}

// A socket connected to the program listening at `path`, or -1 when nobody
// listens there (no socket, or one left by a crash: both answer at once).
int connectTo(const QByteArray &path)
{
    sockaddr_un addr{};
    if (path.isEmpty() || path.size() >= static_cast<qsizetype>(sizeof(addr.sun_path)))
        return -1;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof(addr)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True when a program answers at the socket (nothing is sent to it).
bool someoneListens(const QByteArray &path)
{
    const int fd = connectTo(path);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject *parent) : QObject(parent), m_path(std::move(socketPath)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultSocketPath()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && privateFolder(runtime))
        return QString::fromLocal8Bit(runtime) + QLatin1Char('/') + kSocketName;
    // No runtime folder: one of ours, made private, in the temporary folder.
    const QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/dayvane-" + QByteArray::number(::geteuid());
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    if (!privateFolder(folder))
        return QString(); // somebody else's, or open to others: not ours to use
    return QFile::decodeName(folder) + QLatin1Char('/') + kSocketName;
}

bool SingleInstance::handOver(const QString &socketPath, const QString &file, int timeoutMs)
{
    const int fd = connectTo(QFile::encodeName(socketPath));
    if (fd < 0)
        return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const QByteArray line = requestLine(file);
    qsizetype sent = 0;
    while (sent < line.size() && waitFor(fd, POLLOUT, until)) {
        const ssize_t n = ::send(fd, line.constData() + sent, static_cast<size_t>(line.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += n;
    }
    QByteArray answer;
    char buf[16];
    while (sent == line.size() && !answer.contains('\n') && waitFor(fd, POLLIN, until)) {
        const ssize_t n = ::recv(fd, buf, sizeof(buf), 0);
        if (n <= 0)
            break;
        answer.append(buf, static_cast<qsizetype>(n));
    }
    ::close(fd);
    return answer.startsWith("OK\n");
}

bool SingleInstance::listen()
{
    if (m_path.isEmpty())
        return false;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    if (m_server->listen(m_path))
        return true;
    // A socket nobody answers on was left by a program that is gone.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError && !someoneListens(QFile::encodeName(m_path)) &&
        QLocalServer::removeServer(m_path) && m_server->listen(m_path))
        return true;
    delete m_server;
    m_server = nullptr;
    return false;
}

void SingleInstance::accept()
{
    while (QLocalSocket *s = m_server->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            if (!s->canReadLine()) {
                // A request longer than any path is no request.
                if (s->bytesAvailable() > 65536)
                    s->abort();
                return;
            }
            const QByteArray line = s->readLine().trimmed();
            QString file;
            if (line.startsWith("OPEN "))
                file = QString::fromUtf8(line.mid(5));
            else if (line != "SHOW") {
                s->disconnectFromServer();
                return;
            }
            s->write("OK\n");
            s->flush();
            s->disconnectFromServer();
            Q_EMIT requested(file);
        });
    }
}

} // namespace platform
