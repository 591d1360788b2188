#pragma once

// Everything one open book owns. The application keeps one Workspace and hands it
// by reference to every engine operation; nothing in the engine is global.

#include "core/BookModel.h"
#include "core/SettingsFile.h"
#include "core/Vars.h"
#include "text/OtherEncodingLines.h"
#include "text/TextLines.h"

#include <QByteArray>
#include <QJsonObject>

#include <optional>

// What an imported e-book says about itself beside its text; empty for a text.
struct BookSource {
    QString title;
    QString author;
    QString language;
    // The cover picture's bytes as the book stores them.
    QByteArray cover;
};

struct Workspace {
    MobiParm Parm;
    TextLines TxtLines;
    // The code page the text was read in when it was read as Ansi; empty otherwise.
    QString TxtCodePage;
    // Lines in another encoding than the rest of the text, read in that encoding.
    OtherEncodingLines TxtOtherEncodingLines;
    Book BookJson;
    // Counts the changes of the lines and the book. A job works on a copy and its result is
    // taken only while the copy's count is still this one: an edit made meanwhile is never lost.
    quint64 revision = 0;
    BookSource source;
    bool MobiBug = false;
    // The online advertisement rule list (adlist.json); absent until one was loaded.
    std::optional<QJsonObject> onlineAdList;
    // The settings file every engine operation on this workspace reads.
    SettingsFile settings;
};
