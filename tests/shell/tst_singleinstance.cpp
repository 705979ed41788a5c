// One program per user: a second start hands its file to the running one and
// ends; a socket left behind by a crash does not stand in the way; the
// program answers --version and --help without a display.
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The socket's file name, appended to a runtime folder. Its leading slash is what joins it to
// runtime.path().
const QString kSocket = QStringLiteral("/dayvane.sock");

// A runtime folder with a short path: a socket's path has room for about a
// hundred bytes.
QString shortFolder() { return QStringLiteral("/tmp/dv-XXXXXX"); }

// The program as a later start, with `runtime` as its runtime folder.
QProcessEnvironment startEnvironment(const QString &runtime)
{
    // Starts from the test's own environment and changes only the runtime folder and the platform.
    // A child started with it looks for its socket in the test's folder and needs no display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// A socket file nobody listens on, as a program that crashed leaves it.
bool leaveStaleSocket(const QString &path)
{
    // encodeName gives the file name in local 8-bit form. memcpy copies it without a terminator,
    // relying on addr{} having zeroed the rest. The path must fit inside sun_path, which
    // shortFolder keeps it able to.
    const QByteArray p = QFile::encodeName(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, p.constData(), static_cast<size_t>(p.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind creates the socket file. Closing the descriptor without listening or unlinking leaves
    // the file with nobody accepting on it. The result is true only if bind succeeded and the file
    // exists.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return bound && QFile::exists(path);
}

} // namespace

// The test process plays the running program, with a SingleInstance listening in a temporary
// runtime folder. The built executable, DAYVANE_EXE, is started as the second start.
class TstSingleInstance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The running program here is this test, listening as the program does.
    void secondStartHandsItsFileOver_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        // The relative name must arrive resolved against the second start's working directory,
        // with "<dir>" replaced by that folder's absolute path. With no file, an empty string is
        // still expected as the single request.
        QTest::newRow("a file, named relative to where it starts")
            << QStringList{QStringLiteral("June.cal")} << QStringLiteral("<dir>/June.cal");
        QTest::newRow("no file: only come forward") << QStringList{} << QString();
    }
    void secondStartHandsItsFileOver()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        // runtime uses the short template so the socket path fits; work becomes the second start's
        // working directory.
        QTemporaryDir runtime(shortFolder()), work;
        QVERIFY(runtime.isValid() && work.isValid());
        platform::SingleInstance running(runtime.path() + kSocket);
        QVERIFY(running.listen());
        QStringList received;
        connect(&running, &platform::SingleInstance::requested, this,
                [&received](const QString &file) { received << file; });

        QProcess second;
        second.setProcessEnvironment(startEnvironment(runtime.path()));
        second.setWorkingDirectory(work.path());
        second.start(QStringLiteral(DAYVANE_EXE), args);
        QVERIFY(second.waitForStarted());
        // QTRY_COMPARE keeps the event loop turning until its timeout, which lets the listener
        // accept and emit requested. The second start must then end by itself with a normal exit
        // and code 0.
        QTRY_COMPARE(received.size(), 1);
        QTRY_COMPARE(second.state(), QProcess::NotRunning);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(received[0], QString(expected).replace(QStringLiteral("<dir>"), QDir(work.path()).absolutePath()));
    }

    void staleSocketIsReplaced()
    {
        QTemporaryDir runtime(shortFolder());
        const QString path = runtime.path() + kSocket;
        // With nobody accepting at the stale file, handOver returns false, here bounded by 500 ms.
        QVERIFY(leaveStaleSocket(path));
        // Nobody takes a request there.
        QVERIFY(!platform::SingleInstance::handOver(path, QStringLiteral("/a.cal"), 500));

        platform::SingleInstance running(path);
        // listen must succeed at the same path the stale file occupies.
        QVERIFY(running.listen());
        QString received = QStringLiteral("<nothing>");
        connect(&running, &platform::SingleInstance::requested, this, [&received](const QString &f) { received = f; });
        // handOver runs on another thread so that this thread's event loop, turned by
        // QTRY_COMPARE, can serve the request. get() then waits for its result, which must be
        // true.
        auto taken = std::async(std::launch::async,
                                [path] { return platform::SingleInstance::handOver(path, QStringLiteral("/b.cal")); });
        QTRY_COMPARE(received, QStringLiteral("/b.cal"));
        QVERIFY(taken.get());
    }

    void runtimeFolderOpenToOthersIsNotUsed()
    {
        QTemporaryDir open;
        // Others get read and search rights on this folder, so defaultSocketPath must choose
        // another folder, one closed to both group and others.
        QVERIFY(QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther));
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        // XDG_RUNTIME_DIR is changed only around the one call and put back at once, so later tests
        // see the saved value.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open.path()));
        const QString path = platform::SingleInstance::defaultSocketPath();
        qputenv("XDG_RUNTIME_DIR", saved);
        QVERIFY2(!path.startsWith(open.path()), qPrintable(path));
        QVERIFY(!path.isEmpty());
        // Masks the chosen socket folder's permissions down to the group and other bits and
        // expects none of them set.
        QCOMPARE(QFileInfo(QFileInfo(path).path()).permissions() &
                     (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther | QFile::ReadGroup | QFile::WriteGroup |
                      QFile::ExeGroup),
                 QFile::Permissions());
    }

    // A request to end (SIGTERM) while a start-up error box waits for an
    // answer ends the program; start-up does not go on under it.
    void terminationDuringAStartUpErrorBoxEnds()
    {
        // HOME and the XDG folders point into temporary folders, so the child reads the ini
        // written here and not the user's.
        QTemporaryDir home(shortFolder()), runtime(shortFolder());
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral(".config/Dayvane"))));
        QFile ini(home.filePath(QStringLiteral(".config/Dayvane/Dayvane.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // A colour that cannot be read makes start-up show an error box and wait for an answer.
        ini.write("[TodayColor]\n1=not a colour\n"); // reported at start-up
        ini.close();
        QProcessEnvironment env = startEnvironment(runtime.path());
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(DAYVANE_EXE), QStringList());
        QVERIFY(program.waitForStarted());
        // The start-up stops at its error box, which nobody answers.
        QTest::qWait(1500);
        QCOMPARE(program.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        // The child must finish within 10 s, with a normal exit status and code 0; an end caused
        // by the signal itself would not count as a normal exit.
        QVERIFY2(program.waitForFinished(10000), "the program kept running after SIGTERM");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    void versionAndHelpWithoutADisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("begins");
        // The expected first line is built from the same version macros the build passes to this
        // test.
        QTest::newRow("--version") << QStringLiteral("--version")
                                   << QStringLiteral("Dayvane %1.%2.%3\n")
                                          .arg(DAYVANE_VERSION_MAJOR)
                                          .arg(DAYVANE_VERSION_MINOR)
                                          .arg(DAYVANE_VERSION_PATCH);
        QTest::newRow("--help") << QStringLiteral("--help") << QStringLiteral("Usage: dayvane [FILE.cal]\n");
    }
    void versionAndHelpWithoutADisplay()
    {
        QFETCH(QString, option);
        QFETCH(QString, begins);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removing these three variables leaves the child no display or platform to connect to, so
        // both options must be answered before any window system is needed.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(DAYVANE_EXE), {option});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        // Only the start of standard output is compared, and the whole output is printed on
        // failure.
        QVERIFY2(out.startsWith(begins), qPrintable(out));
    }
};

QTEST_MAIN(TstSingleInstance)
#include "tst_singleinstance.moc"
