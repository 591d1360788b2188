#pragma once

#include "core/Vars.h"

#include <QStringList>
#include <optional>

// The items of the window's encoding selector, in order.
QStringList encodingChoiceItems();

// The encoding a selector index forces ("Auto" detects); nothing for an index outside the list.
std::optional<LoadMode> loadModeForChoice(int index);
