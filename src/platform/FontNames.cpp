/*
 * Matches the program's font names against the installed families. It lists families without their
 * foundry suffix, maps a few common names to metric-compatible substitutes, and builds fonts whose
 * family list holds the name followed by its substitutes. isInstalled checks a lowercase set of
 * the database's families that is built on first use and kept until resetCache deletes it.
 */
#include "platform/FontNames.h"

#include <QFontDatabase>
#include <QSet>

namespace fontnames {

namespace {
QSet<QString> *g_families = nullptr;

const QSet<QString> &families()
{
    // The set is built on first use, with each family lowercased and stripped of its foundry, so
    // lookups ignore case. For example, "C059 [urw]" is stored as "c059".
    if (g_families == nullptr) {
        g_families = new QSet<QString>;
        for (const QString &f : QFontDatabase::families())
            g_families->insert(withoutFoundry(f).toLower());
    }
    return *g_families;
}
} // namespace

QString withoutFoundry(const QString &family)
{
    const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
    // Requiring open > 0 keeps a name that begins with " [" whole; "C059 [urw]" gives "C059".
    if (open > 0 && family.endsWith(QLatin1Char(']')))
        return family.left(open);
    return family;
}

QStringList installedFamilies()
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &f : QFontDatabase::families()) {
        const QString name = withoutFoundry(f);
        // Duplicates are found without regard to case, and the first spelling met is the one kept.
        if (!name.isEmpty() && !seen.contains(name.toLower())) {
            seen.insert(name.toLower());
            out << name;
        }
    }
    return out;
}

void resetCache()
{
    delete g_families;
    g_families = nullptr;
}

QStringList substitutes(const QString &name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("arial"))
        return {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
    if (n == QLatin1String("times new roman"))
        return {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")};
    if (n == QLatin1String("courier new"))
        return {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")};
    if (n == QLatin1String("arial narrow"))
        return {QStringLiteral("Liberation Sans Narrow")};
    return {};
}

bool isInstalled(const QString &name)
{
    if (name.trimmed().isEmpty())
        return false;
    const auto &all = families();
    // The trimmed, lowercased name is tried first, then each substitute in turn.
    if (all.contains(name.trimmed().toLower()))
        return true;
    for (const QString &s : substitutes(name))
        if (all.contains(s.toLower()))
            return true;
    return false;
}

void setFamily(QFont &font, const QString &name)
{
    // The name comes first in the family list, so a substitute is used only when the name itself
    // is not available.
    QStringList list{name};
    list += substitutes(name);
    font.setFamilies(list);
}

QFont makeFont(const QString &name, double pointSize, bool bold, bool italic)
{
    QFont f;
    setFamily(f, name);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace fontnames
