#pragma once

// The online advertisement rule list (adlist.json): rule sets keyed by markers of the sites
// whose text they clean. A copy ships with the program, so load-time removal also works offline.

#include "core/Workspace.h"

#include <QJsonObject>
#include <stop_token>

// The list compiled into the program.
QJsonObject bundledAdList();

// Makes the online list present: the list fetched from the settings' Web/adListUrl when that
// is set and answers a JSON object, otherwise the list held so far (the bundled one at first).
// A requested stop ends the fetch at once and keeps the list held so far.
void LoadOnlineAdList(Workspace &workspace, const std::stop_token &stop = {});

// The status bar text for the list: "AD版本:" and its uptime, "AD版本:未知" while absent.
QString adListVersionLabel(const Workspace &workspace);
