/*
 * Loads picture files either as a metafile, kept as raw bytes and played through libwmf's gd PNG
 * back end, or as any image Qt can read, kept as a premultiplied ARGB bitmap; both record a size
 * in twips. fLoadPicture reads at most 64 MB. Data whose header claims to be a metafile must then
 * pass a record walk, a libwmf scan and a small trial play. Picture::image scales to a requested
 * pixel size and caches the last result. paint maps the target to device pixels so a metafile is
 * played at its on-screen size. The box functions keep a Picture in a QObject property.
 */
#include "platform/PictureFile.h"

#include "platform/FileErrors.h"
#include "platform/Twips.h"
#include "shell/RtError.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QObject>
#include <QPainter>
#include <QVariant>

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace platform {

namespace {

// Larger picture files are refused before they are read.
constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;
// A metafile is never played larger than this many pixels a side.
constexpr int kMaxPlaySide = 4096;

// Content that cannot be used as a picture gets error 481; errors from opening or reading come
// from readPlainFile instead.
[[noreturn]] void invalidPicture() { RaiseError(481, QStringLiteral("Invalid picture")); }

// --- Reading the file --------------------------------------------------------

QByteArray readWhole(const QString &path)
{
    // A file over the cap gets error 7 with this text. For example, a 100 MB file reads "... is
    // 100 MB, more than the 64 MB a picture can be".
    return platform::readPlainFile(
        path, kMaxFileBytes, QStringLiteral("The picture file %1 is %2 MB, more than the %3 MB a picture can be"));
}

// --- Metafiles ---------------------------------------------------------------

constexpr quint32 kPlaceableKey = 0x9AC6CDD7u;
// The placeable header's length; when that header is present, the standard header starts after it.
constexpr int kPlaceableBytes = 22;
constexpr int kHeaderBytes = 18;

quint16 u16(const QByteArray &d, qsizetype at)
{
    // Reads two bytes little-endian. It does no bounds check, so callers must make sure both bytes
    // exist.
    return static_cast<quint16>(static_cast<unsigned char>(d[at]) | (static_cast<unsigned char>(d[at + 1]) << 8));
}

// Reads four bytes little-endian: bytes 01 02 03 04 give 0x04030201.
quint32 u32(const QByteArray &d, qsizetype at) { return u16(d, at) | (static_cast<quint32>(u16(d, at + 2)) << 16); }

bool hasPlaceableHeader(const QByteArray &d) { return d.size() >= 4 && u32(d, 0) == kPlaceableKey; }

bool standardHeaderAt(const QByteArray &d, qsizetype at)
{
    // The whole standard header must fit from `at` onwards before any field is read.
    if (d.size() < at + kHeaderBytes)
        return false;
    const quint16 type = u16(d, at), headerWords = u16(d, at + 2), version = u16(d, at + 4);
    // Only these field values are accepted; any other header does not count as a metafile.
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300);
}

// Whether the data claims to be a metafile at all; a claim that does not
// hold up makes it an invalid picture rather than one for the image readers.
bool looksLikeMetafile(const QByteArray &d) { return hasPlaceableHeader(d) || standardHeaderAt(d, 0); }

// Bytes handed to libwmf's reader, with their cursor.
struct MemoryReader {
    const QByteArray *data = nullptr;
    qsizetype pos = 0;
};

int readByte(void *context)
{
    auto *r = static_cast<MemoryReader *>(context);
    // EOF at the end of the bytes tells libwmf the input is done.
    if (r->pos >= r->data->size())
        return EOF;
    return static_cast<unsigned char>((*r->data)[r->pos++]);
}

int seekTo(void *context, long pos)
{
    auto *r = static_cast<MemoryReader *>(context);
    // A seek may go to exactly the end of the bytes but never past it or before the start.
    if (pos < 0 || pos > r->data->size())
        return -1;
    r->pos = pos;
    return 0;
}

long tellPos(void *context) { return static_cast<long>(static_cast<MemoryReader *>(context)->pos); }

int collectPng(void *context, char *buffer, int length)
{
    // Each chunk of PNG output from libwmf is appended to the QByteArray passed as the context,
    // and the whole length is reported as written.
    if (length > 0)
        static_cast<QByteArray *>(context)->append(buffer, length);
    return length;
}

// One libwmf session over a metafile's bytes, destroyed with the object.
class WmfSession {
public:
    // m_reader points at `data`, so that QByteArray must outlive the session. A failed step leaves
    // m_api null, which ok() reports.
    explicit WmfSession(const QByteArray &data) : m_reader{&data, 0}
    {
        wmfAPI_Options options{};
        options.function = wmf_gd_function;
        // Nonfatal errors are ignored, and libwmf's error and debug output is turned off.
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&m_api, flags, &options) != wmf_E_None) {
            destroy();
            return;
        }
        // wmf_scan fills m_bbox, which play later gives to the device as its bounding box.
        if (wmf_bbuf_input(m_api, readByte, seekTo, tellPos, &m_reader) != wmf_E_None ||
            wmf_scan(m_api, 0, &m_bbox) != wmf_E_None)
            destroy();
    }
    ~WmfSession() { destroy(); }
    WmfSession(const WmfSession &) = delete;
    WmfSession &operator=(const WmfSession &) = delete;

    bool ok() const { return m_api != nullptr; }

    // The frame in twips (the file's own size at 1440 dots an inch).
    QSizeF sizeTwips()
    {
        unsigned int w = 0, h = 0;
        // Asking for 1440 dots an inch on both axes puts the result in twips; a failure gives an
        // empty size.
        if (!ok() || wmf_display_size(m_api, &w, &h, 1440.0, 1440.0) != wmf_E_None)
            return {};
        return QSizeF(w, h);
    }

    // Plays the metafile into a bitmap of `size` pixels.
    QImage play(const QSize &size)
    {
        if (!ok())
            return {};
        auto *device = WMF_GD_GetData(m_api);
        // Without PNG support in gd, play returns a null image, and fLoadPicture treats that as an
        // invalid picture.
        if ((device->flags & WMF_GD_SUPPORTS_PNG) == 0)
            return {};
        QByteArray png;
        device->type = wmf_gd_png;
        // The output goes to memory through collectPng rather than to a file.
        device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
        device->sink.context = &png;
        device->sink.function = collectPng;
        device->bbox = m_bbox;
        device->width = static_cast<unsigned int>(size.width());
        device->height = static_cast<unsigned int>(size.height());
        if (wmf_play(m_api, 0, &m_bbox) != wmf_E_None)
            return {};
        QImage out;
        // A failed decode leaves `out` null.
        out.loadFromData(png, "PNG");
        return out;
    }

private:
    void destroy()
    {
        if (m_api != nullptr)
            wmf_api_destroy(m_api);
        m_api = nullptr;
    }

    MemoryReader m_reader;
    wmfAPI *m_api = nullptr;
    wmfD_Rect m_bbox{};
};

QSize limited(const QSize &size)
{
    if (size.width() <= kMaxPlaySide && size.height() <= kMaxPlaySide)
        return size;
    // For example, 8000x2000 becomes 4096x1024; expandedTo keeps a very thin picture at least one
    // pixel a side.
    return size.scaled(kMaxPlaySide, kMaxPlaySide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// --- Bitmaps -----------------------------------------------------------------

QImage readBitmap(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format is chosen from the bytes, not from a file name.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    // A null or zero-sized image is rejected as an invalid picture.
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        invalidPicture();
    // Converting gives every bitmap the same pixel format.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

bool fMetafileIsWhole(const QByteArray &d)
{
    qsizetype at = 0;
    if (hasPlaceableHeader(d)) {
        if (d.size() < kPlaceableBytes)
            return false;
        // The placeable header's bounds are read as signed 16-bit values.
        const auto left = static_cast<qint16>(u16(d, 6)), top = static_cast<qint16>(u16(d, 8));
        const auto right = static_cast<qint16>(u16(d, 10)), bottom = static_cast<qint16>(u16(d, 12));
        // A placeable header is rejected when its field at offset 14 is zero or when its box has
        // no width or no height.
        if (u16(d, 14) == 0 || left == right || top == bottom)
            return false;
        at = kPlaceableBytes;
    }
    if (!standardHeaderAt(d, at))
        return false;
    // libwmf sizes its record buffer by the header's largest record.
    const quint32 maxRecordWords = u32(d, at + 12);
    // The largest record must be at least 3 words and no more than the file's word count; a
    // 100-byte file allows at most 50.
    if (maxRecordWords < 3 || maxRecordWords > static_cast<quint64>(d.size()) / 2)
        return false;
    at += kHeaderBytes;
    while (at + 6 <= d.size()) {
        // Each record starts with its size in 16-bit words (32 bits), followed by a 16-bit
        // function.
        const quint64 words = u32(d, at);
        const quint16 function = u16(d, at + 4);
        // A record must fit in the bytes left. For example, at offset 18 in a 40-byte file, a
        // 12-word record needs 24 bytes but only 22 remain, so the file is rejected.
        if (words < 3 || words * 2 > static_cast<quint64>(d.size() - at))
            return false;
        if (function == 0x0000)
            return true; // the end record
        at += static_cast<qsizetype>(words * 2);
    }
    return false; // cut off before its end record
}

QImage Picture::image(const QSize &pixels) const
{
    if (pixels.isEmpty() || isNull())
        return {};
    // A request for the same pixel size as the last call returns the cached image.
    if (m_stretched->size == pixels && !m_stretched->image.isNull())
        return m_stretched->image;
    QImage out;
    if (isMetafile()) {
        // The metafile is played at no more than 4096 pixels a side and then stretched; a
        // 5000x5000 request plays at 4096x4096 and is scaled up.
        const QSize played = limited(pixels);
        WmfSession wmf(m_metafile);
        out = wmf.play(played);
        if (!out.isNull() && out.size() != pixels)
            out = out.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        // A bitmap is stretched to exactly the requested size, ignoring its aspect ratio.
        out = m_bitmap.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // A null result is cached too, but the check above skips a null image, so a failed play is
    // tried again on the next call.
    m_stretched->size = pixels;
    m_stretched->image = out;
    return out;
}

void Picture::paint(QPainter &painter, const QRectF &target) const
{
    if (isNull() || target.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (isMetafile()) {
        // The target goes through the painter's world transform, so a scaled painter gets
        // device-resolution pixels; 100x50 drawn at 2x scale plays at 200x100.
        const QRectF onDevice = painter.worldTransform().mapRect(target);
        const QSize pixels(std::max(1, static_cast<int>(std::lround(onDevice.width()))),
                           std::max(1, static_cast<int>(std::lround(onDevice.height()))));
        // The size is limited here as well, so it matches the cache key that image stores.
        const QImage played = image(limited(pixels));
        if (!played.isNull())
            painter.drawImage(target, played);
    } else {
        // A bitmap is drawn directly and scaled by the painter, without going through the cache.
        painter.drawImage(target, m_bitmap);
    }
    painter.restore();
}

Picture fLoadPicture(const QString &path)
{
    const QByteArray data = readWhole(path);
    Picture picture;
    // Once the header claims to be a metafile, any failure makes the picture invalid; the data is
    // never handed to the image readers.
    if (looksLikeMetafile(data)) {
        if (!fMetafileIsWhole(data))
            invalidPicture();
        WmfSession wmf(data);
        const QSizeF size = wmf.sizeTwips();
        if (!wmf.ok() || size.width() < 1 || size.height() < 1)
            invalidPicture();
        // It must also play: a small trial keeps a metafile that libwmf
        // cannot draw from being taken as a picture.
        const QSize trial = size.toSize().scaled(64, 64, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        // A trial play of at most 64 pixels a side, keeping the aspect ratio, must succeed.
        if (wmf.play(trial).isNull())
            invalidPicture();
        picture.m_metafile = data;
        picture.m_sizeTwips = size;
        return picture;
    }
    picture.m_bitmap = readBitmap(data);
    // A bitmap's twips size is its pixel counts times the twips per pixel on each axis.
    picture.m_sizeTwips =
        QSizeF(picture.m_bitmap.width() * twips::perPixelX(), picture.m_bitmap.height() * twips::perPixelY());
    return picture;
}

void setBoxPicture(QObject *box, const Picture &picture)
{
    // A null box is ignored.
    if (box != nullptr)
        box->setProperty("sourcePicture", QVariant::fromValue(picture));
}

Picture boxPicture(const QObject *box)
{
    if (box == nullptr)
        return {};
    // A box without the "sourcePicture" property, or a null box, gives a default Picture.
    return box->property("sourcePicture").value<Picture>();
}

} // namespace platform
