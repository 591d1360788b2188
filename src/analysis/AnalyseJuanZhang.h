#pragma once

// Turns TxtLines into the book model: finds chapter and volume headings, adds extra
// chapters, a preface and synthetic volumes, accepts and titles them, and normalises.

#include "analysis/LearnedHeading.h"
#include "core/Settings.h"
#include "core/StatusView.h"
#include "core/Workspace.h"

#include <optional>
#include <stop_token>

// Fills BookJson; leaves it empty when no chapter was found. prune, when given, replaces the
// settings file's pruning limits for this run. A requested stop ends the analysis early with
// BookJson empty. When the rules find no chapter the text's own heading pattern is learned
// and used; it is answered so that the user can be told.
std::optional<LearnedHeading> AnalyseJuanZhang(Workspace &workspace, StatusView &view, std::optional<KillZhangLimits> prune = std::nullopt,
                      const std::stop_token &stop = {});
