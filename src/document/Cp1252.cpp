#include "document/Cp1252.h"

#include <array>

namespace cp1252 {

namespace {

// 0x80..0x9F; the undefined bytes keep their own value (a C1 control).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

constexpr std::array<char16_t, 256> makeTable()
{
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[b] = static_cast<char16_t>(b);
    for (int i = 0; i < 32; ++i)
        t[0x80 + i] = kHigh[i];
    return t;
}

constexpr std::array<char16_t, 256> kToUnicode = makeTable();

} // namespace

QString decode(const char *data, qsizetype size)
{
    QString s(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(s.data());
    const auto *in = reinterpret_cast<const unsigned char *>(data);
    for (qsizetype i = 0; i < size; ++i)
        out[i] = kToUnicode[in[i]];
    return s;
}

int byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // The characters Windows-1252 placed in 0x80..0x9F, and the five C1
    // controls kept for its undefined bytes; any other C1 control has no byte.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

qsizetype appendEncoded(QByteArray &out, const QString &text)
{
    const qsizetype start = out.size();
    // One byte per UTF-16 unit at most; the unused end is cut off below.
    out.resize(start + text.size());
    char *dst = out.data() + start;
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = p + text.size();
    while (p < end) {
        const char16_t c = *p++;
        if (c < 0x80) {
            *dst++ = static_cast<char>(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p))
            ++p; // one character, one '?'
        const int b = byteOf(c);
        *dst++ = b < 0 ? '?' : static_cast<char>(b);
    }
    const qsizetype added = dst - (out.data() + start);
    out.resize(start + added);
    return added;
}

QByteArray encode(const QString &text)
{
    QByteArray out;
    appendEncoded(out, text);
    return out;
}

} // namespace cp1252
