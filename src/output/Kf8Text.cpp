/*
 * Turns the chapters into the KF8 text. Each chapter becomes one part: a skeleton XHTML document
 * with an empty body, then its body elements, grouped into fragments of about fragmentTarget
 * bytes. PartWriter appends to a single Kf8Text, recording the skeleton, the fragments and the
 * selector, and numbers elements through an aid counter shared by the whole book. makeKf8Text
 * drives one writer per chapter in book order and appends the style sheet as the second flow;
 * kf8Position maps an assembled offset back to a fragment.
 */
#include "output/Kf8Text.h"

#include "output/BookLook.h"
#include "output/MobiHtml.h"
#include "output/UprightDigits.h"
#include "output/VolumeHeadings.h"
#include "text/TrimTxt.h"

#include <algorithm>

namespace {

// Fragments of about this size keep the reader's work per page small.
constexpr qsizetype fragmentTarget = 8192;

QByteArray headingAlignment(int itemAlign)
{
    // 2 centres and 3 right-aligns; any other value leaves headings at the style sheet's default
    // alignment.
    switch (itemAlign) {
    case 2: return QByteArrayLiteral("text-align:center;");
    case 3: return QByteArrayLiteral("text-align:right;");
    default: return QByteArray();
    }
}

// Text of a page; in vertical lines, short runs of digits stand upright.
void appendPageText(QByteArray &out, QStringView text, bool vertical)
{
    if (!vertical) {
        appendHtmlText(out, text);
        return;
    }
    // splitUprightDigits picks the digit runs, each wrapped in a span of uprightClass; the rest is
    // written as plain text.
    splitUprightDigits(
        text, [&](QStringView plain) { appendHtmlText(out, plain); },
        [&](QStringView digits) {
            out += "<span class=\"" + uprightClass.toLatin1() + "\">";
            appendHtmlText(out, digits);
            out += "</span>";
        });
}

// Builds one part: the skeleton, then the body elements cut into fragments.
class PartWriter {
public:
    // aids counts the elements of the whole book: an element's aid is its number in the book.
    PartWriter(Kf8Text &out, int part, bool vertical, uint32_t &aids)
        : m_out(out)
        , m_part(part)
        , m_vertical(vertical)
        , m_aids(aids)
    {
    }

    // Must come first for each part, since it sets m_start, m_insertAt and m_skeletonEnd. The
    // skeleton is stored whole, and the elements written afterwards follow it in text. The body
    // takes the part's first aid, which its selector points at.
    void begin(const QString &title, const QString &language)
    {
        QByteArray &text = m_out.text;
        m_start = uint32_t(text.size());
        const QByteArray lang = language.toLatin1();
        text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\""
            + lang + "\" lang=\"" + lang + "\">\n<head>\n<title>";
        appendHtmlText(text, title);
        text += "</title>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>\n"
                "<link rel=\"stylesheet\" type=\"text/css\" href=\"kindle:flow:0001?mime=text/css\"/>\n"
                "</head>\n<body aid=\"";
        const QByteArray bodyAid = nextAid();
        text += bodyAid;
        text += "\">\n";
        // Measured from the part's start, at the position just before "</body>".
        m_insertAt = uint32_t(text.size()) - m_start;
        text += "</body>\n</html>\n";
        m_skeletonEnd = uint32_t(text.size());
        m_out.skeletons.append({m_start, m_skeletonEnd - m_start, 0});
        m_out.selectors.append(QStringLiteral("P-//*[@aid='%1']").arg(QString::fromLatin1(bodyAid)));
    }

    // The assembled offset the next element will have.
    uint32_t nextElementOffset() const { return m_start + m_insertAt + (uint32_t(m_out.text.size()) - m_skeletonEnd); }

    void element(const char *tag, QStringView prefix, QStringView content)
    {
        QByteArray &text = m_out.text;
        const qsizetype elementStart = text.size();
        text += '<';
        text += tag;
        text += " aid=\"";
        text += nextAid();
        text += "\">";
        appendHtmlText(text, prefix);
        appendPageText(text, content, m_vertical);
        text += "</";
        text += tag;
        text += '>';
        // An element joins the open fragment while that stays within the target size.
        if (m_fragmentOpen && text.size() - m_fragmentStart > fragmentTarget) {
            closeFragment(elementStart);
            m_fragmentStart = elementStart;
        } else if (!m_fragmentOpen) {
            m_fragmentStart = elementStart;
        }
        m_fragmentOpen = true;
    }

    // Must run before the next part's begin, because closeFragment counts the fragment into
    // skeletons.last().
    void end() { closeFragment(m_out.text.size()); }

private:
    // The shared counter makes aids unique across parts.
    QByteArray nextAid() { return base32(m_aids++, 1); }

    void closeFragment(qsizetype end)
    {
        if (!m_fragmentOpen)
            return;
        // areaOffset is the distance into the element area after the skeleton. The insert position
        // places the fragment in the assembled text as if the earlier fragments already sat before
        // "</body>": with m_insertAt 300 and a 320-byte skeleton, fragments at area offsets 0 and
        // 8000 insert at 300 and 8300.
        const uint32_t areaOffset = uint32_t(m_fragmentStart) - m_skeletonEnd;
        m_out.fragments.append(
            {m_start + m_insertAt + areaOffset, areaOffset, uint32_t(end - m_fragmentStart), m_part});
        ++m_out.skeletons.last().fragmentCount;
        m_fragmentOpen = false;
    }

    Kf8Text &m_out;
    int m_part;
    bool m_vertical;
    uint32_t &m_aids;
    uint32_t m_start = 0;
    uint32_t m_insertAt = 0; // in the skeleton: right before </body>
    uint32_t m_skeletonEnd = 0;
    qsizetype m_fragmentStart = 0;
    bool m_fragmentOpen = false;
};

} // namespace

QByteArray base32(uint32_t value, int width)
{
    QByteArray digits;
    do {
        // Most significant digit first, padded with '0' to width but never cut: 40 gives "18", and
        // "0018" at width 4.
        digits.prepend("0123456789ABCDEFGHIJKLMNOPQRSTUV"[value % 32]);
        value /= 32;
    } while (value != 0);
    return digits.rightJustified(width, '0');
}

QByteArray kf8StyleSheet(const TBookPram &book, int fontResource)
{
    QByteArray css;
    // A resource number of 0 or less embeds no font.
    if (fontResource > 0) {
        css += "@font-face {font-family: \"BookFont\"; src: url(kindle:embed:" + base32(uint32_t(fontResource), 4)
            + ");}\nbody {font-family: \"BookFont\";}\n";
    }
    // The book's values go into the CSS as given, in em.
    const QByteArray spacing = "margin:" + book.DuanSize.toUtf8() + "em auto; line-height:" + book.HangSize.toUtf8()
        + "em;";
    css += "@page {margin-bottom: 5pt; margin-top: 5pt;}\n";
    css += "p {font-size:" + book.TextSisz.toUtf8() + "em; " + spacing + "}\n";
    css += "h1, h2 {font-size:" + book.ItemSize.toUtf8() + "em; font-weight:bold; margin:" + book.DuanSize.toUtf8()
        + "em 0 1em; line-height:" + book.HangSize.toUtf8() + "em;" + headingAlignment(book.ItemAlign) + "}\n";
    // Kindles read the writing mode from the style sheet, the page direction from the header.
    css += verticalWritingCss(book).remove(QLatin1Char('\r')).toUtf8();
    return css;
}

Kf8Text makeKf8Text(const TBookPram &book, const TextLines &lines, const Book &volumes, int fontResource)
{
    Kf8Text out;
    // The same indent as the EPUB pages: Space - 1 ideographic spaces, Space 0 read as 3.
    const int space = book.Space == 0 ? 3 : book.Space;
    const QString indent = space >= 2 ? QString(space - 1, QChar(0x3000)) : QString();
    int part = 0;
    uint32_t aids = 0;
    for (qsizetype v = 0; v < volumes.size(); ++v) {
        for (qsizetype c = 0; c < volumes[v].list.size(); ++c, ++part) {
            const Chapter &chapter = volumes[v].list[c];
            const ChapterPageFrame frame = chapterPageFrame(volumes, v, c);
            PartWriter writer(out, part, book.vertical, aids);
            writer.begin(chapter.item, bookLanguage(book));
            // The chapter's start is taken before any volume title, and its heading position
            // before the h2; kf8ContentsEntries reads both lists.
            out.chapterStarts.append(writer.nextElementOffset());
            for (const QString &volumeTitle : frame.volumeTitles)
                writer.element("h1", {}, volumeTitle);
            out.chapterHeadings.append(writer.nextElementOffset());
            writer.element("h2", {}, chapter.item);
            const qsizetype end = chapterBodyEnd(lines, chapter, frame);
            for (qsizetype k = qMax<qsizetype>(chapter.Page + 1, 0); k < end; ++k) {
                const QStringView paragraph = trimTxtView(lines[k]);
                if (!paragraph.isEmpty())
                    writer.element("p", indent, paragraph);
            }
            writer.end();
        }
    }
    // flowEnds holds the end of flow 0 (all parts) and then the end of the style sheet.
    out.flowEnds.append(uint32_t(out.text.size()));
    out.text += kf8StyleSheet(book, fontResource);
    out.flowEnds.append(uint32_t(out.text.size()));
    return out;
}

Kf8Position kf8Position(const QList<Kf8Fragment> &fragments, uint32_t assembledOffset)
{
    // Fragments must be in ascending insertPosition. The last one starting at or before the offset
    // is chosen: with fragments at 300 and 8300, offset 9000 gives fragment 1, offset 700.
    auto it = std::upper_bound(fragments.begin(), fragments.end(), assembledOffset,
                               [](uint32_t at, const Kf8Fragment &f) { return at < f.insertPosition; });
    if (it != fragments.begin())
        --it;
    return {int(it - fragments.begin()), assembledOffset - it->insertPosition};
}
