// Saves killed at random moments (SIGKILL, as a crash or a power cut would
// end them): the calendar on disk is always the old or the new version, byte
// for byte, and no file of ours is left once the next save has run.
//
// DAYVANE_KILL_RUNS sets how many kills a row makes (a longer run than the
// test command's), DAYVANE_KILL_SEED repeats a run.
#include "document/CalFile.h"
#include "shell/RtError.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>

namespace {

// Two versions of some megabytes that differ in length and in every 4 KiB
// block.
QByteArray version(int which)
{
    const qsizetype size = 3 * 1024 * 1024 + which * 5000;
    QByteArray out(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        out[i] = static_cast<char>((i / 4096) * 31 + which * 97 + (i % 251));
    return out;
}

QStringList leftovers(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".dayvane-save-*")}, QDir::Files | QDir::Hidden);
}

// The child: saves the two versions one after the other until it is killed.
int saveLoop(const QString &path, bool unnamed, const QString &journal)
{
    calfile::testing::setUnnamedTemporaryFiles(unnamed);
    calfile::setJournalFolder(journal);
    const QByteArray versions[2] = {version(0), version(1)};
    for (int i = 0;; ++i)
        calfile::writeFileSafely(path, versions[i % 2]);
}

// The child in a folder of a full disk or a read-only mount: a save of some
// megabytes over a small calendar is refused with `expected`, and the old
// calendar stays as it was, with nothing of ours beside it.
int refusedSave(const QString &folder, int expected, bool makeOld)
{
    const QString path = folder + QStringLiteral("/small.cal");
    const QByteArray old(1000, 'o');
    if (makeOld) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(old) != old.size())
            return 3;
    }
    int got = 0;
    try {
        calfile::writeFileSafely(path, version(0));
    } catch (const RtError &e) {
        got = e.number();
        std::printf("refused: %d %s\n", e.number(), qPrintable(e.description()));
    }
    QFile f(path);
    const bool intact = f.open(QIODevice::ReadOnly) && f.readAll() == old;
    const bool clean = leftovers(folder).isEmpty();
    std::printf("old calendar %s, %s\n", intact ? "intact" : "CHANGED", clean ? "nothing left beside it" : "LEFTOVERS");
    return got == expected && intact && clean ? 0 : 1;
}

// Runs `script` in a private mount namespace (as `sh -c script sh args...`);
// false with the reason when such namespaces are not allowed here.
bool inMountNamespace(const QString &script, const QStringList &args, QProcess &p, QString &whyNot)
{
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        whyNot = QStringLiteral("private mount namespaces are not allowed here (unshare -m: %1)")
                     .arg(QString::fromLocal8Bit(probe.readAllStandardError()).trimmed());
        return false;
    }
    p.start(QStringLiteral("unshare"), QStringList{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                                                   script, QStringLiteral("sh")} +
                                           args);
    return p.waitForStarted();
}

} // namespace

class TstSaveKill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedSavesLeaveOldOrNew_data()
    {
        QTest::addColumn<bool>("unnamed");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("unnamed temporary file") << true << false;
        QTest::newRow("named temporary file (no O_TMPFILE)") << false << false;
        QTest::newRow("in place (read-only folder, writable file)") << true << true;
    }
    void killedSavesLeaveOldOrNew()
    {
        QFETCH(bool, unnamed);
        QFETCH(bool, inPlace);
        const int runs =
            qEnvironmentVariableIsSet("DAYVANE_KILL_RUNS") ? qEnvironmentVariableIntValue("DAYVANE_KILL_RUNS") : 30;
        const quint32 seed = qEnvironmentVariableIsSet("DAYVANE_KILL_SEED")
                                 ? static_cast<quint32>(qEnvironmentVariableIntValue("DAYVANE_KILL_SEED"))
                                 : QRandomGenerator::global()->generate();
        qInfo("seed %u, %d kills (DAYVANE_KILL_SEED, DAYVANE_KILL_RUNS)", seed, runs);
        QRandomGenerator random(seed);
        QTemporaryDir dir, journal;
        QVERIFY(dir.isValid() && journal.isValid());
        calfile::setJournalFolder(journal.path());
        const QString path = dir.filePath(QStringLiteral("big.cal"));
        const QByteArray versions[2] = {version(0), version(1)};
        calfile::writeFileSafely(path, versions[0]);

        int seen[2] = {0, 0}, left = 0, repaired = 0;
        for (int k = 0; k < runs; ++k) {
            QProcess child;
            const QStringList loop{QStringLiteral("--save-loop"), path,
                                   unnamed ? QStringLiteral("1") : QStringLiteral("0"), journal.path()};
            if (inPlace) {
                // The folder read-only, the calendar itself writable over it.
                QString whyNot;
                if (!inMountNamespace(QStringLiteral("mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && "
                                                     "mount --bind \"$2\" \"$2\" && mount -o remount,bind,rw \"$2\" && "
                                                     "shift 2 && exec \"$@\""),
                                      QStringList{dir.path(), path, QCoreApplication::applicationFilePath()} + loop,
                                      child, whyNot))
                    QSKIP(qPrintable(whyNot));
            } else {
                child.start(QCoreApplication::applicationFilePath(), loop);
                QVERIFY(child.waitForStarted());
            }
            // A child in its own namespace takes longer to start saving.
            QThread::msleep(inPlace ? random.bounded(150, 500) : random.bounded(20, 160));
            QVERIFY2(child.state() == QProcess::Running, qPrintable(child.readAllStandardError()));
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished());

            // The next read finishes an in-place save its journal tells of.
            if (calfile::recoverInterruptedSave(path) == calfile::Recovery::Finished)
                ++repaired;
            QVERIFY(QDir(journal.path()).entryList(QDir::Files).isEmpty());
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray onDisk = f.readAll();
            const int which = onDisk == versions[0] ? 0 : onDisk == versions[1] ? 1 : -1;
            QVERIFY2(which >= 0, qPrintable(QStringLiteral("kill %1 (seed %2): the file is neither version (%3 bytes)")
                                                .arg(k)
                                                .arg(seed)
                                                .arg(onDisk.size())));
            ++seen[which];
            left += static_cast<int>(leftovers(dir.path()).size());
            // The next save removes what the killed one left.
            calfile::writeFileSafely(path, versions[which]);
            QVERIFY2(leftovers(dir.path()).isEmpty(), qPrintable(leftovers(dir.path()).join(QLatin1Char(' '))));
        }
        qInfo("%d kills: %d old, %d new (%d finished from the journal at the next read), 0 mixed; "
              "files of ours left by the kills: %d, none after the next save",
              runs, seen[0], seen[1], repaired, left);
        calfile::setJournalFolder(QString());
        // On a very slow disk every kill may come before the first save is
        // done: the run then proves less, and says so.
        if (seen[1] == 0)
            qWarning("no save finished before its kill in this run; a longer run or a faster disk shows more");
    }

    // A full disk (a tmpfs of 1 MiB) and a read-only mount, each in a private
    // mount namespace: the save is refused with its number, the old calendar
    // stays as it was and nothing of ours is left.
    void fullDiskAndReadOnlyMount_data()
    {
        QTest::addColumn<QString>("mount");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("makeOld");
        QTest::newRow("full disk") << QStringLiteral("mount -t tmpfs -o size=1m tmpfs \"$1\"") << 61 << true;
        QTest::newRow("read-only mount") << QStringLiteral(
                                                "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\"")
                                         << 70 << false;
    }
    void fullDiskAndReadOnlyMount()
    {
        QFETCH(QString, mount);
        QFETCH(int, expected);
        QFETCH(bool, makeOld);
        QTemporaryDir dir;
        if (!makeOld) {
            // Made before the mount turns read-only.
            QFile f(dir.filePath(QStringLiteral("small.cal")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(1000, 'o'));
        }
        QProcess child;
        QStringList args{dir.path(), QCoreApplication::applicationFilePath(), QStringLiteral("--refused-save"),
                         dir.path(), QString::number(expected)};
        if (makeOld)
            args << QStringLiteral("make-old");
        QString whyNot;
        if (!inMountNamespace(mount + QStringLiteral(" && shift && exec \"$@\""), args, child, whyNot))
            QSKIP(qPrintable(whyNot));
        QVERIFY(child.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
        qInfo("%s", qPrintable(out));
        QVERIFY2(child.exitCode() == 0,
                 qPrintable(out + QLatin1Char(' ') + QString::fromLocal8Bit(child.readAllStandardError())));
    }
};

int main(int argc, char *argv[])
{
    if (argc >= 5 && qstrcmp(argv[1], "--save-loop") == 0)
        return saveLoop(QString::fromLocal8Bit(argv[2]), qstrcmp(argv[3], "1") == 0, QString::fromLocal8Bit(argv[4]));
    if (argc >= 4 && qstrcmp(argv[1], "--refused-save") == 0)
        return refusedSave(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(), argc >= 5);
    QCoreApplication app(argc, argv);
    TstSaveKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savekill.moc"
