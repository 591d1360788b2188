#pragma once

// Everything one open book owns. The application keeps one Workspace and hands it
// by reference to every engine operation; nothing in the engine is global.

#include "core/BookModel.h"
#include "core/Vars.h"

#include <QStringList>

struct Workspace {
    MobiParm Parm;
    QStringList TxtLines;
    Book BookJson;
    bool MobiBug = false;
};
