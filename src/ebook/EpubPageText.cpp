/*
 * Flattens one XHTML page into lines, together with its headings, anchors and picture references.
 * readPageText drives HtmlScanner tokens into a PageReader. Text is appended to the line in
 * progress, and block and heading tags end that line. id and name attributes record the line where
 * they start, and img and SVG image references are resolved to archive names against the page.
 * Text inside head is dropped, except the title, which is collected apart. A heading is recorded
 * only when it yields a non-empty line, and its lineCount is fixed when it closes.
 */
#include "ebook/EpubPageText.h"

#include "ebook/EpubPackage.h"
#include "ebook/HtmlScanner.h"

#include <QSet>

namespace {

// Tags whose start or end splits the line; br and hr are included because they end a line even
// though they hold no text.
bool isBlock(const QString &name)
{
    static const QSet<QString> blocks{
        QStringLiteral("p"),          QStringLiteral("div"),     QStringLiteral("br"),
        QStringLiteral("h1"),         QStringLiteral("h2"),      QStringLiteral("h3"),
        QStringLiteral("h4"),         QStringLiteral("h5"),      QStringLiteral("h6"),
        QStringLiteral("li"),         QStringLiteral("ul"),      QStringLiteral("ol"),
        QStringLiteral("dl"),         QStringLiteral("dt"),      QStringLiteral("dd"),
        QStringLiteral("blockquote"), QStringLiteral("pre"),     QStringLiteral("section"),
        QStringLiteral("article"),    QStringLiteral("aside"),   QStringLiteral("header"),
        QStringLiteral("footer"),     QStringLiteral("nav"),     QStringLiteral("figure"),
        QStringLiteral("figcaption"), QStringLiteral("table"),   QStringLiteral("tr"),
        QStringLiteral("td"),         QStringLiteral("th"),      QStringLiteral("caption"),
        QStringLiteral("hr"),         QStringLiteral("body"),    QStringLiteral("main"),
        QStringLiteral("address"),    QStringLiteral("center"),  QStringLiteral("head"),
    };
    return blocks.contains(name);
}

// "h3" gives 3; any other name, such as "h7" or "hr", gives 0.
int headingLevel(const QString &name)
{
    return name.size() == 2 && name[0] == u'h' && name[1] >= u'1' && name[1] <= u'6' ? name[1].unicode() - u'0' : 0;
}

// Only ASCII white space is collapsed, so ideographic and no-break spaces stay in the text.
bool isAsciiBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

class PageReader {
public:
    explicit PageReader(const QString &pagePath)
        : m_pagePath(pagePath)
    {
    }

    // Blanks before a line's first character are dropped. A run of blanks between characters
    // becomes one space, added only when the next character comes, so trailing blanks never reach
    // the line. The pending flag lasts across calls, so "  a \n" followed by " b " gives "a b",
    // while "a" then "b" from adjacent inline tags gives "ab".
    void addText(const QString &text)
    {
        for (const QChar c : text) {
            if (isAsciiBlank(c)) {
                m_pendingBlank = !m_line.isEmpty();
            } else {
                if (m_pendingBlank)
                    m_line += u' ';
                m_pendingBlank = false;
                m_line += c;
            }
        }
    }

    // Empty lines are not stored. Inside a heading, the first stored line records the heading at
    // its index, so a heading without text adds no entry.
    void endLine()
    {
        m_pendingBlank = false;
        if (m_line.isEmpty())
            return;
        if (m_headingLevel > 0 && !m_headingOpen) {
            m_page.headings.append({m_page.lines.size(), m_headingLevel});
            m_headingOpen = true;
        }
        m_page.lines.append(m_line);
        m_line.clear();
    }

    // Ends any line in progress so the heading starts a line of its own.
    void openHeading(int level)
    {
        endLine();
        m_headingLevel = level;
        m_headingOpen = false;
    }

    void closeHeading()
    {
        endLine();
        if (m_headingOpen)
            m_page.headings.last().lineCount = m_page.lines.size() - m_page.headings.last().line;
        m_headingLevel = 0;
        m_headingOpen = false;
    }

    // lines.size() is the index the line in progress will get once stored, so an inline anchor
    // points at its own line. The first occurrence of an id keeps its line.
    void addAnchor(const QString &id)
    {
        if (!id.isEmpty() && !m_page.anchors.contains(id))
            m_page.anchors.insert(id, m_page.lines.size());
    }

    // data: URIs are skipped because they name no archive entry.
    void addPicture(const QString &href)
    {
        if (!href.isEmpty() && !href.startsWith(QLatin1String("data:")))
            m_page.pictures.append(epubPath(m_pagePath, href));
    }

    PageText &page() { return m_page; }

private:
    QString m_pagePath;
    PageText m_page;
    QString m_line;
    bool m_pendingBlank = false;
    int m_headingLevel = 0;
    bool m_headingOpen = false;
};

} // namespace

PageText readPageText(QStringView html, const QString &pagePath)
{
    PageReader reader(pagePath);
    HtmlScanner scanner(html);
    bool inHead = false;
    bool inTitle = false;
    for (HtmlScanner::Token token = scanner.next(); token != HtmlScanner::Token::End; token = scanner.next()) {
        const QString &name = scanner.name();
        if (token == HtmlScanner::Token::Text) {
            if (inTitle)
                reader.page().title += scanner.text();
            else if (!inHead)
                reader.addText(scanner.text());
            continue;
        }
        const bool opening = token == HtmlScanner::Token::Open;
        // Head and title tags only switch the flags and do not end lines; a self-closing one opens
        // nothing.
        if (name == u"head") {
            inHead = opening && !scanner.selfClosing();
            continue;
        }
        if (name == u"title") {
            inTitle = opening && !scanner.selfClosing();
            continue;
        }
        // A heading's start tag opens it, while its end tag or a self-closing heading closes it.
        if (const int level = headingLevel(name)) {
            if (opening && !scanner.selfClosing())
                reader.openHeading(level);
            else
                reader.closeHeading();
        } else if (isBlock(name)) {
            reader.endLine();
        }
        // Anchors and pictures are taken only from start tags.
        if (!opening)
            continue;
        reader.addAnchor(scanner.attribute(u"id"));
        if (name == u"a")
            reader.addAnchor(scanner.attribute(u"name"));
        if (name == u"img")
            reader.addPicture(scanner.attribute(u"src"));
        // An SVG image names its picture in xlink:href, with a plain href as the fallback.
        if (name == u"image") {
            const QString href = scanner.attribute(u"xlink:href");
            reader.addPicture(href.isEmpty() ? scanner.attribute(u"href") : href);
        }
    }
    // Stores the last line when the page ends without a closing block.
    reader.endLine();
    PageText &page = reader.page();
    page.title = page.title.simplified();
    // The title collected from head is simplified only here, after all its text pieces are in.
    return std::move(page);
}
