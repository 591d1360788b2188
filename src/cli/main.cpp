#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/RawArguments.h"
#include "text/Version.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <functional>
#include <map>
#include <memory>
#include <new>

namespace {

struct Command {
    std::function<int(const QStringList &)> run;
    // Drawing text on pictures needs the GUI library, started without a screen.
    bool drawsPictures = false;
};

const std::map<QString, Command> commands{
    {QStringLiteral("info"), {runInfo}},
    {QStringLiteral("toc"), {runToc}},
    {QStringLiteral("clean"), {runClean}},
    {QStringLiteral("convert"), {runConvert, true}},
    {QStringLiteral("serve"), {runServe}},
};

QString usage()
{
    QString text = QStringLiteral("Quirn %1 — plain-text novels into e-books\nusage: quirn-cli COMMAND [ARGS]\ncommands:")
                       .arg(GetAppVersion());
    for (const auto &command : commands)
        text += QLatin1Char(' ') + command.first;
    return text + QLatin1Char('\n');
}

std::unique_ptr<QCoreApplication> startApplication(int &argc, char *argv[])
{
    const auto command = argc > 1 ? commands.find(QString::fromLocal8Bit(argv[1])) : commands.end();
    if (command == commands.end() || !command->second.drawsPictures)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QCoreApplication> app = startApplication(argc, argv);
    std::optional<QTemporaryDir> nameLinks;
    QStringList arguments = rawArguments(argc, argv, nameLinks);
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help")) {
        printOut(usage());
        return arguments.isEmpty() ? 1 : 0;
    }
    if (arguments.first() == QLatin1String("--version")) {
        printOut(GetAppVersion() + QLatin1Char('\n'));
        return 0;
    }
    const auto command = commands.find(arguments.takeFirst());
    if (command == commands.end()) {
        printErr(usage());
        return 1;
    }
    try {
        return command->second.run(arguments);
    } catch (const std::bad_alloc &) {
        // Memory ran out somewhere in the engine: say so instead of aborting.
        printErr(QStringLiteral("文本太大\n"));
        return 2;
    }
}
