/*
 * Spells each LoadMode exactly as its enumerator is named.
 */
#include "core/Vars.h"

QString loadModeName(LoadMode mode)
{
    switch (mode) {
    case LoadMode::Ansi: return QStringLiteral("Ansi");
    case LoadMode::UTF8: return QStringLiteral("UTF8");
    case LoadMode::Unicode: return QStringLiteral("Unicode");
    case LoadMode::BigEndianUnicode: return QStringLiteral("BigEndianUnicode");
    case LoadMode::Auto: return QStringLiteral("Auto");
    case LoadMode::Empty: return QStringLiteral("Empty");
    case LoadMode::NotText: return QStringLiteral("NotText");
    case LoadMode::None: break;
    }
    // Reached for None and for any value no case names, since the switch has no default.
    return QStringLiteral("None");
}
