#pragma once

// Loading the file named by Parm.BookPath into TxtLines, in a chosen or detected encoding.

#include "core/Workspace.h"

#include <QByteArray>

// Fills TxtLines from BookPath. A missing file gives Ansi with no lines; an unreadable one
// gives the requested mode with no lines. ansiCodePage is the code page that Ansi stands for
// in this load; empty: the settings' AnsiCodePage.
LoadMode LoadTxt(Workspace &workspace, LoadMode mode, const QString &ansiCodePage = QString());

// The Auto branch of LoadTxt: detects the encoding; None when nothing usable was found.
LoadMode LoadTxtAuto(Workspace &workspace, const QString &ansiCodePage = QString());

// Detection by byte-order mark, then by the stop words in the ANSI code page, then in UTF-8.
// When a stop word decides, lines holds the text decoded in that encoding.
LoadMode GetTxtEncoding(const QByteArray &bytes, QStringList &lines, const QString &ansiCodePage);

// Whether the text decoded in encoding contains one of 的 了 一 个 是 在; when it does,
// lines holds that decoded text.
bool HasStopWord(const QByteArray &bytes, LoadMode encoding, QStringList &lines, const QString &ansiCodePage);
