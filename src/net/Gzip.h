#pragma once

#include <QByteArray>
#include <optional>

// Whether bytes begin with the gzip signature 1F 8B.
bool hasGzipSignature(const QByteArray &bytes);

// Inflates one gzip member (header fields, CRC-32 and length checked); nullopt when damaged.
std::optional<QByteArray> gunzip(const QByteArray &bytes);
