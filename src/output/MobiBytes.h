#pragma once

// Byte-level building blocks of the MOBI container: big-endian numbers and the two kinds of
// variable-width integers.

#include <QByteArray>
#include <cstdint>

void appendU8(QByteArray &out, uint32_t value);
void appendU16(QByteArray &out, uint32_t value);
void appendU32(QByteArray &out, uint32_t value);
// Zeros up to the next multiple of four.
void padToFour(QByteArray &out);

// Seven bits per byte, most significant first, stop bit 0x80 on the last byte (index tag
// values, label lengths, trailing index sequences).
QByteArray forwardVwi(uint32_t value);
// The same groups with the stop bit on the first byte, read from the end of a record.
QByteArray backwardVwi(uint32_t value);
