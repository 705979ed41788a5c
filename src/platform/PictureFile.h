// Picture files as the program shows and prints them: GIF, JPEG, bitmap and
// icon files through Qt's image readers, Windows metafiles through libwmf.
// Only the path of a picture is ever stored; the file is read whole here and
// nothing stays open.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QSizeF>
#include <QString>
#include <memory>

class QObject;
class QPainter;
class QRectF;

namespace platform {

class Picture {
public:
    Picture() = default;

    bool isNull() const { return m_bitmap.isNull() && m_metafile.isEmpty(); }
    bool isMetafile() const { return !m_metafile.isEmpty(); }

    // The picture's own size in twips: a bitmap's pixels at the screen's
    // density, a metafile's frame as the file gives it.
    QSizeF sizeTwips() const { return m_sizeTwips; }

    // The picture stretched to `pixels`: a bitmap is scaled, a metafile is
    // played at that size (no larger than a few thousand pixels a side, so a
    // page-sized print never needs hundreds of megabytes). A null image when
    // the size is empty or a metafile will not play.
    QImage image(const QSize &pixels) const;

    // Paints the picture stretched over `target` (painter coordinates). A
    // metafile is played at the size the target
    // has on the painter's device, so it stays sharp on a printer.
    void paint(QPainter &painter, const QRectF &target) const;

private:
    friend Picture fLoadPicture(const QString &path);

    QImage m_bitmap;
    QByteArray m_metafile;
    QSizeF m_sizeTwips;
    // The last stretched copy, shared by every copy of this picture: a box
    // repaints at one size many times.
    struct Stretched {
        QSize size;
        QImage image;
    };
    std::shared_ptr<Stretched> m_stretched = std::make_shared<Stretched>();
};

// Reads a picture file whole. Throws RtError: 53 for a missing file, 76 for a
// missing folder, 70 when reading is refused, 57 for a read error, 7 for a
// file too large to hold, and 481 ("Invalid picture") for a file that no
// reader understands, including a truncated or damaged metafile.
Picture fLoadPicture(const QString &path);

// The picture a picture box holds and shows; a null picture when it holds
// none.
void setBoxPicture(QObject *box, const Picture &picture);
Picture boxPicture(const QObject *box);

// A metafile's records walked without playing them: the headers are sound,
// every record lies inside the data and the end record is there. Only such
// a file is handed to libwmf.
bool fMetafileIsWhole(const QByteArray &data);

} // namespace platform

Q_DECLARE_METATYPE(platform::Picture)
