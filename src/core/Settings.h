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
                  const SettingsFile &settings);
// Writes one string; answers whether the file took it.
bool writeIniString(const QString &section, const QString &key, const QString &value, const SettingsFile &settings);

// The workspace's settings file into Parm and MobiBug, and back; saving answers whether the
// file took them.
void LoadSystemIni(Workspace &workspace);
bool SaveSystemIni(Workspace &workspace);
// The options SaveSystemIni stores, into ini, for a caller that adds keys of its own before
// the one save.
void writeSystemIni(IniFile &ini, Workspace &workspace);
// Takes a new work directory when one exists at path and stores it; answers whether the
// directory exists and the file took it.
bool SaveWorkDir(Workspace &workspace, const QString &path);

void LoadMackBook(TBookPram &book, const SettingsFile &settings);
bool SaveMackBook(const QString &duanSize, const QString &lineSize, const QString &itemSize, int itemAlign, int space,
                  const QString &textSize, const SettingsFile &settings);

// Pruning limits of the normaliser, read afresh at every normalisation.
struct KillZhangLimits {
    int A = 10; // chapters protected at the start of the book
    int B = 5;  // body lines a chapter needs
    bool operator==(const KillZhangLimits &) const = default;
};
KillZhangLimits ReadKillZhang(const SettingsFile &settings);
// Parses a killzhang value ("10|5"); anything else gives the defaults.
KillZhangLimits parseKillZhang(const QString &value);

QString ReadUserAgent(const SettingsFile &settings);
// The legacy code page that "ANSI" texts are decoded with (default GB18030).
QString readAnsiCodePage(const SettingsFile &settings);
// Section Web: adListUrl, softVarUrl, coverServer, caFile; empty when not set.
QString readWebUrl(const QString &key, const SettingsFile &settings);
// Section system, key converter: the MOBI converter program the user chose; empty when not set.
QString readConverter(const SettingsFile &settings);
// Section system, key converterTimeout: seconds a converter may run before it is stopped
// (default 600; a value below 1 reads as the default).
int readConverterTimeout(const SettingsFile &settings);

QString WifiDirIni(bool read, const QString &dir, const SettingsFile &settings);
// Stores the shared folder of the Wi-Fi server; answers whether the file took it.
bool saveWifiDir(const QString &dir, const SettingsFile &settings);
// Section WIFI, key Port (default 80).
int readWifiPort(const SettingsFile &settings);
// Section WIFI, key ShareEpub (default off): whether the server also offers .epub files.
bool readShareEpub(const SettingsFile &settings);

struct UpdataUrls {
    QString PC;
    QString Mac;
};
UpdataUrls ReadUpdataUrl(const SettingsFile &settings);
