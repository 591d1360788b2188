/*
 * Makes the text of the EPUB 2 documents and the parts shared with EPUB 3. Fixed documents are
 * constants, and the others are templates filled in with QString::arg, with titles and names
 * escaped through xmlText or appendXmlText. chapterPageName is the common key: chapterItems,
 * makeTocNcx and the page writer all count chapters from 0 across volumes in the same order. Each
 * builder joins lines with CR LF and leaves off the final break.
 */
#include "output/EpubTemplates.h"

#include "output/BookLook.h"
#include "output/UprightDigits.h"
#include "output/XmlText.h"
#include "text/TrimTxt.h"
#include "text/Version.h"

#include <QDate>
#include <QRandomGenerator>
#include <QUuid>

namespace {

const QLatin1String crlf("\r\n");

} // namespace

// Any version other than 3 gives ".html": (4, 3) is "Html_4.xhtml" and (4, 2) is "Html_4.html".
QString chapterPageName(int number, int epubVersion)
{
    return QStringLiteral("Html_%1.%2")
        .arg(number)
        .arg(epubVersion == 3 ? QLatin1String("xhtml") : QLatin1String("html"));
}

const QString epubMimetype = QStringLiteral("application/epub+zip");

const QString epubContainerXml = QStringLiteral(
    "<?xml version=\"1.0\"?>\r\n"
    "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\r\n"
    "<rootfiles>\r\n"
    "<rootfile full-path=\"content.opf\" media-type=\"application/oebps-package+xml\"/>\r\n"
    "</rootfiles>\r\n"
    "</container>");

const QString epubPageStyles = QStringLiteral("@page {  margin-bottom: 5pt; margin-top: 5pt }");

// The fixed leading "a" makes every id start with a letter, as an XML id must.
QString MakeRandomId(int length)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString id(QLatin1Char('a'));
    for (int i = 1; i < length; ++i)
        id.append(QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]));
    return id;
}

QString MakeBookUuid() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

// Braces are stripped only when both are present; "{AB-12}" gives "urn:uuid:AB-12", and an
// unbraced text is kept whole.
QString bookIdentifier(const QString &uuid)
{
    QStringView digits(uuid);
    if (digits.startsWith(QLatin1Char('{')) && digits.endsWith(QLatin1Char('}')))
        digits = digits.sliced(1, digits.size() - 2);
    return QStringLiteral("urn:uuid:") + digits.toString();
}

QString MakeTitlePage(const TRunPram &run, const QString &language, const CoverItem &cover)
{
    // A width or height of 0 falls back to 500 by 800; the numbers set both the viewBox and the
    // image, and preserveAspectRatio none stretches the picture to the page.
    const QString w = run.FM_W == 0 ? QStringLiteral("500") : QString::number(run.FM_W);
    const QString h = run.FM_H == 0 ? QStringLiteral("800") : QString::number(run.FM_H);
    // The four values replace %1 to %4 in one pass, so "100%" is left alone and a "%1" inside
    // cover.href is not substituted again.
    return QStringLiteral(
               "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"%3\">\r\n"
               "    <head>\r\n"
               "        <meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/>\r\n"
               "        <meta name=\"calibre:cover\" content=\"true\"/>\r\n"
               "        <title>Cover</title>\r\n"
               "        <style type=\"text/css\" title=\"override_css\">\r\n"
               "            @page {padding: 0pt; margin:0pt}\r\n"
               "            body { text-align: center; padding:0pt; margin: 0pt; }\r\n"
               "        </style>\r\n"
               "    </head>\r\n"
               "    <body>\r\n"
               "        <div>\r\n"
               "            <svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
               "version=\"1.1\" width=\"100%\" height=\"100%\" viewBox=\"0 0 %1 %2\" preserveAspectRatio=\"none\">\r\n"
               "                <image width=\"%1\" height=\"%2\" xlink:href=\"%4\"/>\r\n"
               "            </svg>\r\n"
               "        </div>\r\n"
               "    </body>\r\n"
               "</html>")
        .arg(w, h, language, cover.href);
}

// Any other value, 1 included, gives no declaration and so left alignment.
QString headingAlignmentCss(int itemAlign)
{
    switch (itemAlign) {
    case 2: return QStringLiteral("text-align:center");
    case 3: return QStringLiteral("text-align:right");
    default: return QString();
    }
}

QString MakeStyleSheet(const TBookPram &book)
{
    // %1 is the paragraph size, %2 the paragraph margin (used twice), %3 the line height (unitless
    // on body, in em elsewhere), %4 the heading size and %5 the alignment, which is empty for
    // left.
    const QString alignment = headingAlignmentCss(book.ItemAlign);
    // Headings are set as the bold titles of the page's own size they always were, with a
    // line's space below them, whatever size and margins a reading system gives h1 and h2.
    return QStringLiteral("body {\r\n"
                          "display: block;\r\n"
                          "font-size: 1em;\r\n"
                          "line-height: %3;\r\n"
                          "padding-left: 0;\r\n"
                          "padding-right: 0;\r\n"
                          "margin: 0 5pt\r\n"
                          "}\r\n"
                          "p {\r\n"
                          "display: block;\r\n"
                          "font-size: %1em;\r\n"
                          "margin:%2em auto;  line-height:%3em;border:0pt;\r\n"
                          "}\r\n"
                          "h1, h2 {\r\n"
                          "display: block;\r\n"
                          "font-size:%4em;\r\n"
                          "font-weight: bold;\r\n"
                          "margin:%2em 0 1em; line-height:%3em;border:0pt;%5\r\n"
                          "page-break-after: avoid;\r\n"
                          "}\r\n"
                          ".page-end {\r\n"
                          "display: block;\r\n"
                          "page-break-before: avoid;\r\n"
                          "text-align: center;\r\n"
                          "margin: 0.5em 0 1em\r\n"
                          "}")
        .arg(book.TextSisz, book.DuanSize, book.HangSize, book.ItemSize, alignment);
}

QString MakeOpfHead(const TBookPram &book, const QString &identifier)
{
    // A name that is blank after trimming drops the whole dc:creator line; otherwise it is
    // escaped.
    const QString creator = trimBlanks(book.ZZName).isEmpty()
        ? QString()
        : QStringLiteral("    <dc:creator>%1</dc:creator> \r\n").arg(xmlText(book.ZZName));
    // %6 sits out of order in the template but is filled by the sixth argument; the date is
    // today's local date as yyyy-MM-dd, and meta cover points at the manifest item with id "cover"
    // that makeContentOpf adds.
    return QStringLiteral(
               "<?xml version='1.0' encoding='utf-8'?>\r\n"
               "<package xmlns=\"http://www.idpf.org/2007/opf\" unique-identifier=\"uuid_id\" version=\"2.0\"> \r\n"
               "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:opf=\"http://www.idpf.org/2007/opf\"> "
               "\r\n"
               "    <dc:title>%1</dc:title>\r\n"
               "%2"
               "    <dc:date>%3</dc:date>  \r\n"
               "    <dc:language>%6</dc:language>\r\n"
               "    <dc:contributor opf:role=\"bkp\">Quirn %4</dc:contributor> \r\n"
               "    <dc:identifier id=\"uuid_id\" opf:scheme=\"uuid\">%5</dc:identifier>\r\n"
               "    <meta name=\"cover\" content=\"cover\"/>\r\n"
               "  </metadata>\r\n"
               "  <manifest> \r\n"
               "  <item href=\"toc.ncx\" id=\"ncx\" media-type=\"application/x-dtbncx+xml\"/>\r\n"
               "  <item href=\"page_styles.css\" id=\"page_css\" media-type=\"text/css\"/>\r\n"
               "  <item href=\"stylesheet.css\" id=\"css\" media-type=\"text/css\"/>")
        .arg(xmlText(book.BookName), creator, QDate::currentDate().toString(Qt::ISODate), GetAppVersion(), identifier,
             bookLanguage(book));
}

ChapterItems chapterItems(const Book &volumes, int epubVersion)
{
    ChapterItems items;
    int number = 0;
    for (const Volume &volume : volumes) {
        // number keeps counting across volumes, so ids run html0, html1, and so on through the
        // book, and an empty volume adds nothing.
        for (qsizetype i = 0; i < volume.list.size(); ++i, ++number) {
            items.manifest += QStringLiteral(
                                  "\r\n<item href=\"%1\" id=\"html%2\" media-type=\"application/xhtml+xml\"/>")
                                  .arg(chapterPageName(number, epubVersion))
                                  .arg(number);
            items.spine += QStringLiteral("\r\n  <itemref idref=\"html%1\"/>").arg(number);
        }
    }
    return items;
}

QString fontManifestItem(const EmbeddedFontFile &font)
{
    if (font.href.isEmpty())
        return QString();
    // The fixed id book_font lets at most one font appear in the manifest.
    return QStringLiteral("\r\n  <item href=\"%1\" id=\"book_font\" media-type=\"%2\"/>")
        .arg(font.href, font.mediaType);
}

QString makeContentOpf(const TBookPram &book, const Book &volumes, const QString &identifier,
                       const EmbeddedFontFile &font, const CoverItem &cover)
{
    // Always the EPUB 2 ".html" names, since this package is the version 2.0 one.
    const ChapterItems items = chapterItems(volumes, 2);
    // The spine starts with the cover page and then the chapters; the guide marks the cover page
    // as type cover.
    return MakeOpfHead(book, identifier) + fontManifestItem(font) + items.manifest
        + QStringLiteral("\r\n"
                         "\r\n"
                         "<item href=\"%1\" id=\"cover\" media-type=\"%2\"/>\r\n"
                         "<item href=\"titlepage.xhtml\" id=\"titlepage\" media-type=\"application/xhtml+xml\"/>\r\n"
                         "  </manifest>\r\n"
                         "  <spine toc=\"ncx\">\r\n"
                         "  <itemref idref=\"titlepage\"/> ")
              .arg(cover.href, cover.mediaType)
        + items.spine
        + QStringLiteral("\r\n"
                         "</spine>\r\n"
                         " <guide>\r\n"
                         " <reference href=\"titlepage.xhtml\" title=\"封面\" type=\"cover\"/>\r\n"
                         " </guide>\r\n"
                         "</package> ");
}

QString MakeNcxHead(const TBookPram &book, const QString &identifier, int depth)
{
    // Arguments fill %1 to %5 in order, and the language goes into xml:lang on the ncx element.
    return QStringLiteral("<?xml version='1.0' encoding='utf-8'?>\r\n"
                          "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\" xml:lang=\"%5\">\r\n"
                          "  <head>\r\n"
                          "    <meta content=\"%1\" name=\"dtb:uid\"/>\r\n"
                          "    <meta content=\"%4\" name=\"dtb:depth\"/>\r\n"
                          "    <meta content=\"Quirn %2\" name=\"dtb:generator\"/>\r\n"
                          "    <meta content=\"0\" name=\"dtb:totalPageCount\"/>\r\n"
                          "    <meta content=\"0\" name=\"dtb:maxPageNumber\"/>\r\n"
                          "  </head>\r\n"
                          "  <docTitle>\r\n"
                          "    <text>%3</text>\r\n"
                          "  </docTitle>\r\n"
                          "  <navMap>")
        .arg(identifier, GetAppVersion(), xmlText(book.BookName), QString::number(depth), bookLanguage(book));
}

namespace {

// One entry of the navigation map, left open for the chapters of a volume. Play orders count
// from 1; a volume shares its first chapter's page and so its play order.
void openNavPoint(QString &ncx, const QString &indent, const QString &id, int number, const QString &label,
                  int epubVersion)
{
    // The caller closes the navPoint; the label goes in through appendXmlText, and src names the
    // page of the same number.
    ncx += QStringLiteral("\r\n%1<navPoint id=\"%2\" playOrder=\"%3\">\r\n"
                          "     <navLabel>\r\n"
                          "       <text>")
               .arg(indent, id)
               .arg(number + 1);
    appendXmlText(ncx, label);
    ncx += QStringLiteral("</text>\r\n"
                          "     </navLabel>\r\n"
                          "     <content src=\"%1\"/>")
               .arg(chapterPageName(number, epubVersion));
}

} // namespace

QString makeTocNcx(const TBookPram &book, const Book &volumes, const QString &identifier)
{
    // A book with volumes gets depth 2 with chapters nested under volumes; otherwise depth 1.
    const bool twoLevels = bookHasVolumes(volumes);
    const int epubVersion = bookEpubVersion(book);
    QString ncx = MakeNcxHead(book, identifier, twoLevels ? 2 : 1);
    int number = 0;
    for (const Volume &volume : volumes) {
        // number is left unchanged here as it is in chapterItems, so play orders and page names
        // stay aligned.
        if (volume.list.isEmpty())
            continue;
        if (twoLevels)
            openNavPoint(ncx, QString(), MakeRandomId(23) + QStringLiteral("22"), number, volume.juanName, epubVersion);
        for (const Chapter &chapter : volume.list) {
            openNavPoint(ncx, QStringLiteral("    "), MakeRandomId(23), number, chapter.item, epubVersion);
            // A chapter's entry is closed at once, while a volume's stays open until all its
            // chapters are written.
            ncx += QStringLiteral("\r\n   </navPoint>\r\n");
            ++number;
        }
        if (twoLevels)
            ncx += QStringLiteral("\r\n   </navPoint>");
    }
    return ncx + QStringLiteral("\r\n  </navMap>\r\n</ncx>");
}

namespace {

// Text as XML character data; in vertical lines, short runs of digits stand upright.
void appendPageText(QString &out, QStringView text, bool vertical)
{
    if (!vertical) {
        appendXmlText(out, text);
        return;
    }
    splitUprightDigits(
        text, [&](QStringView plain) { appendXmlText(out, plain); },
        [&](QStringView digits) {
            // Each run from splitUprightDigits is wrapped in a span of class uprightClass; plain
            // runs are escaped.
            out += QStringLiteral("<span class=\"%1\">").arg(uprightClass);
            out += digits;
            out += QLatin1String("</span>");
        });
}

void appendHeading(QString &body, QLatin1String tag, const QString &title, bool vertical)
{
    // A space is written before the opening tag and after the closing tag.
    body += QLatin1String(" <") + tag + QLatin1Char('>');
    appendPageText(body, title, vertical);
    body += QLatin1String("</") + tag + QLatin1String("> ");
}

} // namespace

QString MakeChapterBody(TBookPram &book, const TextLines &lines, const Chapter &chapter, const ChapterPageFrame &frame)
{
    // The change is stored in book, so later chapters and callers see 3.
    if (book.Space == 0)
        book.Space = 3;
    // The indent is Space - 1 ideographic spaces (U+3000): 3 gives two, and 1 or less gives none.
    const QString indent = book.Space >= 2 ? QString(book.Space - 1, QChar(0x3000)) : QString();

    QString body;
    // Each title of a volume this chapter opens becomes an h1 on its own line above the chapter's
    // h2.
    for (const QString &volumeTitle : frame.volumeTitles) {
        appendHeading(body, QLatin1String("h1"), volumeTitle, book.vertical);
        body += crlf;
    }
    appendHeading(body, QLatin1String("h2"), chapter.item, book.vertical);

    // Text starts on the line after the heading line chapter.Page, and a negative value is clamped
    // to the first line.
    const qsizetype first = qMax<qsizetype>(chapter.Page + 1, 0);
    const qsizetype end = chapterBodyEnd(lines, chapter, frame);
    for (qsizetype k = first; k < end; ++k) {
        // Lines that are blank after trimming are dropped; each paragraph follows a CR LF, so the
        // body ends without a break.
        const QStringView text = trimTxtView(lines[k]);
        if (text.isEmpty())
            continue;
        body += crlf;
        body += QLatin1String("<p>");
        body += indent;
        appendPageText(body, text, book.vertical);
        body += QLatin1String("</p>");
    }
    return body;
}

QString MakeChapterPage(const QString &title, const QString &body, const QString &language)
{
    // The title is escaped, but the language tag is inserted as it is.
    return QStringLiteral("<?xml version='1.0' encoding='utf-8'?>\r\n"
                          " <html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"%1\">\r\n"
                          " <head>\r\n"
                          "  <title>")
               .arg(language)
        + xmlText(title)
        + QStringLiteral("</title>\r\n"
                         " <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>\r\n"
                         "<link href=\"stylesheet.css\" rel=\"stylesheet\" type=\"text/css\"/>\r\n"
                         "<link href=\"page_styles.css\" rel=\"stylesheet\" type=\"text/css\"/>\r\n"
                         "</head>\r\n"
                         " <body>\r\n")
        + body
        + QStringLiteral("\r\n"
                         "<p class=\"page-end\"> </p>\r\n"
                         "</body></html> ");
}
