/*
 * Gives each exit status its user-facing meaning for help and the manual page: allExitCodes lists
 * the codes in numeric order, and exitCodeHelp pairs the number of each code it is given with its
 * translated meaning from a private switch.
 */
#include "cli/ExitCodes.h"

#include "cli/CliText.h"

namespace {

QString meaning(ExitCode code)
{
    // Every enumerator returns inside the switch, so the empty string after it is reached only for
    // a value outside the enum, such as an int cast to ExitCode.
    switch (code) {
    case ExitDone: return Cli::tr("done");
    case ExitBadInput: return Cli::tr("bad arguments, or a file or folder that cannot be read or written");
    case ExitUnknownEncoding: return Cli::tr("the encoding of the text was not recognised");
    case ExitAnalysisFailed: return Cli::tr("the text could not be read or split into volumes and chapters");
    case ExitEpubFailed: return Cli::tr("the EPUB book could not be written");
    case ExitMobiFailed: return Cli::tr("the MOBI conversion failed (the EPUB book may be there)");
    case ExitBatchFailed: return Cli::tr("with several books: at least one failed (each book's line says why)");
    case ExitListenFailed: return Cli::tr("the LAN server could not listen on the address and port");
    case ExitSendFailed: return Cli::tr("a book could not be mailed (its line says why)");
    }
    return QString();
}

} // namespace

QList<ExitCode> allExitCodes()
{
    return {ExitDone,       ExitBadInput,    ExitUnknownEncoding, ExitAnalysisFailed, ExitEpubFailed,
            ExitMobiFailed, ExitBatchFailed, ExitListenFailed,    ExitSendFailed};
}

QList<std::pair<int, QString>> exitCodeHelp(const QList<ExitCode> &codes)
{
    QList<std::pair<int, QString>> help;
    // The pairs keep the order of the codes as given, so a command's help lists them in the order
    // it asked for.
    for (const ExitCode code : codes)
        help.append({int(code), meaning(code)});
    return help;
}
