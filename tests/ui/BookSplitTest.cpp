// The setup page's split selector: kept as key split of section system, and a conversion from
// the window makes one book per part, each listed in the summary.

#include "BookFiles.h"
#include "UiTestSupport.h"

#include "ui/BookSplitBox.h"
#include "ui/BoxMain.h"
#include "ui/ChapterTree.h"
#include "ui/IconButton.h"
#include "ui/RunView.h"
#include "ui/SetupPage.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QSpinBox>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int timeout = 60000;

// Every test here reaches the split selector through the setup page of the test window.
BookSplitBox *splitBox(const TestWindow &test) { return test.frame()->setupPage()->splitBox(); }

} // namespace

class BookSplitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpUiTests(); }

    void theChosenSplitIsKeptAndEveryPartBecomesABook()
    {
        TestWindow test;
        // The default BookSplit is selected, and the chapter count box stays hidden until a mode
        // that uses it is chosen.
        QCOMPARE(splitBox(test)->split(), BookSplit());
        QVERIFY(!splitBox(test)->chaptersBox()->isVisible());

        // Every N chapters, N typed over the default.
        QTest::keyClick(splitBox(test)->modeBox(), Qt::Key_Down);
        QSpinBox *chapters = splitBox(test)->chaptersBox();
        QVERIFY(chapters->isVisible());
        chapters->setFocus();
        QTest::keyClick(chapters, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(chapters, u"5"_s);
        QCOMPARE(splitBox(test)->split(), (BookSplit{SplitMode::EveryChapters, 5}));
        // The choice is written to the settings file right away, before any conversion.
        QCOMPARE(readBookSplit(test.settings->file()), (BookSplit{SplitMode::EveryChapters, 5}));

        dropFiles(test.tree()->viewport(), {test.writeText(u"甲.txt"_s, novelText(12))});
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), timeout);
        // Loading may show overlays, and the convert button is clicked only after none remain
        // open.
        QTRY_VERIFY_WITH_TIMEOUT(overlays(test.window.get()).isEmpty(), timeout);
        QTest::mouseClick(test.frame()->convertButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), timeout);
        const QList<TRunView *> open = overlays(test.window.get());
        QCOMPARE(open.size(), 1);
        const QString summary = open.first()->shownText();
        const QDir folder(test.folder.path());
        // Twelve chapters split every 5 give parts 1-5, 6-10 and 11-12; the last part holds the
        // remainder. Each part gets an EPUB and a MOBI, and the summary lists each one by its
        // absolute native path.
        for (const QString &part : {u"甲 (1-5)"_s, u"甲 (6-10)"_s, u"甲 (11-12)"_s}) {
            for (const QString &suffix : {u".epub"_s, u".mobi"_s}) {
                const QFileInfo book(folder.filePath(part + suffix));
                QVERIFY2(book.size() > 0, qPrintable(book.filePath()));
                QVERIFY2(summary.contains(QDir::toNativeSeparators(book.absoluteFilePath())), qPrintable(summary));
            }
        }
        // No book is made for the whole text once it is split.
        QVERIFY(!QFileInfo::exists(folder.filePath(u"甲.epub"_s)));
        // Each part's default cover carries its own title.
        const auto coverOf = [&folder](const QString &part) {
            for (const ZipEntry &entry : readZip(folder.filePath(part + u".epub"_s))) {
                // The cover entry is the one ending in cover.png or cover.jpg. Different bytes
                // between parts show each cover was drawn with its own title.
                if (entry.name.endsWith(u"cover.png"_s) || entry.name.endsWith(u"cover.jpg"_s))
                    return entry.data;
            }
            return QByteArray();
        };
        QVERIFY(!coverOf(u"甲 (1-5)"_s).isEmpty());
        QVERIFY(coverOf(u"甲 (1-5)"_s) != coverOf(u"甲 (6-10)"_s));
        // The workspace keeps the book's own title, not that of its last part.
        QCOMPARE(test.window->workspace().Parm.BookPram.BookName, u"甲"_s);

        // A new window shows the split the settings keep.
        test.window.reset();
        // The old window is destroyed before the new one is built. startupCheck false keeps the
        // new window from running its start-up check, and it reads the split from the same
        // settings file.
        TQuirn_Main::Options options;
        options.startupCheck = false;
        test.window = std::make_unique<TQuirn_Main>(options);
        QCOMPARE(splitBox(test)->split(), (BookSplit{SplitMode::EveryChapters, 5}));
    }

    void onePerVolumeFromTheSelector()
    {
        TestWindow test;
        // End selects the last mode, PerVolume, which carries a count of 0 and is saved at once.
        QTest::keyClick(splitBox(test)->modeBox(), Qt::Key_End);
        QCOMPARE(splitBox(test)->split(), (BookSplit{SplitMode::PerVolume, 0}));
        QCOMPARE(readBookSplit(test.settings->file()), (BookSplit{SplitMode::PerVolume, 0}));
        // novelText(6, 2) gives three volumes of two chapters, so PerVolume writes three EPUBs.
        // Sorted by name, the first carries the first volume's suffix.
        dropFiles(test.tree()->viewport(), {test.writeText(u"乙.txt"_s, novelText(6, 2))});
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), timeout);
        QTRY_VERIFY_WITH_TIMEOUT(overlays(test.window.get()).isEmpty(), timeout);
        QTest::mouseClick(test.frame()->convertButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!test.frame()->busy(), timeout);
        const QStringList books = QDir(test.folder.path()).entryList({u"*.epub"_s}, QDir::Files, QDir::Name);
        QCOMPARE(books.size(), 3);
        QVERIFY2(books.first().startsWith(u"乙 · 第1卷"_s), qPrintable(books.join(u", "_s)));
    }
};

QTEST_MAIN(BookSplitTest)
#include "BookSplitTest.moc"
