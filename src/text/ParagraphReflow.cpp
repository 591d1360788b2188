#include "text/ParagraphReflow.h"

#include <QList>

namespace {

// Lines narrower than this are verse, lists or headings rather than a wrap width.
constexpr qsizetype narrowestWrap = 16;
constexpr qsizetype widestWrap = 400;
// Auto judges texts of this many non-blank lines, this many of them of the width: in fewer,
// a run of look-alike lines (notices repeated under every chapter, a list) can pass for
// broken paragraphs.
constexpr qsizetype fewestLines = 100;
constexpr qsizetype fewestFullLines = 50;

// Where a paragraph may end; a colon ends one that introduces verse or a list.
const QStringView sentenceEnds = u"。！？!?….”’」』：:";

QStringView withoutTrailingSpace(QStringView line)
{
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

bool isIndented(QStringView line) { return !line.isEmpty() && line.front().isSpace(); }

bool endsSentence(QStringView line) { return !line.isEmpty() && sentenceEnds.contains(line.back()); }

// Latin words broken at a line end need their space back; Chinese runs on without one, and so
// does Chinese punctuation such as “ ” … —, which lies among the Latin code points.
bool needsSpaceBetween(QChar before, QChar after)
{
    const auto isLatin = [](QChar c) { return c.unicode() < 0x250; };
    return isLatin(before) && isLatin(after) && !before.isSpace() && after.isLetterOrNumber();
}

// The widths of a text's lines, judged by the most common one.
struct WidthCounts {
    qsizetype width = 0;      // the most common width of a usable size
    qsizetype nonBlank = 0;   // lines with text
    qsizetype full = 0;       // lines of about that width
    qsizetype fullInside = 0; // of those, the ones that stop inside a sentence
    qsizetype wider = 0;      // lines clearly wider than it

    // A line shorter than the width by a tenth of it still filled its row: proportional
    // fonts and lines broken before punctuation leave rows a little short.
    bool isFull(qsizetype length) const { return length >= width - std::max<qsizetype>(1, width / 10) && length <= width + 1; }
};

WidthCounts countWidths(const TextLines &lines)
{
    WidthCounts counts;
    QList<qsizetype> perWidth(widestWrap + 1, 0);
    for (const QStringView line : lines) {
        const qsizetype length = withoutTrailingSpace(line).size();
        if (length == 0)
            continue;
        ++counts.nonBlank;
        if (length >= narrowestWrap && length <= widestWrap)
            ++perWidth[length];
    }
    for (qsizetype width = narrowestWrap; width <= widestWrap; ++width) {
        if (perWidth[width] > 0 && perWidth[width] >= perWidth[counts.width])
            counts.width = width;
    }
    if (counts.width == 0)
        return counts;
    for (const QStringView line : lines) {
        const QStringView text = withoutTrailingSpace(line);
        if (text.size() > counts.width + 1) {
            ++counts.wider;
        } else if (counts.isFull(text.size())) {
            ++counts.full;
            if (!endsSentence(text))
                ++counts.fullInside;
        }
    }
    return counts;
}

// Hard-wrapped: no line much wider than the width, many lines of it, and most of those broken
// mid-sentence. A text of one paragraph a line has paragraphs of every length.
bool looksHardWrapped(const WidthCounts &counts)
{
    return counts.nonBlank >= fewestLines && counts.wider * 50 <= counts.nonBlank
        && counts.full >= std::max(fewestFullLines, counts.nonBlank / 5) && counts.fullInside * 2 >= counts.full;
}

} // namespace

QString reflowModeName(ReflowMode mode)
{
    switch (mode) {
    case ReflowMode::On: return QStringLiteral("on");
    case ReflowMode::Off: return QStringLiteral("off");
    case ReflowMode::Auto: break;
    }
    return QStringLiteral("auto");
}

std::optional<ReflowMode> reflowModeFromName(QStringView name)
{
    for (const ReflowMode mode : {ReflowMode::Auto, ReflowMode::On, ReflowMode::Off}) {
        if (name.trimmed().compare(reflowModeName(mode), Qt::CaseInsensitive) == 0)
            return mode;
    }
    return std::nullopt;
}

qsizetype reflowParagraphs(TextLines &lines, ReflowMode mode, const std::function<bool(qsizetype)> &isHeading)
{
    const WidthCounts counts = countWidths(lines);
    if (mode == ReflowMode::Off || counts.width == 0 || (mode == ReflowMode::Auto && !looksHardWrapped(counts)))
        return 0;

    TextLines joined;
    QString paragraph;
    bool open = false; // the paragraph takes the next line
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QStringView text = withoutTrailingSpace(lines[index]);
        const bool continues = open && !text.isEmpty() && !isIndented(text) && !isHeading(index);
        if (continues) {
            if (needsSpaceBetween(paragraph.back(), text.front()))
                paragraph += QLatin1Char(' ');
            paragraph += text;
        } else {
            if (open)
                joined.append(paragraph);
            if (text.isEmpty()) {
                joined.append(lines[index]);
                open = false;
                continue;
            }
            paragraph = text.toString();
        }
        open = counts.isFull(text.size()) && !(endsSentence(text) && text.size() < counts.width)
            && (continues || !isHeading(index));
        if (!open)
            joined.append(paragraph);
    }
    if (open)
        joined.append(paragraph);
    const qsizetype fewer = lines.size() - joined.size();
    if (fewer > 0)
        lines = std::move(joined);
    return fewer;
}
