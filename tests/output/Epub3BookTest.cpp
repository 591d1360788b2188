// The book options beyond EPUB 2: EPUB 3 books, vertical writing and an embedded font, as
// epubcheck, a reader's navigation and HarfBuzz's own reading of the font see them.

#include "BookFiles.h"
#include "OutputFixtures.h"
#include "TestSupport.h"

#include "core/Settings.h"
#include "output/BookCharacters.h"
#include "output/ChapterPage.h"
#include "output/FontSubset.h"
#include "output/MakeBook.h"
#include "text/ChineseConversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <vector>

#include <hb.h>

#include <gtest/gtest.h>

namespace {

// Tests that need this font collection skip when it is absent. CollectionFaceIsTheOneChosen also
// requires the collection to hold more than one face.
const QString notoSerif = QStringLiteral("/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc");

// Builds options that turn off MOBI output and give MakeBook a cover hook. The hook reports
// success only when the file opens and the whole decoded block is written, so a short write counts
// as a failed cover.
MakeBookOptions epubOnly()
{
    MakeBookOptions options;
    options.makeMobi = false;
    options.saveDefaultCover = [](const QString &path) {
        QFile file(path);
        const QByteArray png = QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
        return file.open(QIODevice::WriteOnly) && file.write(png) == png.size();
    };
    return options;
}

// Finds an archive entry by exact name, and the first match wins. A name that is not in the
// archive gives an empty array, which the tests read as an absent file.
QByteArray entryData(const QList<ZipEntry> &entries, const QString &name)
{
    for (const ZipEntry &entry : entries) {
        if (entry.name == name)
            return entry.data;
    }
    return QByteArray();
}

// The sample's first volume alone: a book without volumes.
Workspace oneVolumeWorkspace(const QString &workDir)
{
    Workspace workspace = sampleWorkspace(workDir);
    // removeLast needs a non-empty list. The nav test below shows the sample with two volumes, so
    // one volume with its two chapters is left.
    workspace.BookJson.removeLast();
    return workspace;
}

// A contents entry of nav.xhtml: its label, target and the entries nested under it.
struct NavEntry {
    QString label;
    QString href;
    std::vector<NavEntry> children;
    // The defaulted comparison covers label, href and the whole child list. So EXPECT_EQ on two
    // vectors compares entire contents trees, order included.
    bool operator==(const NavEntry &) const = default;
};

// Lets GoogleTest print a NavEntry tree when a check fails. Argument-dependent lookup finds it
// because it shares the struct's namespace. Each child is printed recursively and followed by ";
// ". For example, an entry A -> x with one child B -> y prints as A -> x [B -> y []; ].
void PrintTo(const NavEntry &entry, std::ostream *out)
{
    *out << entry.label.toStdString() << " -> " << entry.href.toStdString() << " [";
    for (const NavEntry &child : entry.children)
        PrintTo(child, out), *out << "; ";
    *out << "]";
}

// Reads the li items of a list. It starts with the reader just inside an ol and returns once
// readNextStartElement meets that ol's end tag. Any other child of the ol is skipped whole. An li
// yields one entry even if it has no a, and then label and href stay empty. A second a in the same
// li overwrites the first.
std::vector<NavEntry> readList(QXmlStreamReader &xml)
{
    std::vector<NavEntry> list;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("li")) {
            xml.skipCurrentElement();
            continue;
        }
        NavEntry entry;
        // Walks the li's children until its end tag. The a gives the target and label. A nested ol
        // is read by a recursive call that consumes up to that ol's end. Anything else is skipped,
        // so the walk stays at the li's level.
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("a")) {
                // The href has to be taken before readElementText, because that call moves the
                // reader to the end of the a element.
                entry.href = xml.attributes().value(QLatin1String("href")).toString();
                entry.label = xml.readElementText();
            } else if (xml.name() == QLatin1String("ol")) {
                entry.children = readList(xml);
            } else {
                xml.skipCurrentElement();
            }
        }
        list.push_back(entry);
    }
    return list;
}

// The contents list of the nav element of that epub:type.
std::vector<NavEntry> navList(const QByteArray &document, const QString &type)
{
    // Scans every token for a nav start element whose type attribute, in the OPS namespace, equals
    // type, then reads its first ol. The attribute is matched by namespace URI, so the prefix used
    // in the document does not matter. Children before the ol, such as a heading, are skipped. A
    // matching nav without an ol lets the scan go on to later nav elements. No match gives an
    // empty list, the same as an empty contents.
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("nav")
            && xml.attributes().value(QStringLiteral("http://www.idpf.org/2007/ops"), QStringLiteral("type")) == type) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("ol"))
                    return readList(xml);
                xml.skipCurrentElement();
            }
        }
    }
    return {};
}

// The code points a font's character map holds, as HarfBuzz reads them.
QList<char32_t> fontCharacters(const QByteArray &font)
{
    // HarfBuzz reads the bytes in place in read-only mode, without its own copy, so font must
    // outlive the blob. It does, since the blob is destroyed before returning. Face 0 of the data
    // is read. hb_set_next, started from HB_SET_VALUE_INVALID, yields members in ascending order,
    // so the list comes out sorted. Objects are destroyed in the reverse order of creation.
    hb_blob_t *blob = hb_blob_create(font.constData(), unsigned(font.size()), HB_MEMORY_MODE_READONLY, nullptr,
                                     nullptr);
    hb_face_t *face = hb_face_create(blob, 0);
    hb_set_t *set = hb_set_create();
    hb_face_collect_unicodes(face, set);
    QList<char32_t> codePoints;
    for (hb_codepoint_t codePoint = HB_SET_VALUE_INVALID; hb_set_next(set, &codePoint);)
        codePoints.append(codePoint);
    hb_set_destroy(set);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return codePoints;
}

// One row of the parameterized test below. name becomes the instance's test name. severalVolumes
// picks the full sample over its first volume alone. epubVersion is the version asked for, not
// necessarily the one produced.
struct BookCase {
    const char *name;
    bool severalVolumes;
    int epubVersion;
    bool vertical;
    bool font;
};

// An empty fixture whose only job is to attach BookCase rows to TEST_P.
class Epub3Book : public testing::TestWithParam<BookCase> { };

} // namespace

TEST_P(Epub3Book, PassesEpubcheckWithoutWarnings)
{
    const BookCase &book = GetParam();
    // Only the font rows skip when the collection is missing; the other three rows run anyway.
    if (book.font && !QFileInfo::exists(notoSerif))
        GTEST_SKIP() << "fonts-noto-cjk is not installed";
    TempFolder work;
    Workspace workspace = book.severalVolumes ? sampleWorkspace(work.path()) : oneVolumeWorkspace(work.path());
    TBookPram &options = workspace.Parm.BookPram;
    options.epubVersion = book.epubVersion;
    options.vertical = book.vertical;
    // Rows without a font get an empty path. The font checks at the end of the test run only for
    // font rows.
    options.fontFile = book.font ? notoSerif : QString();
    RecordingStatusView view;

    const MakeBookResult result = MakeBook(workspace, view, epubOnly());

    // ASSERT rather than EXPECT, since every later check reads the archive at result.epubPath.
    ASSERT_EQ(result.failure, MakeBookResult::Failure::None) << result.message.toStdString();
    const EpubcheckResult check = runEpubcheck(result.epubPath);
    EXPECT_TRUE(check.valid) << check.output.toStdString();
    // Validity alone is not enough: any WARNING in epubcheck's output fails the row.
    EXPECT_FALSE(check.output.contains(QLatin1String("WARNING"))) << check.output.toStdString();

    const QList<ZipEntry> entries = readZip(result.epubPath);
    const QByteArray opf = entryData(entries, QStringLiteral("content.opf"));
    // A vertical book is expected as EPUB 3 whatever version was asked for. The
    // VerticalMakesEpub2Into3 row asks for 2 with vertical set, so three is true. Epub2WithFont
    // gives false.
    const bool three = book.epubVersion == 3 || book.vertical;
    EXPECT_EQ(opf.contains("version=\"3.0\""), three);
    // nav.xhtml is expected only in EPUB 3 books, while toc.ncx is expected in both versions.
    EXPECT_EQ(!entryData(entries, QStringLiteral("nav.xhtml")).isEmpty(), three);
    EXPECT_FALSE(entryData(entries, QStringLiteral("toc.ncx")).isEmpty());
    EXPECT_EQ(opf.contains("page-progression-direction=\"rtl\""), book.vertical);
    const QByteArray css = entryData(entries, QStringLiteral("stylesheet.css"));
    // The unprefixed property is matched after a newline. Without it, "-epub-writing-mode:
    // vertical-rl" already contains "writing-mode: vertical-rl" and would satisfy a bare search on
    // its own.
    EXPECT_EQ(css.contains("-epub-writing-mode: vertical-rl") && css.contains("\nwriting-mode: vertical-rl"),
              book.vertical);
    // The cover page keeps its own style: it never links the sheet that turns the lines.
    EXPECT_FALSE(entryData(entries, QStringLiteral("titlepage.xhtml")).contains("stylesheet.css"));
    // The memo that the book is made as EPUB 3 is expected only in the row where vertical lines
    // overrode a request for version 2.
    EXPECT_EQ(view.calls.contains(QStringLiteral("Memo:竖排书籍需要 EPUB 3：本书按 EPUB 3 生成")),
              book.vertical && book.epubVersion == 2);
    // Headings are headings, every page names the book's language, and vertical lines set
    // short numbers upright.
    EXPECT_TRUE(opf.contains(">zh-Hans</dc:language>")) << opf.toStdString();
    EXPECT_EQ(opf.contains("<meta property=\"schema:accessibilityFeature\">structuralNavigation</meta>"), three);
    // Chapter pages are .xhtml in EPUB 3 books and .html otherwise.
    const QByteArray firstPage = entryData(entries, three ? QStringLiteral("Html_0.xhtml") : QStringLiteral("Html_0.html"));
    // The volume heading appears only with volumes. The one-volume workspace's first page starts
    // at the chapter heading.
    EXPECT_EQ(firstPage.contains("<h1>第一卷 开端</h1>"), book.severalVolumes) << firstPage.toStdString();
    EXPECT_EQ(firstPage.contains("<h2>第<span class=\"upright\">1</span>章 起始</h2>"), book.vertical)
        << firstPage.toStdString();
    for (const ZipEntry &entry : entries) {
        // The suffix html matches both .html and .xhtml, so the cover page and nav.xhtml are
        // checked along with the chapter pages.
        if (entry.name.endsWith(QLatin1String("html"))) {
            EXPECT_TRUE(entry.data.contains("xml:lang=\"zh-Hans\"")) << entry.name.toStdString();
            // The leading space keeps xml:lang from matching, since there "lang" follows a colon.
            // The plain lang attribute is expected only in EPUB 3.
            EXPECT_EQ(entry.data.contains(" lang=\"zh-Hans\""), three) << entry.name.toStdString();
        }
    }
    if (book.font) {
        // The embedded font is expected under the .otf name even though its source is a .ttc
        // collection.
        EXPECT_TRUE(opf.contains("href=\"BookFont.otf\"")) << opf.toStdString();
        EXPECT_TRUE(css.contains("@font-face") && css.contains("url(\"BookFont.otf\")")) << css.toStdString();
    }
}

// The lambda names each instance after its row, so row names must be distinct and usable as test
// names.
INSTANTIATE_TEST_SUITE_P(Options, Epub3Book,
                         testing::Values(BookCase{"Epub3OneVolume", false, 3, false, false},
                                         BookCase{"Epub3SeveralVolumes", true, 3, false, false},
                                         BookCase{"VerticalMakesEpub2Into3", true, 2, true, false},
                                         BookCase{"Epub3WithFont", true, 3, false, true},
                                         BookCase{"Epub2WithFont", true, 2, false, true}),
                         [](const testing::TestParamInfo<BookCase> &info) { return std::string(info.param.name); });

TEST(Epub3Book, ABookInTraditionalCharactersLabelsItsContentsSo)
{
    TempFolder work;
    Workspace workspace = sampleWorkspace(work.path());
    // Only the text lines are converted; the volume and chapter names in BookJson are left as they
    // were. The nav headings and the language tags are expected to follow the converted text.
    chineseConverter(ChineseConversion::S2T).convertLines(workspace.TxtLines);
    workspace.Parm.BookPram.epubVersion = 3;
    RecordingStatusView view;

    const MakeBookResult result = MakeBook(workspace, view, epubOnly());

    ASSERT_EQ(result.failure, MakeBookResult::Failure::None) << result.message.toStdString();
    const QList<ZipEntry> entries = readZip(result.epubPath);
    const QString nav = QString::fromUtf8(entryData(entries, QStringLiteral("nav.xhtml")));
    EXPECT_TRUE(nav.contains(QStringLiteral("<h1>目錄</h1>")) && nav.contains(QStringLiteral("<h2>導航</h2>")))
        << nav.toStdString();
    EXPECT_TRUE(nav.contains(QStringLiteral("role=\"doc-toc\"")));
    EXPECT_TRUE(entryData(entries, QStringLiteral("content.opf")).contains(">zh-Hant</dc:language>"));
    // Html_2.xhtml is the third chapter page. It is checked here as one page besides the package
    // document.
    EXPECT_TRUE(entryData(entries, QStringLiteral("Html_2.xhtml")).contains("lang=\"zh-Hant\""));
}

TEST(Epub3Book, NavHoldsEveryVolumeAndChapterInOrderAndNesting)
{
    TempFolder work;
    // Both shapes run in the same work folder. Each iteration reads the archive path from its own
    // result.
    for (const bool severalVolumes : {true, false}) {
        Workspace workspace = severalVolumes ? sampleWorkspace(work.path()) : oneVolumeWorkspace(work.path());
        workspace.Parm.BookPram.epubVersion = 3;
        // A volume without chapters has no page and no entry.
        workspace.BookJson.insert(1, Volume{QStringLiteral("空卷"), 5, 9, 5, {}});
        RecordingStatusView view;
        const MakeBookResult result = MakeBook(workspace, view, epubOnly());
        ASSERT_EQ(result.failure, MakeBookResult::Failure::None) << result.message.toStdString();
        const QByteArray nav = entryData(readZip(result.epubPath), QStringLiteral("nav.xhtml"));

        // Each chapter links to its own page. A volume links to the page of its first chapter, so
        // the second volume and chapter 3 share Html_2.xhtml.
        const std::vector<NavEntry> chaptersOfFirst{{QStringLiteral("第1章 起始"), QStringLiteral("Html_0.xhtml"), {}},
                                                    {QStringLiteral("第2章 继续"), QStringLiteral("Html_1.xhtml"), {}}};
        const std::vector<NavEntry> expected = severalVolumes
            ? std::vector<NavEntry>{{QStringLiteral("第一卷 开端"), QStringLiteral("Html_0.xhtml"), chaptersOfFirst},
                                    {QStringLiteral("第二卷 终局"),
                                     QStringLiteral("Html_2.xhtml"),
                                     {{QStringLiteral("第3章 x|结尾"), QStringLiteral("Html_2.xhtml"), {}}}}}
            : chaptersOfFirst;
        EXPECT_EQ(navList(nav, QStringLiteral("toc")), expected) << nav.toStdString();
        const std::vector<NavEntry> landmarks = navList(nav, QStringLiteral("landmarks"));
        // Exactly two landmarks are expected: the cover page first, then the first chapter page.
        ASSERT_EQ(landmarks.size(), 2);
        EXPECT_EQ(landmarks[0].href, QStringLiteral("titlepage.xhtml"));
        EXPECT_EQ(landmarks[1].href, QStringLiteral("Html_0.xhtml"));
    }
}

TEST(Epub3Book, EmbeddedFontCoversEveryCharacterAndIsFarSmaller)
{
    if (!QFileInfo::exists(notoSerif))
        GTEST_SKIP() << "fonts-noto-cjk is not installed";
    TempFolder work;
    Workspace workspace = sampleWorkspace(work.path());
    // replace needs a line at index 9. The new line adds typographic punctuation and one character
    // beyond the Basic Multilingual Plane, which the loop below excuses.
    workspace.TxtLines.replace(9, QStringLiteral("最后一行，“引号”、《书名》……𠀀"));
    workspace.Parm.BookPram.epubVersion = 3;
    workspace.Parm.BookPram.fontFile = notoSerif;
    RecordingStatusView view;

    const MakeBookResult result = MakeBook(workspace, view, epubOnly());

    ASSERT_EQ(result.failure, MakeBookResult::Failure::None) << result.message.toStdString();
    const QByteArray font = entryData(readZip(result.epubPath), QStringLiteral("BookFont.otf"));
    ASSERT_FALSE(font.isEmpty());
    // The subset must be under one hundredth of the collection, using integer division. For
    // example, a collection of 20,000,000 bytes allows at most 199,999.
    EXPECT_LT(font.size(), QFileInfo(notoSerif).size() / 100);
    const QList<char32_t> covered = fontCharacters(font);
    // Each character of the book must appear in the subset's character map as HarfBuzz reads it. A
    // miss prints the code point in hex.
    for (const char32_t codePoint : bookCodePoints(workspace)) {
        // Line ends and the one character the font itself lacks are left to the reader's fonts.
        if (codePoint < 0x20 || codePoint == 0x20000)
            continue;
        EXPECT_TRUE(covered.contains(codePoint)) << std::hex << unsigned(codePoint);
    }
    // The ideographic space U+3000 is checked on its own, apart from the book's characters.
    EXPECT_TRUE(covered.contains(0x3000));
    // Only what the book uses, and what its layout rules reach.
    EXPECT_FALSE(covered.contains(U'龍'));
}

// Subsetting two faces of one collection with the same three characters must give different bytes
// and different family names. The subset is expected to be recognized by its bytes as an otf font.
TEST(Epub3Book, CollectionFaceIsTheOneChosen)
{
    if (!QFileInfo::exists(notoSerif))
        GTEST_SKIP() << "fonts-noto-cjk is not installed";
    // The face comparisons below need a collection of at least two faces; ASSERT stops the test
    // otherwise.
    ASSERT_GT(fontFaceCount(notoSerif), 1u);
    const std::vector<char32_t> text{U'国', U'演', U'义'};
    const FontSubset first = subsetFont(notoSerif, 0, text);
    const FontSubset second = subsetFont(notoSerif, 1, text);
    ASSERT_TRUE(first.failure.isEmpty()) << first.failure.toStdString();
    ASSERT_TRUE(second.failure.isEmpty()) << second.failure.toStdString();
    EXPECT_NE(fontFamilyName(notoSerif, 0), fontFamilyName(notoSerif, 1));
    EXPECT_NE(first.font, second.font);
    EXPECT_EQ(fontFileSuffix(first.font), QStringLiteral("otf"));

    // A character the face lacks is named in a warning; the rest is embedded.
    const FontSubset gap = subsetFont(notoSerif, 0, {U'国', U'\U00030000'});
    // A character the face lacks does not fail the subset: failure stays empty and the warning
    // counts the one missing character. The first subset, whose three characters are all present,
    // carries no warning.
    EXPECT_TRUE(gap.failure.isEmpty()) << gap.failure.toStdString();
    EXPECT_TRUE(gap.warning.contains(QStringLiteral("缺少本书的 1 个汉字"))) << gap.warning.toStdString();
    EXPECT_TRUE(first.warning.isEmpty()) << first.warning.toStdString();
}

TEST(Epub3Book, UnusableFontNamesTheFileAndLeavesNothingBehind)
{
    TempFolder fonts;
    const QString notAFont = fonts.write(QStringLiteral("坏字体.ttf"), "this is no font at all");
    const QString missing = fonts.filePath(QStringLiteral("missing.ttf"));
    // Each row pairs a font path and face with the reason the failure message must carry. Every
    // row gets a fresh work folder and workspace.
    const struct {
        QString file;
        int face;
        QString reason;
    } cases[] = {
        {notAFont, 0, QStringLiteral("不是可用的 TrueType/OpenType 字体文件")},
        {missing, 0, QStringLiteral("字体文件不存在")},
        {notoSerif, 99, QStringLiteral("字体集合中没有第 99 个字体")},
        // A font without Chinese characters would only make the book bigger.
        {QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), 0,
         QStringLiteral("字体里没有本书用到的汉字")},
    };
    for (const auto &[file, face, reason] : cases) {
        if (file == notoSerif && !QFileInfo::exists(notoSerif))
            continue;
        TempFolder work;
        Workspace workspace = sampleWorkspace(work.path());
        workspace.Parm.BookPram.fontFile = file;
        workspace.Parm.BookPram.fontFace = face;
        RecordingStatusView view;

        const MakeBookResult result = MakeBook(workspace, view, epubOnly());

        // Each unusable font must stop the job at the EPUB step, and the message must name both
        // the file and the reason.
        EXPECT_EQ(result.failure, MakeBookResult::Failure::Epub);
        EXPECT_TRUE(result.message.contains(file)) << result.message.toStdString();
        EXPECT_TRUE(result.message.contains(reason)) << result.message.toStdString();
        // fontFileProblem is given only the file and face. So the no-Chinese reason, which depends
        // on the book's characters, is checked only through MakeBook.
        if (!reason.startsWith(QStringLiteral("字体里没有"))) {
            EXPECT_TRUE(fontFileProblem(file, unsigned(face)).contains(reason));
        }
        // Hidden entries count too, so no staging folder or temporary file may be left behind. On
        // failure, the leftovers are listed.
        EXPECT_TRUE(QDir(work.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << QDir(work.path())
                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                   .join(u' ')
                   .toStdString();
    }
}

TEST(Epub3Book, OptionsRoundTripThroughTheSettingsFile)
{
    // The file holds only epubVersion, so vertical and fontFile load as their defaults.
    ScopedSettings settings("[system]\r\nepubVersion=7\r\n");
    Workspace workspace;
    workspace.settings = settings.file();
    LoadSystemIni(workspace);
    EXPECT_EQ(workspace.Parm.BookPram.epubVersion, 2); // anything but 3 is the default
    EXPECT_FALSE(workspace.Parm.BookPram.vertical);
    EXPECT_TRUE(workspace.Parm.BookPram.fontFile.isEmpty());

    // The round trip writes through SaveSystemIni and reads into a fresh Workspace, so no value
    // can come from memory.
    workspace.Parm.BookPram.epubVersion = 3;
    workspace.Parm.BookPram.vertical = true;
    workspace.Parm.BookPram.fontFile = QStringLiteral("/fonts/楷体.ttc");
    workspace.Parm.BookPram.fontFace = 2;
    ASSERT_TRUE(SaveSystemIni(workspace));
    Workspace reloaded;
    reloaded.settings = settings.file();
    LoadSystemIni(reloaded);
    EXPECT_EQ(reloaded.Parm.BookPram.epubVersion, 3);
    EXPECT_TRUE(reloaded.Parm.BookPram.vertical);
    EXPECT_EQ(reloaded.Parm.BookPram.fontFile, QStringLiteral("/fonts/楷体.ttc"));
    EXPECT_EQ(reloaded.Parm.BookPram.fontFace, 2);
    // The raw file text is checked too: the version and the non-ASCII font path are expected to be
    // written literally.
    EXPECT_TRUE(settings.content().contains("epubVersion=3"));
    EXPECT_TRUE(settings.content().contains("fontFile=/fonts/楷体.ttc"));
}

TEST(Epub3Book, PreviewPageShowsTheDirectionAndTheFont)
{
    TBookPram typography;
    // A default TBookPram gives a preview head with neither a writing mode nor a font family.
    const QString plain = PageHead(typography);
    EXPECT_FALSE(plain.contains(QLatin1String("writing-mode")));
    EXPECT_FALSE(plain.contains(QLatin1String("font-family")));

    typography.vertical = true;
    // With vertical lines, paragraphs stand side by side. So DuanSize is expected as the left and
    // right margin: 0.5 gives margin: 0 0.5em.
    typography.DuanSize = QStringLiteral("0.5");
    const QString vertical = PageHead(typography);
    EXPECT_TRUE(vertical.contains(QLatin1String("\nwriting-mode: vertical-rl;"))) << vertical.toStdString();
    EXPECT_TRUE(vertical.contains(QLatin1String("margin: 0 0.5em;"))) << vertical.toStdString();
    // The writing mode must sit inside the style element, before </style>.
    EXPECT_LT(vertical.indexOf(QLatin1String("writing-mode")), vertical.indexOf(QLatin1String("</style>")));

    // The skip comes after the vertical checks, so those run even without the collection.
    if (!QFileInfo::exists(notoSerif))
        GTEST_SKIP() << "fonts-noto-cjk is not installed";
    typography.fontFile = notoSerif;
    for (const int face : {0, 1}) {
        typography.fontFace = face;
        const QString family = fontFamilyName(notoSerif, unsigned(face));
        ASSERT_TRUE(family.startsWith(QLatin1String("Noto Serif CJK"))) << family.toStdString();
        // Each face's family name is expected quoted in font-family, so choosing face 0 or 1
        // changes the preview's family.
        EXPECT_TRUE(PageHead(typography).contains(QStringLiteral("font-family: \"%1\"").arg(family)));
    }
}
