/*
 * Runs the outside readers and turns what they produce into forms the tests compare. Tables of
 * contents become TocNode trees, both from an NCX file and from a Book, as the writer is expected
 * to nest them. Chapter text becomes lists of block texts, both from an EPUB's spine and from the
 * book's own lines. tocDifference and withLabelsUpTo shape those trees for messages and partial
 * checks.
 */
#include "MobiReaders.h"

#include "text/TrimTxt.h"

#include <QHash>
#include <QProcess>
#include <QXmlStreamReader>

ToolRun runTool(const QString &program, const QStringList &arguments, const QString &workDir)
{
    QProcess process;
    // Merged channels put the tool's error output into the same text the tests search for
    // warnings.
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.start(program, arguments);
    // Waits up to ten minutes. A run that did not exit normally reports -1, so it can never pass a
    // check for 0.
    process.waitForFinished(600000);
    ToolRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

namespace {

// Reads the navPoint the reader stands on, its children included.
TocNode readNavPoint(QXmlStreamReader &xml)
{
    TocNode node;
    // readNextStartElement returns false at this navPoint's end tag, which ends the loop. Nested
    // navPoints are read by recursion, so the whole subtree is consumed.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("navLabel")) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("text"))
                    node.label = xml.readElementText().trimmed();
                else
                    xml.skipCurrentElement();
            }
        } else if (xml.name() == QLatin1String("navPoint")) {
            node.children.push_back(readNavPoint(xml));
        } else {
            xml.skipCurrentElement();
        }
    }
    return node;
}

bool isBlock(QStringView name)
{
    static const QStringList blocks = {QStringLiteral("p"),  QStringLiteral("div"), QStringLiteral("h1"),
                                       QStringLiteral("h2"), QStringLiteral("h3"),  QStringLiteral("h4"),
                                       QStringLiteral("h5"), QStringLiteral("h6"),  QStringLiteral("blockquote"),
                                       QStringLiteral("li"), QStringLiteral("body")};
    // Only these names split text into blocks; anything else, such as b or span, counts as inline
    // and its text joins the block around it.
    return blocks.contains(name.toString());
}

void appendBlockTexts(const QByteArray &xhtml, QStringList &blocks)
{
    QXmlStreamReader xml(xhtml);
    QString current;
    bool inBody = false;
    // Text is trimmed, and whitespace-only blocks are dropped, so the line breaks and indentation
    // of the markup never form blocks.
    const auto flush = [&] {
        const QString text = current.trimmed();
        if (!text.isEmpty())
            blocks.append(text);
        current.clear();
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("body"))
            inBody = true;
        // Block boundaries flush on both start and end tags, so a block nested inside another, or
        // text between two blocks, comes out separately. For example, <p>a<b>b</b></p> gives one
        // block "ab".
        if ((xml.isStartElement() || xml.isEndElement()) && isBlock(xml.name()))
            flush();
        else if (inBody && xml.isCharacters())
            current += xml.text();
    }
}

} // namespace

QList<TocNode> ncxTree(const QByteArray &ncx)
{
    QXmlStreamReader xml(ncx);
    QList<TocNode> toc;
    while (xml.readNextStartElement()) {
        // Continuing without skipping steps into the root, so the next call reads its children.
        if (xml.name() == QLatin1String("ncx"))
            continue;
        if (xml.name() == QLatin1String("navMap")) {
            while (xml.readNextStartElement()) {
                // Only top-level navPoints start new nodes here; deeper ones come in through
                // readNavPoint.
                if (xml.name() == QLatin1String("navPoint"))
                    toc.append(readNavPoint(xml));
                else
                    xml.skipCurrentElement();
            }
        } else
            xml.skipCurrentElement();
    }
    return toc;
}

QList<TocNode> expectedToc(const Book &volumes)
{
    QList<TocNode> toc;
    int withChapters = 0;
    for (const Volume &volume : volumes)
        withChapters += volume.list.isEmpty() ? 0 : 1;
    for (const Volume &volume : volumes) {
        if (volume.list.isEmpty())
            continue;
        std::vector<TocNode> chapters;
        for (const Chapter &chapter : volume.list)
            chapters.push_back({chapter.item.trimmed(), {}});
        // Two or more such volumes give volume nodes with chapter children. A single one gives its
        // chapters flat: one volume of 5 chapters gives 5 top-level nodes.
        if (withChapters > 1)
            toc.append({volume.juanName.trimmed(), chapters});
        else
            toc.append(QList<TocNode>(chapters.begin(), chapters.end()));
    }
    return toc;
}

namespace {

// Shows two levels only, with children indented two spaces; a grandchild's label never appears.
QStringList tocLines(const QList<TocNode> &toc)
{
    QStringList lines;
    for (const TocNode &node : toc) {
        lines.append(node.label);
        for (const TocNode &child : node.children)
            lines.append(QStringLiteral("  ") + child.label);
    }
    return lines;
}

} // namespace

std::string tocDifference(const QList<TocNode> &actual, const QList<TocNode> &expected)
{
    const QStringList a = tocLines(actual);
    const QStringList e = tocLines(expected);
    qsizetype i = 0;
    // Finds the first line where the two listings part. value() returns an empty string past the
    // end, so a shorter listing shows "" there.
    while (i < a.size() && i < e.size() && a[i] == e[i])
        ++i;
    // Equal listings can still come from different trees, because the listing hides which level an
    // unindented label had.
    if (i == a.size() && i == e.size())
        return "no difference in the labels (the nesting differs)";
    return QStringLiteral("%1 entries against %2 expected; first difference at line %3: \"%4\" against \"%5\"")
        .arg(a.size())
        .arg(e.size())
        .arg(i)
        .arg(a.value(i), e.value(i))
        .toStdString();
}

QByteArray zipEntryEndingWith(const QList<ZipEntry> &entries, const QString &suffix)
{
    for (const ZipEntry &entry : entries) {
        if (entry.name.endsWith(suffix))
            return entry.data;
    }
    // The first entry whose name ends with the suffix wins; none gives an empty array, which the
    // XML readers see as no content.
    return QByteArray();
}

QStringList epubBlockTexts(const QList<ZipEntry> &entries)
{
    QXmlStreamReader opf(zipEntryEndingWith(entries, QStringLiteral(".opf")));
    QHash<QString, QString> hrefs;
    QStringList spine;
    while (!opf.atEnd()) {
        opf.readNext();
        if (!opf.isStartElement())
            continue;
        // Builds the manifest's id to href map and the spine's order of ids; the text is then read
        // in spine order, not zip order.
        if (opf.name() == QLatin1String("item"))
            hrefs.insert(opf.attributes().value(QLatin1String("id")).toString(),
                         opf.attributes().value(QLatin1String("href")).toString());
        else if (opf.name() == QLatin1String("itemref"))
            spine.append(opf.attributes().value(QLatin1String("idref")).toString());
    }
    QStringList blocks;
    for (const QString &id : spine) {
        const QString href = hrefs.value(id);
        for (const ZipEntry &entry : entries) {
            // An href is relative to the package file's folder, so an entry matches by exact name
            // or by ending in "/" plus the href.
            if (entry.name == href || entry.name.endsWith(QLatin1Char('/') + href))
                appendBlockTexts(entry.data, blocks);
        }
    }
    return blocks;
}

QStringList expectedBlockTexts(const TextLines &lines, const Book &volumes)
{
    int withChapters = 0;
    for (const Volume &volume : volumes)
        withChapters += volume.list.isEmpty() ? 0 : 1;
    QStringList blocks;
    for (qsizetype v = 0; v < volumes.size(); ++v) {
        const QList<Chapter> &chapters = volumes[v].list;
        for (qsizetype c = 0; c < chapters.size(); ++c) {
            // Like expectedToc, volume titles appear only when two or more volumes have chapters,
            // and each comes just before its volume's first chapter.
            if (c == 0 && withChapters > 1)
                blocks.append(volumes[v].juanName.trimmed());
            blocks.append(chapters[c].item.trimmed());
            const qsizetype titleAt = blocks.size();
            // Body lines run from the line after the chapter heading up to, but not including,
            // next, and never past the text's end. Each is trimmed the same way the writer trims
            // it, and blank lines give no block.
            for (int k = chapters[c].Page + 1; k < chapters[c].next && k < lines.size(); ++k) {
                const QString text = trimTxtView(lines[k]).toString().trimmed();
                if (!text.isEmpty())
                    blocks.append(text);
            }
            // The next volume's heading line closes no chapter: it opens its volume instead.
            const bool lastOfVolume = c + 1 == chapters.size();
            // The last chapter of a volume ends at the next volume's first chapter, so its range
            // takes in the next volume's heading line. That line is dropped here because it
            // already appears as the block that opens the next volume. The titleAt guard keeps the
            // chapter's own title from being removed when the chapter has no body.
            if (lastOfVolume && v + 1 < volumes.size() && blocks.size() > titleAt
                && blocks.last() == volumes[v + 1].juanName.trimmed())
                blocks.removeLast();
        }
    }
    return blocks;
}

// Counts nodes in reading order, each parent before its children, and clears every label from
// position count on while keeping the tree's shape. For example, with count 2 and one volume of
// three chapters, the volume and the first chapter keep their labels and the other two chapters
// lose theirs.
QList<TocNode> withLabelsUpTo(QList<TocNode> toc, int count)
{
    int seen = 0;
    for (TocNode &node : toc) {
        if (seen++ >= count)
            node.label.clear();
        for (TocNode &child : node.children) {
            if (seen++ >= count)
                child.label.clear();
        }
    }
    return toc;
}
