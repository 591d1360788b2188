#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "core/Settings.h"
#include "wifi/LocalIPv4.h"
#include "wifi/WifiServer.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <pthread.h>

namespace {

const QString serveUsage = QStringLiteral("usage: quirn-cli serve [DIR] [--port N] [--bind ADDRESS]\n");

// The folder of the last Wi-Fi session when it still exists, else the work directory.
QString defaultSharedFolder()
{
    const QString remembered = WifiDirIni(true).trimmed();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    Workspace workspace;
    LoadSystemIni(workspace);
    return workspace.Parm.BookPram.WorkDir.trimmed();
}

} // namespace

int runServe(const QStringList &arguments)
{
    const CliArgs args(arguments, {QStringLiteral("port"), QStringLiteral("bind")}, {});
    if (const std::optional<int> status = args.usageExit(serveUsage, 0, 1))
        return *status;
    int port = ReadWifiPort();
    if (const std::optional<QString> text = args.value(QStringLiteral("port"))) {
        bool ok = false;
        port = text->toInt(&ok);
        if (!ok || port < 0 || port > 65535) {
            printErr(QStringLiteral("invalid port: %1 (0 to 65535, 0 takes any free port)\n").arg(*text));
            return 1;
        }
    }
    const QString folder = args.positional().isEmpty() ? defaultSharedFolder() : args.positional().first();
    if (!QFileInfo(folder).isDir()) {
        printErr(QStringLiteral("not a folder: %1\n").arg(folder));
        return 1;
    }

    // Blocked before the server's threads exist, so that they inherit the mask and only
    // sigwait below sees the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    WifiServer server;
    const QString failure = server.start(QDir(folder).absolutePath(), port,
                                         args.value(QStringLiteral("bind")).value_or(QStringLiteral("0.0.0.0")));
    if (!failure.isEmpty()) {
        printErr(failure + QLatin1Char('\n'));
        return 2;
    }
    printOut(QStringLiteral("设备上的浏览器请输入: ") + WifiAddress(LocalIPv4(), server.port()) + QLatin1Char('\n'));
    printOut(QStringLiteral("共享文件夹: ") + QDir::toNativeSeparators(QDir(folder).absolutePath()) + QLatin1Char('\n'));

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
