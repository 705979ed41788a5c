// Every value the program keeps in the per-user settings store: its section,
// its key and what a missing value reads as. Code names a setting by its entry
// here, never by a literal of its own.
#pragma once

#include <QString>

namespace settingskeys {

// Decimal text ("65535", "-3") as a number, worked out while compiling: any
// other text fails the build.
consteval int decimal(const char *text)
{
    const bool negative = *text == '-';
    if (negative)
        ++text;
    if (*text == '\0')
        throw "not a decimal number";
    int n = 0;
    for (; *text != '\0'; ++text) {
        if (*text < '0' || *text > '9')
            throw "not a decimal number";
        n = n * 10 + (*text - '0');
    }
    return negative ? -n : n;
}

struct Setting {
    const char *sectionName;
    const char *keyName;
    const char *fallback; // what a missing value reads as

    QString section() const { return QString::fromLatin1(sectionName); }
    QString key() const { return QString::fromLatin1(keyName); }
    QString def() const { return QString::fromLatin1(fallback); }

    // The fallback of a numeric setting as its number, and of a switch as on
    // or off (any number but 0 is on, as the program reads a stored one).
    consteval int fallbackNumber() const { return decimal(fallback); }
    consteval bool fallbackOn() const { return decimal(fallback) != 0; }
};

// View options.
inline constexpr Setting kShowStdHolidays{"ShowStdHolidays", "1", "1"};
inline constexpr Setting kShowSavedMemos{"ShowSavedMemos", "1", "1"};
inline constexpr Setting kTodayColor{"TodayColor", "1", "65535"};
inline constexpr Setting kViewHeading{"View Heading", "1", "0"};
inline constexpr Setting kCalendarFont{"Calendar Font", "1", "Arial"};

// Print options.
inline constexpr Setting kPrintBorder{"Print Border", "1", "1"};
inline constexpr Setting kPrintColor{"Print Color", "1", "0"};
inline constexpr Setting kPrintSize{"Print Size", "1", "3"};
inline constexpr Setting kOrientation{"Orientation", "1", "2"};
inline constexpr Setting kPrintArea{"Print Area", "1", "0"};
inline constexpr Setting kPrintThumbnail{"Print Thumbnail", "1", "0"};
inline constexpr Setting kPrintHeading{"Print Heading", "1", "0"};
inline constexpr Setting kHeadingSizeAdj{"HeadingSizeAdj", "1", "0"};
inline constexpr Setting kHeadingText{"HeadingText", "1", ""};

// The month picture's path.
inline constexpr Setting kPicture{"Picture", "1", ""};

// The banner: shown, printed, its month and year, its place in twips and its
// text.
inline constexpr Setting kBannerView{"Banner", "View", "0"};
inline constexpr Setting kBannerPrint{"Banner", "Print", "0"};
inline constexpr Setting kBannerMo{"Banner", "Mo", "0"};
inline constexpr Setting kBannerYr{"Banner", "Yr", "0"};
inline constexpr Setting kBannerLeft{"Banner", "Left", "0"};
inline constexpr Setting kBannerTop{"Banner", "Top", "0"};
inline constexpr Setting kBannerText{"Banner", "Text", ""};

// The recent files: how many, and entries "1".."4" (a missing one reads "0").
inline constexpr Setting kRecentFilesNumber{"RecentFiles", "Number", "0"};
inline constexpr const char *kRecentFilesSection = "RecentFiles";
inline constexpr const char *kRecentFileFallback = "0";

// Which of the seventeen holidays are shown: keys "0".."16", "1" when missing.
inline constexpr const char *kHolidaySection = "Holiday";
inline constexpr const char *kHolidayFallback = "1";

// The recovery calendar written when memos could not be offered for saving.
inline constexpr Setting kRecovery{"Recovery", "1", ""};

// A switch-off message box keeps its choice under its own name as section,
// in this key.
inline constexpr const char *kMessageChoiceKey = "1";

// Every setting the start reads, each once. The order is fixed: the settings
// fuzz target's inputs are values in this order, one a line, so a new entry
// goes at the end.
inline constexpr Setting kReadAtStart[] = {
    kCalendarFont,
    kShowStdHolidays,
    kShowSavedMemos,
    kTodayColor,
    kRecentFilesNumber,
    {kRecentFilesSection, "1", kRecentFileFallback},
    {kRecentFilesSection, "2", kRecentFileFallback},
    {kRecentFilesSection, "3", kRecentFileFallback},
    {kRecentFilesSection, "4", kRecentFileFallback},
    kPrintBorder,
    kPrintColor,
    kPrintSize,
    kOrientation,
    kPrintArea,
    kPrintThumbnail,
    kPicture,
    kPrintHeading,
    kHeadingSizeAdj,
    kHeadingText,
    kViewHeading,
    kBannerView,
    kBannerMo,
    kBannerYr,
    kBannerLeft,
    kBannerTop,
    kBannerText,
    kBannerPrint,
    kRecovery,
    {kHolidaySection, "0", kHolidayFallback},
    {kHolidaySection, "1", kHolidayFallback},
    {kHolidaySection, "2", kHolidayFallback},
    {kHolidaySection, "3", kHolidayFallback},
    {kHolidaySection, "4", kHolidayFallback},
    {kHolidaySection, "5", kHolidayFallback},
    {kHolidaySection, "6", kHolidayFallback},
    {kHolidaySection, "7", kHolidayFallback},
    {kHolidaySection, "8", kHolidayFallback},
    {kHolidaySection, "9", kHolidayFallback},
    {kHolidaySection, "10", kHolidayFallback},
    {kHolidaySection, "11", kHolidayFallback},
    {kHolidaySection, "12", kHolidayFallback},
    {kHolidaySection, "13", kHolidayFallback},
    {kHolidaySection, "14", kHolidayFallback},
    {kHolidaySection, "15", kHolidayFallback},
    {kHolidaySection, "16", kHolidayFallback},
};

} // namespace settingskeys
