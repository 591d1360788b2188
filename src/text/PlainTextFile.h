#pragma once

// Reading a small text file the way ordinary editors do: a byte-order mark selects UTF-8 or
// UTF-16, anything else is read in the legacy ANSI code page.

#include <QString>
#include <QStringList>

#include <optional>

// The file's lines; nothing when it cannot be read.
std::optional<QStringList> readPlainTextLines(const QString &path, const QString &ansiCodePage);
