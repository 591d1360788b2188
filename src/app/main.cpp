// The desktop application: the main window, with the text file named on the command line
// opened as if it had been dropped on it.

#include "preview/PreviewHookup.h"
#include "preview/ScriptGateWebEngine.h"
#include "ui/BoxMain.h"
#include "ui/MainWindow.h"
#include "ui/QtTranslations.h"
#include "ui/UiLook.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

namespace {

void describeApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Quirn"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUIRN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("quirn"));
}

void addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Turns plain-text novels into EPUB and MOBI books."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A text file to open."),
                                 QStringLiteral("[FILE]"));
}

// --help and --version are answered by a console application, so they work on a machine
// without a display.
bool asksForHelpOrVersion(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    addOptions(parser);
    // The toolkit's own options (-platform, -style) are unknown here; only the two answers count.
    (void)parser.parse(arguments);
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))
        || parser.isSet(QStringLiteral("version"));
}

} // namespace

int main(int argc, char *argv[])
{
    describeApplication();
    if (asksForHelpOrVersion(argc, argv)) {
        QCoreApplication console(argc, argv);
        QCommandLineParser parser;
        addOptions(parser);
        parser.process(console);
        return 0;
    }

    registerScriptGatePlatform();
    QApplication app(argc, argv);
    installQtTranslations(app);
    applyQuirnLook(app);

    QCommandLineParser parser;
    addOptions(parser);
    parser.process(app);

    TQuirn_Main window;
    installPreview(window);
    window.show();
    if (const QStringList files = parser.positionalArguments(); !files.isEmpty())
        QTimer::singleShot(0, &window, [&window, files] { window.FBoxMain()->openPaths(files); });
    return app.exec();
}
