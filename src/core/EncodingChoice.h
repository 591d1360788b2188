#pragma once

#include "core/Vars.h"

#include <QStringList>
#include <optional>

// What one item of the window's encoding selector loads the text with.
struct EncodingChoiceItem {
    QString label;
    LoadMode mode = LoadMode::Auto;
    // The legacy code page an Ansi load uses; empty: the settings' AnsiCodePage.
    QString codePage;
};

// The items of the window's encoding selector, in order: detection, the four encodings of
// the load, then the legacy code pages of Chinese (and neighbouring) texts by name.
QStringList encodingChoiceItems();

// The item at a selector index; nothing for an index outside the list.
std::optional<EncodingChoiceItem> encodingChoiceAt(int index);
