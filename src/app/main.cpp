// The desktop application: the main window, with the text file named on the command line
// opened as if it had been dropped on it.

#include "ui/BoxMain.h"
#include "ui/MainWindow.h"
#include "ui/UiLook.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quirn"));
    QApplication::setApplicationVersion(QStringLiteral(QUIRN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("quirn"));
    applyQuirnLook(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Turns plain-text novels into EPUB and MOBI books."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A text file to open."),
                                 QStringLiteral("[FILE]"));
    parser.process(app);

    TQuirn_Main window;
    window.show();
    if (const QStringList files = parser.positionalArguments(); !files.isEmpty()) {
        const QString path = files.first();
        QTimer::singleShot(0, &window, [&window, path] { window.FBoxMain()->openTextFile(path); });
    }
    return app.exec();
}
