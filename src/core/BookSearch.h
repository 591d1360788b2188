#pragma once

// Finding and replacing with one rule throughout a loaded book: the matches the find panel
// lists, and the replacements it makes.

#include "core/BookModel.h"
#include "text/ReplaceRules.h"
#include "text/TextLines.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <stop_token>
#include <vector>

struct BookMatch {
    int line = 0; // index in TxtLines
    RuleMatch match;
    QString chapter; // title of the chapter holding the line; empty before the first chapter
    QString excerpt; // the match with a little of the text around it
};

// The chapter that holds each line, looked up in a list sorted by heading line.
class ChapterLocator {
public:
    explicit ChapterLocator(const Book &book);
    // The chapter holding line; null before the first chapter.
    const Chapter *chapterAt(int line) const;

private:
    std::vector<const Chapter *> m_chapters;
};

// The matches in lines [from, to).
QList<BookMatch> findInBook(const ReplaceRule &rule, const TextLines &lines, const ChapterLocator &chapters, int from,
                            int to);

// The line about a match: a few characters before and after it, elided at either end.
QString matchExcerpt(QStringView line, const RuleMatch &match);

// Runs the rules over the lines and then over every chapter and volume title, so a renamed
// name is renamed in the table of contents too; answers how many replacements each rule made
// in the lines.
// Stops early, leaving the book partly done, when a stop is requested. failures receives the
// rules that gave up on a line (see applyReplaceRules).
QList<qsizetype> replaceInBook(const QList<ReplaceRule> &rules, TextLines &lines, Book &book,
                               const std::stop_token &stop = {}, QList<ReplaceRuleFailure> *failures = nullptr);
