/*
 * Builds the quirn-cli manual page in man markup from the same command tables and exit codes as
 * the help. Every piece of user text passes through roff, which escapes backslashes, marks option
 * hyphens as minus signs and guards lines that would read as requests. commandEntry turns each
 * command into a subsection with its options as tagged paragraphs, and cliManPage wraps the fixed
 * sections around those entries.
 */
#include "cli/ManPage.h"

#include "cli/CliText.h"
#include "cli/CommandTable.h"
#include "cli/ExitCodes.h"
#include "text/Version.h"

#include <QRegularExpression>

namespace {

// Hyphens that start an option become minus signs, so that a reader can search for "--title"
// and copy it; other hyphens stay hyphens.
QString optionDashes(const QString &text)
{
    // An option start is one or two hyphens before a letter, at the start of the text or after
    // whitespace or one of ( [ | , /. Example: "see --title, or -t" marks both, while "well-known"
    // keeps its hyphen since a letter precedes it.
    static const QRegularExpression optionStart(QStringLiteral("(?:^|(?<=[\\s(\\[|,/]))--?(?=[A-Za-z])"));
    QString marked;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &match : optionStart.globalMatch(text)) {
        marked += text.mid(done, match.capturedStart() - done);
        // Each hyphen of the match becomes \-, so "--" turns into two escaped minus signs.
        marked += QStringLiteral("\\-").repeated(match.capturedLength());
        done = match.capturedEnd();
    }
    return marked + text.mid(done);
}

// Backslashes and control lines made literal.
QString roff(const QString &text)
{
    QString escaped = text;
    // Backslashes are escaped before optionDashes runs, so the \- it inserts is not escaped again.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    QStringList lines = optionDashes(escaped).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        // A line starting with . or ' would be taken as a roff request; \& in front makes it plain
        // text.
        if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('\'')))
            line.prepend(QStringLiteral("\\&"));
    }
    return lines.join(QLatin1Char('\n'));
}

QString paragraphs(const QString &text)
{
    // Each line break of the text starts a new paragraph.
    return roff(text).replace(QLatin1Char('\n'), QStringLiteral("\n.PP\n")) + QLatin1Char('\n');
}

QString sectionTitle(QString title)
{
    // Help titles such as "Replacement rules:" lose the trailing colon as headings.
    if (title.endsWith(QLatin1Char(':')))
        title.chop(1);
    return title;
}

QString optionEntry(const OptionSpec &option)
{
    // The option name follows an already escaped "--" in bold; a value name, when there is one,
    // follows in italics.
    QString entry = QStringLiteral(".TP\n.B \\-\\-") + roff(option.name);
    if (!option.valueName.isEmpty())
        entry += QLatin1Char(' ') + QStringLiteral("\\fI") + roff(option.valueName) + QStringLiteral("\\fR");
    return entry + QLatin1Char('\n') + roff(option.help) + QLatin1Char('\n');
}

QString commandEntry(const CliCommand &command)
{
    QString entry = QStringLiteral(".SS ") + command.name + QLatin1Char('\n');
    // A command without a spec gets only its summary and a pointer to its own help.
    if (!command.spec)
        return entry + roff(command.summary()) + QStringLiteral("\n.PP\n")
            + roff(Cli::tr("quirn-cli help %1 explains its options.").arg(command.name)) + QLatin1Char('\n');
    const CommandSyntax spec = command.spec();
    entry += QStringLiteral(".B quirn\\-cli ") + spec.name;
    if (!spec.arguments.isEmpty())
        entry += QStringLiteral(" \\fI") + roff(spec.arguments) + QStringLiteral("\\fR");
    if (!spec.options.isEmpty())
        entry += QLatin1Char(' ') + roff(Cli::tr("[OPTIONS]"));
    entry += QStringLiteral("\n.PP\n") + paragraphs(spec.description);
    for (const OptionSpec &option : spec.options)
        entry += optionEntry(option);
    // Sections are set unfilled, between .nf and .fi, so their line breaks and indented examples
    // stay as written.
    for (const auto &[title, body] : spec.sections)
        entry += QStringLiteral(".PP\n.B ") + roff(sectionTitle(title)) + QStringLiteral("\n.nf\n") + roff(body)
            + QStringLiteral("\n.fi\n");
    return entry;
}

} // namespace

QString cliManPage()
{
    // The date field is left empty; the version comes from GetAppVersion.
    QString page = QStringLiteral(".TH QUIRN\\-CLI 1 \"\" \"Quirn %1\" \"User Commands\"\n").arg(GetAppVersion());
    page += QStringLiteral(".SH NAME\nquirn\\-cli \\- ") + roff(Cli::tr("plain-text novels into EPUB and MOBI books"))
        + QLatin1Char('\n');
    page += QStringLiteral(".SH SYNOPSIS\n.B quirn\\-cli\n.I COMMAND\n[\\fIARGUMENTS\\fR]\n.br\n"
                           ".B quirn\\-cli help\n[\\fICOMMAND\\fR]\n.br\n.B quirn\\-cli\n\\-\\-help | \\-\\-version\n");
    page += QStringLiteral(".SH DESCRIPTION\n")
        + paragraphs(Cli::tr("quirn-cli reads plain-text novels, removes advertisements, splits them into volumes and "
                             "chapters and writes EPUB and MOBI books, with the engine of the desktop application "
                             "quirn. Progress and summaries go to standard error, results to standard output."));
    page += QStringLiteral(".SH COMMANDS\n");
    for (const CliCommand &command : cliCommands())
        page += commandEntry(command);
    page += QStringLiteral(".SH \"EXIT STATUS\"\n");
    // The exit-status section lists every code, in numeric order.
    for (const auto &[code, meaning] : exitCodeHelp(allExitCodes()))
        page += QStringLiteral(".TP\n.B %1\n").arg(code) + roff(meaning) + QLatin1Char('\n');
    page += QStringLiteral(".SH FILES\n.TP\n.I $QUIRN_INI\n")
        + roff(Cli::tr("The settings file when the variable is set; else Quirn.ini beside the executable when it "
                       "exists, else $XDG_CONFIG_HOME/Quirn/Quirn.ini."))
        + QLatin1Char('\n');
    page += QStringLiteral(".SH \"SEE ALSO\"\n.BR quirn (1)\n");
    return page;
}
