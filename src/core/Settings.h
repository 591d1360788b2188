#pragma once

// The settings file Quirn.ini: every section and key the program keeps, with its default.
// Each operation parses the file once and writes it at most once. Keys that edits of the file
// must reach while the program runs (killzhang, userAgent, …) are read afresh at each use.

#include "core/SettingsFile.h"
#include "core/Workspace.h"

#include <QString>

// The default rule list of section AD, key AD1 (before encoding).
QString defaultAdRules();
// The default work directory: the user's documents folder.
QString defaultWorkDir();

// Reads (value is the default) or writes one string; answers what was read or written.
QString IniString(const QString &section, const QString &key, const QString &value, bool read,
                  const SettingsFile &settings = SettingsFile());

// The workspace's settings file into Parm and MobiBug, and back.
void LoadSystemIni(Workspace &workspace);
bool SaveSystemIni(Workspace &workspace);
// Stores a new work directory when one exists at path; answers whether it did.
bool SaveWorkDir(Workspace &workspace, const QString &path);

void LoadMackBook(TBookPram &book, const SettingsFile &settings = SettingsFile());
bool SaveMackBook(const QString &duanSize, const QString &lineSize, const QString &itemSize, int itemAlign, int space,
                  const QString &textSize, const SettingsFile &settings = SettingsFile());

// Pruning limits of the normaliser, read afresh at every normalisation.
struct KillZhangLimits {
    int A = 10; // chapters protected at the start of the book
    int B = 5;  // body lines a chapter needs
    bool operator==(const KillZhangLimits &) const = default;
};
KillZhangLimits ReadKillZhang(const SettingsFile &settings = SettingsFile());
// Parses a killzhang value ("10|5"); anything else gives the defaults.
KillZhangLimits parseKillZhang(const QString &value);

QString ReadUserAgent(const SettingsFile &settings = SettingsFile());
// The legacy code page that "ANSI" texts are decoded with (default GB18030).
QString readAnsiCodePage(const SettingsFile &settings = SettingsFile());
// Section Web: adListUrl, softVarUrl, coverServer, caFile; empty when not set.
QString readWebUrl(const QString &key, const SettingsFile &settings = SettingsFile());
// Section system, key converter: the MOBI converter program the user chose; empty when not set.
QString readConverter(const SettingsFile &settings = SettingsFile());
// Section system, key converterTimeout: seconds a converter may run before it is stopped
// (default 600; a value below 1 reads as the default).
int readConverterTimeout(const SettingsFile &settings = SettingsFile());

QString WifiDirIni(bool read, const QString &dir = QString(), const SettingsFile &settings = SettingsFile());
// Section WIFI, key Port (default 80).
int readWifiPort(const SettingsFile &settings = SettingsFile());
// Section WIFI, key ShareEpub (default off): whether the server also offers .epub files.
bool readShareEpub(const SettingsFile &settings = SettingsFile());

struct UpdataUrls {
    QString PC;
    QString Mac;
};
UpdataUrls ReadUpdataUrl(const SettingsFile &settings = SettingsFile());
