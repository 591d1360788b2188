#include "cover/CoverFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace {

// Plain: the image saves itself.
QByteArray encodePng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

// Encoded by the codec for ".png".
QByteArray encodeCodec(const QImage &cover)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    return writer.write(cover) ? bytes : QByteArray();
}

// Encoded, read back as an image in its own right and encoded again as a PNG container,
// with the strongest compression.
QByteArray encodeComponent(const QImage &cover)
{
    QByteArray bytes = encodePng(cover);
    if (bytes.isEmpty())
        return bytes;
    QBuffer source(&bytes);
    QImageReader reader(&source, "png");
    const QImage decoded = reader.read();
    if (decoded.isNull())
        return QByteArray();
    QByteArray result;
    QBuffer target(&result);
    target.open(QIODevice::WriteOnly);
    QImageWriter writer(&target, "png");
    writer.setQuality(0);
    return writer.write(decoded) ? result : QByteArray();
}

QByteArray encodeWith(CoverSaveMode mode, const QImage &cover)
{
    switch (mode) {
    case CoverSaveMode::Plain: return encodePng(cover);
    case CoverSaveMode::Codec: return encodeCodec(cover);
    case CoverSaveMode::Component: return encodeComponent(cover);
    case CoverSaveMode::Auto: break;
    }
    for (CoverSaveMode next : {CoverSaveMode::Component, CoverSaveMode::Codec, CoverSaveMode::Plain}) {
        if (QByteArray bytes = encodeWith(next, cover); !bytes.isEmpty())
            return bytes;
    }
    return QByteArray();
}

} // namespace

bool SaveCoverFile(const QImage &cover, const QString &path, int saveImageMode)
{
    if (path.isEmpty())
        return false;
    QFile::remove(path);
    if (cover.isNull())
        return false;
    const CoverSaveMode mode = saveImageMode >= 0 && saveImageMode <= 3 ? CoverSaveMode(saveImageMode)
                                                                        : CoverSaveMode::Auto;
    const QByteArray bytes = encodeWith(mode, cover);
    // Written under a temporary name and renamed, so no half picture ever carries the name.
    QSaveFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
