// The picture loader, fed any bytes as a picture file: the metafile walker,
// libwmf behind it and Qt's image readers. A picture that loads must have a
// sane size, stretch to a box and paint on a page.

#include "FuzzTarget.h"

#include "platform/PictureFile.h"
#include "shell/RtError.h"
#include "support/TestServices.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>

namespace {

// Lives until the process ends: the program state it resets is destroyed at
// exit in an order of its own.
testsupport::Fixture *gFixture = nullptr;
QString gPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives until the process ends, like the fixture (see above).
    new QGuiApplication(*argc, *argv);
    gFixture = new testsupport::Fixture;
    gPath = gFixture->paths.documentsFolder() + QStringLiteral("/fuzz.picture");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const bool whole = platform::fMetafileIsWhole(bytes);
    {
        QFile file(gPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            fuzzing::fail("the input could not be written to the work folder");
    }
    platform::Picture picture;
    try {
        picture = platform::fLoadPicture(gPath);
    } catch (const RtError &) {
        return 0;
    }
    if (picture.isNull())
        fuzzing::fail("a picture loaded without failing is empty");
    if (picture.isMetafile() && !whole)
        fuzzing::fail("a metafile that is not whole was taken");
    const QSizeF twips = picture.sizeTwips();
    if (!std::isfinite(twips.width()) || !std::isfinite(twips.height()) || twips.width() <= 0 || twips.height() <= 0)
        fuzzing::fail("a picture loaded with no size");
    // The month window's picture box and a thumbnail's place on a page.
    picture.image(QSize(73, 41));
    QImage page(120, 90, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    picture.paint(painter, QRectF(10.5, 7.25, 96, 70));
    return 0;
}
