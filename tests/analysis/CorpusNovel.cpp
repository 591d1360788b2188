/*
 * Loads novels of the shared corpus as an import does, and extracts chapter numbers for comparison
 * with a 1..n list. A missing file, or a load that returns LoadMode::None, yields no Workspace, so
 * the caller can skip.
 */
#include "CorpusNovel.h"

#include "TestSupport.h"
#include "core/WorkspaceText.h"

#include <QFileInfo>
#include <QRegularExpression>

std::optional<Workspace> loadCorpusNovel(const QString &file)
{
    const QString path = corpusPath(file);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    Workspace workspace;
    workspace.Parm.BookPram.BookPath = path;
    // Auto leaves the mode to LoadTxt, and None counts as a failed load.
    if (LoadTxt(workspace, LoadMode::Auto) == LoadMode::None)
        return std::nullopt;
    return workspace;
}

std::string corpusMissing(const QString &file)
{
    return QStringLiteral("corpus novel %1 not found: set QUIRN_CORPUS to the folder of the shared corpus")
        .arg(corpusPath(file))
        .toStdString();
}

QList<int> chapterNumbers(const Book &book, const QString &word)
{
    // The word is escaped and only ASCII digits at the title's start match, so titles with Chinese
    // numerals such as 第一回 are left out.
    const QRegularExpression numbered(QStringLiteral("^第(\\d+)") + QRegularExpression::escape(word));
    QList<int> numbers;
    for (const Volume &volume : book) {
        for (const Chapter &chapter : volume.list) {
            const QRegularExpressionMatch match = numbered.match(chapter.item);
            if (match.hasMatch())
                numbers.append(match.captured(1).toInt());
        }
    }
    return numbers;
}

QList<int> numbersUpTo(int last)
{
    QList<int> numbers;
    for (int n = 1; n <= last; ++n)
        numbers.append(n);
    return numbers;
}
