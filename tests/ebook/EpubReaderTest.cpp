/*
 * Checks readEpub on EPUB archives built from ZipEntry lists. Each case builds its entries,
 * writeZip stores them at a temporary path, and the import is compared as an outline of volumes,
 * chapters and body lines. A readable book must come back with no error and with chapter ranges
 * that run on from one another to the end of its lines. A refused one must have no volumes and an
 * error containing a given substring. Further tests cover a file that is no archive and the
 * metadata, cover and pictures of a book.
 */
#include "BookFiles.h"
#include "TestSupport.h"
#include "ebook/EpubBook.h"
#include "ebook/EpubZip.h"

#include <gtest/gtest.h>

namespace {

const QString xhtml = QStringLiteral("application/xhtml+xml");
const QString ncxType = QStringLiteral("application/x-dtbncx+xml");

// The book as "#volume" lines, "*chapter" lines and their body lines, trimmed.
QStringList outline(const EpubImport &book)
{
    QStringList shown;
    for (const Volume &volume : book.book) {
        shown.append(QStringLiteral("#") + volume.juanName);
        for (const Chapter &chapter : volume.list) {
            shown.append(QStringLiteral("*") + chapter.item);
            // Body lines run from Page + 1 up to next, exclusive, because line Page holds the
            // chapter title. Blank lines and lines repeating the volume name are left out.
            for (int line = chapter.Page + 1; line < chapter.next; ++line) {
                const QString text = book.lines[line].trimmed().toString();
                if (!text.isEmpty() && text != volume.juanName)
                    shown.append(text);
            }
        }
    }
    return shown;
}

QByteArray navPoint(const QString &title, const QString &src, const QString &children = QString())
{
    // Title and source are inserted without escaping, so callers write entities such as &lt;
    // themselves; children are nested inside the point to make a second level.
    return QStringLiteral("<navPoint id=\"n\"><navLabel><text>%1</text></navLabel><content src=\"%2\"/>%3</navPoint>")
        .arg(title, src, children)
        .toUtf8();
}

QByteArray ncx(const QByteArray &points)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" "
           "version=\"2005-1\"><head/><docTitle><text>书</text></docTitle><navMap>"
        + points + "</navMap></ncx>";
}

// EPUB 2: two levels of NCX, a volume page of its own, the chapter titles repeated in the pages.
QList<ZipEntry> epub2WithVolumes()
{
    // The NCX titles name the volume and chapters. The second chapter's title carries escaped
    // angle brackets, which must come back as < and >.
    return epubEntries(
        QStringLiteral("content.opf"),
        {{QStringLiteral("content.opf"), false,
          epubPackage({{QStringLiteral("ncx"), QStringLiteral("toc.ncx"), ncxType},
                       {QStringLiteral("v1"), QStringLiteral("v1.html"), xhtml},
                       {QStringLiteral("c1"), QStringLiteral("c1.html"), xhtml},
                       {QStringLiteral("c2"), QStringLiteral("c2.html"), xhtml}},
                      {QStringLiteral("v1"), QStringLiteral("c1"), QStringLiteral("c2")}, QStringLiteral("ncx"),
                      QStringLiteral("2.0"))},
         {QStringLiteral("toc.ncx"), false,
          ncx(navPoint(QStringLiteral("第一卷 初入"), QStringLiteral("v1.html"),
                       QString::fromUtf8(navPoint(QStringLiteral("第1章 山村"), QStringLiteral("c1.html"))
                                         + navPoint(QStringLiteral("第2章 &lt;出发&gt;"), QStringLiteral("c2.html")))))},
         {QStringLiteral("v1.html"), false, xhtmlPage(QStringLiteral("卷"), QStringLiteral("<h1>第一卷 初入</h1>"))},
         {QStringLiteral("c1.html"), false,
          xhtmlPage(QStringLiteral("一"), QStringLiteral("<h2>第1章<br/>山村</h2>\n<p>　　村口有棵<b>老</b>槐树。</p>"
                                                       "<p>他  走了\n过去。</p>"))},
         {QStringLiteral("c2.html"), false,
          xhtmlPage(QStringLiteral("二"), QStringLiteral("<div><p>天亮了&nbsp;&amp;&#x4E00;切如常。</p>"
                                                       "<p>第一行<br/>第二行</p><p> </p></div>"))}});
}

// EPUB 3 with a navigation page only, pages in a subfolder under encoded non-ASCII names, two
// chapters in one page found by their ids, and a picture.
QList<ZipEntry> epub3NavOnly()
{
    // The landmarks nav comes first and also points at the first page, yet only the toc entries
    // become chapters, and its <h1> is not one. The #one and #two fragments split one page at the
    // elements with those ids.
    const QString nav = QStringLiteral(
        "<nav epub:type=\"landmarks\"><ol><li><a href=\"Text/%E5%BA%8F.xhtml\">起点</a></li></ol></nav>"
        "<nav epub:type=\"toc\"><h1>目录</h1><ol>"
        "<li><a href=\"Text/%E5%BA%8F.xhtml\">楔子</a></li>"
        "<li><a href=\"Text/%E6%AD%A3%E6%96%87.xhtml#one\">一 风起</a></li>"
        "<li><a href=\"Text/%E6%AD%A3%E6%96%87.xhtml#two\">二 云涌</a></li></ol></nav>");
    // The manifest hrefs are percent-encoded forms of the non-ASCII names stored in the archive,
    // relative to OEBPS.
    return epubEntries(
        QStringLiteral("OEBPS/package.opf"),
        {{QStringLiteral("OEBPS/package.opf"), false,
          epubPackage({{QStringLiteral("nav"), QStringLiteral("nav.xhtml"), xhtml, QStringLiteral("nav")},
                       {QStringLiteral("p0"), QStringLiteral("Text/%E5%BA%8F.xhtml"), xhtml},
                       {QStringLiteral("p1"), QStringLiteral("Text/%E6%AD%A3%E6%96%87.xhtml"), xhtml}},
                      {QStringLiteral("nav"), QStringLiteral("p0"), QStringLiteral("p1")})},
         {QStringLiteral("OEBPS/nav.xhtml"), false, xhtmlPage(QStringLiteral("目录"), nav)},
         {QStringLiteral("OEBPS/Text/序.xhtml"), false,
          xhtmlPage(QStringLiteral("楔子"), QStringLiteral("<p>很久以前。</p><img src=\"../Images/%E5%9B%BE.png\"/>"))},
         {QStringLiteral("OEBPS/Text/正文.xhtml"), false,
          xhtmlPage(QStringLiteral("正文"), QStringLiteral("<h2 id=\"one\">一 风起</h2><p>风起了。</p>"
                                                         "<h2 id=\"two\">二 云涌</h2><p>云涌了。</p>"))}});
}

// Contents that point nowhere: the headings of the pages name the chapters.
QList<ZipEntry> brokenContents()
{
    // The NCX is cut off mid-element, and its only entry names a file the archive does not
    // contain.
    return epubEntries(
        QStringLiteral("content.opf"),
        {{QStringLiteral("content.opf"), false,
          epubPackage({{QStringLiteral("ncx"), QStringLiteral("toc.ncx"), ncxType},
                       {QStringLiteral("a"), QStringLiteral("a.xhtml"), xhtml},
                       {QStringLiteral("b"), QStringLiteral("b.xhtml"), xhtml}},
                      {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("ncx"), QStringLiteral("2.0"))},
         {QStringLiteral("toc.ncx"), false, "<ncx><navMap><navPoint><navLabel><text>gone</text></navLabel>"
                                            "<content src=\"missing.xhtml\"/></navPoint><navPoint"},
         {QStringLiteral("a.xhtml"), false,
          xhtmlPage(QStringLiteral("A"), QStringLiteral("<h1>第一章 开端</h1><p>开端的话。</p>"
                                                      "<h1>第二章 转折</h1><p>转折的话。</p>"))},
         {QStringLiteral("b.xhtml"), false, xhtmlPage(QStringLiteral("尾声"), QStringLiteral("<p>结束的话。</p>"))}});
}

QList<ZipEntry> withEncryption(const QString &algorithm)
{
    // Adds an encryption.xml listing font.otf under the given algorithm to the readable EPUB 2
    // book, so the algorithm alone decides whether the book is read.
    QList<ZipEntry> entries = epub2WithVolumes();
    entries.append({QStringLiteral("META-INF/encryption.xml"), false,
                    QStringLiteral("<encryption xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\" "
                                   "xmlns:enc=\"http://www.w3.org/2001/04/xmlenc#\"><enc:EncryptedData>"
                                   "<enc:EncryptionMethod Algorithm=\"%1\"/><enc:CipherData><enc:CipherReference "
                                   "URI=\"font.otf\"/></enc:CipherData></enc:EncryptedData></encryption>")
                        .arg(algorithm)
                        .toUtf8()});
    return entries;
}

QList<ZipEntry> zipBomb()
{
    QList<ZipEntry> entries = epub2WithVolumes();
    // The last entry, c2.html, is given one byte more than EpubZip::defaultEntryLimit.
    entries[entries.size() - 1].data = QByteArray(EpubZip::defaultEntryLimit + 1, ' ');
    return entries;
}

// entries builds a fresh archive for each run. An empty outline marks a refusal, and error is then
// a substring the message must contain.
struct ReadCase {
    const char *name;
    QList<ZipEntry> (*entries)();
    QStringList outline; // empty when the book is refused
    QString error = {};
};

// Lets gtest print a case by its name.
void PrintTo(const ReadCase &c, std::ostream *out) { *out << c.name; }

class EpubRead : public testing::TestWithParam<ReadCase> { };

TEST_P(EpubRead, givesTheChaptersOrTheReason)
{
    const TempFolder folder;
    // The archive gets a non-ASCII file name.
    const QString path = folder.filePath(QStringLiteral("书.epub"));
    ASSERT_TRUE(writeZip(path, GetParam().entries()));
    const EpubImport book = readEpub(path);
    if (GetParam().outline.isEmpty()) {
        EXPECT_TRUE(book.book.isEmpty());
        EXPECT_TRUE(book.error.contains(GetParam().error)) << book.error.toStdString();
        return;
    }
    EXPECT_EQ(book.error, QString());
    EXPECT_EQ(outline(book), GetParam().outline);
    // Every range ends where the next begins and the last one at the end of the lines.
    qsizetype previousEnd = -1;
    for (const Volume &volume : book.book) {
        for (const Chapter &chapter : volume.list) {
            // Each chapter's Page must equal the previous chapter's next, and line Page must be
            // the chapter title itself.
            EXPECT_TRUE(previousEnd < 0 || previousEnd == chapter.Page);
            EXPECT_EQ(book.lines[chapter.Page], chapter.item);
            previousEnd = chapter.next;
        }
    }
    EXPECT_EQ(previousEnd, book.lines.size());
}

// Traced from the pages: the leading ideographic spaces are trimmed, and the inline <b> text joins
// its line. The double space and the newline collapse to single spaces. &nbsp; stays U+00A0 while
// &amp; and &#x4E00; are resolved. <br/> splits a paragraph into two lines, and the blank
// paragraph is dropped.
const QStringList epub2Outline{
    QStringLiteral("#第一卷 初入"), QStringLiteral("*第1章 山村"),   QStringLiteral("村口有棵老槐树。"),
    QStringLiteral("他 走了 过去。"), QStringLiteral("*第2章 <出发>"), QStringLiteral("天亮了\u00a0&一切如常。"),
    QStringLiteral("第一行"),       QStringLiteral("第二行"),
};

// Test names come from each case's name, so these use only letters, digits and underscores. A book
// without volume entries shows under #不分卷. With broken contents, the chapters come from the h1
// headings of a.xhtml, and b.xhtml, which has no heading, becomes the chapter 尾声. The
// font-embedding algorithm reads like the plain book, while aes128-cbc is refused.
INSTANTIATE_TEST_SUITE_P(
    Books, EpubRead,
    testing::Values(
        ReadCase{"epub2_ncx_volumes", epub2WithVolumes, epub2Outline},
        ReadCase{"epub3_nav_only_subfolder_encoded_names", epub3NavOnly,
                 {QStringLiteral("#不分卷"), QStringLiteral("*楔子"), QStringLiteral("很久以前。"),
                  QStringLiteral("*一 风起"), QStringLiteral("风起了。"), QStringLiteral("*二 云涌"),
                  QStringLiteral("云涌了。")}},
        ReadCase{"broken_contents_falls_back_to_headings", brokenContents,
                 {QStringLiteral("#不分卷"), QStringLiteral("*第一章 开端"), QStringLiteral("开端的话。"),
                  QStringLiteral("*第二章 转折"), QStringLiteral("转折的话。"), QStringLiteral("*尾声"),
                  QStringLiteral("结束的话。")}},
        ReadCase{"font_obfuscation_is_no_drm",
                 [] { return withEncryption(QStringLiteral("http://www.idpf.org/2008/embedding")); },
                 epub2Outline},
        ReadCase{"drm_refused",
                 [] { return withEncryption(QStringLiteral("http://www.w3.org/2001/04/xmlenc#aes128-cbc")); },
                 {},
                 QStringLiteral("DRM")},
        ReadCase{"zip_bomb_refused", zipBomb, {}, QStringLiteral("过大")},
        ReadCase{"no_package", [] { return epubEntries(QStringLiteral("content.opf"), {}); }, {},
                 QStringLiteral("缺少")}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

TEST(EpubRead, refusesAFileThatIsNoArchive)
{
    const TempFolder folder;
    // A plain text file with an .epub name must fail with a message and no volumes.
    const EpubImport book = readEpub(folder.write(QStringLiteral("a.epub"), "第一章\n不是压缩包"));
    EXPECT_FALSE(book.error.isEmpty());
    EXPECT_TRUE(book.book.isEmpty());
}

TEST(EpubRead, takesMetadataCoverAndNamesPicturesItCannotCarry)
{
    QList<ZipEntry> entries = epub3NavOnly();
    // entries[2] must be the package document in the order epubEntries produces, since the edits
    // target its metadata and manifest. The cover is named by a meta element that points at a
    // manifest id.
    entries[2].data.replace("</metadata>", "<meta name=\"cover\" content=\"cover\"/></metadata>");
    entries[2].data.replace("</manifest>",
                            "<item id=\"cover\" href=\"Images/c.jpg\" media-type=\"image/jpeg\"/></manifest>");
    entries.append({QStringLiteral("OEBPS/Images/c.jpg"), true, "JPEG bytes"});
    const TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("b.epub"));
    ASSERT_TRUE(writeZip(path, entries));
    const EpubImport book = readEpub(path);
    // Title, author and language are read from the package metadata.
    EXPECT_EQ(book.title, QStringLiteral("测试之书"));
    EXPECT_EQ(book.author, QStringLiteral("某作者"));
    EXPECT_EQ(book.language, QStringLiteral("zh-TW"));
    EXPECT_EQ(book.cover, QByteArray("JPEG bytes"));
    // The picture referenced as ../Images/%E5%9B%BE.png from OEBPS/Text is resolved and
    // percent-decoded to OEBPS/Images/图.png, then listed as one the import cannot carry. c.jpg,
    // which is present as the cover, is not listed.
    EXPECT_EQ(book.pictures, QStringList{QStringLiteral("OEBPS/Images/图.png")});
}

} // namespace
