/*
 * Derives per-book settings from a TBookPram: the EPUB version, the language tag and a label in
 * the book's script. It also builds two CSS fragments, one for vertical writing and one for an
 * embedded font, which callers add to a style sheet. The only state shared between them is
 * uprightClass, which verticalWritingCss names in its text-combine rule.
 */
#include "output/BookLook.h"

// Vertical writing gives 3 whatever epubVersion holds. Otherwise only an epubVersion of exactly 3
// gives 3, and any other value, 0 included, gives 2.
int bookEpubVersion(const TBookPram &book) { return book.vertical || book.epubVersion == 3 ? 3 : 2; }

const QString embeddedFontFamily = QStringLiteral("BookFont");
const QString uprightClass = QStringLiteral("upright");

QString bookLanguage(const TBookPram &book) { return book.language.isEmpty() ? QStringLiteral("zh") : book.language; }

QString bookLabel(const TBookPram &book, const QString &simplified, const QString &traditional)
{
    // Only a tag beginning "zh-Hant" selects the traditional label. An empty language or any other
    // tag gets the simplified one.
    return book.language.startsWith(QLatin1String("zh-Hant")) ? traditional : simplified;
}

QString verticalWritingCss(const TBookPram &book)
{
    if (!book.vertical)
        return QString();
    // DuanSize fills both %1 slots. Paragraphs get DuanSize em on both horizontal sides, while
    // headings get DuanSize on the right and a fixed 1em on the left.
    return QStringLiteral("html {\r\n"
                          "-epub-writing-mode: vertical-rl;\r\n"
                          "-webkit-writing-mode: vertical-rl;\r\n"
                          "writing-mode: vertical-rl;\r\n"
                          "}\r\n"
                          "p, strong {\r\n"
                          "margin: 0 %1em;\r\n"
                          "}\r\n"
                          "h1, h2 {\r\n"
                          "margin: 0 %1em 0 1em;\r\n"
                          "}\r\n"
                          ".%2 {\r\n"
                          "-epub-text-combine: horizontal;\r\n"
                          "-webkit-text-combine: horizontal;\r\n"
                          "text-combine-upright: all;\r\n"
                          "}\r\n")
        .arg(book.DuanSize, uprightClass);
}

QString fontFaceCss(const QString &family, const QString &fontUrl)
{
    return QStringLiteral("@font-face {\r\n"
                          "font-family: \"%1\";\r\n"
                          "src: url(\"%2\");\r\n"
                          "}\r\n"
                          "body {\r\n"
                          "font-family: \"%1\", serif;\r\n"
                          "}\r\n")
        .arg(family, fontUrl);
}
