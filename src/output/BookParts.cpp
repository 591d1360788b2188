/*
 * Splits a parsed Book into several Book models. splitBook picks a grouping: every N chapters or
 * one per volume. Each group is a title plus an ordered list of (volume, chapter) index pairs from
 * allPositions. partOf then copies those chapters into a new Book, recomputes where its last
 * chapter ends and renumbers the ids. Front matter goes to the first group. The remaining
 * functions convert a BookSplit to and from the text stored under section "system", key "split".
 */
#include "output/BookParts.h"

#include "core/Settings.h"
#include "output/VolumeHeadings.h"

namespace {

// Indices into book and into book[volume].list, not the model's ids.
struct Position {
    qsizetype volume;
    qsizetype chapter;
};
using Positions = QList<Position>;

// The analysis names what comes before the first volume heading "卷首", and what comes before
// the first chapter heading "前言", both starting at the first line (a blank may follow the
// name).
bool isLeadingVolume(const Book &book)
{
    // More than one volume is required, so a book whose only volume is the leading one is never
    // treated as front matter.
    return book.size() > 1 && book.first().Page == 0 && book.first().juanName.trimmed() == QStringLiteral("卷首");
}

qsizetype frontMatterCount(const Book &book)
{
    if (isLeadingVolume(book))
        return book.first().list.size();
    const bool preface = !book.isEmpty() && !book.first().list.isEmpty() && book.first().list.first().Page == 0
        && book.first().list.first().item.trimmed() == QStringLiteral("前言");
    return preface ? 1 : 0;
}

Positions allPositions(const Book &book)
{
    Positions positions;
    for (qsizetype v = 0; v < book.size(); ++v) {
        for (qsizetype c = 0; c < book[v].list.size(); ++c)
            positions.append({v, c});
    }
    return positions;
}

// A book model over the chapters at positions, numbered as the analysis numbers a book.
Book partOf(const Book &book, const TextLines &lines, const Positions &positions)
{
    Book part;
    qsizetype sourceVolume = -1;
    for (const Position &position : positions) {
        if (position.volume != sourceVolume) {
            // Keeps the volume's own fields but empties its chapter list, which the positions
            // refill. Positions must be non-empty and in book order: the last() calls below assume
            // a part, and a volume whose chapters were not adjacent would be added twice.
            Volume volume = book[position.volume];
            volume.list.clear();
            part.append(volume);
            sourceVolume = position.volume;
        }
        part.last().list.append(book[position.volume].list[position.chapter]);
    }
    // A part that ends where a volume ends stops before the next volume's heading line, as
    // that page does in the whole book.
    const Position last = positions.last();
    Chapter &lastChapter = part.last().list.last();
    // The end comes from chapterBodyEnd, using the chapter's frame in the whole book. The volume's
    // next then follows its last chapter's.
    lastChapter.next = int(chapterBodyEnd(lines, lastChapter, chapterPageFrame(book, last.volume, last.chapter)));
    part.last().next = lastChapter.next;

    // Ids restart at 1 in each part: volumes 1..n, chapters counted across all volumes. index is
    // the chapter's place in its volume, except the last one, which gets lastChapterIndex.
    int chapterId = 0;
    for (qsizetype v = 0; v < part.size(); ++v) {
        Volume &volume = part[v];
        volume.id = int(v + 1);
        for (qsizetype c = 0; c < volume.list.size(); ++c) {
            Chapter &chapter = volume.list[c];
            chapter.pid = volume.id;
            chapter.id = ++chapterId;
            chapter.index = c + 1 == volume.list.size() ? lastChapterIndex : int(c);
        }
    }
    return part;
}

QList<std::pair<QString, Positions>> everyChapters(const Book &book, const QString &title, int size)
{
    const Positions positions = allPositions(book);
    const qsizetype front = frontMatterCount(book);
    QList<std::pair<QString, Positions>> groups;
    // Example: 10 positions, 1 front-matter chapter, size 4. first=1 gives end 5 and label
    // "(1-4)"; first=5 gives "(5-8)"; first=9 gives end 10 and "(9-9)". If front covers every
    // position, no group is made and splitBook returns the whole book.
    for (qsizetype first = front; first < positions.size(); first += size) {
        const qsizetype end = std::min(first + size, positions.size());
        Positions group = positions.mid(first, end - first);
        // Front matter joins the first group only and is left out of the numbers in its label.
        if (groups.isEmpty())
            group = positions.first(front) + group;
        groups.append({QStringLiteral("%1 (%2-%3)").arg(title).arg(first - front + 1).arg(end - front), group});
    }
    return groups;
}

QList<std::pair<QString, Positions>> perVolume(const Book &book, const QString &title)
{
    QList<std::pair<QString, Positions>> groups;
    Positions front;
    for (const Position &position : allPositions(book)) {
        const Volume &volume = book[position.volume];
        // Every chapter of the leading volume collects in front. It is then prepended to the group
        // of the next chapter that starts a new group.
        if (position.volume == 0 && isLeadingVolume(book)) {
            front.append(position);
        } else if (groups.isEmpty() || groups.last().second.last().volume != position.volume) {
            groups.append(
                {QStringLiteral("%1 · %2").arg(title, volume.juanName.trimmed()), front + Positions{position}});
            front.clear();
        } else {
            groups.last().second.append(position);
        }
    }
    return groups;
}

} // namespace

std::optional<BookSplit> bookSplitFromText(const QString &text)
{
    const QString word = text.trimmed().toLower();
    // Matching is case-insensitive and ignores surrounding blanks. "0", negatives and other words
    // give nullopt.
    if (word.isEmpty() || word == QLatin1String("none"))
        return BookSplit{};
    if (word == QLatin1String("volumes"))
        return BookSplit{SplitMode::PerVolume, 0};
    bool ok = false;
    const int chapters = word.toInt(&ok);
    if (ok && chapters > 0)
        return BookSplit{SplitMode::EveryChapters, chapters};
    return std::nullopt;
}

QString bookSplitText(const BookSplit &split)
{
    switch (split.mode) {
    case SplitMode::None: return QStringLiteral("none");
    case SplitMode::EveryChapters: return QString::number(split.chapters);
    case SplitMode::PerVolume: return QStringLiteral("volumes");
    }
    // Reached only for a SplitMode value outside the three cases.
    return QStringLiteral("none");
}

BookSplit readBookSplit(const SettingsFile &settings)
{
    const QString text = settings.load().readString(QStringLiteral("system"), QStringLiteral("split"), QString());
    // A missing or unparseable stored value means no split.
    return bookSplitFromText(text).value_or(BookSplit{});
}

bool saveBookSplit(const BookSplit &split, const SettingsFile &settings)
{
    return writeIniString(QStringLiteral("system"), QStringLiteral("split"), bookSplitText(split), settings);
}

QList<BookPart> splitBook(const Book &book, const TextLines &lines, const QString &title, const BookSplit &split)
{
    QList<std::pair<QString, Positions>> groups;
    if (split.mode == SplitMode::EveryChapters && split.chapters > 0)
        groups = everyChapters(book, title, split.chapters);
    else if (split.mode == SplitMode::PerVolume)
        groups = perVolume(book, title);
    // With one group or none, the book is returned unchanged under its own title, so a one-volume
    // book split per volume is not renamed.
    if (groups.size() <= 1)
        return {BookPart{title, book}};
    QList<BookPart> parts;
    for (const auto &[partTitle, positions] : groups)
        parts.append({partTitle, partOf(book, lines, positions)});
    return parts;
}
