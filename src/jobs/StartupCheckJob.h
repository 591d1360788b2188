#pragma once

// The check run once on a worker after start-up: load the online rule list and look for a
// newer release. It reads only the settings file it is given and touches no workspace; the
// window takes what it answers on the interface thread.

#include "core/SettingsFile.h"
#include "jobs/JobStatus.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <stop_token>

struct StartupCheckResult {
    // Done, or Cancelled when a stop was requested: then nothing of it is to be shown.
    JobStatus status = JobStatus::Done;
    std::optional<QJsonObject> onlineAdList; // the rule list to hold from now on
    QString adVersionLabel;                  // the status bar's rule-list label
    bool newVersion = false;                 // show the update notice
    QString latest;
    QString notes;
};

// A requested stop ends the fetch under way at once.
StartupCheckResult runStartupCheck(const SettingsFile &settings, const std::stop_token &stop = {});
