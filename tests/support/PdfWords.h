// Reading a printed PDF page back: its words and where they lie, by
// pdftotext -bbox (poppler-utils).
#pragma once

#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QVector>

namespace testsupport {

struct Word {
    QString text;
    double x = 0, y = 0; // top-left corner, in points from the page's top-left
};

// The words of a PDF's first page with their places in points.
inline QVector<Word> pdfWords(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QVector<Word> out;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.append({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return out;
}

// The texts of a PDF's first page, each with the name of the font it is set
// in (pdftohtml -xml, poppler-utils). A text is one run of words in one font.
struct FontedText {
    QString text;
    QString font;
};

inline QVector<FontedText> pdfTextFonts(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftohtml"),
            {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"), QStringLiteral("-q"),
             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
             QStringLiteral("-fontfullname"), pdf});
    p.waitForFinished(30000);
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression fontSpec(QStringLiteral("<fontspec id=\"([0-9]+)\"[^>]*family=\"([^\"]*)\""));
    static const QRegularExpression text(QStringLiteral("<text [^>]*font=\"([0-9]+)\"[^>]*>(.*?)</text>"));
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QMap<QString, QString> families;
    for (auto it = fontSpec.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        families.insert(m.captured(1), m.captured(2));
    }
    QVector<FontedText> out;
    for (auto it = text.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        QString t = m.captured(2);
        out.append({t.remove(tags).trimmed(), families.value(m.captured(1))});
    }
    return out;
}

} // namespace testsupport
