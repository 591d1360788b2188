#pragma once

#include <QByteArray>
#include <optional>

// Whether bytes begin with the gzip signature 1F 8B.
bool hasGzipSignature(const QByteArray &bytes);

// Inflates one gzip member (header fields, CRC-32 and length checked); nullopt when damaged.
// Inflating stops as soon as the output passes maxBytes, answering that longer output unchecked.
std::optional<QByteArray> gunzip(const QByteArray &bytes, qsizetype maxBytes);
