#pragma once

// Novels of the shared corpus, loaded as an import loads them.

#include "core/BookModel.h"
#include "core/Workspace.h"

#include <QList>
#include <QString>
#include <optional>
#include <string>

// The novel's lines with the default rules; nothing when the corpus file is not there.
std::optional<Workspace> loadCorpusNovel(const QString &file);
// Why a test of the novel is skipped.
std::string corpusMissing(const QString &file);

// The numbers of the chapters titled 第<digits><word>, in book order; other chapters
// (前言, 卷首 …) are left out.
QList<int> chapterNumbers(const Book &book, const QString &word);

// 1, 2, … last.
QList<int> numbersUpTo(int last);
