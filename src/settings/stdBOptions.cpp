#include "settings/stdBOptions.h"

#include "platform/Services.h"

namespace stdBOptions {

void resetState()
{
    gsCalendarFont = QStringLiteral("Arial");
    gbShowStdHolidays = true;
    gbShowSavedMemos = true;
    gnTodayColor = 65535;
    gbPrintBorder = true;
    gbPrintColor = false;
    gnPrintSize = 3;
    gnOrientation = 2;
    gbPrintAreaLarge = false;
    gbPrintThumbnail = false;
    gbPrintHeading = false;
    gnHeadingSizeAdj = 0;
    gsHeadingText.clear();
    gbViewHeading = false;
    gabHolidayChecked.fill(true);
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

QList<QPair<QString, QString>> fReadSectionValues(const QString &section)
{
    auto *store = platform::services().settings;
    return store != nullptr ? store->sectionValues(section) : QList<QPair<QString, QString>>{};
}

} // namespace stdBOptions
