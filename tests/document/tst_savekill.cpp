// Saves killed at random moments (SIGKILL, as a crash or a power cut would
// end them): the calendar on disk is always the old or the new version, byte
// for byte, and no file of ours is left once the next save has run.
//
// DAYVANE_KILL_RUNS sets how many kills a row makes (a longer run than the
// test command's), DAYVANE_KILL_SEED repeats a run.
#include "document/CalFile.h"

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
int saveLoop(const QString &path, bool unnamed)
{
    calfile::testing::setUnnamedTemporaryFiles(unnamed);
    const QByteArray versions[2] = {version(0), version(1)};
    for (int i = 0;; ++i)
        calfile::writeFileSafely(path, versions[i % 2]);
}

} // namespace

class TstSaveKill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedSavesLeaveOldOrNew_data()
    {
        QTest::addColumn<bool>("unnamed");
        QTest::newRow("unnamed temporary file") << true;
        QTest::newRow("named temporary file (no O_TMPFILE)") << false;
    }
    void killedSavesLeaveOldOrNew()
    {
        QFETCH(bool, unnamed);
        const int runs = qEnvironmentVariableIsSet("DAYVANE_KILL_RUNS") ? qEnvironmentVariableIntValue("DAYVANE_KILL_RUNS")
                                                                         : 30;
        const quint32 seed = qEnvironmentVariableIsSet("DAYVANE_KILL_SEED")
                                 ? static_cast<quint32>(qEnvironmentVariableIntValue("DAYVANE_KILL_SEED"))
                                 : QRandomGenerator::global()->generate();
        qInfo("seed %u, %d kills (DAYVANE_KILL_SEED, DAYVANE_KILL_RUNS)", seed, runs);
        QRandomGenerator random(seed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("big.cal"));
        const QByteArray versions[2] = {version(0), version(1)};
        calfile::writeFileSafely(path, versions[0]);

        int seen[2] = {0, 0}, left = 0;
        for (int k = 0; k < runs; ++k) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--save-loop"), path, unnamed ? QStringLiteral("1") : QStringLiteral("0")});
            QVERIFY(child.waitForStarted());
            QThread::msleep(random.bounded(20, 160));
            QVERIFY2(child.state() == QProcess::Running, qPrintable(child.readAllStandardError()));
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished());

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
        qInfo("%d kills: %d old, %d new, 0 mixed; files of ours left by the kills: %d, none after the next save",
              runs, seen[0], seen[1], left);
        QVERIFY2(seen[0] > 0 && seen[1] > 0, "the kills never fell between two saves");
    }
};

int main(int argc, char *argv[])
{
    if (argc >= 4 && qstrcmp(argv[1], "--save-loop") == 0)
        return saveLoop(QString::fromLocal8Bit(argv[2]), qstrcmp(argv[3], "1") == 0);
    QCoreApplication app(argc, argv);
    TstSaveKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savekill.moc"
