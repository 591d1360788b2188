#pragma once

// The texts a convert run works on: files as given, and every .txt file in a folder given.

#include <QStringList>
#include <QTemporaryDir>
#include <optional>

// The absolute paths in the order given (a folder's texts sorted by name, duplicates once;
// with naturalOrder the digits in names compare as numbers, so 第2章.txt precedes 第10章.txt).
// A folder's texts are all of its entries named .txt, unreadable files, folders and links to
// nothing included, so that the batch reports each; those whose names are no UTF-8 are handed
// on as links in links (made when needed; it must outlive the run). Prints a message and answers nothing when an argument is
// neither a readable file nor a folder, or a folder holds no text.
std::optional<QStringList> collectInputTexts(const QStringList &arguments, std::optional<QTemporaryDir> &links,
                                             bool naturalOrder = false);
