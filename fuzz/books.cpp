// The EPUB and MOBI writers on a small book made from the input: its lines analysed, the book
// written into a private folder, and the folder emptied again.

#include "FuzzInput.h"
#include "analysis/AnalyseJuanZhang.h"
#include "output/MakeBook.h"
#include "output/MobiWriter.h"
#include "text/TextDecoder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The folder outlives the runs, so the loop at the end empties it for the next one.
    static QTemporaryDir folder;
    const FuzzInput input(data, size);
    Workspace workspace;
    workspace.settings = SettingsFile(QStringLiteral("/nonexistent/Quirn.ini"));
    const QStringList lines = splitLines(decodeText(input.rest(), LoadMode::UTF8));
    workspace.TxtLines = lines;
    workspace.Parm.BookPram.WorkDir = folder.path();
    // With no lines the name falls back to 书; it is cut to 20 characters.
    workspace.Parm.BookPram.BookName = lines.value(0, QStringLiteral("书")).left(20);
    workspace.Parm.BookPram.ZZName = lines.value(1);
    workspace.Parm.BookPram.ItemAlign = input.choice() % 3;
    NullStatusView view;
    AnalyseJuanZhang(workspace, view);
    if (workspace.BookJson.isEmpty())
        return 0;
    // The choice byte serves twice: its top bit picks the writer here, and its value modulo 3 sets
    // the alignment above.
    if (input.choice() & 0x80) {
        writeMobi(workspace.Parm.BookPram, workspace.TxtLines, workspace.BookJson, QByteArray(),
                  QDir(folder.path()).filePath(QStringLiteral("book.mobi")), view);
    } else {
        MakeBookOptions options;
        options.makeMobi = false;
        options.saveDefaultCover = [](const QString &path) {
            QFile cover(path);
            return cover.open(QIODevice::WriteOnly) && cover.write("\x89PNG\r\n\x1a\n") == 8;
        };
        MakeBook(workspace, view, options);
    }
    // Hidden files are removed too, so nothing one run writes is left for the next.
    for (const QString &name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        QFile::remove(QDir(folder.path()).filePath(name));
    return 0;
}
