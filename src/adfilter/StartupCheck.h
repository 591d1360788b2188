#pragma once

// The check run once on a worker after start-up: load the online rule list and look for a
// newer release. The window shows what it answers.

#include "core/Workspace.h"

#include <QString>
#include <stop_token>

struct StartupCheckResult {
    QString adVersionLabel;  // the status bar's rule-list label
    bool newVersion = false; // show the update notice
    QString latest;
    QString notes;
};

StartupCheckResult RunStartupCheck(Workspace &workspace, const std::stop_token &stop = {});
