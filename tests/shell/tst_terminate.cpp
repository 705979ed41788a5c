// A request to end (SIGTERM) reaches the running program in a dialog, a
// message box and the middle of a save, and it ends, keeping every memo: the
// program runs on its own X display (Xvfb) and is driven with xdotool as a
// user would drive it.
#include "dates/DateValue.h"
#include "document/CalFile.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

const QByteArray kMemo = "Unsaved memo 42";

// An X display of our own, for the life of one test function.
class Display {
public:
    Display()
    {
        for (int n = 90 + static_cast<int>(QCoreApplication::applicationPid() % 50); n < 400; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
                QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                continue;
            m_server.start(QStringLiteral("Xvfb"),
                           {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                            // Without it the server resets whenever its last client
                            // leaves (a check, an xdotool call), and a program
                            // connecting during the reset is turned away.
                            QStringLiteral("-noreset")});
            if (!m_server.waitForStarted())
                return;
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 10000 && m_server.state() == QProcess::Running) {
                // The socket may be there before the server answers on it
                // (or be the last server's, going): ready is when a client
                // is served.
                if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) && answers(n)) {
                    m_name = QStringLiteral(":%1").arg(n);
                    return;
                }
                QTest::qWait(50);
            }
        }
    }
    static bool answers(int n)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(n));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")});
        return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
               !p.readAllStandardOutput().trimmed().isEmpty();
    }
    ~Display()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    QString name() const { return m_name; }

    // xdotool on this display; its output, trimmed.
    QString xdo(const QStringList &args, int timeoutMs = 10000) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_name);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), args);
        p.waitForFinished(timeoutMs);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    // The first visible window whose title matches `pattern`, waited for.
    QString waitForWindow(const QString &pattern, int timeoutMs = 15000) const
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            const QString ids =
                xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
            if (!ids.isEmpty())
                return ids.split(QLatin1Char('\n')).first();
            QTest::qWait(100);
        }
        return QString();
    }

private:
    QProcess m_server;
    QString m_name;
};

// The program with a home of its own on the display.
class Program {
public:
    explicit Program(const Display &display) : m_display(display)
    {
        QDir().mkpath(m_home.filePath(QStringLiteral(".config/Dayvane")));
        QDir().mkpath(m_home.filePath(QStringLiteral("run")));
        QFile::setPermissions(m_home.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString home() const { return m_home.path(); }
    QString dataFolder() const { return m_home.filePath(QStringLiteral(".local/share/Dayvane")); }
    QString ini() const { return m_home.filePath(QStringLiteral(".config/Dayvane/Dayvane.ini")); }

    // Started; answers the month window, shown.
    QString start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display.name());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral(".local/share")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("run")));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(DAYVANE_EXE), QStringList());
        if (!m_process.waitForStarted())
            return QString();
        return m_display.waitForWindow(QStringLiteral("^Dayvane - "));
    }
    // Types a memo into the cell of the second Sunday's week, first column.
    void typeMemo(const QString &window)
    {
        m_display.xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("80"),
                       QStringLiteral("330"), QStringLiteral("click"), QStringLiteral("1")});
        QTest::qWait(300);
        m_display.xdo(
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QString::fromLatin1(kMemo)});
        QTest::qWait(300);
    }
    void keys(const QStringList &sequence)
    {
        for (const QString &k : sequence) {
            m_display.xdo({QStringLiteral("key"), k});
            QTest::qWait(250);
        }
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    void terminate() { ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM); }
    bool finished(int timeoutMs) { return m_process.waitForFinished(timeoutMs); }
    int exitCode() const { return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1; }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    const Display &m_display;
    QTemporaryDir m_home;
    QProcess m_process;
};

// Every calendar file under `folder` that holds `bytes`.
QStringList calendarsHolding(const QString &folder, const QByteArray &bytes)
{
    QStringList out;
    QDirIterator it(folder, {QStringLiteral("*.cal")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(bytes))
            out << path;
    }
    return out;
}

// A calendar of `count` memos, one a day from 1 January 1200, so the months
// of today have none.
QByteArray bigCalendar(int count)
{
    QVector<EventRecord> events{
        EventRecord{QStringLiteral("NumEvents"), 45000.5, QString::number(count), 0, QString()}};
    events.reserve(count + 1);
    for (int i = 0; i < count; ++i)
        events.append(EventRecord{QStringLiteral("Memo"), double(dates::daysFromCivil(1200, 1, 1) + i),
                                  QStringLiteral("Memo number %1\r\nsecond line of it\r\nand a third").arg(i), 0,
                                  QString()});
    return calfile::serialize(events);
}

} // namespace

class TstTerminate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        for (const char *tool : {"Xvfb", "xdotool"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QFAIL(qPrintable(QStringLiteral("%1 is not installed (scripts/install-deps installs it)")
                                     .arg(QString::fromLatin1(tool))));
    }

    // SIGTERM while a modal window waits for an answer: the program ends at
    // once, and the memo typed before goes to the recovery calendar.
    void endsInAModalWindow_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("window");
        QTest::newRow("Options dialog") << true << QStringList{QStringLiteral("alt+v"), QStringLiteral("o")}
                                        << QStringLiteral("^Options$");
        QTest::newRow("About box") << true
                                   << QStringList{QStringLiteral("alt+h"), QStringLiteral("Down"),
                                                  QStringLiteral("Return")}
                                   << QStringLiteral("^About");
        QTest::newRow("save question") << true << QStringList{QStringLiteral("alt+f"), QStringLiteral("n")}
                                       << QStringLiteral("^Dayvane$");
        QTest::newRow("file dialog") << false << QStringList{QStringLiteral("alt+f"), QStringLiteral("o")}
                                     << QStringLiteral("Open");
    }
    void endsInAModalWindow()
    {
        QFETCH(bool, typed);
        QFETCH(QStringList, keys);
        QFETCH(QString, window);
        Display display;
        QVERIFY2(!display.name().isEmpty(), "Xvfb did not start");
        Program program(display);
        const QString month = program.start();
        QVERIFY2(!month.isEmpty(), "the month window did not show");
        if (typed)
            program.typeMemo(month);
        program.keys(keys);
        QVERIFY2(!display.waitForWindow(window).isEmpty(), qPrintable(window + QStringLiteral(" did not show")));
        QVERIFY(program.running());
        program.terminate();
        QVERIFY2(program.finished(10000), "the program kept running after SIGTERM");
        QCOMPARE(program.exitCode(), 0);
        if (typed) {
            const QStringList holding = calendarsHolding(program.dataFolder(), kMemo);
            QCOMPARE(holding.size(), 1);
            QVERIFY2(holding[0].contains(QStringLiteral("/Recovered/")), qPrintable(holding[0]));
            QSettings ini(program.ini(), QSettings::IniFormat);
            QCOMPARE(ini.value(QStringLiteral("Recovery/1")).toString(), holding[0]);
        }
    }

    // SIGTERM while a large calendar is being saved, at several moments: the
    // program ends, the calendar file is whole (the old one or the new one),
    // the typed memo is in exactly one calendar, and no temporary file stays.
    void endsAfterTheSaveUnderWay_data()
    {
        QTest::addColumn<int>("delayMs");
        for (int ms : {0, 150, 400, 900})
            QTest::newRow(qPrintable(QStringLiteral("%1 ms after Save").arg(ms))) << ms;
    }
    void endsAfterTheSaveUnderWay()
    {
        QFETCH(int, delayMs);
        Display display;
        QVERIFY2(!display.name().isEmpty(), "Xvfb did not start");
        Program program(display);
        const QString docs = program.home() + QStringLiteral("/docs");
        QVERIFY(QDir().mkpath(docs));
        const QString path = docs + QStringLiteral("/big.cal");
        const QByteArray old = bigCalendar(300000);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
            QFile ini(program.ini());
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[RecentFiles]\nNumber=1\n1=" + QFile::encodeName(path) + "\n");
        }
        const QString month = program.start();
        QVERIFY2(!month.isEmpty(), "the month window did not show");
        QVERIFY(display.xdo({QStringLiteral("getwindowname"), month}).endsWith(QStringLiteral("big.cal")));
        program.typeMemo(month);
        display.xdo({QStringLiteral("key"), QStringLiteral("alt+f")});
        QTest::qWait(250);
        display.xdo({QStringLiteral("key"), QStringLiteral("s")});
        QTest::qWait(delayMs);
        program.terminate();
        QVERIFY2(program.finished(20000), "the program kept running after SIGTERM");
        QCOMPARE(program.exitCode(), 0);

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray now = f.readAll();
        const calfile::ParseResult parsed = calfile::parse(now);
        QVERIFY(parsed.headerNumeric);
        QCOMPARE(parsed.present, parsed.announced); // whole, never cut short
        QVERIFY(now == old || parsed.present == 300001);
        QStringList holding = calendarsHolding(program.dataFolder(), kMemo);
        if (now.contains(kMemo))
            holding << path;
        QCOMPARE(holding.size(), 1);
        qInfo("the memo is in %s", holding[0] == path ? "the saved calendar" : "the recovery calendar");
        QCOMPARE(QDir(docs).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("big.cal")});
    }
};

QTEST_GUILESS_MAIN(TstTerminate)
#include "tst_terminate.moc"
