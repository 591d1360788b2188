#include "output/ConverterProcess.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringDecoder>

#include <csignal>
#include <sys/prctl.h>

namespace {

constexpr qint64 chunkSize = 255;
// How often the wait looks at the clock and the stop request.
constexpr int pollMilliseconds = 100;

} // namespace

ConverterProcessResult runConverter(const QString &program, const QStringList &arguments, const QString &workDir,
                                    StatusView &view, std::chrono::milliseconds timeLimit, const std::stop_token &stop)
{
    ConverterProcessResult result;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(workDir);
    // The converter goes with us: an interrupted command line ends without unwinding, and a
    // converter left running would still write its book.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return result;
    result.started = true;
    process.closeWriteChannel();
    QElapsedTimer clock;
    clock.start();

    QStringDecoder decoder(QStringDecoder::Utf8);
    const auto takeChunks = [&] {
        while (process.bytesAvailable() > 0) {
            const QByteArray chunk = process.read(chunkSize);
            result.output += chunk;
            const QString text = decoder.decode(chunk);
            if (!text.isEmpty() && !text.contains(QLatin1String("kindlegen")))
                view.Memo(text);
        }
    };
    while (process.state() != QProcess::NotRunning) {
        if (!process.waitForReadyRead(pollMilliseconds) && process.state() != QProcess::NotRunning)
            process.waitForFinished(pollMilliseconds); // output closed early: wait for the end instead
        takeChunks();
        if (stop.stop_requested()) {
            result.cancelled = true;
            break;
        }
        if (clock.elapsed() > timeLimit.count()) {
            result.timedOut = true;
            break;
        }
    }
    if (result.cancelled || result.timedOut) {
        process.kill();
        process.waitForFinished(-1);
    }
    takeChunks();

    result.exitedNormally = !result.cancelled && !result.timedOut && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    return result;
}
