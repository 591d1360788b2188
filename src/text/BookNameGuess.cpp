/*
 * Guesses a novel's title and author from a file's base name and from the first lines of its text.
 * Each shape of name is a static regular expression that is built once. guessFromFileName tries
 * them from the forms with an explicit 作者 label down to a bare 《书名》, and guessFromFirstLines
 * reuses it for lines that start with 《. guessBookName takes the file name first, fills in
 * whatever it left empty from the lines, and finally falls back to the base name for the title.
 */
#include "text/BookNameGuess.h"

#include "text/TrimTxt.h"

#include <QRegularExpression>

namespace {

// Lines looked at before the text proper surely began.
constexpr qsizetype firstLinesLooked = 10;
// Longer "authors" after " - " are the rest of a title ("三体 - 黑暗森林 - 死神永生" keeps its
// last part only because it is short and has no digits).
constexpr qsizetype longestDashAuthor = 20;

QString trimmed(QStringView text)
{
    // Ideographic spaces pad names as often as blanks do.
    QStringView view = trimBlanks(text);
    while (!view.isEmpty() && view.front() == QChar(0x3000))
        view = trimBlanks(view.mid(1));
    while (!view.isEmpty() && view.back() == QChar(0x3000))
        view = trimBlanks(view.chopped(1));
    return view.toString();
}

// The name without the 著 ("written by") that follows it: 罗贯中 著.
QString authorName(QStringView text)
{
    QString name = trimmed(text);
    // The size check keeps a name made of 著 alone; "罗贯中 著" becomes "罗贯中".
    if (name.size() > 1 && name.endsWith(QChar(u'著')))
        name = trimmed(QStringView(name).chopped(1));
    return name;
}

BookNameGuess matched(const QRegularExpressionMatch &match)
{
    return {trimmed(match.captured(u"title")), authorName(match.captured(u"author"))};
}

// What follows 《书名》 on a book's first line, when it reads as a name: 《三国演义》罗贯中. Words
// of an edition (精校版, 全本, 完结) are no name.
QString authorAfterTitle(QStringView line)
{
    // The author part is 2 to 12 letters or middle dots, with an optional 著, and nothing may
    // follow it.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^《[^《》]+》[\s\x{3000}]*(?<author>[\p{L}·・]{2,12}(?:[\s\x{3000}]*著)?)$)"));
    static const QRegularExpression edition(QStringLiteral(R"(版|本|全|完|集|卷|章|校|修订|txt|TXT)"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return QString();
    const QString author = authorName(match.captured(u"author"));
    // Any edition character anywhere rejects the name: in "《三国演义》精校版" the text "精校版" holds 版, so
    // the author is empty.
    return edition.match(author).hasMatch() ? QString() : author;
}

const QRegularExpression &bracketedTitleWithAuthor()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^《(?<title>[^《》]+)》[\s\x{3000}]*[（(]?[\s\x{3000}]*作者[\s\x{3000}]*[：:][\s\x{3000}]*)"
                       R"((?<author>[^（）()]+?)[\s\x{3000}]*[）)]?$)"));
    return pattern;
}

const QRegularExpression &titleWithAuthorWord()
{
    // The title must be followed by blanks or an opening bracket before 作者, so "书名作者：某某" with
    // nothing between them does not match.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(?<title>[^《》]+?)(?:[\s\x{3000}]+[（(]?|[\s\x{3000}]*[（(])作者[\s\x{3000}]*[：:][\s\x{3000}]*)"
        R"((?<author>[^（）()]+?)[\s\x{3000}]*[）)]?$)"));
    return pattern;
}

const QRegularExpression &titleDashAuthor()
{
    // The last " - " parts them: a title may hold dashes of its own, an author does not.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(?<title>.+)[\s\x{3000}]+[-－—][\s\x{3000}]+(?<author>[^-－—\d]+)$)"));
    return pattern;
}

const QRegularExpression &bracketedTitle()
{
    // Only the start of the name is anchored; whatever follows 》 is ignored.
    static const QRegularExpression pattern(QStringLiteral(R"(^《(?<title>[^《》]+)》)"));
    return pattern;
}

const QRegularExpression &labelledTitle()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^书[\s\x{3000}]*名[\s\x{3000}]*[：:](?<title>.+)$)"));
    return pattern;
}

const QRegularExpression &labelledAuthor()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^作[\s\x{3000}]*者[\s\x{3000}]*[：:](?<author>.+)$)"));
    return pattern;
}

} // namespace

BookNameGuess guessFromFileName(QStringView baseName)
{
    const QString name = trimmed(baseName);
    // The forms with an explicit 作者 label are tried before the dash form, so "书名 - 外传 作者：某某" takes
    // its author from the label.
    for (const QRegularExpression *pattern : {&bracketedTitleWithAuthor(), &titleWithAuthorWord()}) {
        const QRegularExpressionMatch match = pattern->match(name);
        if (match.hasMatch())
            return matched(match);
    }
    if (const QRegularExpressionMatch match = titleDashAuthor().match(name); match.hasMatch()) {
        BookNameGuess guess = matched(match);
        // A dash match is accepted only with both parts present and an author of at most 20
        // characters. Otherwise the bare 《》 form is tried next.
        if (!guess.title.isEmpty() && !guess.author.isEmpty() && guess.author.size() <= longestDashAuthor)
            return guess;
    }
    if (const QRegularExpressionMatch match = bracketedTitle().match(name); match.hasMatch())
        return {trimmed(match.captured(u"title")), QString()};
    return {};
}

BookNameGuess guessFromFirstLines(const TextLines &lines)
{
    BookNameGuess guess;
    qsizetype looked = 0;
    for (QStringView line : lines) {
        const QString text = trimmed(line);
        if (text.isEmpty())
            continue;
        // Blank lines do not count; the eleventh non-blank line ends the search.
        if (++looked > firstLinesLooked)
            break;
        // Once a title is found, later title-like lines are only checked for an author label.
        if (guess.title.isEmpty()) {
            if (const QRegularExpressionMatch match = labelledTitle().match(text); match.hasMatch()) {
                guess.title = trimmed(match.captured(u"title"));
                // A 书名 line is not also checked as an author line.
                continue;
            }
            if (text.startsWith(QChar(u'《'))) {
                const BookNameGuess fromLine = guessFromFileName(text);
                guess.title = fromLine.title;
                if (guess.author.isEmpty())
                    guess.author = fromLine.author.isEmpty() ? authorAfterTitle(text) : fromLine.author;
                continue;
            }
        }
        if (guess.author.isEmpty()) {
            if (const QRegularExpressionMatch match = labelledAuthor().match(text); match.hasMatch())
                guess.author = authorName(match.captured(u"author"));
        }
    }
    return guess;
}

BookNameGuess guessBookName(QStringView baseName, const TextLines &lines)
{
    BookNameGuess guess = guessFromFileName(baseName);
    // The first lines are read only when the file name left a part empty, and they only fill the
    // empty parts.
    if (guess.title.isEmpty() || guess.author.isEmpty()) {
        const BookNameGuess fromLines = guessFromFirstLines(lines);
        if (guess.title.isEmpty())
            guess.title = fromLines.title;
        if (guess.author.isEmpty())
            guess.author = fromLines.author;
    }
    // A title is always returned; the author may stay empty.
    if (guess.title.isEmpty())
        guess.title = trimBlanks(baseName).toString();
    return guess;
}
