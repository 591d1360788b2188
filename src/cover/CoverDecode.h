#pragma once

// Decoding a picture that is to become the cover, from any source (download, file, drop).
// Huge pictures are read at the size the cover needs where the codec can do that, and are
// refused with a message where it cannot, so that no picture can exhaust memory.

#include "core/Vars.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

struct DecodedPicture {
    QImage fitted;  // the picture fitted to the cover size; null when it could not be decoded
    QSize original; // the picture's own size
    QString error;  // why it could not be decoded
    bool ok() const { return !fitted.isNull(); }
};

// The most memory one decoded picture may take before it is fitted.
inline constexpr int coverDecodeLimitMB = 256;

DecodedPicture decodeCoverPicture(QIODevice &device, const TRunPram &run);
DecodedPicture decodeCoverPicture(const QByteArray &bytes, const TRunPram &run);
DecodedPicture decodeCoverFile(const QString &path, const TRunPram &run);
