// The AZW3 writer on a small book made from the input, its file read back as a Palm database:
// the records it lists must lie in order inside the file and the first must be a KF8 header.

#include "FuzzInput.h"
#include "analysis/AnalyseJuanZhang.h"
#include "output/Kf8Writer.h"
#include "text/TextDecoder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdlib>

namespace {

// Aborts unless the bytes read as a Palm database of type BOOKMOBI whose record list is in order
// and inside the file, and whose first record carries "MOBI" 16 bytes in.
void checkPalmDatabase(const QByteArray &book)
{
    // The 78-byte header plus one 8-byte record entry is the least the reads below need.
    if (book.size() < 78 + 8)
        std::abort();
    const auto *bytes = reinterpret_cast<const uchar *>(book.constData());
    if (book.mid(60, 8) != "BOOKMOBI")
        std::abort();
    const quint16 records = qFromBigEndian<quint16>(bytes + 76);
    // Each record takes 8 bytes from offset 78: three records need 78 + 24 = 102 bytes.
    if (records == 0 || 78 + qsizetype(records) * 8 > book.size())
        std::abort();
    quint32 previous = 0;
    for (quint16 i = 0; i < records; ++i) {
        const quint32 offset = qFromBigEndian<quint32>(bytes + 78 + i * 8);
        // Equal offsets pass, and so does an offset at the very end of the file.
        if (offset < previous || offset > quint32(book.size()))
            std::abort();
        previous = offset;
    }
    const quint32 first = qFromBigEndian<quint32>(bytes + 78);
    // The loop has already bounded first by the file size, so mid reads inside the book; near the
    // end it answers fewer than 4 bytes and the comparison fails.
    if (book.mid(first + 16, 4) != "MOBI")
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One folder lasts for the whole fuzzing process; each run writes the same file name and
    // removes it at the end.
    static QTemporaryDir folder;
    const FuzzInput input(data, size);
    Workspace workspace;
    workspace.settings = SettingsFile(QStringLiteral("/nonexistent/Quirn.ini"));
    const QStringList lines = splitLines(decodeText(input.rest(), LoadMode::UTF8));
    workspace.TxtLines = lines;
    workspace.Parm.BookPram.BookName = lines.value(0, QStringLiteral("书")).left(40);
    workspace.Parm.BookPram.ZZName = lines.value(1);
    workspace.Parm.BookPram.ItemAlign = input.choice() % 3;
    NullStatusView view;
    AnalyseJuanZhang(workspace, view);
    // Without chapters there is no book to write.
    if (workspace.BookJson.isEmpty())
        return 0;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("book.azw3"));
    // A non-empty answer ends the run without reading the file back.
    if (!writeAzw3(workspace.Parm.BookPram, workspace.TxtLines, workspace.BookJson, QByteArray(), QByteArray(), path,
                   view)
             .isEmpty())
        return 0;
    QFile book(path);
    if (!book.open(QIODevice::ReadOnly))
        std::abort();
    checkPalmDatabase(book.readAll());
    QFile::remove(path);
    return 0;
}
