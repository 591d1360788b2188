#include "output/ConverterProcess.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringDecoder>

#include <QList>

#include <csignal>
#include <mutex>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr qint64 chunkSize = 255;
// How often the wait looks at the clock and the stop request.
constexpr int pollMilliseconds = 100;

// The process groups of the converters running in this process, so that an interrupted
// command can still end them: a signal ends the process without unwinding any stack.
std::mutex liveMutex;
QList<pid_t> liveGroups;

// A running converter's process group: the converter and whatever it started.
class ConverterGroup {
public:
    explicit ConverterGroup(pid_t group)
        : m_group(group)
    {
        const std::lock_guard lock(liveMutex);
        liveGroups.append(m_group);
    }
    ~ConverterGroup()
    {
        const std::lock_guard lock(liveMutex);
        liveGroups.removeOne(m_group);
    }
    ConverterGroup(const ConverterGroup &) = delete;
    ConverterGroup &operator=(const ConverterGroup &) = delete;

    void kill() const { ::kill(-m_group, SIGKILL); }

private:
    pid_t m_group;
};

} // namespace

void endLiveConverters()
{
    const std::lock_guard lock(liveMutex);
    for (const pid_t group : std::as_const(liveGroups))
        kill(-group, SIGKILL);
}

ConverterProcessResult runConverter(const QString &program, const QStringList &arguments, const QString &workDir,
                                    StatusView &view, std::chrono::milliseconds timeLimit, const std::stop_token &stop)
{
    ConverterProcessResult result;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(workDir);
    // The converter leads a process group of its own, so that ending it ends the programs it
    // started too; and it goes with us should we end without a word.
    process.setChildProcessModifier([] {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return result;
    result.started = true;
    const ConverterGroup group(pid_t(process.processId()));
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
        group.kill();
        process.waitForFinished(-1);
    }
    takeChunks();

    result.exitedNormally = !result.cancelled && !result.timedOut && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    return result;
}
