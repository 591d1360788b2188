#pragma once

// The installed fonts a Chinese book can be set in, as fontconfig knows them.

#include <QList>
#include <QString>

struct SystemFont {
    QString name; // family and style, as a chooser shows it
    QString file;
    int face = 0; // the face within a collection
};

// Every installed TrueType/OpenType face that covers Chinese, sorted by name.
QList<SystemFont> systemCjkFonts();
