#pragma once

#include "text/LoadMode.h"
#include "text/OtherEncodingLines.h"
#include "text/TextLines.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stop_token>

// Decodes bytes in one encoding. The encoding's own byte-order mark is skipped, invalid
// bytes become U+FFFD, and U+0000 characters are removed (a stray NUL must not hide the
// rest of a book). ansiCodePage names the legacy code page used for LoadMode::Ansi (an
// iconv name such as GB18030 or BIG5). A requested stop ends the decoding early; what it
// answers then is to be thrown away.
QString decodeText(const QByteArray &bytes, LoadMode mode, const QString &ansiCodePage = QStringLiteral("GB18030"),
                   const std::stop_token &stop = {});

// Whether the system's converter (iconv) knows a code page of this name, such as BIG5.
bool isKnownCodePage(const QString &name);

// The encoding a byte-order mark at the start of bytes names; nothing without one. Only two
// bytes are compared, so EF BB stands for UTF-8's mark (valid UTF-8 either way).
std::optional<LoadMode> byteOrderMark(const QByteArray &start);

// A small text file such as a rule list: decoded by its byte-order mark; without one as
// UTF-8 when the bytes are valid UTF-8, else in the ANSI code page.
QString decodeByMark(const QByteArray &bytes, const QString &ansiCodePage);

// Splits at CR LF, lone LF and lone CR; a final line break adds no empty line. A requested
// stop ends the split early.
QStringList splitLines(const QString &text, const std::stop_token &stop = {});

// Reads what input holds one slice of a few megabytes at a time and hands each slice, decoded
// as decodeText does, to take, until take answers false, the input ends or a stop is
// requested. Slices end after a line break, so no character and no CR LF pair is ever cut.
void decodeSlices(QIODevice &input, LoadMode mode, const QString &ansiCodePage,
                  const std::function<bool(QStringView)> &take, const std::stop_token &stop = {});

// decodeText and splitLines over everything input holds, slice by slice, so that neither the
// file's bytes nor its whole decoded text are ever held at once. With otherLines, a UTF-8
// line that is not valid UTF-8 is read in ansiCodePage when that gives Chinese text without a
// replacement character, and an Ansi line that is valid UTF-8 reading as Chinese is read as
// UTF-8; such lines are listed there, with the encoding they were read in.
TextLines readLines(QIODevice &input, LoadMode mode, const QString &ansiCodePage, const std::stop_token &stop = {},
                    OtherEncodingLines *otherLines = nullptr);

// Whether text reads as Chinese: it holds an ideograph, and its characters beyond ASCII are
// nearly all ideographs or punctuation (CJK, full-width, quotes, dashes and ellipses).
bool readsAsChinese(QStringView text);
