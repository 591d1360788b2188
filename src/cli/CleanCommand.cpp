/*
 * Runs the clean command. runClean loads the settings and picks the ad rules, either from a rules
 * file or from the settings. It then loads a plain text (rejoining hard-wrapped lines) or an EPUB,
 * adds the online rules and cleans every line. After that it applies replace rules and the Chinese
 * conversion, and writes either the text or ad suggestions. cleanSpec supplies the option table
 * that both help and parsing use. Standard output carries only the text or the suggestions; notes,
 * reports and counts go to standard error.
 */
#include "adfilter/AdCleaner.h"
#include "adfilter/AdRemoval.h"
#include "adfilter/AdSuggestions.h"
#include "adfilter/OnlineAdList.h"
#include "analysis/HardWrappedText.h"
#include "cli/ChineseOption.h"
#include "cli/CliArgs.h"
#include "cli/CliText.h"
#include "cli/CommandInput.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitCodes.h"
#include "cli/ReflowOption.h"
#include "cli/ReplaceOption.h"
#include "cli/TerminalStatusView.h"
#include "core/Settings.h"
#include "core/WorkspaceText.h"
#include "ebook/EpubBook.h"
#include "ebook/EpubWorkspace.h"
#include "text/DecodingCheck.h"
#include "text/EncodingLabel.h"
#include "text/TextDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace {

// An unreadable file gets its reason printed and an empty answer, so the caller stops with
// ExitBadInput; a readable file with no rules answers an empty list.
std::optional<QStringList> readRuleFile(const QString &path, const QString &ansiCodePage)
{
    if (const QString reason = unreadableReason(path); !reason.isEmpty()) {
        printErr(Cli::tr("cannot read %1: %2").arg(path, reason) + QLatin1Char('\n'));
        return std::nullopt;
    }
    QFile file(path);
    // This can still fail after the check above, for instance if the file vanished in between;
    // then nothing is printed.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<qsizetype> blankLines;
    // The bytes are decoded by their byte-order mark, else with the settings' ANSI code page.
    // Lines of blanks only are printed as one message, while the remaining rules are still used.
    QStringList rules = adRuleLines(decodeByMark(file.readAll(), ansiCodePage), &blankLines);
    if (!blankLines.isEmpty())
        printErr(blankRuleLinesMessage(blankLines) + QLatin1Char('\n'));
    return rules;
}

// Every line, the last included, ends in a newline, so the lines a and b give "a\nb\n"; no lines
// give no bytes.
QByteArray joinedLines(const TextLines &lines)
{
    QByteArray bytes;
    for (QStringView line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

// Each suggestion as a rule ready for a rules file, then how often it occurs and where.
QString suggestionListing(const QList<AdSuggestion> &suggestions)
{
    QString text = Cli::tr("%1 suspected advertisements the rules leave in the text:").arg(suggestions.size())
        + QLatin1Char('\n');
    for (const AdSuggestion &suggestion : suggestions) {
        text += suggestion.rule + QLatin1Char('\n');
        text += QLatin1String("    ")
            + Cli::tr("%1 lines, e.g. line %2: %3")
                  .arg(suggestion.count)
                  .arg(suggestion.line + 1)
                  .arg(suggestion.example)
            + QLatin1Char('\n');
    }
    return text;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // QSaveFile replaces path only on commit, so a failed or short write leaves an existing file
    // as it was; the chain stops at the first failing step.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

CommandSyntax cleanSpec()
{
    CommandSyntax spec;
    spec.name = QStringLiteral("clean");
    spec.arguments = Cli::tr("FILE");
    spec.summary = Cli::tr("Removes advertisements from a text or an EPUB book.");
    spec.description = Cli::tr("Reads FILE (encoding detected), removes advertisements line by line and writes the "
                               "cleaned text as UTF-8 to standard output or to --output. A hard-wrapped text has "
                               "its paragraphs rejoined first (see --reflow); apart from that, lines are never added "
                               "or removed: a line that was all advertisement stays as an empty line. An EPUB book is "
                               "written as its text with a heading line for each volume and chapter.");
    spec.options = {
        chineseOptionSpec(),
        reflowOptionSpec(),
        {QStringLiteral("rules"), Cli::tr("RULES.txt"),
         Cli::tr("Takes the rules from this file instead of the settings' rules (key AD1 of section AD); see "
                 "Rules file below."),
         ValueKind::File},
        {QStringLiteral("no-online"), QString(),
         Cli::tr("Leaves out the online rule list; by default its rules for the sites named in the text are "
                 "added.")},
        {QStringLiteral("output"), Cli::tr("OUT"),
         Cli::tr("Writes the cleaned text to the file OUT (replaced whole) instead of standard output."),
         ValueKind::File},
        replaceOptionSpec(),
        {QStringLiteral("report"), QString(),
         Cli::tr("Prints every changed line to standard error: its line number (the first line is 1), the line "
                 "before and after, and what was removed.")},
        {QStringLiteral("suggest-ads"), QString(),
         Cli::tr("Prints to standard output, instead of the text, what the rules left that recurs across the text "
                 "like an advertisement: one rule for each, with how often it occurs and an example.")},
    };
    spec.sections = {
        {Cli::tr("Rules file:"),
         Cli::tr("A text with one rule per line, in UTF-8, in UTF-16 with a byte-order mark or in the ANSI code "
                 "page; blanks at both ends are ignored, and so are empty lines, but a line of blanks only is "
                 "refused with a message. Rules apply in order to every line.\n"
                 "  TEXT          deletes the first TEXT in the line (ASCII letters in any case)\n"
                 "  A*B           deletes from A to the first B after it, and every copy of that stretch\n"
                 "  *A  or  A*    deletes from the line start to A, or from A to the line end\n"
                 "  |SET|CORE     deletes CORE and the characters of SET right before it\n"
                 "  CORE|SET|     deletes CORE and the characters of SET right after it\n"
                 "  re:EXPR       deletes every match of the regular expression EXPR, which sees full-width\n"
                 "                letters and punctuation as ASCII; (?&addr) matches a web address in any\n"
                 "                disguise, (?&rest) the rest of the sentence up to its end mark\n"
                 "Example:\n"
                 "  <strong>*</strong>\n"
                 "  <a*/a>\n"
                 "  本书首发*\n"
                 "  |123456789;|&#*\n"
                 "  re:本站网址:(?&addr)")},
        replaceRulesSection(),
    };
    spec.exitCodes = exitCodeHelp({ExitDone, ExitBadInput, ExitUnknownEncoding});
    return spec;
}

int runClean(const QStringList &arguments)
{
    const CommandSyntax spec = cleanSpec();
    const CliArgs args(arguments, spec);
    // Help, an unknown option, a missing value or a wrong number of arguments end the command
    // here, with the code usageExit chooses.
    if (const std::optional<int> status = args.usageExit(spec))
        return *status;
    const std::optional<QFileInfo> file = readableFile(args.positional().first());
    if (!file)
        return ExitBadInput;

    Workspace workspace;
    LoadSystemIni(workspace);
    // The reflow option is read only once --chinese has been accepted, so at most one of the two
    // errors is printed.
    QString error = applyChineseOption(args, workspace.Parm.BookPram.Chinese);
    if (error.isEmpty())
        error = applyReflowOption(args, workspace.Parm.TXTPram.reflow);
    if (!error.isEmpty()) {
        printErr(error + QLatin1Char('\n'));
        return ExitBadInput;
    }
    // A rules file replaces the settings' rules entirely.
    QStringList rules;
    if (const std::optional<QString> rulesPath = args.value(QStringLiteral("rules"))) {
        const std::optional<QStringList> fromFile = readRuleFile(*rulesPath, readAnsiCodePage(workspace.settings));
        if (!fromFile)
            return ExitBadInput;
        rules = *fromFile;
    } else {
        rules = adRuleLines(workspace.Parm.RunPram.BaseADList);
    }
    const std::optional<QList<ReplaceRule>> replacements = replaceOption(args, readAnsiCodePage(workspace.settings));
    if (!replacements)
        return ExitBadInput;

    workspace.Parm.BookPram.BookPath = file->absoluteFilePath();
    // The encoding checks and the rejoining of hard-wrapped lines apply only to a plain text, not
    // to an EPUB.
    if (isEpubPath(workspace.Parm.BookPram.BookPath)) {
        const EpubLoad loaded = LoadEpub(workspace);
        if (!loaded.error.isEmpty()) {
            printErr(loaded.error + QLatin1Char('\n'));
            return ExitBadInput;
        }
        if (!loaded.note.isEmpty())
            printErr(loaded.note + QLatin1Char('\n'));
    } else {
        // Any load mode with a failure text ends the run with the code printLoadFailure answers.
        if (const LoadMode encoding = LoadTxt(workspace, LoadMode::Auto); !encodingFailureText(encoding).isEmpty())
            return printLoadFailure(encoding);
        if (const QString warning = decodingWarning(workspace.TxtLines, workspace.TxtOtherEncodingLines);
            !warning.isEmpty())
            printErr(warning + QLatin1Char('\n'));
        printErr(rejoinedLinesNote(rejoinHardWrappedLines(workspace)));
    }
    // The online rules are picked by the sites named in the text as loaded, and appended after the
    // chosen rules, so the local rules run first.
    if (!args.has(QStringLiteral("no-online"))) {
        LoadOnlineAdList(workspace);
        appendOnlineAdRules(rules, *workspace.onlineAdList, workspace.TxtLines);
    }

    TADParm changes;
    {
        // Progress is drawn on a terminal only and is gone before the count is printed.
        TerminalStatusView status;
        changes = CleanLines(workspace, rules, status, true);
    }
    QList<ReplaceRuleFailure> failures;
    // Replacements run on the cleaned lines and the Chinese conversion runs last, so both ad rules
    // and replace rules match the text in the script it was read in.
    const QList<qsizetype> replaced = applyReplaceRules(*replacements, workspace.TxtLines, {}, &failures);
    chineseConverter(workspace.Parm.BookPram.Chinese).convertLines(workspace.TxtLines);
    const QByteArray cleaned = joinedLines(workspace.TxtLines);
    // With --output the text is written even under --suggest-ads; without it, standard output gets
    // either the text or the suggestions, never both.
    if (const std::optional<QString> output = args.value(QStringLiteral("output"))) {
        if (!writeFile(*output, cleaned)) {
            printErr(Cli::tr("cannot write %1").arg(*output) + QLatin1Char('\n'));
            return ExitBadInput;
        }
    } else if (!args.has(QStringLiteral("suggest-ads"))) {
        printOut(QString::fromUtf8(cleaned));
    }
    // Suggestions are drawn from the text after cleaning, replacement and conversion, so they show
    // what the rules left behind.
    if (args.has(QStringLiteral("suggest-ads")))
        printOut(suggestionListing(suggestAdRules(workspace.TxtLines)));
    if (args.has(QStringLiteral("report")))
        printErr(adReport(changes, 1));
    // Failed replace rules are only printed and leave the exit code at ExitDone.
    printErr(QStringLiteral("已经处理广告：%1 条\n").arg(changes.size()));
    printErr(replacementReport(*replacements, replaced));
    for (const ReplaceRuleFailure &failure : failures)
        printErr(replaceRuleFailureText(*replacements, failure) + QLatin1Char('\n'));
    return ExitDone;
}
