// Picture files built byte by byte, for the tests and the fuzzers' seeds:
// a Windows metafile and a GIF of one colour.
#pragma once

#include <QByteArray>
#include <QColor>
#include <initializer_list>

namespace testsupport {

inline const QRgb kRed = qRgb(255, 0, 0);

inline void put16(QByteArray &b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
inline void put32(QByteArray &b, quint32 v)
{
    put16(b, int(v & 0xFFFF));
    put16(b, int(v >> 16));
}

// A Windows metafile of one filled rectangle over its whole frame of w x h
// units, 1440 units to the inch: a placeable header, the standard header,
// window origin and extent, a solid brush and an empty pen, the rectangle and
// the end record.
inline QByteArray metafile(int w, int h, QRgb colour = kRed)
{
    QByteArray records;
    auto record = [&](int function, std::initializer_list<int> params) {
        put32(records, quint32(3 + params.size()));
        put16(records, function);
        for (int v : params)
            put16(records, v);
    };
    const quint32 colorRef = quint32(qRed(colour)) | (quint32(qGreen(colour)) << 8) | (quint32(qBlue(colour)) << 16);
    record(0x020B, {0, 0});                                              // SETWINDOWORG
    record(0x020C, {h, w});                                              // SETWINDOWEXT
    record(0x02FC, {0, int(colorRef & 0xFFFF), int(colorRef >> 16), 0}); // CREATEBRUSHINDIRECT
    record(0x012D, {0});                                                 // SELECTOBJECT
    record(0x02FA, {5, 0, 0, 0, 0});                                     // CREATEPENINDIRECT, PS_NULL
    record(0x012D, {1});                                                 // SELECTOBJECT
    record(0x041B, {h, w, 0, 0});                                        // RECTANGLE
    record(0x0000, {});                                                  // end

    QByteArray placeable;
    put32(placeable, 0x9AC6CDD7u);
    put16(placeable, 0);
    put16(placeable, 0);
    put16(placeable, 0);
    put16(placeable, w);
    put16(placeable, h);
    put16(placeable, 1440);
    put32(placeable, 0);
    int checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= (uchar(placeable[i]) | (uchar(placeable[i + 1]) << 8));
    put16(placeable, checksum);

    QByteArray out = placeable;
    put16(out, 1);     // in memory
    put16(out, 9);     // header words
    put16(out, 0x300); // version
    put32(out, quint32((18 + records.size()) / 2));
    put16(out, 2); // objects
    put32(out, 8); // largest record, in words
    put16(out, 0);
    return out + records;
}

// A GIF89a of one colour: a two-entry palette and LZW codes that restart
// the table after every two pixels, so every code stays three bits wide.
inline QByteArray gif(int w, int h, QRgb colour = kRed)
{
    QByteArray b("GIF89a");
    put16(b, w);
    put16(b, h);
    b.append(char(0x80)); // a global palette of two entries
    b.append(char(0));
    b.append(char(0));
    b.append(char(qRed(colour)));
    b.append(char(qGreen(colour)));
    b.append(char(qBlue(colour)));
    b.append(QByteArray(3, char(0xFF)));
    b.append(',');
    put16(b, 0);
    put16(b, 0);
    put16(b, w);
    put16(b, h);
    b.append(char(0));
    b.append(char(2)); // LZW minimum code size
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    auto code = [&](int c) {
        bits |= quint32(c) << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    for (int i = 0; i < w * h; ++i) {
        if (i % 2 == 0)
            code(4); // clear
        code(0);
    }
    code(5); // end of information
    if (count > 0)
        data.append(char(bits & 0xFF));
    for (int at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        b.append(char(block.size()));
        b.append(block);
    }
    b.append(char(0));
    b.append(';');
    return b;
}

} // namespace testsupport
