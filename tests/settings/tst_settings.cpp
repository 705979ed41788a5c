// The options read at start-up: defaults of a fresh store, conversions, the
// value checks, and the real per-user store.
#include "platform/QtServices.h"
#include "settings/stdBOptions.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"
#include "support/TestServices.h"

#include <QSettings>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

using namespace stdBOptions;

// Each test gets a new fixture with an empty store and then reads every start-up option into the
// stdBOptions globals.
class TstSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::Fixture> fx;

    void readAll()
    {
        // Clearing first keeps values from an earlier test out of the globals; the two names
        // passed to each reader appear in error reports as "stdFCalMo.Form_Load".
        ClearForStartup();
        ReadViewOptions("stdFCalMo", "Form_Load");
        ReadHolidayChoices("stdFCalMo", "Form_Load");
        ReadPrintOptions("stdFCalMo", "Form_Load");
        ReadOrientation("stdFCalMo", "Form_Load");
        ReadLayoutOptions("stdFCalMo", "Form_Load");
    }

private Q_SLOTS:
    // A new fixture per test means that each test starts from an empty store and no messages
    // shown.
    void init() { fx = std::make_unique<testsupport::Fixture>(); }
    void cleanup() { fx.reset(); }

    void freshStoreGivesTheDefaults()
    {
        readAll();
        QVERIFY(fx->msg.shown.isEmpty());
        QVERIFY(gbShowStdHolidays);
        QVERIFY(gbShowSavedMemos);
        QCOMPARE(gnTodayColor, 65535);
        QVERIFY(gbPrintBorder);
        QVERIFY(!gbPrintColor);
        QCOMPARE(gnPrintSize, 3);
        // Orientation 2 goes with button 1: the button index is the stored value minus one.
        QCOMPARE(gnOrientation, 2);
        QCOMPARE(gnOrientationChoice, 1);
        QVERIFY(!gbPrintAreaLarge);
        QCOMPARE(gnAreaChoice, -1); // "0" selects neither area button
        QVERIFY(!gbPrintThumbnail);
        QVERIFY(!gbPrintHeading);
        QCOMPARE(gnHeadingSizeAdj, 0);
        // With an adjustment of 0 the heading is 8 points, and button 1 is chosen.
        QCOMPARE(gnHeadingFontSize, 8.0);
        QCOMPARE(gnHeadSizeChoice, 1);
        QCOMPARE(gsHeadingText, QString());
        QVERIFY(!gbViewHeading);
        for (bool on : gabHolidayChecked)
            QVERIFY(on);
    }

    void storedValuesAreRead()
    {
        auto &v = fx->settings.values;
        // "0" converts to false and "True" converts to true, so the word and the number forms are
        // both accepted.
        v[QStringLiteral("ShowStdHolidays/1")] = QStringLiteral("0");
        v[QStringLiteral("TodayColor/1")] = QStringLiteral("255");
        v[QStringLiteral("Print Size/1")] = QStringLiteral("1");
        // Orientation "1" selects button 0.
        v[QStringLiteral("Orientation/1")] = QStringLiteral("1");
        v[QStringLiteral("Print Area/1")] = QStringLiteral("True");
        // An adjustment of -3 gives a 7-point heading and button 0.
        v[QStringLiteral("HeadingSizeAdj/1")] = QStringLiteral("-3");
        v[QStringLiteral("HeadingText/1")] = QStringLiteral("Family calendar");
        v[QStringLiteral("View Heading/1")] = QStringLiteral("1");
        v[QStringLiteral("Holiday/16")] = QStringLiteral("False");
        // A holiday stored as "0" is off just like one stored as "False", while untouched holidays
        // stay on.
        v[QStringLiteral("Holiday/3")] = QStringLiteral("0");
        readAll();
        QVERIFY(fx->msg.shown.isEmpty());
        QVERIFY(!gbShowStdHolidays);
        QCOMPARE(gnTodayColor, 255);
        QCOMPARE(gnPrintSize, 1);
        QCOMPARE(gnOrientationChoice, 0);
        QVERIFY(gbPrintAreaLarge);
        QCOMPARE(gnAreaChoice, 1);
        QCOMPARE(gnHeadingFontSize, 7.0);
        QCOMPARE(gnHeadSizeChoice, 0);
        QCOMPARE(gsHeadingText, QStringLiteral("Family calendar"));
        QVERIFY(gbViewHeading);
        QVERIFY(!gabHolidayChecked[16]);
        QVERIFY(!gabHolidayChecked[3]);
        QVERIFY(gabHolidayChecked[0]);
    }

    void conversions_data()
    {
        // For each text, whether fTextToBool accepts it and what it gives, then the same for
        // fTextToLong.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isBool");
        QTest::addColumn<bool>("boolValue");
        QTest::addColumn<bool>("isLong");
        QTest::addColumn<int>("longValue");
        QTest::newRow("True word") << "True" << true << true << false << 0;
        QTest::newRow("false word any case") << "false" << true << false << false << 0;
        QTest::newRow("zero") << "0" << true << false << true << 0;
        QTest::newRow("negative one") << "-1" << true << true << true << -1;
        QTest::newRow("blanks around") << " 3 " << true << true << true << 3;
        // "2.6" rounds up to 3 for the long conversion.
        QTest::newRow("fraction rounds") << "2.6" << true << true << true << 3;
        QTest::newRow("letters") << "abc" << false << false << false << 0;
        QTest::newRow("empty") << "" << false << false << false << 0;
        // Too large for a long, yet still read as true by the bool conversion.
        QTest::newRow("too large for a long") << "99999999999" << true << true << false << 0;
    }
    void conversions()
    {
        QFETCH(QString, text);
        QFETCH(bool, isBool);
        QFETCH(bool, boolValue);
        QFETCH(bool, isLong);
        QFETCH(int, longValue);
        // Each conversion either gives the expected value on an accepted row, or throws RtError
        // number 13 on a row marked as not accepted.
        try {
            QCOMPARE(fTextToBool(text), boolValue);
            QVERIFY(isBool);
        } catch (const RtError &e) {
            QVERIFY(!isBool);
            QCOMPARE(e.number(), 13);
        }
        try {
            QCOMPARE(fTextToLong(text), longValue);
            QVERIFY(isLong);
        } catch (const RtError &e) {
            QVERIFY(!isLong);
            QCOMPARE(e.number(), 13);
        }
    }

    void badTodayColourIsOneReportAndBlack()
    {
        // A colour that is not a number gives one error report and leaves the colour at 0, and
        // reading carries on with the next value.
        fx->settings.values[QStringLiteral("TodayColor/1")] = QStringLiteral("abc");
        readAll();
        QCOMPARE(fx->msg.shown.size(), 1);
        QVERIFY(fx->msg.shown[0].prompt.startsWith(QStringLiteral("Error:")));
        // The report names the window and the routine that readAll passed in.
        QVERIFY(fx->msg.shown[0].prompt.contains(QStringLiteral("stdFCalMo.Form_Load")));
        QCOMPARE(gnTodayColor, 0);
        QVERIFY(gbShowSavedMemos); // the next value is still read
    }

    void valueChecks_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // Orientations 3 and 0 are both rejected, with the value quoted in the message.
        QTest::newRow("orientation 3") << "Orientation/1"
                                       << "3"
                                       << "Print orientation, 3,is not allowed.";
        QTest::newRow("orientation 0") << "Orientation/1"
                                       << "0"
                                       << "Print orientation, 0,is not allowed.";
        QTest::newRow("heading size 5") << "HeadingSizeAdj/1"
                                        << "5"
                                        << "Bad size";
    }
    void valueChecks()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, message);
        fx->settings.values[key] = value;
        readAll();
        // Exactly one message is shown, with buttons value 48 and the program's title.
        QCOMPARE(fx->msg.prompts(), QStringList{message});
        QCOMPARE(fx->msg.shown[0].buttons, 48);
        QCOMPARE(fx->msg.shown[0].title, QStringLiteral("Dayvane"));
        // A rejected orientation leaves no button chosen (-1); a rejected size leaves the heading
        // at 8 points.
        if (key.startsWith(QLatin1String("Orientation")))
            QCOMPARE(gnOrientationChoice, -1);
        else
            QCOMPARE(gnHeadingFontSize, 8.0); // left as it was
    }

    void realStoreKeepsSectionsWithBlanks()
    {
        // The real store's file, which is removed first so that the read falls back to its default
        // "1".
        const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             QStringLiteral("/Dayvane/Dayvane.ini");
        QFile::remove(file);
        {
            platform::QtSettingsStore store;
            QCOMPARE(store.read(QStringLiteral("Print Border"), QStringLiteral("1"), QStringLiteral("1")),
                     QStringLiteral("1"));
            store.write(QStringLiteral("Print Border"), QStringLiteral("1"), QStringLiteral("0"));
            store.write(QStringLiteral("Banner"), QStringLiteral("Text"), QStringLiteral("Tea at 4"));
            store.write(QStringLiteral("Banner"), QStringLiteral("Left"), QStringLiteral("7600"));
            store.sync();
        }
        QVERIFY2(QFile::exists(file), qPrintable(file));
        platform::QtSettingsStore again;
        QCOMPARE(again.read(QStringLiteral("Print Border"), QStringLiteral("1"), QStringLiteral("1")),
                 QStringLiteral("0"));
        const auto banner = again.sectionValues(QStringLiteral("Banner"));
        // sectionValues gives the two Banner keys written, and nothing for a section that does not
        // exist.
        QCOMPARE(banner.size(), 2);
        QVERIFY(again.sectionValues(QStringLiteral("Nothing here")).isEmpty());
        // A key never written gives back the default passed in, here an empty string.
        QCOMPARE(again.read(QStringLiteral("Resolution Warning"), QStringLiteral("1"), QString()), QString());
    }
};

QTEST_MAIN(TstSettings)
#include "tst_settings.moc"
