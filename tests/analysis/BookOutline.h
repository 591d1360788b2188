#pragma once

// A readable outline of a book model for expectations: one line per volume
// ("id Page next title"), one indented line per chapter ("id pid Page next index title").

#include "core/BookModel.h"
#include "core/Workspace.h"

#include <QString>
#include <QStringList>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

QString bookOutline(const Book &book);

// A workspace holding the given lines, with the default rules.
Workspace workspaceWithLines(const QStringList &lines);
