#pragma once

// PalmDOC compression (LZ77 with a 2 047-byte window), as MOBI text records use it.

#include <QByteArray>
#include <QByteArrayView>

// Compresses one text record (at most 4 096 bytes) on its own: back-references never reach
// before the record's start nor overlap the bytes they produce.
QByteArray palmDocCompress(QByteArrayView record);
