#pragma once

// Which program turns an EPUB archive into a MOBI book.

#include "core/SettingsFile.h"

#include <QString>
#include <QStringList>
#include <optional>

// The converter setting's word for our own writer.
extern const QString builtinConverterName;

struct MobiConverter {
    enum class Kind {
        Builtin,      // our own writer; program is empty
        KindleGen,    // takes "-dont_append_source ARCHIVE", writes the .mobi beside it, prints a success marker
        EbookConvert, // takes "ARCHIVE MOBI", exits with 0 on success
    };
    QString program;
    Kind kind = Kind::KindleGen;

    QStringList arguments(const QString &epubPath, const QString &mobiPath) const;
    // "builtin", or the program's path.
    QString name() const;
};

struct MobiConverterSearch {
    std::optional<MobiConverter> converter;
    QString lookedFor; // the places searched, for the log when nothing was found
};

// The converter the settings file names (a path, or a program name looked up on PATH and
// beside the executable); our own writer when the setting is empty or "builtin".
MobiConverterSearch findMobiConverter(const SettingsFile &settings);
