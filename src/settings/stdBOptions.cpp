/*
 * Reads the view, print, holiday, orientation and layout options from the per-user settings store
 * into the stdBOptions globals, and holds the read and write helpers those readers use. resetState
 * gives each global the fallback its settings table entry names, while ClearForStartup empties
 * them to zero, off and -1 choices. Each Read function runs its steps through a Proc, one setting
 * per step, and turns stored text into values with fTextToLong or fTextToBool, which raise error
 * 13 on text they cannot read. With no settings store, reads give the default and writes do
 * nothing.
 */
#include "settings/stdBOptions.h"

#include "platform/Services.h"
#include "shell/RtError.h"
#include "shell/stdBGenlCommon.h"

#include <cmath>

namespace stdBOptions {

void resetState()
{
    using namespace settingskeys;
    gsCalendarFont = kCalendarFont.def();
    gbShowStdHolidays = kShowStdHolidays.fallbackOn();
    gbShowSavedMemos = kShowSavedMemos.fallbackOn();
    gnTodayColor = kTodayColor.fallbackNumber();
    gbPrintBorder = kPrintBorder.fallbackOn();
    gbPrintColor = kPrintColor.fallbackOn();
    gnPrintSize = kPrintSize.fallbackNumber();
    gnOrientation = kOrientation.fallbackNumber();
    gbPrintAreaLarge = kPrintArea.fallbackOn();
    gbPrintThumbnail = kPrintThumbnail.fallbackOn();
    gbPrintHeading = kPrintHeading.fallbackOn();
    gnHeadingSizeAdj = kHeadingSizeAdj.fallbackNumber();
    gsHeadingText.clear();
    gbViewHeading = kViewHeading.fallbackOn();
    gbOptionsChosen = false;
    // Every holiday starts shown, because the fallback text "1" decodes to a number other than 0.
    gabHolidayChecked.fill(decimal(kHolidayFallback) != 0);
    // This matches what ReadOrientation gives the fallback orientation 2, so a reset and a read of
    // an empty store agree.
    gnOrientationChoice = 1;
    gnAreaChoice = -1;
    gnHeadSizeChoice = 1;
    gnHeadingFontSize = 8;
}

void ClearForStartup()
{
    gsCalendarFont.clear();
    gbShowStdHolidays = false;
    gbShowSavedMemos = false;
    gnTodayColor = 0;
    gbPrintBorder = false;
    gbPrintColor = false;
    gnPrintSize = 0;
    gnOrientation = 0;
    gbPrintAreaLarge = false;
    gbPrintThumbnail = false;
    gbPrintHeading = false;
    gnHeadingSizeAdj = 0;
    gsHeadingText.clear();
    gbViewHeading = false;
    gabHolidayChecked.fill(true);
    // A choice stays -1 when the matching read finds no allowed value, because the readers then
    // leave it alone.
    gnOrientationChoice = -1;
    gnAreaChoice = -1;
    gnHeadSizeChoice = -1;
}

qint32 fTextToLong(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < -2147483648.0 || v > 2147483647.0)
        RaiseError(13);
    return static_cast<qint32>(std::nearbyint(v));
}

bool fTextToBool(const QString &text)
{
    const QString t = text.trimmed();
    // "True" and "False" match in any case. Other text must be a number, and any number but 0 is
    // true, so "-1" is true and "0.0" is false.
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        RaiseError(13);
    return v != 0;
}

using namespace settingskeys;

void ReadViewOptions(const char *module, const char *procedure)
{
    Proc p(module, procedure);
    p([] { gbShowStdHolidays = fTextToLong(fReadSetting(kShowStdHolidays)) != 0; });
    p([] { gbShowSavedMemos = fTextToLong(fReadSetting(kShowSavedMemos)) != 0; });
    p([] { gnTodayColor = fTextToLong(fReadSetting(kTodayColor)); });
}

void ReadHolidayChoices(const char *module, const char *procedure)
{
    Proc p(module, procedure);
    for (int i = 0; i < kHolidayCount; ++i)
        p([i] {
            gabHolidayChecked[i] = fTextToBool(fReadSetting(QString::fromLatin1(kHolidaySection), QString::number(i),
                                                            QString::fromLatin1(kHolidayFallback)));
        });
}

void ReadPrintOptions(const char *module, const char *procedure)
{
    Proc p(module, procedure);
    p([] { gbPrintBorder = fTextToLong(fReadSetting(kPrintBorder)) != 0; });
    p([] { gbPrintColor = fTextToLong(fReadSetting(kPrintColor)) != 0; });
    p([] {
        const qint32 n = fTextToLong(fReadSetting(kPrintSize));
        // A size outside 0..3 raises 380 and leaves gnPrintSize as it was.
        if (n < 0 || n > 3)
            RaiseError(380);
        gnPrintSize = n;
    });
}

void ReadOrientation(const char *module, const char *procedure)
{
    Proc p(module, procedure);
    p([] {
        gnOrientation = fTextToLong(fReadSetting(kOrientation));
        // Stored 2 gives choice 1 and stored 1 gives choice 0, the value the preview reads as
        // portrait. Any other value only shows a message, and the choice keeps its earlier value.
        if (gnOrientation == 2) {
            gnOrientationChoice = 1;
        } else if (gnOrientation == 1) {
            gnOrientationChoice = 0;
        } else {
            stdBGenlCommon::fMsgBoxSafe(QStringLiteral("Print orientation, ") + QString::number(gnOrientation) +
                                            QStringLiteral(",is not allowed."),
                                        platform::vbExclamation);
        }
    });
}

void ReadLayoutOptions(const char *module, const char *procedure)
{
    Proc p(module, procedure);
    p([] {
        const QString area = fReadSetting(kPrintArea);
        gbPrintAreaLarge = fTextToBool(area);
        // Only the exact texts set a choice: "1" makes gbPrintAreaLarge true but leaves
        // gnAreaChoice unchanged.
        if (area == QLatin1String("True"))
            gnAreaChoice = 1;
        else if (area == QLatin1String("False"))
            gnAreaChoice = 0;
    });
    p([] { gbPrintThumbnail = fTextToLong(fReadSetting(kPrintThumbnail)) != 0; });
    p([] { gbPrintHeading = fTextToLong(fReadSetting(kPrintHeading)) != 0; });
    p([] {
        gnHeadingSizeAdj = fTextToLong(fReadSetting(kHeadingSizeAdj));
        switch (gnHeadingSizeAdj) {
        case 0: gnHeadingFontSize = 8; break;
        case -3: gnHeadingFontSize = 7; break;
        case 3: gnHeadingFontSize = 9; break;
        // Returning here skips the choice below, so an unknown adjustment leaves both the font
        // size and gnHeadSizeChoice unchanged.
        default: stdBGenlCommon::fMsgBoxSafe(QStringLiteral("Bad size"), platform::vbExclamation); return;
        }
        // The three allowed adjustments map to choices 0, 1 and 2: -3/3+1 = 0, 0/3+1 = 1, 3/3+1 =
        // 2.
        gnHeadSizeChoice = gnHeadingSizeAdj / 3 + 1;
    });
    p([] { gsHeadingText = fReadSetting(kHeadingText); });
    p([] { gbViewHeading = fTextToLong(fReadSetting(kViewHeading)) != 0; });
}

QString fReadSetting(const QString &section, const QString &key, const QString &def)
{
    auto *store = platform::services().settings;
    return store != nullptr ? store->read(section, key, def) : def;
}

void WriteSetting(const QString &section, const QString &key, const QString &value)
{
    if (auto *store = platform::services().settings)
        store->write(section, key, value);
}

QString fReadSetting(const settingskeys::Setting &setting)
{
    // The table entry's own fallback is used. The next overload lets the caller supply a different
    // default.
    return fReadSetting(setting.section(), setting.key(), setting.def());
}

QString fReadSetting(const settingskeys::Setting &setting, const QString &def)
{
    return fReadSetting(setting.section(), setting.key(), def);
}

void WriteSetting(const settingskeys::Setting &setting, const QString &value)
{
    WriteSetting(setting.section(), setting.key(), value);
}

QList<QPair<QString, QString>> fReadSectionValues(const QString &section)
{
    auto *store = platform::services().settings;
    // Without a store the section reads as empty.
    return store != nullptr ? store->sectionValues(section) : QList<QPair<QString, QString>>{};
}

} // namespace stdBOptions
