#include "output/ConverterProcess.h"

#include <QProcess>
#include <QStringDecoder>

namespace {

constexpr qint64 chunkSize = 255;

} // namespace

ConverterProcessResult RunConverter(const QString &program, const QStringList &arguments, const QString &workDir,
                                    StatusView *view)
{
    ConverterProcessResult result;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(workDir);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return result;
    result.started = true;
    process.closeWriteChannel();

    QStringDecoder decoder(QStringDecoder::Utf8);
    const auto takeChunks = [&] {
        while (process.bytesAvailable() > 0) {
            const QByteArray chunk = process.read(chunkSize);
            result.output += chunk;
            const QString text = decoder.decode(chunk);
            if (view && !text.isEmpty() && !text.contains(QLatin1String("kindlegen")))
                view->Memo(text);
        }
    };
    while (process.waitForReadyRead(-1))
        takeChunks();
    process.waitForFinished(-1);
    takeChunks();

    result.exitedNormally = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    return result;
}
