/*
 * Moves settings between the INI file and the parameter records. Each function that reads the
 * settings calls settings.load() again, and each one that saves loads the file, changes its keys
 * in memory and saves it, so keys it does not touch survive, other sections included.
 * LoadSystemIni and writeSystemIni share most system keys in one pass. The work folder is written
 * only by SaveWorkDir and mobiBug is only read, while the MackBook layout and single values such
 * as killzhang, the converter or the WIFI keys have their own functions.
 */
#include "core/Settings.h"

#include "core/SettingsVolumes.h"

#include "core/BookFormats.h"

#include "text/Base64.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString systemSection = QStringLiteral("system");
const QString webSection = QStringLiteral("Web");
const QString mackBookSection = QStringLiteral("MackBook");
// This is used for NetBook when the key is missing or empty, both on reading and again before
// writing.
const QString defaultNetBook(65, QLatin1Char('1'));

// The rules are stored as Base64 with '=' swapped for '!' and any CRLF removed, so the value fits
// on one INI line; decodeAdRules undoes the swap before decoding.
QString encodeAdRules(const QString &rules)
{
    QString encoded = EnBase64(rules);
    encoded.replace(QLatin1Char('='), QLatin1Char('!'));
    encoded.remove(QLatin1String("\r\n"));
    return encoded;
}

QString decodeAdRules(QString stored) { return DeBase64(stored.replace(QLatin1Char('!'), QLatin1Char('='))); }

// A cover side in pixels. 0 keeps its meaning "the default size"; any other value is held
// to a range a picture can be drawn in, since a huge one would exhaust memory when the cover
// is composed.
int readCoverSide(const IniFile &ini, const QString &key, int defaultValue)
{
    constexpr int smallest = 100;
    constexpr int largest = 4000;
    const int value = ini.readInteger(systemSection, key, defaultValue);
    // 0 and 100 to 4000 pass unchanged, while 50 becomes 100 and 5000 becomes 4000, each with a
    // warning naming the key.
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

// Key formats, when it holds a valid list, decides the books; an older file has only key EPUB.
void readBookFormats(const IniFile &ini, TRunPram &run)
{
    const QString list = ini.readString(systemSection, QStringLiteral("formats"), QString());
    // A missing or invalid list leaves run as the older keys set it.
    if (const std::optional<TRunPram> formats = parseBookFormats(list, run))
        run = *formats;
}

// The EPUB version, vertical writing and the embedded font.
void readBookLook(const IniFile &ini, TBookPram &book)
{
    // Any version other than 3 is kept as 2, and a negative font face becomes 0.
    book.epubVersion = ini.readInteger(systemSection, QStringLiteral("epubVersion"), 2) == 3 ? 3 : 2;
    book.vertical = ini.readBool(systemSection, QStringLiteral("vertical"), false);
    book.fontFile = ini.readString(systemSection, QStringLiteral("fontFile"), QString()).trimmed();
    book.fontFace = std::max(0, ini.readInteger(systemSection, QStringLiteral("fontFace"), 0));
}

void writeBookLook(IniFile &ini, const TBookPram &book)
{
    ini.writeInteger(systemSection, QStringLiteral("epubVersion"), book.epubVersion);
    ini.writeBool(systemSection, QStringLiteral("vertical"), book.vertical);
    ini.writeString(systemSection, QStringLiteral("fontFile"), book.fontFile);
    ini.writeInteger(systemSection, QStringLiteral("fontFace"), book.fontFace);
}

} // namespace

QString defaultAdRules() { return QStringLiteral("<strong>*</strong>\u0003\r\n<a*/a>\u0003\r\n|123456789;|&#*"); }

QString defaultWorkDir()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The home folder is the fallback when the documents location is missing or not a folder.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString IniString(const QString &section, const QString &key, const QString &value, bool read,
                  const SettingsFile &settings)
{
    // Reading returns the stored value or value itself; writing saves value and returns it
    // whatever the save's outcome.
    if (read)
        return settings.load().readString(section, key, value);
    writeIniString(section, key, value, settings);
    return value;
}

bool writeIniString(const QString &section, const QString &key, const QString &value, const SettingsFile &settings)
{
    IniFile ini = settings.load();
    ini.writeString(section, key, value);
    return ini.save();
}

void LoadSystemIni(Workspace &workspace)
{
    // A single load serves every key below. The order matters for readBookFormats, which receives
    // RunPram after EPUB has been read into SaveEpup.
    const IniFile ini = workspace.settings.load();
    MobiParm &parm = workspace.Parm;
    parm.RunPram.NetImae = ini.readBool(systemSection, QStringLiteral("net"), true);
    parm.RunPram.BWFM = ini.readBool(systemSection, QStringLiteral("BWFM"), true);
    parm.TXTPram.zhang.CH = ini.readBool(systemSection, QStringLiteral("num"), true);
    parm.TXTPram.zhang.IsTop = ini.readBool(systemSection, QStringLiteral("ItemTop"), true);
    parm.TXTPram.zhang.AutoDelAd = ini.readBool(systemSection, QStringLiteral("DelAD"), true);
    parm.RunPram.SaveEpup = ini.readBool(systemSection, QStringLiteral("EPUB"), true);
    readBookFormats(ini, parm.RunPram);
    parm.TXTPram.NumZhangJuan = ini.readBool(systemSection, QStringLiteral("NumZhangJuan"), true);
    // An unknown or missing reflow name falls back to Auto, just as an unknown conversion name
    // falls back to None below.
    parm.TXTPram.reflow = reflowModeFromName(ini.readString(systemSection, QStringLiteral("reflow"), QString()))
                              .value_or(ReflowMode::Auto);
    parm.RunPram.SaveImageMode = ini.readInteger(systemSection, QStringLiteral("SaveImageMode"), 2);
    parm.RunPram.FM_H = readCoverSide(ini, QStringLiteral("FM_H"), 800);
    parm.RunPram.FM_W = readCoverSide(ini, QStringLiteral("FM_W"), 500);
    parm.RunPram.OtherZhang = ini.readString(systemSection, QStringLiteral("OtherZhang"),
                                             QStringLiteral("简介/楔子/内容简介/序章/番外"));

    // The default is the encoded form of defaultAdRules, so a missing key decodes to those rules
    // unchanged.
    parm.RunPram.BaseADList = decodeAdRules(
        ini.readString(QStringLiteral("AD"), QStringLiteral("AD1"), encodeAdRules(defaultAdRules())));

    parm.NetBookList = ini.readString(systemSection, QStringLiteral("NetBook"), defaultNetBook);
    if (parm.NetBookList.isEmpty())
        parm.NetBookList = defaultNetBook;

    workspace.MobiBug = ini.readBool(systemSection, QStringLiteral("mobiBug"), false);
    parm.BookPram.Chinese = chineseConversionFromName(
                                ini.readString(systemSection, QStringLiteral("chineseConversion"), QString()))
                                .value_or(ChineseConversion::None);
    readBookLook(ini, parm.BookPram);

    const QString dir = ini.readString(systemSection, QStringLiteral("dir"), defaultWorkDir());
    // A stored folder that no longer exists is replaced by the default, which is not written back.
    parm.BookPram.WorkDir = QFileInfo(dir).isDir() ? dir : defaultWorkDir();
}

bool SaveSystemIni(Workspace &workspace)
{
    // The file is loaded afresh so that keys writeSystemIni does not write, such as dir and the
    // MackBook section, stay in the saved file.
    IniFile ini = workspace.settings.load();
    writeSystemIni(ini, workspace);
    return ini.save();
}

void writeSystemIni(IniFile &ini, Workspace &workspace)
{
    MobiParm &parm = workspace.Parm;
    ini.writeBool(systemSection, QStringLiteral("net"), parm.RunPram.NetImae);
    ini.writeBool(systemSection, QStringLiteral("BWFM"), parm.RunPram.BWFM);
    ini.writeBool(systemSection, QStringLiteral("num"), parm.TXTPram.zhang.CH);
    ini.writeBool(systemSection, QStringLiteral("ItemTop"), parm.TXTPram.zhang.IsTop);
    ini.writeBool(systemSection, QStringLiteral("DelAD"), parm.TXTPram.zhang.AutoDelAd);
    ini.writeBool(systemSection, QStringLiteral("EPUB"), parm.RunPram.SaveEpup);
    ini.writeString(systemSection, QStringLiteral("formats"), bookFormatsText(parm.RunPram));
    ini.writeBool(systemSection, QStringLiteral("NumZhangJuan"), parm.TXTPram.NumZhangJuan);
    ini.writeString(systemSection, QStringLiteral("reflow"), reflowModeName(parm.TXTPram.reflow));
    ini.writeInteger(systemSection, QStringLiteral("SaveImageMode"), parm.RunPram.SaveImageMode);
    ini.writeInteger(systemSection, QStringLiteral("FM_H"), parm.RunPram.FM_H);
    ini.writeInteger(systemSection, QStringLiteral("FM_W"), parm.RunPram.FM_W);
    ini.writeString(systemSection, QStringLiteral("OtherZhang"), parm.RunPram.OtherZhang);
    ini.writeString(QStringLiteral("AD"), QStringLiteral("AD1"), encodeAdRules(parm.RunPram.BaseADList));
    // An empty list is reset in the workspace as well, which is why writeSystemIni takes the
    // workspace by non-const reference.
    if (parm.NetBookList.isEmpty())
        parm.NetBookList = defaultNetBook;
    ini.writeString(systemSection, QStringLiteral("NetBook"), parm.NetBookList);
    ini.writeString(systemSection, QStringLiteral("chineseConversion"), chineseConversionName(parm.BookPram.Chinese));
    writeBookLook(ini, parm.BookPram);
}

bool SaveWorkDir(Workspace &workspace, const QString &path)
{
    // A blank or nonexistent path changes nothing. A valid one is set in memory before the write,
    // so it stays set even when saving fails.
    if (path.trimmed().isEmpty() || !QFileInfo(path).isDir())
        return false;
    workspace.Parm.BookPram.WorkDir = path;
    return writeIniString(systemSection, QStringLiteral("dir"), path, workspace.settings);
}

void LoadMackBook(TBookPram &book, const SettingsFile &settings)
{
    const IniFile ini = settings.load();
    // The sizes are kept as the file's text; only Space and ItemAlign are integers, defaulting to
    // 3 and 1 when missing or not numbers.
    book.TextSisz = ini.readString(mackBookSection, QStringLiteral("TextSize"), QStringLiteral("1"));
    book.ItemSize = ini.readString(mackBookSection, QStringLiteral("ItemSize"), QStringLiteral("1.2"));
    book.DuanSize = ini.readString(mackBookSection, QStringLiteral("duanSize"), QStringLiteral("0"));
    book.Space = ini.readInteger(mackBookSection, QStringLiteral("Space"), 3);
    book.HangSize = ini.readString(mackBookSection, QStringLiteral("LineSize"), QStringLiteral("1.6"));
    book.ItemAlign = ini.readInteger(mackBookSection, QStringLiteral("ItemAlign"), 1);
}

bool SaveMackBook(const QString &duanSize, const QString &lineSize, const QString &itemSize, int itemAlign, int space,
                  const QString &textSize, const SettingsFile &settings)
{
    IniFile ini = settings.load();
    ini.writeString(mackBookSection, QStringLiteral("duanSize"), duanSize);
    ini.writeString(mackBookSection, QStringLiteral("LineSize"), lineSize);
    ini.writeString(mackBookSection, QStringLiteral("ItemSize"), itemSize);
    ini.writeInteger(mackBookSection, QStringLiteral("ItemAlign"), itemAlign);
    ini.writeInteger(mackBookSection, QStringLiteral("Space"), space);
    ini.writeString(mackBookSection, QStringLiteral("TextSize"), textSize);
    return ini.save();
}

KillZhangLimits parseKillZhang(const QString &value)
{
    // "10|5" gives {10, 5}, while "10", "10|5|3" or "a|5" give a default KillZhangLimits.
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

bool readJ50Headings(const SettingsFile &settings)
{
    return settings.load().readBool(systemSection, QStringLiteral("J50Headings"), false);
}

KillZhangLimits ReadKillZhang(const SettingsFile &settings)
{
    return parseKillZhang(
        settings.load().readString(systemSection, QStringLiteral("killzhang"), QStringLiteral("10|5")));
}

QString ReadUserAgent(const SettingsFile &settings)
{
    // A missing userAgent gives a fixed browser identification string.
    return settings.load().readString(
        webSection, QStringLiteral("userAgent"),
        QStringLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/535.1 (KHTML, like Gecko) "
                       "Chrome/14.0.835.163 Safari/535.1"));
}

QString readAnsiCodePage(const SettingsFile &settings)
{
    const QString codePage
        = settings.load().readString(systemSection, QStringLiteral("AnsiCodePage"), QString()).trimmed();
    // A blank or missing AnsiCodePage means GB18030.
    return codePage.isEmpty() ? QStringLiteral("GB18030") : codePage;
}

QString readWebUrl(const QString &key, const SettingsFile &settings)
{
    // The URL comes back trimmed and is empty when the key is missing; readConverter below behaves
    // the same way.
    return settings.load().readString(webSection, key, QString()).trimmed();
}

QString readConverter(const SettingsFile &settings)
{
    return settings.load().readString(systemSection, QStringLiteral("converter"), QString()).trimmed();
}

int readConverterTimeout(const SettingsFile &settings)
{
    const int seconds = settings.load().readInteger(systemSection, QStringLiteral("converterTimeout"), 600);
    // A zero, negative, missing or non-numeric timeout gives 600 seconds.
    return seconds > 0 ? seconds : 600;
}

QString WifiDirIni(bool read, const QString &dir, const SettingsFile &settings)
{
    // Reading passes an empty default, so a missing Dir reads as empty; writing stores dir.
    return IniString(QStringLiteral("WIFI"), QStringLiteral("Dir"), read ? QString() : dir, read, settings);
}

bool saveWifiDir(const QString &dir, const SettingsFile &settings)
{
    return writeIniString(QStringLiteral("WIFI"), QStringLiteral("Dir"), dir, settings);
}

bool readShareEpub(const SettingsFile &settings)
{
    return settings.load().readBool(QStringLiteral("WIFI"), QStringLiteral("ShareEpub"), false);
}

int readWifiPort(const SettingsFile &settings)
{
    // A missing or non-numeric port reads as 80.
    return settings.load().readInteger(QStringLiteral("WIFI"), QStringLiteral("Port"), 80);
}

UpdataUrls ReadUpdataUrl(const SettingsFile &settings)
{
    const IniFile ini = settings.load();
    // Each URL is empty when its key is missing.
    return {ini.readString(QStringLiteral("updata"), QStringLiteral("PC"), QString()),
            ini.readString(QStringLiteral("updata"), QStringLiteral("Mac"), QString())};
}
