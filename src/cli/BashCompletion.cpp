/*
 * Generates a bash completion script for quirn-cli from the command table. The first word
 * completes to command names, help, --help and --version. Each command with a spec gets a case
 * branch that completes its option names, or the value of the option just typed by its choices or
 * kind. Commands without a spec fall back to plain file names.
 */
#include "cli/BashCompletion.h"

#include "cli/CommandTable.h"

#include <QStringList>

namespace {

// compgen's way to offer a value of this kind; empty where any text goes.
QString completionFor(ValueKind kind, const QStringList &choices)
{
    // Fixed choices take precedence over the value kind.
    if (!choices.isEmpty())
        return QStringLiteral("COMPREPLY=($(compgen -W '%1' -- \"$cur\"))").arg(choices.join(QLatin1Char(' ')));
    switch (kind) {
    case ValueKind::File:
        return QStringLiteral("compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- \"$cur\"))");
    case ValueKind::Book:
        // Offers files with these book extensions, matched in any letter case, plus folders so the
        // user can descend into them. The -X '!…' form drops names that do not match. The @(…)
        // alternation requires extglob.
        return QStringLiteral(
            "compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -X '!*.@([eE][pP][uU][bB]|[mM][oO][bB][iI]|"
            "[aA][zZ][wW]3)' -- \"$cur\") $(compgen -d -- \"$cur\"))");
    case ValueKind::Folder:
        return QStringLiteral("compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- \"$cur\"))");
    // Free text gets no suggestions.
    case ValueKind::Text: break;
    }
    return QStringLiteral("COMPREPLY=()");
}

// Texts are offered among the folders that may hold them.
QString argumentCompletion(ValueKind kind)
{
    // A command's file argument offers only .txt files, plus folders.
    if (kind == ValueKind::File)
        return QStringLiteral(
            "compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -X '!*.[tT][xX][tT]' -- \"$cur\") "
            "$(compgen -d -- \"$cur\"))");
    return completionFor(kind, {});
}

// Options without a valueName are flags and appear only among the names. The $prev case returns
// early, so after an option that takes a value its value is completed instead of another option.
QString commandCase(const CommandSyntax &spec)
{
    QStringList names{QStringLiteral("--help")};
    QString valueCases;
    for (const OptionSpec &option : spec.options) {
        names << QStringLiteral("--") + option.name;
        if (!option.valueName.isEmpty())
            valueCases += QStringLiteral("        --%1) %2; return ;;\n")
                              .arg(option.name, completionFor(option.kind, option.choices));
    }
    QString text = QStringLiteral("    %1)\n").arg(spec.name);
    if (!valueCases.isEmpty())
        text += QStringLiteral("        case $prev in\n") + valueCases + QStringLiteral("        esac\n");
    // A word starting with - completes to option names; any other word completes to the command's
    // argument.
    text += QStringLiteral("        if [[ $cur == -* ]]; then\n"
                           "            COMPREPLY=($(compgen -W '%1' -- \"$cur\"))\n"
                           "        else\n"
                           "            %2\n"
                           "        fi\n"
                           "        ;;\n")
                .arg(names.join(QLatin1Char(' ')), argumentCompletion(spec.argumentKind));
    return text;
}

} // namespace

QString cliBashCompletion()
{
    QStringList commandNames;
    QString cases;
    for (const CliCommand &command : cliCommands()) {
        commandNames << command.name;
        // A command without a spec gets no branch of its own and falls to the *) file completion.
        if (command.spec)
            cases += commandCase(command.spec());
    }
    // The book patterns of send need extended globbing, which bash-completion turns on too.
    return QStringLiteral("# bash completion for quirn-cli\n"
                          "shopt -s extglob\n"
                          "_quirn_cli()\n"
                          "{\n"
                          "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
                          "    if ((COMP_CWORD == 1)); then\n"
                          "        COMPREPLY=($(compgen -W '%1 help --help --version' -- \"$cur\"))\n"
                          "        return\n"
                          "    fi\n"
                          "    case ${COMP_WORDS[1]} in\n"
                          "    help)\n"
                          "        ((COMP_CWORD == 2)) && COMPREPLY=($(compgen -W '%1' -- \"$cur\"))\n"
                          "        ;;\n"
                          "%2"
                          "    *)\n"
                          "        compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- \"$cur\"))\n"
                          "        ;;\n"
                          "    esac\n"
                          "}\n"
                          "complete -F _quirn_cli quirn-cli\n")
        .arg(commandNames.join(QLatin1Char(' ')), cases);
}
