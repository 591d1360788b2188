#pragma once

// The command line as text. Arguments that are not valid UTF-8 (file names from Windows
// archives, in GBK) are read in the ANSI code page; such an argument that names a file is
// handed on as a link with the readable name in a private folder, since Qt's file functions
// cannot name a file whose name is no text.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

// links is made when the first link is needed and must outlive the command.
QStringList rawArguments(int argc, char *argv[], std::optional<QTemporaryDir> &links);

// A link in links to the regular file at path, named as codePage reads its name; nothing when
// path names no regular file or the link cannot be made.
std::optional<QString> readableLink(const QByteArray &path, const QString &codePage,
                                    std::optional<QTemporaryDir> &links);

// The folder the text at path lies in; for a link made by readableLink, the folder of the text
// it leads to, where the text's books belong.
QString textFolder(const QString &path);
