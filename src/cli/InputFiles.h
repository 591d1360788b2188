#pragma once

// The texts a convert run works on: files as given, and every .txt file in a folder given.

#include <QStringList>
#include <optional>

// The absolute paths in the order given (a folder's texts sorted by name, duplicates once).
// Prints a message and answers nothing when an argument is neither a readable file nor a
// folder, or a folder holds no text.
std::optional<QStringList> collectInputTexts(const QStringList &arguments);
