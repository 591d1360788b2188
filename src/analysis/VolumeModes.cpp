/*
 * Builds the volume list for the normaliser. formatJuan keeps or clears the book's volumes
 * according to the mode, then adds a 不分卷 volume or the forced volumes from ForceJuan, and sorts
 * and numbers them by Page with emptied chapter lists. JuanFromZhangList takes volumes from
 * chapter heading lines. CutJuanTitle trims a volume title at the chapter prefix, and
 * isContentsGroup recognises headingless forced groups by their names.
 */
#include "analysis/VolumeModes.h"

#include "analysis/PageOrder.h"
#include "text/TrimTxt.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// Used whenever J50 is 0 or negative.
constexpr int defaultVolumeSize = 50;

} // namespace

QString CutJuanTitle(const QString &text, const TZhang &zhang)
{
    const QStringView prefix = trimBlanks(zhang.Zone);
    // A blank Zone keeps the whole text.
    const qsizetype pos = prefix.isEmpty() ? -1 : text.indexOf(prefix);
    return trimBlanks(pos >= 0 ? QStringView(text).first(pos) : QStringView(text)).toString();
}

// A volume is added only at the first chapter that carries its title. A chapter with an empty
// title, or whose line does not contain the title, keeps its own reading. Otherwise the chapter is
// replaced by the reading MatchStrRule gives for the rest of the line.
void JuanFromZhangList(const HeadingMatcher &matcher, const TZhang &zhang, TArr &chapters, TArr &volumes)
{
    QSet<QString> seenTitles;
    for (HeadingCandidate &chapter : chapters) {
        std::optional<HeadingCandidate> volume = matcher.MatchJuanLine(chapter.line);
        if (!volume)
            continue;
        const QString title = CutJuanTitle(volume->rest, zhang);
        volume->rest = title;
        if (!seenTitles.contains(title)) {
            seenTitles.insert(title);
            volumes.append(*volume);
        }
        if (title.isEmpty())
            continue;
        const QStringView line = matcher.line(chapter.line);
        const qsizetype pos = line.indexOf(title);
        if (pos < 0)
            continue;
        if (std::optional<HeadingCandidate> split = matcher.MatchStrRule(trimTxtView(line.sliced(pos + title.size())),
                                                                         chapter.line))
            chapter = *split;
    }
}

QList<Volume> ForceJuan(const QList<Chapter> &chapters, int J50, bool headings)
{
    // A negative size would never reach the end of the list; it counts as the default.
    const qsizetype size = J50 > 0 ? J50 : defaultVolumeSize;
    const auto name = [&](qsizetype k) {
        if (headings)
            return QStringLiteral("第%1卷").arg(k + 1);
        const qsizetype first = k * size + 1;
        const qsizetype last = std::min((k + 1) * size, chapters.size());
        return last > first ? QStringLiteral("第%1–%2章").arg(first).arg(last) : QStringLiteral("第%1章").arg(first);
    };
    QList<Volume> volumes{Volume{name(0), 0, 1, 0, {}}};
    // Volume k starts at chapter k × size. For example, with 120 chapters and size 50, volumes
    // start at chapters 0, 50 and 100, named 第1–50章, 第51–100章 and 第101–120章 without headings.
    for (qsizetype k = 1; k * size <= chapters.size() - 1; ++k)
        volumes.append(Volume{name(k), chapters[k * size].Page, int(k + 1), 0, {}});
    return volumes;
}

bool isContentsGroup(const Volume &volume)
{
    static const QRegularExpression range(QStringLiteral("^第\\d+(–\\d+)?章$"));
    // Matches by name only, so any volume named in this shape counts.
    return range.match(volume.juanName).hasMatch();
}

void formatJuan(Book &book, const QList<Chapter> &chapters, const TJuan &juan, bool forcedHeadings,
                qsizetype lineCount, StatusView &view)
{
    view.Text(QStringLiteral("正在格式卷"));
    const int mode = juan.Enadble;
    // In modes 0 and 2, a single volume is dropped too, and the book then receives forced volumes.
    if (mode == NoVolumes || mode == ForcedVolumes || book.size() < 2)
        book.clear();
    if (mode == NoVolumes)
        book.append(Volume{QStringLiteral("不分卷"), 0, 0, 0, {}});
    else if (mode == ForcedVolumes || book.isEmpty())
        book.append(ForceJuan(chapters, juan.J50, forcedHeadings));

    view.Text(QStringLiteral("再次排序卷"));
    // Chapters are not put back into the lists here.
    for (Volume &volume : book)
        volume.list.clear();
    SortByPage(book, lineCount);
}
