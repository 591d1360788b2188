// A conversion from the window ends with a summary of the books it wrote and a button that
// opens their folder.

#include "UiTestSupport.h"

#include "text/FormatSize.h"
#include "ui/BaseBut.h"
#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/IconButton.h"
#include "ui/RunView.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// One 60-second limit serves every wait in this file.
constexpr int timeout = 60000;

// Takes the folder the summary opens instead of the desktop's file manager.
class FolderOpener : public QObject {
    Q_OBJECT

public:
    // Each URL handed to the handler, in order; the test expects exactly one.
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this handler by the name "open" given at registration, which is why
    // it must be a slot.
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class ConversionSummaryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpUiTests(); }

    // Each row adds a formats line to the settings. With no line, the books written are epub and
    // mobi.
    void theSummaryNamesTheBooksAndOpensTheirFolder_data()
    {
        QTest::addColumn<QByteArray>("formats");
        QTest::addColumn<QStringList>("books");
        QTest::newRow("default") << QByteArray() << QStringList{u"epub"_s, u"mobi"_s};
        QTest::newRow("all three") << QByteArray("formats=epub,mobi,azw3\r\n")
                                   << QStringList{u"epub"_s, u"mobi"_s, u"azw3"_s};
        QTest::newRow("AZW3 alone") << QByteArray("formats=azw3\r\n") << QStringList{u"azw3"_s};
    }

    void theSummaryNamesTheBooksAndOpensTheirFolder()
    {
        QFETCH(QByteArray, formats);
        QFETCH(QStringList, books);
        FolderOpener opener;
        // Folder opening is routed to opener instead of the desktop file manager, until it is
        // unset at the end of the slot.
        QDesktopServices::setUrlHandler(u"file"_s, &opener, "open");
        TestWindow test(formats);
        dropFiles(test.tree()->viewport(), {test.writeText(u"书.txt"_s, novelText(12))});
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), timeout);
        // The import's overlays must be gone first, so that the only overlay left after the
        // conversion is the summary.
        QTRY_VERIFY_WITH_TIMEOUT(overlays(test.window.get()).isEmpty(), timeout);

        QTest::mouseClick(test.frame()->convertButton(), Qt::LeftButton);
        QVERIFY(test.frame()->busy());
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), timeout);
        const QList<TRunView *> open = overlays(test.window.get());
        QCOMPARE(open.size(), 1);
        TRunView *summary = open.first();
        QVERIFY(summary->okButton()->isVisible());
        QVERIFY(summary->cancelButton()->isVisible());
        QCOMPARE(summary->cancelButton()->text(), u"打开文件夹"_s);

        const QString text = summary->shownText();
        QVERIFY2(text.startsWith(u"转换完成，用时 "_s), qPrintable(text));
        // Each book line carries one full-width "（", so their count equals the number of books.
        QCOMPARE(text.count(u"（"_s), books.size());
        for (const QString &suffix : books) {
            const QFileInfo book(QDir(test.folder.path()).filePath(u"书."_s + suffix));
            QVERIFY2(book.size() > 0, qPrintable(book.filePath()));
            // A book's line is its absolute path with native separators, followed by its size from
            // FormatSize in full-width brackets.
            const QString line = u"%1（%2）"_s.arg(QDir::toNativeSeparators(book.absoluteFilePath()),
                                                   FormatSize(book.size()));
            QVERIFY2(text.contains(line), qPrintable(text));
        }

        // The cancel button, labelled "打开文件夹", opens the work folder once, as an absolute file
        // URL, and then closes the summary.
        QTest::mouseClick(summary->cancelButton(), Qt::LeftButton);
        QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(test.folder.path()).absoluteFilePath())});
        QTRY_VERIFY_WITH_TIMEOUT(overlays(test.window.get()).isEmpty(), timeout);
        QDesktopServices::unsetUrlHandler(u"file"_s);
    }
};

QTEST_MAIN(ConversionSummaryTest)
#include "ConversionSummaryTest.moc"
