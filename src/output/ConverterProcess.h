#pragma once

#include "core/StatusView.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <stop_token>

struct ConverterProcessResult {
    bool started = false;
    bool exitedNormally = false; // ended by itself, not crashed or killed
    int exitCode = -1;
    bool timedOut = false;  // killed after the time limit
    bool cancelled = false; // killed because a stop was requested
    QByteArray output;      // standard output and standard error, as they came
};

// Runs a converter directly (no shell: arguments reach it unchanged) in workDir and waits for
// it, at most timeLimit; a converter still running then, or when a stop is requested, is
// killed with every process it started (it runs in a process group of its own). Output is handed to view.Memo in chunks
// of at most 255 bytes as it arrives; chunks that mention "kindlegen" are not shown, which hides the converter's
// banner. A character split between chunks is shown whole with the later chunk.
ConverterProcessResult runConverter(const QString &program, const QStringList &arguments, const QString &workDir,
                                    StatusView &view, std::chrono::milliseconds timeLimit,
                                    const std::stop_token &stop = {});

// Kills every converter of this process with the processes it started; safe to call from
// any thread, for an interrupted command about to end.
void endLiveConverters();
