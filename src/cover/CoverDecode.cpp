#include "cover/CoverDecode.h"

#include "cover/CoverPicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

DecodedPicture failure(const QString &error)
{
    DecodedPicture result;
    result.error = error;
    return result;
}

} // namespace

DecodedPicture decodeCoverPicture(QIODevice &device, const TRunPram &run)
{
    if (device.size() == 0)
        return failure(QStringLiteral("图片是空的。"));
    QImageReader reader(&device);
    reader.setAllocationLimit(coverDecodeLimitMB);
    const QSize original = reader.size();
    const qint64 wholeBytes = original.isValid() ? qint64(original.width()) * original.height() * 4 : 0;
    const bool tooLarge = wholeBytes > qint64(coverDecodeLimitMB) << 20;
    const QString tooLargeText
        = QStringLiteral("图片太大（%1 × %2），无法用作封面。").arg(original.width()).arg(original.height());
    const QSize cover = coverSize(run);
    if (original.isValid() && (original.width() > cover.width() || original.height() > cover.height())) {
        // Codecs that cannot scale while decoding would first build the whole picture; one that
        // does not honour the allocation limit is refused here rather than left to try.
        if (tooLarge && !reader.supportsOption(QImageIOHandler::ScaledSize))
            return failure(tooLargeText);
        // Scaled as the cover will crop it, never stretched to the cover's shape.
        reader.setScaledSize(original.scaled(cover, Qt::KeepAspectRatioByExpanding));
    }
    const QImage image = reader.read();
    if (image.isNull())
        return failure(tooLarge ? tooLargeText : QStringLiteral("无法识别的图片：%1").arg(reader.errorString()));
    DecodedPicture result;
    result.original = original.isValid() ? original : image.size();
    result.fitted = FitToCoverSize(image, run);
    return result;
}

DecodedPicture decodeCoverPicture(const QByteArray &bytes, const TRunPram &run)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeCoverPicture(buffer, run);
}

DecodedPicture decodeCoverFile(const QString &path, const TRunPram &run)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("无法打开图片文件 %1：%2").arg(path, file.errorString()));
    return decodeCoverPicture(file, run);
}
