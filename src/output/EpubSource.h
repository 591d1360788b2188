#pragma once

// The documents of an EPUB book, made one after the other straight into its archive.

#include "core/StatusView.h"
#include "core/Workspace.h"
#include "output/EpubArchive.h"
#include "output/EpubTemplates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <stop_token>

// The work directory with a trailing "/" (empty when no work directory is set).
QString workDirWithSlash(const TBookPram &book);

// A document's bytes in the archive: UTF-8 with a byte-order mark, every line ended by CR LF.
QByteArray epubFileBytes(const QString &text);
// Adds one document to the archive ("container.xml" into its META-INF folder; "mimetype" as
// its bare text).
void addEpubDocument(EpubArchive &archive, const QString &name, const QString &text);

// Adds every document of the current book to the archive, from "mimetype" to the last chapter
// page (the cover picture is the caller's), and answers whether it did. When the embedded font
// could not be made, failure says why; a failed write shows in the archive's own failure.
// A Space of 0 is stored back as 3. A requested stop ends the work with false.
// The package and the cover page name the cover picture as cover says.
bool BuildEpubSource(Workspace &workspace, StatusView &view, EpubArchive &archive, QString *failure = nullptr,
                     const std::stop_token &stop = {}, const CoverItem &cover = {});
