/*
 * Collects every code point a book shows, setting one flag per code point while scanning its text
 * lines, volume and chapter titles, name and author. It then reads the flags back in ascending
 * order. bookFontSubset hands that list to subsetFont for the book's chosen font.
 */
#include "output/BookCharacters.h"

#include <algorithm>

namespace {

// One flag per code point: marking is a store, however long the book.
class CodePointMarks {
public:
    CodePointMarks()
        : m_seen(0x110000, false)
    {
    }

    void mark(QStringView text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t codePoint = text[i].unicode();
            // A surrogate pair is joined into one code point; a lone surrogate is marked as its
            // own value.
            if (QChar::isHighSurrogate(codePoint) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            m_seen[codePoint] = true;
        }
    }

    std::vector<char32_t> codePoints() const
    {
        std::vector<char32_t> marked;
        // Scanning upward gives a sorted list with each code point once.
        for (char32_t codePoint = 0; codePoint < m_seen.size(); ++codePoint) {
            if (m_seen[codePoint])
                marked.push_back(codePoint);
        }
        return marked;
    }

private:
    std::vector<bool> m_seen;
};

} // namespace

std::vector<char32_t> bookCodePoints(const Workspace &workspace)
{
    CodePointMarks marks;
    for (QStringView line : workspace.TxtLines)
        marks.mark(line);
    for (const Volume &volume : workspace.BookJson) {
        marks.mark(volume.juanName);
        for (const Chapter &chapter : volume.list)
            marks.mark(chapter.item);
    }
    marks.mark(workspace.Parm.BookPram.BookName);
    marks.mark(workspace.Parm.BookPram.ZZName);
    // The ideographic space is always included, whether or not the text holds it.
    marks.mark(u"\u3000");
    return marks.codePoints();
}

FontSubset bookFontSubset(const Workspace &workspace)
{
    const TBookPram &book = workspace.Parm.BookPram;
    // No font file gives an empty subset and no failure.
    if (book.fontFile.isEmpty())
        return {};
    // A negative face index is taken as 0.
    return subsetFont(book.fontFile, unsigned(std::max(0, book.fontFace)), bookCodePoints(workspace));
}
