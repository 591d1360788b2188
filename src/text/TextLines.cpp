/*
 * Stores each non-empty line's characters in the last block of m_blocks and records a Span for it
 * in m_spans, so at() only slices a block. store() opens a new block when the line would not fit,
 * is long, or the last block is shared with a copy. replace() writes the new characters first,
 * then counts the old ones as unused. packWhenMostlyUnused() rebuilds everything once unused
 * characters outweigh those in use.
 */
#include "text/TextLines.h"

#include <stdexcept>

TextLines::TextLines(std::initializer_list<QStringView> lines)
{
    for (QStringView line : lines)
        append(line);
}

TextLines::TextLines(const QStringList &lines)
{
    m_spans.reserve(lines.size());
    for (const QString &line : lines)
        append(line);
}

qsizetype TextLines::lengthOf(const Span &span) const
{
    return span.length == wholeBlock ? m_blocks[span.block].size() : qsizetype(span.length);
}

const QStringView TextLines::at(qsizetype index) const
{
    const Span span = m_spans.at(index);
    // An empty line's span {0, 0, 0} names block 0 even when no block exists, so it must not be
    // sliced.
    if (span.length == 0)
        return {};
    return QStringView(m_blocks[span.block]).sliced(span.start, lengthOf(span));
}

TextLines::Span TextLines::store(QStringView line)
{
    if (line.isEmpty())
        return {0, 0, 0};
    // The length field tops out at blockChars, which marks wholeBlock, so a line of blockChars or
    // more gets its own block.
    const bool longLine = line.size() >= blockChars;
    // A block a copy shares is never written to, even where it has room: its characters stay
    // what that copy's lines read.
    const bool fits = !longLine && !m_blocks.isEmpty() && m_blocks.isDetached() && m_blocks.constLast().isDetached()
        && m_blocks.constLast().size() + line.size() <= blockChars;
    if (!fits) {
        if (m_blocks.size() == maxBlocks)
            throw std::length_error("a text of more lines than a list can hold");
        QString block;
        block.reserve(longLine ? line.size() : blockChars);
        m_blocks.append(std::move(block));
    }
    QString &block = m_blocks.last();
    const qsizetype start = block.size();
    block.append(line);
    m_storedChars += line.size();
    return {quint64(m_blocks.size() - 1), quint64(start), longLine ? wholeBlock : quint64(line.size())};
}

void TextLines::append(QStringView line) { m_spans.append(store(line)); }

void TextLines::insert(qsizetype index, QStringView line) { m_spans.insert(index, store(line)); }

void TextLines::replace(qsizetype index, QStringView line)
{
    const Span old = m_spans.at(index);
    // The new characters are stored before the old ones can go: line may view them.
    const Span stored = store(line);
    m_spans[index] = stored;
    m_unusedChars += lengthOf(old);
    packWhenMostlyUnused();
}

void TextLines::packWhenMostlyUnused()
{
    // With blockChars about 1,048,575: 2M stored and 1.1M unused packs, while 3M stored and 1.1M
    // unused does not.
    if (m_unusedChars < blockChars || m_unusedChars * 2 < m_storedChars)
        return;
    TextLines packed;
    packed.m_spans.reserve(size());
    for (QStringView line : *this)
        packed.append(line);
    *this = std::move(packed);
}

QStringList TextLines::toStringList() const
{
    QStringList list;
    list.reserve(size());
    for (QStringView line : *this)
        list.append(line.toString());
    return list;
}

bool operator==(const TextLines &a, const TextLines &b)
{
    if (a.size() != b.size())
        return false;
    if (a.isSharedWith(b))
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Lines a copy has not changed lie in the very same place.
        const QStringView x = a.at(i);
        const QStringView y = b.at(i);
        // Equal data pointers mean the same stored characters, so the content comparison is
        // skipped.
        if (x.size() != y.size() || (x.data() != y.data() && x != y))
            return false;
    }
    return true;
}
