/*
 * Builds the HTML preview of one chapter. ChapterToHtml makes the body fragment from the text
 * lines, and PageHead makes the head with an inline style sheet from the typography values.
 * chapterPage joins the two and closes the document. previewLookCss adds the vertical writing
 * rules and, when a font file is set, the font's family name. Lines are joined with CR LF
 * throughout.
 */
#include "output/ChapterPage.h"

#include "output/BookLook.h"
#include "output/EpubTemplates.h"
#include "output/FontSubset.h"
#include "output/VolumeHeadings.h"
#include "text/TrimTxt.h"

namespace {

const QString crlf = QStringLiteral("\r\n");

// The writing direction and the font the book will have. The chooser offers installed fonts,
// so the page names the font's family and the browser finds it among them.
QString previewLookCss(const TBookPram &typography)
{
    QString css = verticalWritingCss(typography);
    if (!typography.fontFile.isEmpty()) {
        // A negative fontFace is clamped to 0. Double quotes are removed from the family so the
        // name cannot end the quoted CSS string early.
        const QString family = fontFamilyName(typography.fontFile, unsigned(std::max(0, typography.fontFace)));
        if (!family.isEmpty())
            css += QStringLiteral("body { font-family: \"%1\", serif; }").arg(QString(family).remove(QLatin1Char('"')));
    }
    // verticalWritingCss ends with CR LF. That ending is dropped because PageHead joins its
    // entries with CR LF.
    if (css.endsWith(crlf))
        css.chop(crlf.size());
    return css;
}

} // namespace

QString ChapterToHtml(const Chapter &chapter, const Book &book, const TextLines &lines, int space)
{
    const QString nextVolume = nextVolumeName(book, chapter);
    if (space == 0)
        space = 3;
    // Example: Space 3 gives an indent of two U+3000 ideographic spaces. Space 1 or any negative
    // value gives no indent.
    const QString indent = space >= 2 ? QString(space - 1, QChar(0x3000)) : QString();

    QString html = QStringLiteral(" <strong id=\"%1\">").arg(chapter.Page + 1) + chapter.item.toHtmlEscaped()
        + QStringLiteral("</strong> ");
    qsizetype lastElementStart = -1;
    QString lastText;
    // Clamped to lines.size(), so a next past the text's end reads no further. The loop starts
    // after the heading line Page, and never below 0.
    const int end = std::min<qsizetype>(chapter.next, lines.size());
    for (int k = std::max(chapter.Page + 1, 0); k < end; ++k) {
        const QString text = TrimTxt(lines.at(k));
        if (text.isEmpty())
            continue;
        // Records where the last <P> starts, including its CR LF, so truncate removes that element
        // whole.
        lastElementStart = html.size();
        html += crlf + QStringLiteral("<P id=\"%1\">").arg(k) + indent + text.toHtmlEscaped() + QStringLiteral("</P>");
        lastText = text;
    }
    // Only the last non-empty line is compared with the next volume's name, after TrimTxt with its
    // second argument set.
    if (!nextVolume.isEmpty() && lastElementStart >= 0 && TrimTxt(lastText, true) == nextVolume)
        html.truncate(lastElementStart);
    return html;
}

QString PageHead(const TBookPram &typography)
{
    // The leading semicolon makes the alignment a further declaration after "border:0pt" in the
    // strong rule.
    QString alignment = headingAlignmentCss(typography.ItemAlign);
    if (!alignment.isEmpty())
        alignment.prepend(QLatin1Char(';'));
    QStringList head{
        QStringLiteral(" <html xmlns=\"http://www.w3.org/1999/xhtml\">"),
        QStringLiteral(" <head>"),
        QStringLiteral("  <title>章节显示</title>"),
        QStringLiteral(" <meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"/>"),
        QStringLiteral("<style type=\"text/css\">"),
        QStringLiteral("body {  padding:0; border:0;  margin:1em; display: block; background: #ffffef }  "),
        QStringLiteral("p{display: block;font-size:") + typography.TextSisz + QStringLiteral("em; line-height:")
            + typography.HangSize + QStringLiteral("em;  margin:") + typography.DuanSize
            + QStringLiteral("em auto; border:0pt}"),
        QStringLiteral("strong {display: block;font-size:") + typography.ItemSize + QStringLiteral("em;margin:")
            + typography.DuanSize + QStringLiteral("em auto;line-height:") + typography.HangSize
            + QStringLiteral("em; border:0pt") + alignment + QStringLiteral("}"),
    };
    if (const QString look = previewLookCss(typography); !look.isEmpty())
        head.append(look);
    head += QStringList{
        QStringLiteral("</style>"),
        QString(),
        QStringLiteral("</head>"),
        QStringLiteral(" <body >"),
    };
    return head.join(crlf) + crlf;
}

QString chapterPage(const TBookPram &typography, const QString &fragment)
{
    if (fragment.trimmed().isEmpty())
        return {};
    return PageHead(typography) + fragment + crlf + QStringLiteral("</body></html>");
}
