// The About box, reached from both main windows, and the System Information
// dialog it opens, on a computer whose facts the test chooses.
#include "dialogs/stdCSystem.h"
#include "dialogs/stdFAbout.h"
#include "dialogs/stdFSysInfo.h"
#include "platform/SystemFacts.h"
#include "shell/RtError.h"
#include "support/MonthWindowFixture.h"
#include "support/TestServices.h"
#include "yearview/stdFCalYr.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// A computer as the test describes it. A value of "<fail>" makes that fact
// fail as the running system can.
class FakeSystemFacts : public platform::ISystemFacts {
public:
    // Memory facts are kept as text so that a row can set "<fail>"; `kb` turns them into numbers.
    QString total = QStringLiteral("16318412"), available = QStringLiteral("9876543");
    QString name = QStringLiteral("Debian GNU/Linux"), prettyName = QStringLiteral("Debian GNU/Linux 12 (bookworm)"),
            versionId = QStringLiteral("12");
    QString sysname = QStringLiteral("Linux"), release = QStringLiteral("6.1.0-18-amd64"),
            arch = QStringLiteral("x86_64"), model = QStringLiteral("AMD Ryzen 7 5800X 8-Core Processor");
    QString sysFolder = QStringLiteral("/usr"), libFolder = QStringLiteral("/usr/lib/");
    QString host = QStringLiteral("kitchen-pc"), user = QStringLiteral("ada"), session = QStringLiteral("Wayland");

    // "<fail>" throws `RtError` 53, as a failing read of the running system can. Any other text
    // goes through `toLongLong`, which gives 0 for text that is not a number.
    static qint64 kb(const QString &v)
    {
        if (v == QLatin1String("<fail>"))
            throw RtError(53, QStringLiteral("No such file or directory"));
        return v.toLongLong();
    }
    qint64 totalMemoryKB() const override { return kb(total); }
    qint64 availableMemoryKB() const override { return kb(available); }
    platform::OsRelease osRelease() const override { return {name, prettyName, versionId}; }
    QString systemName() const override { return sysname; }
    QString kernelRelease() const override { return release; }
    QString machine() const override { return arch; }
    QString cpuModelName() const override { return model; }
    QString systemFolder() const override { return sysFolder; }
    QString libraryFolder() const override { return libFolder; }
    // "<fail>" gives no value at all. An empty host name is returned as an empty string.
    std::optional<QString> hostName() const override
    {
        if (host == QLatin1String("<fail>"))
            return std::nullopt;
        return host;
    }
    QString userName() const override { return user; }
    QString sessionType() const override { return session; }
};

// The thirteen titles in the order the dialog lists them. Some keep a trailing space, and the
// comparisons include it.
const QStringList kTitles = {
    "Total Memory:",      "Free Memory:",    "Windows Version:", "MS-DOS Version:", "Coprocessor:",
    "Under 32-bit:",      "Paging:",         "Processor: ",      "Mode: ",          "Windows Directory: ",
    "System Directory: ", "Computer Name: ", "User ID: ",
};

const QStringList kValues = {
    "16318412 KB",
    "9876543 KB",
    "Debian GNU/Linux, ver. 12, bld. 6.1.0-18-amd64",
    "None",
    "Yes",
    "Yes",
    "Yes",
    "x86_64, AMD Ryzen 7 5800X 8-Core Processor",
    "Wayland",
    "/usr",
    "/usr/lib",
    "kitchen-pc",
    "ada",
};

// Thirteen lines, each ended by CR LF, as the dialog builds them.
QStringList crlfLines(const QString &text)
{
    // Text not ended by CR LF becomes a two-item marker list, so the comparison fails and prints
    // the text. Otherwise the final CR LF is dropped and the rest split: "a\r\nb\r\n" gives ["a",
    // "b"].
    if (!text.endsWith(QLatin1String("\r\n")))
        return {QStringLiteral("<not ended by CR LF>"), text};
    return text.chopped(2).split(QStringLiteral("\r\n"));
}

// What one About box showed, captured while it was open.
struct AboutSeen {
    QString caption, title, version, compatibility, description, sysInfoTip, okTip;
    // True only when both icons hold the same image and that image is not empty.
    bool iconsShown = false;
};
} // namespace

class TstAbout : public QObject {
    Q_OBJECT
    testsupport::MonthWindowFixture mw;
    // Reset to its defaults and installed again before every test.
    FakeSystemFacts facts;

    // Answers each About box by looking and pressing O&K.
    QVector<AboutSeen> abouts;
    // Sets the callback the fixture calls with each modal window as it opens. It records an About
    // box and closes it with O&K; any other window fails the test.
    void answerAboutWithOk()
    {
        mw.answerModal = [this](QWidget *window) {
            auto *box = qobject_cast<stdFAbout *>(window);
            QVERIFY2(box != nullptr, qPrintable(QStringLiteral("unexpected modal window ") + window->objectName()));
            QVERIFY(box->isVisible());
            // Read before O&K is clicked, while the labels still belong to an open box.
            abouts.append({box->windowTitle(), box->lblTitle->text(), box->lblVersion->text(),
                           box->lblCompatibility->text(), box->lblDescription->text(), box->cmdSysInfo->toolTip(),
                           box->cmdOK->toolTip(),
                           box->imgLeftIcon->pixmap().toImage() == box->imgRightIcon->pixmap().toImage() &&
                               !box->imgLeftIcon->pixmap().isNull()});
            QTest::mouseClick(box->cmdOK, Qt::LeftButton);
        };
    }

private Q_SLOTS:
    void init()
    {
        // Brings back the default facts after a test has changed one, before the month window
        // starts.
        facts = FakeSystemFacts();
        platform::setSystemFacts(&facts);
        abouts.clear();
        mw.setUp();
        mw.start();
    }
    void cleanup()
    {
        // Removes a year window opened by the test, if one exists.
        delete stdFCalYr::existing();
        mw.tearDown();
        // With no fake installed, the running computer answers again.
        platform::setSystemFacts(nullptr);
    }

    void aboutFromTheMonthWindowShowsTheProgramAndItsVersion()
    {
        QVERIFY(mw.w->mnuAboutCal->isEnabled());
        answerAboutWithOk();
        mw.w->mnuAboutCal->trigger();
        QCOMPARE(mw.modals, QStringList{QStringLiteral("stdFAbout")});
        QCOMPARE(abouts.size(), 1);
        const AboutSeen &a = abouts[0];
        QCOMPARE(a.caption, QStringLiteral("About"));
        QCOMPARE(a.title, QStringLiteral("Dayvane"));
        // The expected version is built from the build's version macros, so this test needs no
        // change on a release.
        const QString version = QStringLiteral("( Version %1.%2.%3 )")
                                    .arg(DAYVANE_VERSION_MAJOR)
                                    .arg(DAYVANE_VERSION_MINOR)
                                    .arg(DAYVANE_VERSION_PATCH);
        QCOMPARE(a.version, version);
        QCOMPARE(a.compatibility, QStringLiteral("  For Linux desktops (X11 and Wayland)"));
        QCOMPARE(a.description, QStringLiteral("Year 2000 compliant calendar program"));
        QCOMPARE(a.sysInfoTip, QStringLiteral("Get system information"));
        QCOMPARE(a.okTip, QStringLiteral("Return to main application"));
        QVERIFY2(a.iconsShown, "both icons should show the month window's icon");
        // O&K unloads the box; nothing was reported on the way.
        QVERIFY(!forms::fIsLoaded(QStringLiteral("stdFAbout")));
        // No message box opened along the way.
        QVERIFY(mw.fx->msg.shown.isEmpty());
    }

    void aboutFromTheYearWindow()
    {
        mw.w->mnuViewYr->trigger();
        // The year window exists only because the menu item above opened it.
        stdFCalYr *yr = stdFCalYr::existing();
        QVERIFY(yr != nullptr);
        QVERIFY(yr->mnuAbout->isEnabled());
        answerAboutWithOk();
        yr->mnuAbout->trigger();
        QCOMPARE(mw.modals, QStringList{QStringLiteral("stdFAbout")});
        QCOMPARE(abouts.size(), 1);
        // Only the start is checked; the full text is covered by the month-window test.
        QCOMPARE(abouts[0].version.left(10), QStringLiteral("( Version "));
        QVERIFY(!forms::fIsLoaded(QStringLiteral("stdFAbout")));
    }

    // System Info opens the dialog over the About box; each opening gathers
    // the facts afresh, and Close goes back to the About box.
    void systemInfoShowsThirteenLinesGatheredAtEachOpening()
    {
        QStringList titlesSeen, dataSeen;
        QString closeTip, caption;
        int opened = 0;
        mw.answerModal = [&](QWidget *window) {
            if (auto *box = qobject_cast<stdFAbout *>(window)) {
                // Opens System Information twice from the same About box. The available memory
                // changes between the openings.
                QTest::mouseClick(box->cmdSysInfo, Qt::LeftButton);
                facts.available = QStringLiteral("1234");
                QTest::mouseClick(box->cmdSysInfo, Qt::LeftButton);
                QVERIFY(box->isVisible());
                QTest::mouseClick(box->cmdOK, Qt::LeftButton);
                return;
            }
            auto *info = qobject_cast<stdFSysInfo *>(window);
            QVERIFY2(info != nullptr, "a window other than System Information was shown");
            ++opened;
            caption = info->windowTitle();
            closeTip = info->cmdClose->toolTip();
            // The labels are split on '\n'. Only the first thirteen entries are compared.
            titlesSeen = info->lblTitles->text().split(QLatin1Char('\n'));
            dataSeen = info->lblData->text().split(QLatin1Char('\n'));
            QVERIFY(info->cmdClose->isDefault());
            QTest::mouseClick(info->cmdClose, Qt::LeftButton);
            QVERIFY(!info->isVisible());
        };
        mw.w->mnuAboutCal->trigger();

        // One About box and two System Information dialogs, in that order.
        QCOMPARE(mw.modals, (QStringList{"stdFAbout", "stdFSysInfo", "stdFSysInfo"}));
        QCOMPARE(opened, 2);
        QCOMPARE(caption, QStringLiteral("System Information"));
        QCOMPARE(closeTip, QStringLiteral("Return to main program"));
        QCOMPARE(titlesSeen.mid(0, 13), kTitles);
        QStringList expected = kValues;
        expected[1] = QStringLiteral("1234 KB");
        QCOMPARE(dataSeen.mid(0, 13), expected);
        QVERIFY(!forms::fIsLoaded(QStringLiteral("stdFSysInfo")));
        QVERIFY(!forms::fIsLoaded(QStringLiteral("stdFAbout")));
    }

    // Whatever the desktop's font makes of the titles, the values start
    // right of the longest one, and the dialog widens to hold them.
    void valuesStartRightOfTheTitlesInALargerFont()
    {
        const QFont desktop = QApplication::font();
        QFont large = desktop;
        // The larger font applies only to windows opened while it is set.
        large.setPointSizeF(desktop.pointSizeF() * 1.5);
        QApplication::setFont(large);
        QRect titles, data;
        int width = 0;
        mw.answerModal = [&](QWidget *window) {
            if (auto *box = qobject_cast<stdFAbout *>(window)) {
                QTest::mouseClick(box->cmdSysInfo, Qt::LeftButton);
                QTest::mouseClick(box->cmdOK, Qt::LeftButton);
            } else if (auto *info = qobject_cast<stdFSysInfo *>(window)) {
                titles = info->lblTitles->geometry();
                data = info->lblData->geometry();
                width = info->width();
                // Closes the dialog without pressing Close; only its layout is of interest.
                info->close();
            }
        };
        mw.w->mnuAboutCal->trigger();
        // Restored before any check, so a failing check cannot leave the large font for later
        // tests.
        QApplication::setFont(desktop);
        QVERIFY2(
            data.left() > titles.right(),
            qPrintable(QStringLiteral("titles end at %1, values start at %2").arg(titles.right()).arg(data.left())));
        // The dialog must be wide enough to hold the right edge of the values.
        QVERIFY(width > data.right());
    }

    void textsAreThirteenCrLfLines()
    {
        // Both texts are built without opening the dialog.
        QCOMPARE(crlfLines(stdFSysInfo::Titles()), kTitles);
        QCOMPARE(crlfLines(stdFSysInfo::ShowSys()), kValues);
    }

    // One fact missing or failing changes its own line only.
    void missingFacts_data()
    {
        // Name of the fake's field to change, its new value, the 1-based line that changes and
        // that line's expected text. The last column is a text the single message box's prompt
        // must contain, or empty when no box may open.
        QTest::addColumn<QString>("fact");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("reportedAt");

        QTest::newRow("host name unreadable") << "host"
                                              << "<fail>" << 12 << "(Not Known)"
                                              << "";
        QTest::newRow("no user name") << "user"
                                      << "" << 13 << ""
                                      << "";
        // A folder name one character long is shown as an empty line.
        QTest::newRow("folder of one character") << "sysFolder"
                                                 << "/" << 10 << ""
                                                 << "";
        QTest::newRow("no system folder") << "libFolder"
                                          << "" << 11 << ""
                                          << "";
        // A folder with no closing slash is shown as it is. The default "/usr/lib/" loses its
        // slash.
        QTest::newRow("folder without a closing slash") << "libFolder"
                                                        << "/usr/lib64" << 11 << "/usr/lib64"
                                                        << "";
        QTest::newRow("distribution without a version")
            << "versionId"
            << "" << 3 << "Debian GNU/Linux, ver. (Not Known), bld. 6.1.0-18-amd64"
            << "";
        // With no name, the pretty name stands in at the front of the version line.
        QTest::newRow("only a pretty name") << "name"
                                            << "" << 3 << "Debian GNU/Linux 12 (bookworm), ver. 12, bld. 6.1.0-18-amd64"
                                            << "";
        // With no model name, the processor line is the machine alone, with no ", ".
        QTest::newRow("processor without a model name") << "model"
                                                        << "" << 8 << "x86_64"
                                                        << "";
        QTest::newRow("session that does not say") << "session"
                                                   << "" << 9 << "(Not Known)"
                                                   << "";
        // Failing to read the total memory shows 0 KB and reports the failure once, naming where
        // it came from.
        QTest::newRow("memory unreadable") << "total"
                                           << "<fail>" << 1 << "0 KB"
                                           << "StdCSystem.Get_TotalMemory";
    }
    void missingFacts()
    {
        QFETCH(QString, fact);
        QFETCH(QString, value);
        QFETCH(int, line);
        QFETCH(QString, shown);
        QFETCH(QString, reportedAt);
        // Picks the fake's field by its name. An unknown name gives null, and the check below
        // fails the row.
        QString *field = fact == "host"        ? &facts.host
                         : fact == "user"      ? &facts.user
                         : fact == "sysFolder" ? &facts.sysFolder
                         : fact == "libFolder" ? &facts.libFolder
                         : fact == "versionId" ? &facts.versionId
                         : fact == "name"      ? &facts.name
                         : fact == "model"     ? &facts.model
                         : fact == "session"   ? &facts.session
                         : fact == "total"     ? &facts.total
                                               : nullptr;
        QVERIFY(field != nullptr);
        *field = value;

        QStringList expected = kValues;
        expected[line - 1] = shown;
        QCOMPARE(crlfLines(stdFSysInfo::ShowSys()), expected);
        const QStringList prompts = mw.fx->msg.prompts();
        if (reportedAt.isEmpty()) {
            QVERIFY2(prompts.isEmpty(), qPrintable(prompts.join(QLatin1Char('|'))));
        } else {
            QCOMPARE(prompts.size(), 1);
            QVERIFY2(prompts[0].contains(reportedAt), qPrintable(prompts[0]));
        }
    }

    void nothingNamesTheSystemLeavesTheVersionLineEmpty()
    {
        facts.name.clear();
        facts.prettyName.clear();
        facts.sysname.clear();
        // No name, pretty name or system name gives an empty version line, not "(Not Known)".
        QCOMPARE(stdCSystem().OS(), QString());
        // Only the kernel known: the system's own name stands in.
        facts.sysname = QStringLiteral("Linux");
        facts.versionId.clear();
        QCOMPARE(stdCSystem().OS(), QStringLiteral("Linux, ver. (Not Known), bld. 6.1.0-18-amd64"));
    }

    // The running computer answers every fact the dialog leans on.
    void runningSystemGivesItsFacts()
    {
        // Uses the real computer this test runs on, so only rules any machine keeps are checked:
        // memory above zero, free no larger than total, and a known computer name.
        platform::setSystemFacts(nullptr);
        const stdCSystem sys;
        QVERIFY(sys.TotalMemory() > 0);
        QVERIFY(sys.FreeMemory() > 0);
        QVERIFY(sys.FreeMemory() <= sys.TotalMemory());
        QVERIFY2(sys.OS().contains(QLatin1String(", ver. ")), qPrintable(sys.OS()));
        QVERIFY(!sys.ComputerName().isEmpty());
        QVERIFY(sys.ComputerName() != QLatin1String("(Not Known)"));
        QVERIFY(mw.fx->msg.shown.isEmpty());
    }
};

// Starts a full application, which the widgets opened by these tests need.
QTEST_MAIN(TstAbout)
#include "tst_about.moc"
