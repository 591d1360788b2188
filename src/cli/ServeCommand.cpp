/*
 * Runs the serve command: takes the port, bind address and shared folder from the arguments or the
 * settings, starts a WifiServer on that folder, prints the addresses devices use, then waits for
 * SIGINT or SIGTERM before stopping the server. Bad arguments end with status 1 before the server
 * starts, and a server that cannot listen ends with ExitListenFailed.
 */
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitCodes.h"
#include "core/Settings.h"
#include "wifi/LocalIPv4.h"
#include "wifi/WifiServer.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <pthread.h>

namespace {

const QString serveUsage = QStringLiteral(
    "usage: quirn-cli serve [DIR] [--port N] [--bind ADDRESS] [--with-epub]\n"
    "serves the books of DIR to the browsers and reading apps of the local network until\n"
    "interrupted (Ctrl+C or SIGTERM).\n"
    "  DIR             the folder to share (default: the folder of the last Wi-Fi session,\n"
    "                  else the work directory of the settings)\n"
    "  --port N        the port to listen on (default: section WIFI, key Port, else 80; 0 takes\n"
    "                  any free port; without the privileges for a port below 1024 the server\n"
    "                  falls back to 8080, then to any free port)\n"
    "  --bind ADDRESS  the IPv4 or IPv6 address to listen on (default 0.0.0.0: every IPv4\n"
    "                  interface)\n"
    "  --with-epub     also offer .epub files (default: section WIFI, key ShareEpub, else off:\n"
    "                  only .mobi, .pdf, .txt and .azw3)\n"
    "exit status: 0 after an interrupt, 1 for bad arguments, 7 when the server cannot listen.\n");

// The folder of the last Wi-Fi session when it still exists, else the work directory.
QString defaultSharedFolder(const SettingsFile &settings)
{
    // A remembered folder that no longer exists or is not a folder falls through to the work
    // directory.
    const QString remembered = WifiDirIni(true, QString(), settings).trimmed();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    // A fresh Workspace is filled from the system settings only to read its work directory.
    Workspace workspace;
    workspace.settings = settings;
    LoadSystemIni(workspace);
    return workspace.Parm.BookPram.WorkDir.trimmed();
}

// Where devices reach the server: the LAN address when it listens on every interface.
QString reachableAddress(const WifiServer &server)
{
    const QString listened = server.address();
    // Only the IPv4 and IPv6 wildcard addresses are replaced; a specific bind address is shown as
    // given.
    if (listened != QLatin1String("0.0.0.0") && listened != QLatin1String("::"))
        return listened;
    const QString lan = LocalIPv4();
    // With no LAN address found, the loopback address is shown, which reaches the server only from
    // this machine.
    return lan.isEmpty() ? QStringLiteral("127.0.0.1") : lan;
}

} // namespace

int runServe(const QStringList &arguments)
{
    const CliArgs args(arguments, {QStringLiteral("port"), QStringLiteral("bind")}, {QStringLiteral("with-epub")});
    if (const std::optional<int> status = args.usageExit(serveUsage, 0, 1))
        return *status;
    const SettingsFile settings;
    int port = readWifiPort(settings);
    // A --port value replaces the settings port; toInt fails on text such as "80x" or an empty
    // value, and the range check rejects -1 and 65536.
    if (const std::optional<QString> text = args.value(QStringLiteral("port"))) {
        bool ok = false;
        port = text->toInt(&ok);
        if (!ok || port < 0 || port > 65535) {
            printErr(QStringLiteral("invalid port: %1 (0 to 65535, 0 takes any free port)\n").arg(*text));
            return 1;
        }
    }
    // Only the first positional argument is used as the folder.
    const QString folder = args.positional().isEmpty() ? defaultSharedFolder(settings) : args.positional().first();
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
    WifiServerOptions options;
    // The switch can only turn epub sharing on; without it the setting decides.
    options.shareEpub = args.has(QStringLiteral("with-epub")) || readShareEpub(settings);
    options.nameCodePage = readAnsiCodePage(settings);
    server.setOptions(options);
    // The server gets the absolute folder path, and the bind address defaults to 0.0.0.0.
    const QString failure = server.start(QDir(folder).absolutePath(), port,
                                         args.value(QStringLiteral("bind")).value_or(QStringLiteral("0.0.0.0")));
    if (!failure.isEmpty()) {
        printErr(failure + QLatin1Char('\n'));
        return ExitListenFailed;
    }
    // The port is read from the server after start rather than from the request, since a requested
    // 0 takes any free port.
    const QString address = QStringLiteral("http://") + wifiAddress(reachableAddress(server), server.port());
    printOut(QStringLiteral("设备上的浏览器请输入: ") + address + QLatin1Char('\n'));
    printOut(QStringLiteral("OPDS 书库: ") + address + QStringLiteral("/opds\n"));
    printOut(QStringLiteral("共享文件夹: ") + QDir::toNativeSeparators(QDir(folder).absolutePath())
             + QLatin1Char('\n'));
    printOut(QStringLiteral("按 Ctrl+C 停止服务。\n"));

    int received = 0;
    // Blocks this thread until either blocked signal arrives; which one arrived is not used, and
    // both stop the server and end with status 0.
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
