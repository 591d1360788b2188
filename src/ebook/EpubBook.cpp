/*
 * Turns an EPUB into text lines and a volume and chapter book. The spine's pages are read into one
 * run of lines. The contents (nav, else NCX) become marks at line positions, and the pages' own
 * headings are used instead when the contents divide nothing. BookBuilder then copies each mark's
 * lines under a heading line. readEpub runs these steps in that order and turns any EpubError into
 * a result that carries only its message.
 */
#include "ebook/EpubBook.h"

#include "core/BookNumbering.h"

#include "ebook/EpubContents.h"
#include "ebook/EpubDrm.h"
#include "ebook/EpubError.h"
#include "ebook/EpubPackage.h"
#include "ebook/EpubPageText.h"
#include "ebook/EpubZip.h"
#include "ebook/HtmlScanner.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// All pages one after the other, and where each begins.
struct SpineText {
    QStringList lines;
    QList<PageText> pages;
    // pageStart[i] is the index in lines of page i's first line; pageIndex maps a spine path to i.
    QList<qsizetype> pageStart;
    QHash<QString, qsizetype> pageIndex;
    // Picture references of all pages, duplicates kept until readEpub removes them.
    QStringList pictures;

    // The line an entry of the contents points at; -1 when it points outside the pages.
    qsizetype position(const QString &path, const QString &fragment) const
    {
        const qsizetype page = pageIndex.value(path, -1);
        if (page < 0)
            return -1;
        return pageStart[page] + pages[page].anchors.value(fragment, 0);
    }
};

// A heading line to be: a volume's or a chapter's, with the line its text starts at.
struct Mark {
    QString title;
    qsizetype position = 0;
    bool volume = false;
};

SpineText readSpine(EpubZip &zip, const QStringList &spine, const std::stop_token &stop)
{
    SpineText text;
    for (const QString &path : spine) {
        // A path the spine lists twice is read once; after a stop request nothing more is read,
        // and readEpub discards the result.
        if (stop.stop_requested() || text.pageIndex.contains(path))
            continue;
        const std::optional<QByteArray> bytes = zip.read(path);
        // A page missing from the archive still gets an index and a start but no lines, so entries
        // pointing at it land where the next page starts.
        PageText page = bytes ? readPageText(decodeMarkup(*bytes), path) : PageText{};
        text.pageIndex.insert(path, text.pages.size());
        text.pageStart.append(text.lines.size());
        text.lines += page.lines;
        text.pictures += page.pictures;
        text.pages.append(std::move(page));
    }
    return text;
}

QList<ContentsEntry> readContents(EpubZip &zip, const EpubPackage &package)
{
    QList<ContentsEntry> contents;
    if (!package.nav.isEmpty()) {
        if (const std::optional<QByteArray> nav = zip.read(package.nav))
            contents = readNavContents(decodeMarkup(*nav), package.nav);
    }
    // The NCX is read only when the nav is absent or yields no entries.
    if (contents.isEmpty() && !package.ncx.isEmpty()) {
        if (const std::optional<QByteArray> ncx = zip.read(package.ncx))
            contents = readNcxContents(*ncx, package.ncx);
    }
    return contents;
}

void appendChapterMarks(QList<Mark> &marks, const QList<ContentsEntry> &entries, const SpineText &text)
{
    for (const ContentsEntry &entry : entries) {
        const qsizetype position = text.position(entry.path, entry.fragment);
        // Entries pointing outside the pages or without a title give no mark, but their children
        // are still visited.
        if (position >= 0 && !entry.title.isEmpty())
            marks.append({entry.title, position, false});
        appendChapterMarks(marks, entry.children, text);
    }
}

// Two levels of contents become volumes and chapters; deeper entries are chapters too.
QList<Mark> contentsMarks(const QList<ContentsEntry> &contents, const SpineText &text)
{
    // If any entry has children, each entry with children becomes a volume, while entries without
    // children stay chapters.
    const bool twoLevels = std::any_of(contents.cbegin(), contents.cend(),
                                       [](const ContentsEntry &entry) { return !entry.children.isEmpty(); });
    QList<Mark> marks;
    for (const ContentsEntry &entry : contents) {
        if (!twoLevels || entry.children.isEmpty()) {
            appendChapterMarks(marks, {entry}, text);
            continue;
        }
        QList<Mark> chapters;
        appendChapterMarks(chapters, entry.children, text);
        qsizetype position = text.position(entry.path, entry.fragment);
        // A volume entry pointing nowhere takes its first chapter's position; with neither, the
        // volume is dropped and its chapters are kept.
        if (position < 0 && !chapters.isEmpty())
            position = chapters.first().position;
        if (position >= 0)
            marks.append({entry.title, position, true});
        marks += chapters;
    }
    // An entry that points back into text already passed would cut the book out of order.
    QList<Mark> ordered;
    // A mark is kept only if it is at or after the last kept one; positions 10, 40, 25, 60 keep
    // 10, 40 and 60.
    for (const Mark &mark : std::as_const(marks)) {
        if (ordered.isEmpty() || mark.position >= ordered.last().position)
            ordered.append(mark);
    }
    return ordered;
}

qsizetype chapterMarks(const QList<Mark> &marks)
{
    return std::count_if(marks.cbegin(), marks.cend(), [](const Mark &mark) { return !mark.volume; });
}

// Without contents: a chapter for every page and for every further heading of the page's top
// level, titled by that heading, else by the page's title or file name.
QList<Mark> headingMarks(const SpineText &text, const QStringList &spine)
{
    QList<Mark> marks;
    for (qsizetype page = 0; page < text.pages.size(); ++page) {
        const PageText &pageText = text.pages[page];
        if (pageText.lines.isEmpty())
            continue;
        // 7 remains only for a page without headings; otherwise the smallest level found is kept.
        int topLevel = 7;
        for (const PageHeading &heading : pageText.headings)
            topLevel = qMin(topLevel, heading.level);
        const qsizetype start = text.pageStart[page];
        const bool opensWithHeading = !pageText.headings.isEmpty() && pageText.headings.first().line == 0;
        // A page not opening with a heading gets a mark at its first line, named by its title or
        // else by its file name, as text/ch01.xhtml gives ch01.
        if (!opensWithHeading) {
            const QString name = pageText.title.isEmpty() ? QFileInfo(spine.value(page)).completeBaseName()
                                                           : pageText.title;
            marks.append({name, start, false});
        }
        for (const PageHeading &heading : pageText.headings) {
            // The opening heading is always marked, other headings only at the top level; a
            // heading over several lines is joined with spaces.
            if (heading.level == topLevel || (heading.line == 0 && opensWithHeading)) {
                const QStringList title = pageText.lines.mid(heading.line, heading.lineCount);
                marks.append({title.join(QLatin1Char(' ')), start + heading.line, false});
            }
        }
    }
    return marks;
}

QString withoutBlanks(QStringView text)
{
    QString kept;
    for (const QChar c : text) {
        if (!c.isSpace() && c != u'\u3000')
            kept += c;
    }
    return kept;
}

// How many lines from first repeat the title, as pages repeat it above their text; a title
// may be broken over a few lines there.
qsizetype titleLines(const QStringList &lines, qsizetype first, qsizetype end, const QString &title)
{
    const QString wanted = withoutBlanks(title);
    if (wanted.isEmpty())
        return 0;
    QString seen;
    // At most three lines are compared, and the loop stops once they no longer spell the start of
    // the title; "第一章 风起" over lines "第一章" and "风起" returns 2.
    for (qsizetype line = first; line < end && line < first + 3; ++line) {
        seen += withoutBlanks(lines[line]);
        if (seen == wanted)
            return line + 1 - first;
        if (!wanted.startsWith(seen))
            break;
    }
    return 0;
}

class BookBuilder {
public:
    void addVolume(const QString &title, bool withHeadingLine)
    {
        m_book.append(Volume{title, withHeadingLine ? int(m_lines.size()) : 0, 0, 0, {}});
        if (withHeadingLine)
            m_lines.append(title);
    }

    void addChapter(const QString &title, const QStringList &body, qsizetype first, qsizetype end)
    {
        // Needs a volume to exist, as it appends to the last one; buildBook ensures that through
        // openingVolume.
        m_book.last().list.append(Chapter{title, 0, int(m_lines.size()), 0, 0, 0});
        m_lines.append(title);
        for (qsizetype line = first; line < end; ++line)
            m_lines.append(body[line]);
    }

    bool hasVolume() const { return !m_book.isEmpty(); }

    Book finish(TextLines &lines)
    {
        numberBook(m_book, int(m_lines.size()));
        lines = TextLines(m_lines);
        return std::move(m_book);
    }

private:
    QStringList m_lines;
    Book m_book;
};

Book buildBook(const SpineText &text, const QList<Mark> &marks, TextLines &lines)
{
    // Without volume marks the whole book goes into a single volume, 不分卷, made up front.
    const bool twoLevels = std::any_of(marks.cbegin(), marks.cend(), [](const Mark &mark) { return mark.volume; });
    BookBuilder builder;
    if (!twoLevels)
        builder.addVolume(QStringLiteral("不分卷"), false);
    // With volume marks, text before the first volume gets a volume 卷首, made only when needed.
    const auto openingVolume = [&] {
        if (!builder.hasVolume())
            builder.addVolume(QStringLiteral("卷首 "), false);
    };
    const qsizetype firstMark = marks.isEmpty() ? text.lines.size() : marks.first().position;
    // Lines before the first mark become a chapter 前言 only if one of them holds more than blanks.
    if (std::any_of(text.lines.cbegin(), text.lines.cbegin() + firstMark,
                    [](const QString &line) { return !line.trimmed().isEmpty(); })) {
        openingVolume();
        builder.addChapter(QStringLiteral("前言 "), text.lines, 0, firstMark);
    }
    // The page of a volume's first chapter may show the volume's title above the chapter's.
    QString volumeTitle;
    for (qsizetype m = 0; m < marks.size(); ++m) {
        const Mark &mark = marks[m];
        const qsizetype end = m + 1 < marks.size() ? marks[m + 1].position : text.lines.size();
        qsizetype first = mark.position;
        // The first chapter after a volume first skips lines repeating the volume title, then its
        // own; volumeTitle is cleared after each mark, so later chapters skip only their own.
        if (!mark.volume)
            first += titleLines(text.lines, first, end, volumeTitle);
        first += titleLines(text.lines, first, end, mark.title);
        volumeTitle.clear();
        if (mark.volume) {
            builder.addVolume(mark.title, true);
            volumeTitle = mark.title;
            // Text of the volume's own page, such as its foreword, stays as a chapter of its name.
            if (first < end)
                builder.addChapter(mark.title, text.lines, first, end);
            continue;
        }
        openingVolume();
        builder.addChapter(mark.title, text.lines, first, end);
    }
    return builder.finish(lines);
}

} // namespace

bool isEpubPath(const QString &path)
{
    return path.endsWith(QLatin1String(".epub"), Qt::CaseInsensitive);
}

EpubImport readEpub(const QString &path, const std::stop_token &stop)
{
    EpubImport result;
    try {
        EpubZip zip(path);
        // Any EpubError thrown in this block ends in the catch below.
        refuseProtectedBook(zip);
        const EpubPackage package = readEpubPackage(zip);
        SpineText text = readSpine(zip, package.spine, stop);
        if (stop.stop_requested())
            return {};
        QList<Mark> marks = contentsMarks(readContents(zip, package), text);
        // Contents of one entry are a converter's default, no division of the book.
        const bool pagesHaveHeadings = std::any_of(text.pages.cbegin(), text.pages.cend(),
                                                   [](const PageText &page) { return !page.headings.isEmpty(); });
        // Page headings replace the contents when the contents give fewer than two chapters and
        // either give no mark at all or the pages have headings.
        if (chapterMarks(marks) < 2 && (marks.isEmpty() || pagesHaveHeadings))
            marks = headingMarks(text, package.spine);
        result.book = buildBook(text, marks, result.lines);
        if (result.book.isEmpty())
            throw EpubError{QStringLiteral("EPUB文件中没有可读的文字")};
        result.title = package.title;
        result.author = package.author;
        result.language = package.language;
        if (!package.cover.isEmpty())
            result.cover = zip.read(package.cover).value_or(QByteArray());
        // The cover is taken out of the picture list, and every other picture is kept once.
        text.pictures.removeAll(package.cover);
        text.pictures.removeDuplicates();
        result.pictures = text.pictures;
    } catch (const EpubError &error) {
        // Only the message field is filled; every other field of the result stays empty.
        return {error.message, {}, {}, {}, {}, {}, {}, {}};
    }
    return result;
}
