#include "BookFiles.h"
#include "TestSupport.h"

#include "output/ZipWriter.h"

#include <QDir>
#include <QRandomGenerator>

#include <gtest/gtest.h>

// Far more entries and bytes than wait in memory at once, compressed on several threads: the
// archive still holds every one, in the order added, each read back as written.
TEST(ZipWriter, KeepsTheOrderAndTheBytesOfManyEntries)
{
    TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("many.zip"));
    QList<ZipEntry> written;
    {
        ZipWriter zip(path, 6);
        for (int i = 0; i < 400; ++i) {
            ZipEntry entry;
            entry.name = i == 7 ? QStringLiteral("第七章.html") : QStringLiteral("page_%1.html").arg(i);
            entry.stored = i == 0;
            if (i % 3 == 0) { // random bytes: deflating does not help, so they are stored
                entry.data.resize(1 + i * 211);
                for (char &byte : entry.data)
                    byte = char(QRandomGenerator::global()->bounded(256));
            } else {
                entry.data = QByteArray("<p>文字</p>\r\n").repeated(50 + i * 40);
            }
            zip.add(entry.name, entry.data, entry.stored);
            written.append(entry);
        }
        ASSERT_TRUE(zip.finish()) << zip.failure().toStdString();
    }
    const QList<ZipEntry> read = readZip(path);
    ASSERT_EQ(read.size(), written.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].name, written[i].name);
        EXPECT_EQ(read[i].data, written[i].data) << read[i].name.toStdString();
        if (i == 0 || i % 3 != 0) {
            EXPECT_EQ(read[i].stored, written[i].stored) << read[i].name.toStdString();
        }
    }
}

// An archive left unfinished, or one that cannot be made, leaves no file behind.
TEST(ZipWriter, LeavesNothingUnlessFinished)
{
    TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("abandoned.zip"));
    {
        ZipWriter zip(path, 6);
        zip.add(QStringLiteral("a.txt"), QByteArray(100000, 'a'));
        EXPECT_TRUE(zip.isOk());
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    ZipWriter missing(folder.filePath(QStringLiteral("no/such/folder.zip")), 6);
    EXPECT_FALSE(missing.isOk());
    EXPECT_EQ(missing.failure(), QStringLiteral("文件或文件夹不存在"));
    missing.add(QStringLiteral("a.txt"), QByteArray("a"));
    EXPECT_FALSE(missing.finish());
}
