#include "cover/CoverFile.h"

#include "output/EpubSource.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace {

QByteArray encodePng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

// The image saves itself; the extension picks PNG.
bool savePlain(const QImage &cover, const QString &path)
{
    return cover.save(path);
}

// Encoded by the codec for ".png" into memory, then written in one step.
bool saveCodec(const QImage &cover, const QString &path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(cover))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Encoded into memory, read back as an image in its own right and written out again as a
// PNG container, with the strongest compression.
bool saveComponent(const QImage &cover, const QString &path)
{
    QByteArray bytes = encodePng(cover);
    if (bytes.isEmpty())
        return false;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "png");
    const QImage decoded = reader.read();
    if (decoded.isNull())
        return false;
    QImageWriter writer(path, "png");
    writer.setQuality(0);
    return writer.write(decoded);
}

bool saveWith(CoverSaveMode mode, const QImage &cover, const QString &path)
{
    bool saved = false;
    switch (mode) {
    case CoverSaveMode::Plain: saved = savePlain(cover, path); break;
    case CoverSaveMode::Codec: saved = saveCodec(cover, path); break;
    case CoverSaveMode::Component: saved = saveComponent(cover, path); break;
    case CoverSaveMode::Auto:
        saved = saveWith(CoverSaveMode::Component, cover, path) || saveWith(CoverSaveMode::Codec, cover, path)
            || saveWith(CoverSaveMode::Plain, cover, path);
        break;
    }
    if (!saved)
        QFile::remove(path);
    return saved && QFileInfo::exists(path);
}

} // namespace

QString coverFilePath(const TBookPram &book)
{
    const QString dir = GetEpubSourceDir(book);
    return dir.isEmpty() ? QString() : dir + QStringLiteral("cover.png");
}

bool SaveCoverFile(const QImage &cover, const QString &path, int saveImageMode)
{
    if (path.isEmpty())
        return false;
    QFile::remove(path);
    if (cover.isNull())
        return false;
    const CoverSaveMode mode = saveImageMode >= 0 && saveImageMode <= 3 ? CoverSaveMode(saveImageMode) : CoverSaveMode::Auto;
    return saveWith(mode, cover, path);
}

bool SaveCoverFile(const QImage &cover, const MobiParm &parm)
{
    return SaveCoverFile(cover, coverFilePath(parm.BookPram), parm.RunPram.SaveImageMode);
}
