#pragma once

// The exit status of quirn-cli, the same for every command.

#include <QList>
#include <QString>

enum ExitCode {
    ExitDone = 0,
    ExitBadInput = 1, // bad arguments, a file that cannot be read or written
    ExitUnknownEncoding = 2,
    ExitAnalysisFailed = 3,
    ExitEpubFailed = 4,
    ExitMobiFailed = 5,
    ExitBatchFailed = 6,  // several books, at least one of them failed
    ExitListenFailed = 7, // the LAN server could not listen on the address and port
    ExitSendFailed = 8,   // a book could not be mailed
};

// Every code, in order.
QList<ExitCode> allExitCodes();
// The meanings of the given codes, for a command's help.
QList<std::pair<int, QString>> exitCodeHelp(const QList<ExitCode> &codes);
