/*
 * Entry point of the command line. It builds a QCoreApplication, or a QGuiApplication for commands
 * that draw pictures, and installs the translation. It then dispatches the first argument to the
 * help, the version or a command from the table. Unknown commands print the overview help and
 * return ExitBadInput, and an exception thrown by a command is printed as text.
 */
#include "cli/CliText.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/ExitCodes.h"
#include "cli/QtMessages.h"
#include "cli/RawArguments.h"
#include "core/ExceptionText.h"
#include "text/Version.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

std::unique_ptr<QCoreApplication> startApplication(int &argc, char *argv[])
{
    // argv[1] is looked up before any application exists, because the kind of application depends
    // on the command.
    const CliCommand *command = argc > 1 ? findCommand(QString::fromLocal8Bit(argv[1])) : nullptr;
    if (!command || !command->drawsPictures)
        return std::make_unique<QCoreApplication>(argc, argv);
    // Picture commands run without a display on the offscreen platform, unless the user chose a
    // platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

// Chinese under any Chinese locale, the texts as written (English) otherwise.
void installTranslation(QCoreApplication &app)
{
    // The translator is parented to the application so that it lives as long as the application.
    // When no file matches the locale, nothing is installed and the English texts stay.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(), QStringLiteral("quirn-cli"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(translator);
}

bool asksForHelp(const QString &argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

int runHelp(const QStringList &topics)
{
    if (topics.isEmpty()) {
        printOut(overviewHelp());
        return ExitDone;
    }
    const CliCommand *command = findCommand(topics.first());
    // Extra topics count as unknown: "help toc extra" reports "unknown command: toc extra".
    if (!command || topics.size() > 1) {
        printErr(Cli::tr("unknown command: %1").arg(topics.join(QLatin1Char(' '))) + QLatin1Char('\n')
                 + overviewHelp());
        return ExitBadInput;
    }
    // A command's help is that command run with --help.
    return command->run({QStringLiteral("--help")});
}

} // namespace

int main(int argc, char *argv[])
{
    hideRuntimeDirWarning();
    const std::unique_ptr<QCoreApplication> app = startApplication(argc, argv);
    installTranslation(*app);
    // Whatever rawArguments puts in nameLinks lives until main returns. As a QTemporaryDir, it
    // then removes its directory.
    std::optional<QTemporaryDir> nameLinks;
    QStringList arguments = rawArguments(argc, argv, nameLinks);
    if (arguments.isEmpty()) {
        printErr(overviewHelp());
        return ExitBadInput;
    }
    // The command receives only the arguments after its own name.
    const QString first = arguments.takeFirst();
    if (asksForHelp(first))
        return runHelp({});
    if (first == QLatin1String("help"))
        return runHelp(arguments);
    if (first == QLatin1String("--version")) {
        printOut(GetAppVersion() + QLatin1Char('\n'));
        return ExitDone;
    }
    const CliCommand *command = findCommand(first);
    if (!command) {
        printErr(Cli::tr("unknown command: %1").arg(first) + QLatin1Char('\n') + overviewHelp());
        return ExitBadInput;
    }
    try {
        return command->run(arguments);
    } catch (...) {
        // Memory ran out, or another fault, somewhere in the engine: say so instead of aborting.
        printErr(currentExceptionText() + QLatin1Char('\n'));
        return ExitBadInput;
    }
}
