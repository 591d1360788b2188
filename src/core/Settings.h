#pragma once

// The settings file Quirn.ini: every section and key the program keeps, with its default.

#include "core/IniFile.h"
#include "core/Workspace.h"

#include <QString>

// The folder of the running executable (without a QCoreApplication too).
QString executableDir();

// Where Quirn.ini lives: $QUIRN_INI when set; Quirn.ini beside the executable when that
// file exists (portable installs); otherwise $XDG_CONFIG_HOME/Quirn/Quirn.ini.
QString settingsFilePath();
IniFile settingsFile();

// The default rule list of section AD, key AD1 (before encoding).
QString defaultAdRules();
// The default work directory: the user's documents folder.
QString defaultWorkDir();

// Reads (value is the default) or writes one string; answers what was read or written.
QString IniString(const QString &section, const QString &key, const QString &value, bool read);

void LoadSystemIni(Workspace &workspace);
bool SaveSystemIni(Workspace &workspace);
// Stores a new work directory when one exists at path; answers whether it did.
bool SaveWorkDir(Workspace &workspace, const QString &path);

void LoadMackBook(TBookPram &book);
bool SaveMackBook(const QString &duanSize, const QString &lineSize, const QString &itemSize, int itemAlign, int space,
                  const QString &textSize);

// Pruning limits of the normaliser, read afresh at every normalisation.
struct KillZhangLimits {
    int A = 10; // chapters protected at the start of the book
    int B = 5;  // body lines a chapter needs
    bool operator==(const KillZhangLimits &) const = default;
};
KillZhangLimits ReadKillZhang();
// Parses a killzhang value ("10|5"); anything else gives the defaults.
KillZhangLimits parseKillZhang(const QString &value);

QString ReadUserAgent();
// The legacy code page that "ANSI" texts are decoded with (default GB18030).
QString ReadAnsiCodePage();
// Section Web: adListUrl, softVarUrl, coverServer; empty when not set.
QString ReadWebUrl(const QString &key);
// Section system, key converter: the MOBI converter program the user chose; empty when not set.
QString ReadConverter();

QString WifiDirIni(bool read, const QString &dir = QString());
// Section WIFI, key Port (default 80).
int ReadWifiPort();
// Section WIFI, key ShareEpub (default off): whether the server also offers .epub files.
bool ReadShareEpub();

struct UpdataUrls {
    QString PC;
    QString Mac;
};
UpdataUrls ReadUpdataUrl();
