/*
 * Builds the MOBI text stream as one UTF-8 HTML byte array: first a guide with placeholder links,
 * then each chapter's headings and paragraphs closed by a page break, then an inline table of
 * contents. Chapter start offsets are recorded as bytes are appended, and the contents links use
 * them directly. The two guide links are patched in last, once the contents offset is known.
 * appendHtmlText does all escaping and UTF-8 encoding.
 */
#include "output/MobiHtml.h"

#include "output/BookLook.h"
#include "output/VolumeHeadings.h"
#include "text/TrimTxt.h"

#include <algorithm>

namespace {

// Guide links are written before their targets exist: fixed-width placeholders, filled in
// once the stream is complete.
constexpr int fileposDigits = 10;
// A placeholder and its finished link have the same length, so filling one in shifts no later byte
// and every recorded offset stays valid. Ten digits hold any uint32_t.
const QByteArray fileposPlaceholder = QByteArray("filepos=") + QByteArray(fileposDigits, '0');

QByteArray filepos(uint32_t offset)
{
    // Example: offset 1234 becomes "filepos=0000001234".
    return QByteArray("filepos=") + QByteArray::number(offset).rightJustified(fileposDigits, '0');
}

void putFilepos(QByteArray &text, qsizetype placeholderAt, uint32_t offset)
{
    const QByteArray link = filepos(offset);
    text.replace(placeholderAt, link.size(), link);
}

// Offsets are byte positions in the UTF-8 stream, so the current size is where the next element
// starts.
uint32_t here(const QByteArray &text) { return uint32_t(text.size()); }

QByteArray headingAlignment(int itemAlign)
{
    // ItemAlign 2 centres headings and 3 right-aligns them; any other value leaves the attribute
    // out.
    switch (itemAlign) {
    case 2: return QByteArrayLiteral(" align=\"center\"");
    case 3: return QByteArrayLiteral(" align=\"right\"");
    default: return QByteArray();
    }
}

void appendTocLink(QByteArray &out, const char *open, const char *close, uint32_t offset, const QString &title)
{
    out += open;
    out += "<a ";
    out += filepos(offset);
    out += '>';
    appendHtmlText(out, title);
    out += "</a>";
    out += close;
}

} // namespace

void appendHtmlText(QByteArray &out, QStringView text)
{
    const qsizetype start = out.size();
    // Worst case per UTF-16 unit: "&quot;" (6 bytes); a surrogate pair gives 4 bytes for 2 units.
    out.resize(start + text.size() * 6);
    // Bytes are written through a raw pointer into the presized buffer, and the truncate at the
    // end drops the unused room.
    char *p = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            switch (c) {
            case u'&': p = std::copy_n("&amp;", 5, p); break;
            case u'<': p = std::copy_n("&lt;", 4, p); break;
            case u'>': p = std::copy_n("&gt;", 4, p); break;
            case u'"': p = std::copy_n("&quot;", 6, p); break;
            default:
                // Other ASCII control characters, newlines among them, are dropped, while DEL and
                // printable characters pass through.
                if (c >= 0x20 || c == u'\t')
                    *p++ = char(c);
            }
            continue;
        }
        char32_t code = c;
        if (QChar::isSurrogate(c)) {
            // A high surrogate is combined only with a following low one; a lone low or trailing
            // high becomes U+FFFD, written as 3 bytes.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                code = QChar::surrogateToUcs4(c, text[i + 1].unicode());
                ++i;
            } else {
                code = 0xFFFD;
            }
        }
        // Each branch writes the lead and middle bytes, and the last continuation byte is shared
        // below. Example: U+4E2D gives E4 B8 AD.
        if (code < 0x800) {
            *p++ = char(0xC0 | (code >> 6));
        } else if (code < 0x10000) {
            *p++ = char(0xE0 | (code >> 12));
            *p++ = char(0x80 | ((code >> 6) & 0x3F));
        } else {
            *p++ = char(0xF0 | (code >> 18));
            *p++ = char(0x80 | ((code >> 12) & 0x3F));
            *p++ = char(0x80 | ((code >> 6) & 0x3F));
        }
        *p++ = char(0x80 | (code & 0x3F));
    }
    out.truncate(p - out.constData());
}

MobiHtml makeMobiHtml(const TBookPram &book, const TextLines &lines, const Book &volumes)
{
    MobiHtml html;
    QByteArray &out = html.text;
    const QString contents = bookLabel(book, QStringLiteral("目录"), QStringLiteral("目錄"));
    out += "<html><head><guide><reference type=\"toc\" title=\"";
    appendHtmlText(out, contents);
    out += "\" ";
    // The placeholder positions are kept so putFilepos can overwrite them at the end.
    const qsizetype tocLinkAt = out.size();
    out += fileposPlaceholder;
    out += " /><reference type=\"text\" title=\"Start\" ";
    const qsizetype startLinkAt = out.size();
    out += fileposPlaceholder;
    out += " /></guide></head><body>";

    // The same indent as the EPUB pages: Space - 1 ideographic spaces, Space 0 read as 3.
    const int space = book.Space == 0 ? 3 : book.Space;
    // Space 1 gives no indent; Space 0 and Space 3 both give two U+3000 characters.
    const QString indent = space >= 2 ? QString(space - 1, QChar(0x3000)) : QString();
    const QByteArray alignment = headingAlignment(book.ItemAlign);
    const auto appendHeading = [&](const char *tag, const QString &title) {
        out += '<';
        out += tag;
        out += alignment;
        out += '>';
        appendHtmlText(out, title);
        out += "</";
        out += tag;
        out += '>';
    };
    // The pages read as the EPUB's: a volume's title opens its first chapter, and its heading
    // line does not close the chapter before.
    for (qsizetype v = 0; v < volumes.size(); ++v) {
        for (qsizetype c = 0; c < volumes[v].list.size(); ++c) {
            const Chapter &chapter = volumes[v].list[c];
            // chapterPageFrame gives the volume titles that open this chapter and, through
            // chapterBodyEnd, where its body stops.
            const ChapterPageFrame frame = chapterPageFrame(volumes, v, c);
            // The offset is taken before any heading, so links land on the volume title when one
            // opens this chapter.
            html.chapterOffsets.append(here(out));
            for (const QString &volumeTitle : frame.volumeTitles)
                appendHeading("h1", volumeTitle);
            appendHeading("h2", chapter.item);
            const qsizetype end = chapterBodyEnd(lines, chapter, frame);
            for (qsizetype k = qMax<qsizetype>(chapter.Page + 1, 0); k < end; ++k) {
                const QStringView paragraph = trimTxtView(lines[k]);
                if (paragraph.isEmpty())
                    continue;
                out += "<p width=\"0\">";
                appendHtmlText(out, indent);
                appendHtmlText(out, paragraph);
                out += "</p>";
            }
            out += "<mbp:pagebreak/>";
        }
    }

    // The contents start right after the last page break, which also marks the end of the last
    // chapter.
    html.tocOffset = here(out);
    out += "<h2>";
    appendHtmlText(out, contents);
    out += "</h2>";
    // Readers take the levels from the indentation: volumes plain, their chapters in a
    // blockquote. A book of one volume lists its chapters alone.
    const bool twoLevels = bookHasVolumes(volumes);
    // number walks chapters in book order, the order in which chapterOffsets was filled. Volumes
    // without chapters add none in either loop, so the two stay aligned.
    int number = 0;
    for (const Volume &volume : volumes) {
        if (volume.list.isEmpty())
            continue;
        if (twoLevels)
            appendTocLink(out, "<div>", "</div>", html.chapterOffsets[number], volume.juanName);
        for (const Chapter &chapter : volume.list) {
            if (twoLevels)
                appendTocLink(out, "<blockquote>", "</blockquote>", html.chapterOffsets[number], chapter.item);
            else
                appendTocLink(out, "<div>", "</div>", html.chapterOffsets[number], chapter.item);
            ++number;
        }
    }
    out += "</body></html>";

    putFilepos(out, tocLinkAt, html.tocOffset);
    // Without chapters the start link points at the contents. Both replacements keep the length,
    // so tocOffset stays accurate.
    putFilepos(out, startLinkAt, html.chapterOffsets.isEmpty() ? html.tocOffset : html.chapterOffsets.first());
    return html;
}
