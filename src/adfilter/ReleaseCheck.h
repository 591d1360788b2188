#pragma once

// The release notice (softvar.json): the latest version of the program with its notes.

#include "core/SettingsFile.h"

#include <QJsonObject>
#include <QString>
#include <stop_token>

// True when the document fetched from the settings' Web/softVarUrl announces a version newer
// than the running program's; latest receives that version and notes its release notes
// (lines trimmed, each ended by CR LF; empty when the document has none for it).
bool CheckNewVersion(QString &latest, QString &notes, const SettingsFile &settings, const std::stop_token &stop = {});

// The same decision on a document already fetched, against the version own.
bool checkNewVersionText(const QString &document, const QString &own, QString &latest, QString &notes);
