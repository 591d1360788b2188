// Writes the manual page or the bash completion of quirn-cli at build time, so that both come
// from the command tables the help is written from.

#include "cli/BashCompletion.h"
#include "cli/ManPage.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 || (arguments[1] != QLatin1String("man") && arguments[1] != QLatin1String("bash"))) {
        std::fputs("usage: quirn-cli-docs man|bash OUTPUT\n", stderr);
        return 1;
    }
    const QString text = arguments[1] == QLatin1String("man") ? cliManPage() : cliBashCompletion();
    QSaveFile file(arguments[2]);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(arguments[2]), qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
