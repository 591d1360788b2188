#pragma once

// The EPUB source tree under the work directory: every document of the book written as a
// file, ready to be packed.

#include "core/StatusView.h"
#include "core/Workspace.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <stop_token>

// The work directory with a trailing "/" (empty when no work directory is set).
QString workDirWithSlash(const TBookPram &book);
// The work directory followed by "xml/", created with its parents when missing;
// empty when it cannot be created.
QString GetEpubSourceDir(const TBookPram &book);

// A document's bytes on disk: UTF-8 with a byte-order mark, every line ended by CR LF.
QByteArray epubFileBytes(const QString &text);
// Writes one document into sourceDir ("container.xml" into its META-INF folder; "mimetype"
// as its bare text). Answers the entry name written, or nothing when the write failed.
std::optional<QString> WriteEpubFile(const QString &sourceDir, const QString &name, const QString &text);

// Writes every document of the current book and answers their entry names (relative to
// the source tree, "/" separated), or nothing when a folder or file could not be written.
// A Space of 0 is stored back as 3. A requested stop ends the writing with nothing.
std::optional<QStringList> BuildEpubSource(Workspace &workspace, StatusView &view, const std::stop_token &stop = {});
