#pragma once

// What a subcommand accepts, described once: the parser reads the options from it and the
// help text is written from it, so no option goes unexplained.

#include <QList>
#include <QString>
#include <QStringList>

// What an option's value or a positional argument names, so that shells can complete it.
enum class ValueKind {
    Text,
    File,
    Folder,
    Book // a book file: EPUB, MOBI or AZW3
};

struct OptionSpec {
    QString name;      // without the leading "--"
    QString valueName; // empty for a switch
    QString help;      // one sentence or two, defaults included
    ValueKind kind = ValueKind::Text;
    QStringList choices = {}; // the words the value is one of, when it is
};

struct CommandSyntax {
    QString name;
    QString arguments; // the positional part of the usage line, such as "FILE"
    ValueKind argumentKind = ValueKind::File;
    qsizetype minPositional = 1;
    qsizetype maxPositional = 1;
    QString summary;     // one line for the command list
    QString description; // what the command does, a paragraph
    QList<OptionSpec> options;
    // Further sections (titled paragraphs) such as the encodings or a file format.
    QList<std::pair<QString, QString>> sections;
    QList<std::pair<int, QString>> exitCodes;
};

// The usage line: "usage: quirn-cli NAME ARGUMENTS [OPTIONS]".
QString usageLine(const CommandSyntax &spec);
// The whole help of a command: usage, description, options, sections and exit codes.
QString helpText(const CommandSyntax &spec);
