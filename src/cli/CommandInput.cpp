/*
 * Turns the --encoding value into a load mode with an optional code page name, describes the
 * encodings for the help, and checks an input path before any load. parseEncoding tries the fixed
 * mode words first, matched trimmed and lowercased, then accepts any code page the converter
 * knows, which loads as Ansi with that page. The public helpers print their own message to
 * standard error when the input is unusable and answer nullopt or an exit code, so callers only
 * have to stop.
 */
#include "cli/CommandInput.h"

#include "cli/CliText.h"
#include "cli/Console.h"
#include "cli/ExitCodes.h"
#include "text/EncodingLabel.h"
#include "text/TextDecoder.h"

#include <QFile>

namespace {

// Pairs a word accepted by --encoding with the load mode it selects; two words may share a mode,
// as utf8 and utf-8 do.
struct ModeName {
    QLatin1String name;
    LoadMode mode;
};

const ModeName modeNames[]{
    {QLatin1String("auto"), LoadMode::Auto},       {QLatin1String("ansi"), LoadMode::Ansi},
    {QLatin1String("utf8"), LoadMode::UTF8},       {QLatin1String("utf-8"), LoadMode::UTF8},
    {QLatin1String("unicode"), LoadMode::Unicode}, {QLatin1String("bigunicode"), LoadMode::BigEndianUnicode},
};

// Code pages worth offering by name; iconv knows many more.
const QLatin1String commonCodePages[]{QLatin1String("gb18030"), QLatin1String("gbk"), QLatin1String("big5"),
                                      QLatin1String("utf-16le"), QLatin1String("utf-16be")};

// Exact, case-sensitive match against the table; parseEncoding lowercases first, so "UTF8" arrives
// here as "utf8".
std::optional<LoadMode> parseModeName(const QString &name)
{
    for (const ModeName &entry : modeNames) {
        if (name == entry.name)
            return entry.mode;
    }
    return std::nullopt;
}

// The choices offered for completion: the mode words in table order, then the common code pages,
// so utf-8 is listed beside utf8.
QStringList encodingNames()
{
    QStringList names;
    for (const ModeName &entry : modeNames)
        names << entry.name;
    for (const QLatin1String codePage : commonCodePages)
        names << codePage;
    return names;
}

// Only the mode-word match is lowercased; the code page check and the stored name keep the given
// case and lose only surrounding spaces, so " Big5 " is no mode word and, if isKnownCodePage
// accepts "Big5", answers Ansi with code page "Big5".
std::optional<TextEncoding> parseEncoding(const QString &value)
{
    const QString name = value.trimmed().toLower();
    if (const std::optional<LoadMode> mode = parseModeName(name))
        return TextEncoding{*mode, QString()};
    // Any other name the converter knows is read as a legacy code page.
    if (isKnownCodePage(value.trimmed()))
        return TextEncoding{LoadMode::Ansi, value.trimmed()};
    return std::nullopt;
}

} // namespace

OptionSpec encodingOptionSpec()
{
    return {QStringLiteral("encoding"), Cli::tr("NAME"),
            Cli::tr("The encoding of the text (default auto); see Encodings below."), ValueKind::Text, encodingNames()};
}

std::pair<QString, QString> encodingsSection()
{
    return {Cli::tr("Encodings:"),
            Cli::tr("auto        detected: a byte-order mark, else a statistical guess from the first 64 KB (UTF-8, "
                    "UTF-16 without a mark, GB18030, Big5, Big5-HKSCS, …) when common words confirm it, else the "
                    "ANSI code page, else UTF-8\n"
                    "ansi        the code page of key AnsiCodePage in section system of the settings (default "
                    "GB18030, which covers GBK)\n"
                    "utf8        UTF-8\n"
                    "unicode     UTF-16LE\n"
                    "bigunicode  UTF-16BE\n"
                    "any code page name that iconv knows, such as big5, gbk or gb18030 (see iconv --list)")};
}

// An absent option answers a default TextEncoding (Auto, no code page), so only a given but
// unknown name yields nullopt, after the message printed here.
std::optional<TextEncoding> encodingOption(const CliArgs &args)
{
    const std::optional<QString> value = args.value(QStringLiteral("encoding"));
    if (!value)
        return TextEncoding();
    const std::optional<TextEncoding> encoding = parseEncoding(*value);
    if (!encoding) {
        printErr(Cli::tr("unknown encoding: %1 (auto, ansi, utf8, unicode, bigunicode or a code page name such "
                         "as big5)")
                     .arg(*value)
                 + QLatin1Char('\n'));
    }
    return encoding;
}

// Checks from the broadest reason to the narrowest: existence, folder, regular file, then a real
// open for reading, whose system message is answered as it stands. A link to a missing target
// fails exists() yet still reports isSymLink, hence its own reason.
QString unreadableReason(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return info.isSymLink() ? Cli::tr("a link to nothing") : Cli::tr("no such file");
    if (info.isDir())
        return Cli::tr("it is a folder");
    if (!info.isFile())
        return Cli::tr("not a regular file");
    // Only an actual open reveals permission problems; the file closes again when it leaves scope.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return {};
}

std::optional<QFileInfo> readableFile(const QString &path)
{
    const QString reason = unreadableReason(path);
    if (reason.isEmpty())
        return QFileInfo(path);
    printErr(Cli::tr("cannot read %1: %2").arg(path, reason) + QLatin1Char('\n'));
    return std::nullopt;
}

// ExitBadInput when encodingChoiceCanHelp says no choice of encoding would make the text load;
// otherwise ExitUnknownEncoding, with a hint on naming the encoding through the option.
int printLoadFailure(LoadMode result)
{
    if (!encodingChoiceCanHelp(result)) {
        printErr(encodingFailureText(result) + QLatin1Char('\n'));
        return ExitBadInput;
    }
    printErr(encodingFailureText(result) + QLatin1Char('\n') + encodingChoiceHint(EncodingChoice::Option)
             + QLatin1Char('\n'));
    return ExitUnknownEncoding;
}
