/*
 * Turns a book's table of contents into a tree of ContentsEntry, either from an EPUB 3 navigation
 * page scanned with HtmlScanner or from an EPUB 2 NCX read with QXmlStreamReader. Both readers
 * feed one ContentsTree. Each list item or navPoint opens an entry, its label fills the title, and
 * its link sets path and fragment through epubPath. Its end then moves the entry under its parent
 * or into the roots. Entries still open when the input stops are closed by finish, so a cut-off
 * file keeps the nesting of what was read.
 */
#include "ebook/EpubContents.h"

#include "ebook/EpubPackage.h"
#include "ebook/HtmlScanner.h"

#include <QXmlStreamReader>

namespace {

// Builds the tree while the entries open and close in document order.
class ContentsTree {
public:
    // m_open works as a stack: open pushes an empty entry, and current is always the innermost one
    // still open.
    void open() { m_open.append(ContentsEntry{}); }
    bool isOpen() const { return !m_open.isEmpty(); }
    ContentsEntry &current() { return m_open.last(); }

    // A close with no entry open is ignored, so stray end tags change nothing.
    void close()
    {
        if (m_open.isEmpty())
            return;
        ContentsEntry entry = m_open.takeLast();
        // Blanks in the title are collapsed here, after all text pieces of the label have been
        // appended.
        entry.title = entry.title.simplified();
        (m_open.isEmpty() ? m_roots : m_open.last().children).append(std::move(entry));
    }

    // Closes the open entries innermost first, so unterminated lists still nest correctly, then
    // moves the roots out.
    QList<ContentsEntry> finish()
    {
        while (isOpen())
            close();
        return std::move(m_roots);
    }

private:
    // Entries begun but not yet ended, outermost first.
    QList<ContentsEntry> m_open;
    QList<ContentsEntry> m_roots;
};

// An empty href leaves path and fragment untouched, so an entry without a link points nowhere.
void setTarget(ContentsEntry &entry, const QString &base, const QString &href)
{
    if (!href.isEmpty())
        entry.path = epubPath(base, href, &entry.fragment);
}

} // namespace

QList<ContentsEntry> readNavContents(QStringView html, const QString &navPath)
{
    HtmlScanner scanner(html);
    ContentsTree tree;
    int navDepth = 0;    // nested <nav> elements around the position, inside the table's
    bool inLabel = false; // inside the <a> or <span> that names the open entry
    bool found = false;
    for (HtmlScanner::Token token = scanner.next(); token != HtmlScanner::Token::End; token = scanner.next()) {
        const QString &name = scanner.name();
        // Only the first nav whose epub:type lists toc, or which has no type, is used; once found
        // is set, later navs such as landmarks are skipped because the depth is zero outside the
        // table.
        if (token == HtmlScanner::Token::Open && name == u"nav" && !found) {
            const QString type = scanner.attribute(u"epub:type");
            // A page without any typed nav still lists its contents in the first one.
            if (type.split(QLatin1Char(' ')).contains(QStringLiteral("toc")) || type.isEmpty()) {
                found = true;
                navDepth = 1;
            }
            continue;
        }
        // Everything outside the chosen table is skipped.
        if (navDepth == 0)
            continue;
        if (token == HtmlScanner::Token::Open) {
            if (name == u"nav") {
                ++navDepth;
            } else if (name == u"li") {
                tree.open();
            } else if ((name == u"a" || name == u"span") && tree.isOpen() && tree.current().title.isEmpty()) {
                setTarget(tree.current(), navPath, scanner.attribute(u"href"));
                inLabel = true;
            }
        } else if (token == HtmlScanner::Token::Close) {
            // The table ends with the nav that opened it; nested navs only raise and lower the
            // depth.
            if (name == u"nav" && --navDepth == 0)
                break;
            if (name == u"li")
                tree.close();
            else if (name == u"a" || name == u"span")
                inLabel = false;
        } else if (inLabel && tree.isOpen()) {
            // Text split by inline tags inside the label is joined here; it is simplified when the
            // entry closes.
            tree.current().title += scanner.text();
        }
    }
    return tree.finish();
}

QList<ContentsEntry> readNcxContents(const QByteArray &ncx, const QString &ncxPath)
{
    QXmlStreamReader xml(ncx);
    ContentsTree tree;
    bool inNavMap = false;
    // On malformed XML atEnd turns true, so the loop stops and finish returns what was read before
    // the fault.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        const QStringView name = xml.name();
        if (token == QXmlStreamReader::StartElement) {
            // Elements before navMap, such as docTitle, are skipped, so the book's own title never
            // becomes an entry.
            if (name == u"navMap") {
                inNavMap = true;
            } else if (!inNavMap) {
                continue;
            } else if (name == u"navPoint") {
                tree.open();
            } else if (name == u"text" && tree.isOpen() && tree.current().title.isEmpty()) {
                // readElementText consumes the element up to its end, and only the first text of a
                // navPoint names it; nested navPoints open their own entries before their labels
                // arrive.
                tree.current().title = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (name == u"content" && tree.isOpen() && tree.current().path.isEmpty()) {
                // Only the first content of an entry sets its target.
                setTarget(tree.current(), ncxPath, xml.attributes().value(QStringLiteral("src")).toString());
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (name == u"navPoint")
                tree.close();
            else if (name == u"navMap")
                break;
        }
    }
    return tree.finish();
}
