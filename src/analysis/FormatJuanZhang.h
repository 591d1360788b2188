#pragma once

// The normaliser of the book model: sorts and numbers the chapters, prunes headings that
// enclose too little text, rebuilds the volumes for the volume mode and hands every chapter
// to the volume it lies in. It runs after the analysis and after every edit. A volume left
// without chapters stays when its heading line stands in the text (and the book has chapters
// at all); other empty volumes go.

#include "core/BookModel.h"
#include "core/Settings.h"
#include "core/StatusView.h"
#include "core/Workspace.h"
#include "text/TextLines.h"

#include <QByteArray>
#include <optional>

// Removes short chapters. A is the number of leading chapters spared the length test, B the
// number of non-empty body lines a later chapter needs; bodies reach to the next heading as
// it stood before the pruning. The first A chapters go only when they have no body at all
// and more than A chapters remain.
void KillZhang(QList<Chapter> &chapters, const TextLines &lines, KillZhangLimits limits);

// The pruning limits come from the settings file, read afresh each time, unless prune
// overrides them for this run.
void FormatJuanZhang(Workspace &workspace, StatusView &view, std::optional<KillZhangLimits> prune = std::nullopt);

// Removes the chapter that the JSON text names (by its pid and id), then normalises; an empty
// text does nothing.
void DeleteZhang(Workspace &workspace, const QByteArray &chapterText);
