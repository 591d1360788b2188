#pragma once

#include "text/LoadMode.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stop_token>

// Decodes bytes in one encoding. The encoding's own byte-order mark is skipped, invalid
// bytes become U+FFFD, and the first U+0000 ends the text. ansiCodePage names the legacy
// code page used for LoadMode::Ansi (an iconv name such as GB18030 or BIG5). A requested stop
// ends the decoding early; what it answers then is to be thrown away.
QString decodeText(const QByteArray &bytes, LoadMode mode, const QString &ansiCodePage = QStringLiteral("GB18030"),
                   const std::stop_token &stop = {});

// Whether the system's converter (iconv) knows a code page of this name, such as BIG5.
bool isKnownCodePage(const QString &name);

// Splits at CR LF, lone LF and lone CR; a final line break adds no empty line. A requested
// stop ends the split early.
QStringList splitLines(const QString &text, const std::stop_token &stop = {});
