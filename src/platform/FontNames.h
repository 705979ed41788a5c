// Font names as the program knows them ("Arial", "Courier New") and the
// metric-compatible families that stand in for them on Linux.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace fontnames {

// The installed font families as a person knows them: once each, in the font
// database's order, without the foundry that the database adds in brackets
// when two foundries make a family ("C059 [UKWN]", "C059 [urw]" are "C059").
QStringList installedFamilies();

// A family name without its foundry suffix.
QString withoutFoundry(const QString &family);

// The metric-compatible substitutes of a font name (empty when none).
QStringList substitutes(const QString &name);

// True when the font database has the family itself or one of its
// metric-compatible substitutes; a fontconfig fallback to some other default
// does not count.
bool isInstalled(const QString &name);

// A font whose family is `name`, falling back to its substitutes.
QFont makeFont(const QString &name, double pointSize, bool bold = false, bool italic = false);

// Gives `font` the family `name` (with substitutes), keeping its other attributes.
void setFamily(QFont &font, const QString &name);

// For tests: forget the cached family list.
void resetCache();

} // namespace fontnames
