#include "core/Settings.h"

#include "text/Base64.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString systemSection = QStringLiteral("system");
const QString defaultNetBook(65, QLatin1Char('1'));

QString encodeAdRules(const QString &rules)
{
    QString encoded = EnBase64(rules);
    encoded.replace(QLatin1Char('='), QLatin1Char('!'));
    encoded.remove(QLatin1String("\r\n"));
    return encoded;
}

QString decodeAdRules(QString stored)
{
    return DeBase64(stored.replace(QLatin1Char('!'), QLatin1Char('=')));
}

// A cover side in pixels. 0 keeps its meaning "the default size"; any other value is held
// to a range a picture can be drawn in, since a huge one would exhaust memory when the cover
// is composed.
int readCoverSide(const IniFile &ini, const QString &key, int defaultValue)
{
    constexpr int smallest = 100;
    constexpr int largest = 4000;
    const int value = ini.readInteger(systemSection, key, defaultValue);
    if (value == 0 || (value >= smallest && value <= largest))
        return value;
    const int clamped = std::clamp(value, smallest, largest);
    qWarning().noquote() << QStringLiteral("Quirn.ini: %1=%2 is outside %3 to %4 pixels; %5 is used")
                                .arg(key)
                                .arg(value)
                                .arg(smallest)
                                .arg(largest)
                                .arg(clamped);
    return clamped;
}

} // namespace

QString executableDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

QString settingsFilePath()
{
    const QString fromEnvironment = qEnvironmentVariable("QUIRN_INI");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString portable = QDir(executableDir()).filePath(QStringLiteral("Quirn.ini"));
    if (QFileInfo::exists(portable))
        return portable;
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = QDir::homePath() + QStringLiteral("/.config");
    return configHome + QStringLiteral("/Quirn/Quirn.ini");
}

IniFile settingsFile()
{
    return IniFile(settingsFilePath());
}

QString defaultAdRules()
{
    return QStringLiteral("<strong>*</strong>\u0003\r\n<a*/a>\u0003\r\n|123456789;|&#*");
}

QString defaultWorkDir()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString IniString(const QString &section, const QString &key, const QString &value, bool read)
{
    const IniFile ini = settingsFile();
    if (read)
        return ini.readString(section, key, value);
    ini.writeString(section, key, value);
    return value;
}

void LoadSystemIni(Workspace &workspace)
{
    const IniFile ini = settingsFile();
    MobiParm &parm = workspace.Parm;
    parm.RunPram.NetImae = ini.readBool(systemSection, QStringLiteral("net"), true);
    parm.RunPram.BWFM = ini.readBool(systemSection, QStringLiteral("BWFM"), true);
    parm.TXTPram.zhang.CH = ini.readBool(systemSection, QStringLiteral("num"), true);
    parm.TXTPram.zhang.IsTop = ini.readBool(systemSection, QStringLiteral("ItemTop"), true);
    parm.TXTPram.zhang.AutoDelAd = ini.readBool(systemSection, QStringLiteral("DelAD"), true);
    parm.RunPram.SaveEpup = ini.readBool(systemSection, QStringLiteral("EPUB"), true);
    parm.TXTPram.NumZhangJuan = ini.readBool(systemSection, QStringLiteral("NumZhangJuan"), true);
    parm.RunPram.SaveImageMode = ini.readInteger(systemSection, QStringLiteral("SaveImageMode"), 2);
    parm.RunPram.FM_H = readCoverSide(ini, QStringLiteral("FM_H"), 800);
    parm.RunPram.FM_W = readCoverSide(ini, QStringLiteral("FM_W"), 500);
    parm.RunPram.OtherZhang = ini.readString(systemSection, QStringLiteral("OtherZhang"),
                                             QStringLiteral("简介/楔子/内容简介/序章/番外"));

    parm.RunPram.BaseADList = decodeAdRules(ini.readString(QStringLiteral("AD"), QStringLiteral("AD1"),
                                                           encodeAdRules(defaultAdRules())));

    parm.NetBookList = ini.readString(systemSection, QStringLiteral("NetBook"), defaultNetBook);
    if (parm.NetBookList.isEmpty())
        parm.NetBookList = defaultNetBook;

    workspace.MobiBug = ini.readBool(systemSection, QStringLiteral("mobiBug"), false);

    const QString dir = ini.readString(systemSection, QStringLiteral("dir"), defaultWorkDir());
    parm.BookPram.WorkDir = QFileInfo(dir).isDir() ? dir : defaultWorkDir();
}

bool SaveSystemIni(Workspace &workspace)
{
    const IniFile ini = settingsFile();
    MobiParm &parm = workspace.Parm;
    bool ok = ini.writeBool(systemSection, QStringLiteral("net"), parm.RunPram.NetImae);
    ok &= ini.writeBool(systemSection, QStringLiteral("BWFM"), parm.RunPram.BWFM);
    ok &= ini.writeBool(systemSection, QStringLiteral("num"), parm.TXTPram.zhang.CH);
    ok &= ini.writeBool(systemSection, QStringLiteral("ItemTop"), parm.TXTPram.zhang.IsTop);
    ok &= ini.writeBool(systemSection, QStringLiteral("DelAD"), parm.TXTPram.zhang.AutoDelAd);
    ok &= ini.writeBool(systemSection, QStringLiteral("EPUB"), parm.RunPram.SaveEpup);
    ok &= ini.writeBool(systemSection, QStringLiteral("NumZhangJuan"), parm.TXTPram.NumZhangJuan);
    ok &= ini.writeInteger(systemSection, QStringLiteral("SaveImageMode"), parm.RunPram.SaveImageMode);
    ok &= ini.writeInteger(systemSection, QStringLiteral("FM_H"), parm.RunPram.FM_H);
    ok &= ini.writeInteger(systemSection, QStringLiteral("FM_W"), parm.RunPram.FM_W);
    ok &= ini.writeString(systemSection, QStringLiteral("OtherZhang"), parm.RunPram.OtherZhang);
    ok &= ini.writeString(QStringLiteral("AD"), QStringLiteral("AD1"), encodeAdRules(parm.RunPram.BaseADList));
    if (parm.NetBookList.isEmpty())
        parm.NetBookList = defaultNetBook;
    ok &= ini.writeString(systemSection, QStringLiteral("NetBook"), parm.NetBookList);
    return ok;
}

bool SaveWorkDir(Workspace &workspace, const QString &path)
{
    if (path.trimmed().isEmpty() || !QFileInfo(path).isDir())
        return false;
    workspace.Parm.BookPram.WorkDir = path;
    settingsFile().writeString(systemSection, QStringLiteral("dir"), path);
    return true;
}

void LoadMackBook(TBookPram &book)
{
    const IniFile ini = settingsFile();
    const QString section = QStringLiteral("MackBook");
    book.TextSisz = ini.readString(section, QStringLiteral("TextSize"), QStringLiteral("1"));
    book.ItemSize = ini.readString(section, QStringLiteral("ItemSize"), QStringLiteral("1.2"));
    book.DuanSize = ini.readString(section, QStringLiteral("duanSize"), QStringLiteral("0"));
    book.Space = ini.readInteger(section, QStringLiteral("Space"), 3);
    book.HangSize = ini.readString(section, QStringLiteral("LineSize"), QStringLiteral("1.2"));
    book.ItemAlign = ini.readInteger(section, QStringLiteral("ItemAlign"), 1);
}

bool SaveMackBook(const QString &duanSize, const QString &lineSize, const QString &itemSize, int itemAlign, int space,
                  const QString &textSize)
{
    const IniFile ini = settingsFile();
    const QString section = QStringLiteral("MackBook");
    bool ok = ini.writeString(section, QStringLiteral("duanSize"), duanSize);
    ok &= ini.writeString(section, QStringLiteral("LineSize"), lineSize);
    ok &= ini.writeString(section, QStringLiteral("ItemSize"), itemSize);
    ok &= ini.writeInteger(section, QStringLiteral("ItemAlign"), itemAlign);
    ok &= ini.writeInteger(section, QStringLiteral("Space"), space);
    ok &= ini.writeString(section, QStringLiteral("TextSize"), textSize);
    return ok;
}

KillZhangLimits parseKillZhang(const QString &value)
{
    const QStringList parts = value.split(QLatin1Char('|'));
    if (parts.size() != 2)
        return {};
    bool firstOk = false;
    bool secondOk = false;
    const int first = parts[0].toInt(&firstOk);
    const int second = parts[1].toInt(&secondOk);
    if (!firstOk || !secondOk)
        return {};
    return {first, second};
}

KillZhangLimits ReadKillZhang()
{
    return parseKillZhang(settingsFile().readString(systemSection, QStringLiteral("killzhang"), QStringLiteral("10|5")));
}

QString ReadUserAgent()
{
    return settingsFile().readString(
        QStringLiteral("Web"), QStringLiteral("userAgent"),
        QStringLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/535.1 (KHTML, like Gecko) "
                       "Chrome/14.0.835.163 Safari/535.1"));
}

QString ReadAnsiCodePage()
{
    const QString codePage = settingsFile().readString(systemSection, QStringLiteral("AnsiCodePage"), QString()).trimmed();
    return codePage.isEmpty() ? QStringLiteral("GB18030") : codePage;
}

QString ReadWebUrl(const QString &key)
{
    return settingsFile().readString(QStringLiteral("Web"), key, QString()).trimmed();
}

QString ReadConverter()
{
    return settingsFile().readString(systemSection, QStringLiteral("converter"), QString()).trimmed();
}

QString WifiDirIni(bool read, const QString &dir)
{
    const IniFile ini = settingsFile();
    if (read)
        return ini.readString(QStringLiteral("WIFI"), QStringLiteral("Dir"), QString());
    ini.writeString(QStringLiteral("WIFI"), QStringLiteral("Dir"), dir);
    return dir;
}

int ReadWifiPort()
{
    return settingsFile().readInteger(QStringLiteral("WIFI"), QStringLiteral("Port"), 80);
}

bool ReadShareEpub()
{
    return settingsFile().readBool(QStringLiteral("WIFI"), QStringLiteral("ShareEpub"), false);
}

UpdataUrls ReadUpdataUrl()
{
    const IniFile ini = settingsFile();
    return {ini.readString(QStringLiteral("updata"), QStringLiteral("PC"), QString()),
            ini.readString(QStringLiteral("updata"), QStringLiteral("Mac"), QString())};
}
