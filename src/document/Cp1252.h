// Windows-1252, the character set of calendar files: one byte per character.
// Our own table, so the result never depends on which codecs the system has.
#pragma once

#include <QByteArray>
#include <QString>

namespace cp1252 {

// Every byte decodes to one character. The five bytes Windows-1252 leaves
// undefined (0x81 0x8D 0x8F 0x90 0x9D) decode to the C1 control of the same
// value and encode back, so any byte sequence survives decode then encode.
QString decode(const char *data, qsizetype size);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }

// The byte of one character, or -1 when Windows-1252 has none.
int byteOf(char16_t c);

// A character with no Windows-1252 byte becomes '?' (a surrogate pair, one
// character beyond the BMP, becomes a single '?').
QByteArray encode(const QString &text);

// Appends the encoding of `text` to `out`; returns the number of bytes added.
qsizetype appendEncoded(QByteArray &out, const QString &text);

} // namespace cp1252
