#pragma once

// Loading a text file into lines, in a chosen or detected encoding.

#include "text/LoadMode.h"
#include "text/OtherEncodingLines.h"
#include "text/TextLines.h"

#include <QByteArray>
#include <QString>
#include <stop_token>

// Fills lines from the file at path (cleared first). A missing file gives Ansi with no lines;
// an unreadable one gives the requested mode with no lines. An empty file gives Empty and a
// file that is not text NotText, whatever mode was asked for, and leave lines as they were.
// ansiCodePage names the legacy code page of Ansi texts. A requested stop ends the decoding
// early with no lines. codePageRead, when given, receives the code page an Ansi result was
// read in (detected or ansiCodePage), and is cleared for any other result. otherLines, when
// given, receives the lines of a UTF-8 text that were read in ansiCodePage (see readLines).
LoadMode LoadTxt(const QString &path, LoadMode mode, TextLines &lines, const QString &ansiCodePage,
                 const std::stop_token &stop = {}, QString *codePageRead = nullptr,
                 OtherEncodingLines *otherLines = nullptr);

// The Auto branch of LoadTxt: detects the encoding; None when nothing usable was found.
LoadMode LoadTxtAuto(const QString &path, TextLines &lines, const QString &ansiCodePage,
                     const std::stop_token &stop = {}, QString *codePageRead = nullptr,
                     OtherEncodingLines *otherLines = nullptr);

// Detection by byte-order mark, then by a statistical guess from the start of the text when
// that start read in it holds a stop word, then by the stop words in the ANSI code page, then
// in UTF-8, and last as UTF-8 when the start of the text is valid UTF-8 (pure ASCII too).
// When an encoding is found, lines holds the text decoded in it.
LoadMode GetTxtEncoding(const QByteArray &bytes, TextLines &lines, const QString &ansiCodePage);

// Whether the text decoded in encoding contains one of 的 了 一 个 是 在; when it does,
// lines holds that decoded text.
bool HasStopWord(const QByteArray &bytes, LoadMode encoding, TextLines &lines, const QString &ansiCodePage);
