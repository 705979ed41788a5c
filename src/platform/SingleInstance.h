// One running program per user. The first start listens on a local socket
// that only its user can reach; a later start hands its request (a calendar
// to open, or only "come forward") to it and ends, so two programs never save
// over each other's calendar.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `socketPath`: where the running program listens (see defaultSocketPath).
    explicit SingleInstance(QString socketPath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket in the user's runtime folder, or in a folder of ours (mode
    // 0700) in the temporary folder when there is none. Empty when no folder
    // private to the user can be had: the program then runs on its own.
    static QString defaultSocketPath();

    // Hands `file` (an absolute path; empty: only come forward) to the
    // program listening at `socketPath`. True when it took the request. Needs
    // no application object and no display.
    static bool handOver(const QString &socketPath, const QString &file, int timeoutMs = 2000);

    // Listens at the socket. A socket left behind by a program that ended
    // without removing it is replaced. False when listening is not possible.
    bool listen();

Q_SIGNALS:
    // A later start asked to open `file`, or only to come forward (empty).
    void requested(const QString &file);

private:
    void accept();
    QString m_path;
    QLocalServer *m_server = nullptr;
};

} // namespace platform
