/*
 * Builds the text files of an EPUB 3 book: the package document with metadata, manifest and spine,
 * the navigation document, the cover title page and each chapter page. Every XHTML file begins
 * with the same prologue from xhtml5Start, carrying the book's language. Chapter files are named
 * through chapterPageName with version 3. The nav counts chapters from 0 across all volumes. Text
 * taken from the book is escaped with xmlText or appendXmlText before it enters the markup.
 */
#include "output/Epub3Templates.h"

#include "output/BookLook.h"
#include "output/VolumeHeadings.h"
#include "output/XmlText.h"
#include "text/TrimTxt.h"
#include "text/Version.h"

// The nav document's file name, used as the href of the manifest item with the nav property.
const QString epubNavName = QStringLiteral("nav.xhtml");

namespace {

QString xhtml5Start(const QString &language)
{
    // xml:lang and lang both receive the same tag.
    return QStringLiteral("<?xml version='1.0' encoding='utf-8'?>\r\n"
                          "<!DOCTYPE html>\r\n"
                          "<html xmlns=\"http://www.w3.org/1999/xhtml\" "
                          "xmlns:epub=\"http://www.idpf.org/2007/ops\" xml:lang=\"%1\" lang=\"%1\">\r\n")
        .arg(language);
}

// What a reader who cannot see the pages needs to know before choosing the book: text alone
// tells all, the contents and headings lead through it, and nothing flashes or moves.
const QString accessibilityMetadata = QStringLiteral(
    "    <meta property=\"schema:accessMode\">textual</meta>\r\n"
    "    <meta property=\"schema:accessModeSufficient\">textual</meta>\r\n"
    "    <meta property=\"schema:accessibilityFeature\">structuralNavigation</meta>\r\n"
    "    <meta property=\"schema:accessibilityFeature\">tableOfContents</meta>\r\n"
    "    <meta property=\"schema:accessibilityFeature\">readingOrder</meta>\r\n"
    "    <meta property=\"schema:accessibilityHazard\">none</meta>\r\n"
    "    <meta property=\"schema:accessibilitySummary\">Text only, apart from the cover picture; every "
    "volume and chapter starts with a heading, and the table of contents links to each of them.</meta>\r\n");

void appendLink(QString &nav, int page, const QString &label)
{
    // Only the label is escaped; the href is inserted as chapterPageName returns it.
    nav += QStringLiteral("<a href=\"%1\">").arg(chapterPageName(page, 3));
    appendXmlText(nav, label);
    nav += QLatin1String("</a>");
}

} // namespace

QString makeContentOpf3(const TBookPram &book, const Book &volumes, const QString &identifier,
                        const QDateTime &modified, const EmbeddedFontFile &font, const CoverItem &cover)
{
    // The creator element is omitted when the author name is blank after trimBlanks. The name
    // itself is escaped untrimmed.
    const QString creator = trimBlanks(book.ZZName).isEmpty()
        ? QString()
        : QStringLiteral("    <dc:creator>%1</dc:creator>\r\n").arg(xmlText(book.ZZName));
    const ChapterItems items = chapterItems(volumes, 3);
    // A vertical book turns pages right to left, so the spine declares rtl progression.
    const QString direction = book.vertical ? QStringLiteral(" page-progression-direction=\"rtl\"") : QString();
    // %8 appears twice, as the package's xml:lang and as dc:language. dc:date holds only the local
    // date in ISO form. dcterms:modified is the UTC time formatted as yyyy-MM-ddTHH:mm:ssZ.
    return QStringLiteral(
               "<?xml version='1.0' encoding='utf-8'?>\r\n"
               "<package xmlns=\"http://www.idpf.org/2007/opf\" unique-identifier=\"uuid_id\" version=\"3.0\" "
               "xml:lang=\"%8\">\r\n"
               "  <metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\r\n"
               "    <dc:title>%1</dc:title>\r\n"
               "%2"
               "    <dc:date>%3</dc:date>\r\n"
               "    <dc:language>%8</dc:language>\r\n"
               "    <dc:contributor id=\"producer\">Quirn %4</dc:contributor>\r\n"
               "    <meta refines=\"#producer\" property=\"role\" scheme=\"marc:relators\">bkp</meta>\r\n"
               "    <dc:identifier id=\"uuid_id\">%5</dc:identifier>\r\n"
               "    <meta property=\"dcterms:modified\">%6</meta>\r\n"
               "    <meta name=\"cover\" content=\"cover\"/>\r\n"
               "%9"
               "  </metadata>\r\n"
               "  <manifest>\r\n"
               "  <item href=\"%7\" id=\"nav\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\r\n"
               "  <item href=\"toc.ncx\" id=\"ncx\" media-type=\"application/x-dtbncx+xml\"/>\r\n"
               "  <item href=\"page_styles.css\" id=\"page_css\" media-type=\"text/css\"/>\r\n"
               "  <item href=\"stylesheet.css\" id=\"css\" media-type=\"text/css\"/>")
               .arg(xmlText(book.BookName), creator, modified.date().toString(Qt::ISODate), GetAppVersion(), identifier,
                    modified.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")), epubNavName,
                    bookLanguage(book), accessibilityMetadata)
        + fontManifestItem(font) + items.manifest
        + QStringLiteral(
              "\r\n"
              "  <item href=\"%2\" id=\"cover\" media-type=\"%3\" properties=\"cover-image\"/>\r\n"
              "  <item href=\"titlepage.xhtml\" id=\"titlepage\" media-type=\"application/xhtml+xml\" "
              "properties=\"svg\"/>\r\n"
              "  </manifest>\r\n"
              "  <spine toc=\"ncx\"%1>\r\n"
              "  <itemref idref=\"titlepage\"/>")
              .arg(direction, cover.href, cover.mediaType)
        + items.spine
        + QStringLiteral("\r\n"
                         "  </spine>\r\n"
                         "</package>");
}

QString makeNavDocument(const TBookPram &book, const Book &volumes)
{
    // When true, each volume with chapters becomes a list item linking to its first chapter's
    // page, with its chapters in a nested list.
    const bool twoLevels = bookHasVolumes(volumes);
    QString nav = xhtml5Start(bookLanguage(book))
        + QStringLiteral("<head>\r\n"
                         "<meta charset=\"utf-8\"/>\r\n"
                         "<title>%1</title>\r\n"
                         "</head>\r\n"
                         "<body>\r\n"
                         "<nav epub:type=\"toc\" id=\"toc\" role=\"doc-toc\">\r\n"
                         "<h1>%2</h1>\r\n"
                         "<ol>")
              .arg(xmlText(book.BookName), bookLabel(book, QStringLiteral("目录"), QStringLiteral("目錄")));
    int number = 0;
    for (const Volume &volume : volumes) {
        // Empty volumes get no entry and do not advance number, so their link cannot point into
        // another volume.
        if (volume.list.isEmpty())
            continue;
        if (twoLevels) {
            nav += QLatin1String("\r\n<li>");
            appendLink(nav, number, volume.juanName);
            nav += QLatin1String("\r\n<ol>");
        }
        for (const Chapter &chapter : volume.list) {
            nav += QLatin1String("\r\n<li>");
            // Example: volumes of 2 and 3 chapters. The first volume links page 0 and its chapters
            // pages 0 and 1. The second links page 2 and its chapters pages 2, 3 and 4.
            appendLink(nav, number++, chapter.item);
            nav += QLatin1String("</li>");
        }
        if (twoLevels)
            nav += QLatin1String("\r\n</ol>\r\n</li>");
    }
    // The landmarks list is hidden. Its body-matter link points at page 0, the first chapter.
    return nav
        + QStringLiteral("\r\n</ol>\r\n"
                         "</nav>\r\n"
                         "<nav epub:type=\"landmarks\" id=\"landmarks\" hidden=\"hidden\">\r\n"
                         "<h2>%2</h2>\r\n"
                         "<ol>\r\n"
                         "<li><a epub:type=\"cover\" href=\"titlepage.xhtml\">封面</a></li>\r\n"
                         "<li><a epub:type=\"bodymatter\" href=\"%1\">正文</a></li>\r\n"
                         "</ol>\r\n"
                         "</nav>\r\n"
                         "</body>\r\n"
                         "</html>")
              .arg(chapterPageName(0, 3), bookLabel(book, QStringLiteral("导航"), QStringLiteral("導航")));
}

QString MakeTitlePage3(const TRunPram &run, const QString &language, const CoverItem &cover)
{
    // A zero width or height falls back to 500 by 800. viewBox and image share these numbers, and
    // preserveAspectRatio none stretches the picture to the whole screen.
    const QString w = run.FM_W == 0 ? QStringLiteral("500") : QString::number(run.FM_W);
    const QString h = run.FM_H == 0 ? QStringLiteral("800") : QString::number(run.FM_H);
    return xhtml5Start(language)
        + QStringLiteral("<head>\r\n"
                         "<meta charset=\"utf-8\"/>\r\n"
                         "<title>Cover</title>\r\n"
                         "<style type=\"text/css\">\r\n"
                         "@page {padding: 0pt; margin:0pt}\r\n"
                         "body { text-align: center; padding:0pt; margin: 0pt; }\r\n"
                         "</style>\r\n"
                         "</head>\r\n"
                         "<body epub:type=\"cover\">\r\n"
                         "<div>\r\n"
                         "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                         "version=\"1.1\" width=\"100%\" height=\"100%\" viewBox=\"0 0 %1 %2\" "
                         "preserveAspectRatio=\"none\">\r\n"
                         "<image width=\"%1\" height=\"%2\" xlink:href=\"%3\"/>\r\n"
                         "</svg>\r\n"
                         "</div>\r\n"
                         "</body>\r\n"
                         "</html>")
              .arg(w, h, cover.href);
}

QString MakeChapterPage3(const QString &title, const QString &body, const QString &language)
{
    // The title is escaped but body is inserted as given, so callers pass ready markup. A trailing
    // page-end paragraph closes each chapter.
    return xhtml5Start(language)
        + QStringLiteral("<head>\r\n"
                         "<meta charset=\"utf-8\"/>\r\n"
                         "<title>")
        + xmlText(title)
        + QStringLiteral("</title>\r\n"
                         "<link href=\"stylesheet.css\" rel=\"stylesheet\" type=\"text/css\"/>\r\n"
                         "<link href=\"page_styles.css\" rel=\"stylesheet\" type=\"text/css\"/>\r\n"
                         "</head>\r\n"
                         "<body>\r\n")
        + body
        + QStringLiteral("\r\n"
                         "<p class=\"page-end\"> </p>\r\n"
                         "</body>\r\n"
                         "</html>");
}
