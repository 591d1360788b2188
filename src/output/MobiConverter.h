#pragma once

// Which program turns an EPUB archive into a MOBI book.

#include "core/SettingsFile.h"

#include <QString>
#include <QStringList>
#include <optional>

struct MobiConverter {
    enum class Kind {
        KindleGen,    // takes "-dont_append_source ARCHIVE", writes the .mobi beside it, prints a success marker
        EbookConvert, // takes "ARCHIVE MOBI", exits with 0 on success
    };
    QString program;
    Kind kind = Kind::KindleGen;

    QStringList arguments(const QString &epubPath, const QString &mobiPath) const;
};

struct MobiConverterSearch {
    std::optional<MobiConverter> converter;
    QString lookedFor; // the places searched, for the log when nothing was found
};

// Searches, in order: the converter of the settings file (a path or a program name),
// kindlegen on PATH or beside the executable, ebook-convert on PATH.
MobiConverterSearch FindMobiConverter(const SettingsFile &settings = SettingsFile());
