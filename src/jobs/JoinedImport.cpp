#include "jobs/JoinedImport.h"

#include "core/BookNumbering.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// One text as imported alone.
struct JoinedPart {
    QString title;
    TextLines lines;
    QList<Chapter> chapters; // in the text's own lines; empty: the text is one chapter
    qsizetype headingLine = -1; // the line that reads the title, left out of a one-chapter text
};

QList<Chapter> chaptersOf(const Book &book)
{
    QList<Chapter> chapters;
    for (const Volume &volume : book)
        chapters += volume.list;
    return chapters;
}

JoinedPart partOf(const QString &path, const Workspace &imported, const LoadOutcome &outcome)
{
    JoinedPart part{QFileInfo(path).completeBaseName(), imported.TxtLines, {}, -1};
    const QList<Chapter> chapters = outcome.parsed ? chaptersOf(imported.BookJson) : QList<Chapter>{};
    // The "前言" of a text with a single chapter stands for its opening lines, not for a heading.
    if (chapters.size() > 1) {
        part.chapters = chapters;
    } else if (chapters.size() == 1 && chapters.first().item.trimmed() != QStringLiteral("前言")) {
        part.title = chapters.first().item;
        part.headingLine = chapters.first().Page;
    }
    return part;
}

void appendLines(TextLines &to, const TextLines &from, qsizetype skipped = -1)
{
    for (qsizetype line = 0; line < from.size(); ++line) {
        if (line != skipped)
            to.append(from[line]);
    }
}

// Puts the parts one after the other; in a book with any volume every part is a volume.
void joinParts(const QList<JoinedPart> &parts, Workspace &workspace)
{
    const bool volumes = std::any_of(parts.cbegin(), parts.cend(),
                                     [](const JoinedPart &part) { return !part.chapters.isEmpty(); });
    TextLines lines;
    Book book;
    if (!volumes)
        book.append(Volume{QStringLiteral("不分卷"), 0, 0, 0, {}});
    for (const JoinedPart &part : parts) {
        if (volumes) {
            book.append(Volume{part.title, int(lines.size()), 0, 0, {}});
            lines.append(part.title);
        }
        if (part.chapters.isEmpty()) {
            book.last().list.append(Chapter{part.title, 0, int(lines.size()), 0, 0, 0});
            lines.append(part.title);
            appendLines(lines, part.lines, part.headingLine);
            continue;
        }
        const int offset = int(lines.size());
        for (const Chapter &chapter : part.chapters)
            book.last().list.append(Chapter{chapter.item, 0, offset + chapter.Page, 0, 0, 0});
        appendLines(lines, part.lines);
    }
    numberBook(book, int(lines.size()));
    workspace.TxtLines = std::move(lines);
    workspace.BookJson = std::move(book);
}

} // namespace

LoadOutcome importJoined(Workspace &workspace, const TextImportRequest &request, const QStringList &paths,
                         StatusView &view, const std::stop_token &stop)
{
    LoadOutcome joined;
    QList<JoinedPart> parts;
    const QStringList all = QStringList{request.path} + paths;
    for (const QString &path : all) {
        Workspace part;
        part.Parm = workspace.Parm;
        part.settings = workspace.settings;
        part.onlineAdList = workspace.onlineAdList;
        TextImportRequest one = request;
        one.path = path;
        // An essay of a few lines is too short for a book, not for a chapter.
        one.minimumLines = 1;
        LoadOutcome outcome = importText(part, one, view, stop);
        if (outcome.status == JobStatus::Cancelled)
            return outcome;
        if (part.TxtLines.isEmpty()) {
            outcome.message.text = QFileInfo(path).fileName() + QStringLiteral(": ") + outcome.message.text;
            return outcome;
        }
        if (parts.isEmpty()) {
            joined = outcome;
            workspace = part;
        } else {
            joined.adLines += outcome.adLines;
            for (qsizetype rule = 0; rule < joined.replacementCounts.size(); ++rule)
                joined.replacementCounts[rule] += outcome.replacementCounts.value(rule);
        }
        parts.append(partOf(path, part, outcome));
    }
    joinParts(parts, workspace);
    workspace.source = {};
    joined.parsed = true;
    joined.refused = false;
    joined.status = JobStatus::Done;
    joined.message = {};
    joined.book = workspace.BookJson;
    joined.workspace.reset();
    return joined;
}
