#include "cli/Commands.h"
#include "cli/Console.h"
#include "text/Version.h"

#include <QCoreApplication>
#include <functional>
#include <map>

namespace {

const std::map<QString, std::function<int(const QStringList &)>> commands{
    {QStringLiteral("info"), runInfo},
    {QStringLiteral("toc"), runToc},
    {QStringLiteral("clean"), runClean},
    {QStringLiteral("serve"), runServe},
};

QString usage()
{
    QString text = QStringLiteral("Quirn %1 — plain-text novels into e-books\nusage: quirn-cli COMMAND [ARGS]\ncommands:")
                       .arg(GetAppVersion());
    for (const auto &command : commands)
        text += QLatin1Char(' ') + command.first;
    return text + QLatin1Char('\n');
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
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
    return command->second(arguments);
}
