#include "analysis/VolumeModes.h"

#include "analysis/PageOrder.h"
#include "text/TrimTxt.h"

#include <QSet>

namespace {

constexpr int defaultVolumeSize = 50;

} // namespace

QString CutJuanTitle(const QString &text, const TZhang &zhang)
{
    const QStringView prefix = trimBlanks(zhang.Zone);
    const qsizetype pos = prefix.isEmpty() ? -1 : text.indexOf(prefix);
    return trimBlanks(pos >= 0 ? QStringView(text).first(pos) : QStringView(text)).toString();
}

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

QList<Volume> ForceJuan(const QList<Chapter> &chapters, int J50)
{
    // A negative size would never reach the end of the list; it counts as the default.
    const qsizetype size = J50 > 0 ? J50 : defaultVolumeSize;
    QList<Volume> volumes{Volume{QStringLiteral("第1卷"), 0, 1, 0, {}}};
    for (qsizetype k = 1; k * size <= chapters.size() - 1; ++k) {
        volumes.append(Volume{QStringLiteral("第%1卷").arg(k + 1), chapters[k * size].Page, int(k + 1), 0, {}});
    }
    return volumes;
}

void formatJuan(Book &book, const QList<Chapter> &chapters, const TJuan &juan, qsizetype lineCount, StatusView &view)
{
    view.Text(QStringLiteral("正在格式卷"));
    const int mode = juan.Enadble;
    if (mode == NoVolumes || mode == ForcedVolumes || book.size() < 2)
        book.clear();
    if (mode == NoVolumes)
        book.append(Volume{QStringLiteral("不分卷"), 0, 0, 0, {}});
    else if (mode == ForcedVolumes || book.isEmpty())
        book.append(ForceJuan(chapters, juan.J50));

    view.Text(QStringLiteral("再次排序卷"));
    for (Volume &volume : book)
        volume.list.clear();
    SortByPage(book, lineCount);
}
