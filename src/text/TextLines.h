#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>

// The lines of a loaded text. A book of short lines would spend more on a string per line than
// on its characters, so the characters of many lines share one block, and a line costs 8 bytes
// beside them. Copies are cheap: they share the blocks and the line table until one of them
// changes. Changing a line adds its new characters to a block of its own list, never to one
// that a copy still reads, and once more characters lie unused than in use the lines are
// packed again. A line read is a view that stays valid until this list changes.
class TextLines {
public:
    class const_iterator {
    public:
        const_iterator(const TextLines *lines, qsizetype index)
            : m_lines(lines)
            , m_index(index)
        {
        }
        QStringView operator*() const { return m_lines->at(m_index); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }

    private:
        const TextLines *m_lines;
        qsizetype m_index;
    };

    TextLines() = default;
    TextLines(std::initializer_list<QStringView> lines);
    TextLines(const QStringList &lines); // NOLINT: lists of a few lines, as tests write them

    qsizetype size() const { return m_spans.size(); }
    bool isEmpty() const { return m_spans.isEmpty(); }
    // Const, so that lines[i] = text cannot compile to nothing: replace changes a line.
    const QStringView at(qsizetype index) const;
    const QStringView operator[](qsizetype index) const { return at(index); }
    const QStringView last() const { return at(size() - 1); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void append(QStringView line);
    // Puts line before the line at index (at the end for size()); the lines from index on move
    // one down, which costs a pass over the line table.
    void insert(qsizetype index, QStringView line);
    void replace(qsizetype index, QStringView line);
    void clear() { *this = TextLines(); }

    QStringList toStringList() const;
    // Whether both hold the very same table, as a copy does before either changes.
    bool isSharedWith(const TextLines &other) const { return m_spans.isSharedWith(other.m_spans); }

    friend bool operator==(const TextLines &a, const TextLines &b);

private:
    // Where a line lies: its block, its first character there and its length. A line too long
    // for the length field fills a block of its own and has length wholeBlock.
    struct Span {
        quint64 block : 24;
        quint64 start : 20;
        quint64 length : 20;
    };
    static constexpr qsizetype blockChars = (qsizetype(1) << 20) - 1;
    static constexpr quint64 wholeBlock = blockChars;
    static constexpr qsizetype maxBlocks = qsizetype(1) << 24;

    Span store(QStringView line);
    qsizetype lengthOf(const Span &span) const;
    void packWhenMostlyUnused();

    QList<QString> m_blocks;
    QList<Span> m_spans;
    qsizetype m_storedChars = 0; // characters written into the blocks
    qsizetype m_unusedChars = 0; // of those, the ones no line reads any more
};
