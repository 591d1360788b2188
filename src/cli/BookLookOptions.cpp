/*
 * Turns the book-look options into TBookPram fields. The option table feeds both help and parsing.
 * applyBookLookOptions checks each value and applies it over the settings' defaults, and
 * bookLookNotes then reports how the run will differ from the request. A font value passes through
 * fontPath, which looks up a bare name among installed fonts, and fontFileProblem checks it before
 * any text is read.
 */
#include "cli/BookLookOptions.h"

#include "cli/CliText.h"
#include "output/FontSubset.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A bare file name that is no file here names an installed font ("NotoSerifCJK-Regular.ttc"):
// the font folders are searched for it. Anything else is taken as the path it is.
QString fontPath(const QString &given)
{
    // An existing file, or any name containing a slash, is kept as given and only made absolute;
    // only a bare name that is not a file here is searched for.
    if (QFileInfo::exists(given) || given.contains(QLatin1Char('/')))
        return QFileInfo(given).absoluteFilePath();
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    folders << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts")
            << QDir::homePath() + QStringLiteral("/.fonts");
    for (const QString &folder : std::as_const(folders)) {
        // The name acts as a file-name filter across every subfolder, and the first file found is
        // taken, so a folder earlier in the list wins.
        QDirIterator found(folder, {given}, QDir::Files, QDirIterator::Subdirectories);
        if (found.hasNext())
            return found.next();
    }
    // A name found nowhere becomes a path in the current folder, so the check in
    // applyBookLookOptions refuses it under that path.
    return QFileInfo(given).absoluteFilePath();
}

} // namespace

// Entries with an empty value name (vertical, horizontal, no-font) are parsed as switches by
// CliArgs; the rest take a value.
QList<OptionSpec> bookLookOptionSpecs()
{
    return {
        {QStringLiteral("epub-version"),
         QStringLiteral("2|3"),
         Cli::tr("The EPUB version of the book (default: key epubVersion of section system in the settings, 2). "
                 "EPUB 3 adds a navigation document and keeps toc.ncx for older readers."),
         ValueKind::Text,
         {QStringLiteral("2"), QStringLiteral("3")}},
        {QStringLiteral("vertical"), QString(),
         Cli::tr("Sets the text in vertical lines read right to left (default: key vertical of section system). "
                 "The book is EPUB 3 then, the AZW3 is vertical too, and the MOBI stays horizontal.")},
        {QStringLiteral("horizontal"), QString(),
         Cli::tr("Sets the text in horizontal lines, whatever the settings say.")},
        {QStringLiteral("font"), Cli::tr("FILE"),
         Cli::tr(
             "Embeds the TrueType/OpenType font FILE (.ttf, .otf or a .ttc collection; a bare file name is also "
             "looked for among the installed fonts) in the EPUB and the AZW3, cut down to the characters the book uses "
             "(default: key fontFile of section system; none). The MOBI keeps the "
             "reader's fonts."),
         ValueKind::File},
        {QStringLiteral("font-face"), Cli::tr("N"),
         Cli::tr("The face of a font collection to embed, counted from 0 (default: 0, the first).")},
        {QStringLiteral("no-font"), QString(), Cli::tr("Embeds no font, whatever the settings say.")},
    };
}

QString applyBookLookOptions(const CliArgs &args, TBookPram &book)
{
    // Only the exact text 2 or 3 is accepted, so values such as 4 or 3.0 stop the run.
    if (const std::optional<QString> version = args.value(QStringLiteral("epub-version"))) {
        if (*version != QLatin1String("2") && *version != QLatin1String("3"))
            return Cli::tr("invalid value for --%1: \"%2\" (%3)")
                .arg(QStringLiteral("epub-version"), *version, Cli::tr("expected 2 or 3"));
        book.epubVersion = version->toInt();
    }
    // Giving both switches is refused rather than letting one win; with neither, the settings'
    // value stays.
    if (args.has(QStringLiteral("vertical")) && args.has(QStringLiteral("horizontal")))
        return Cli::tr("--vertical and --horizontal exclude each other");
    if (args.has(QStringLiteral("vertical")))
        book.vertical = true;
    if (args.has(QStringLiteral("horizontal")))
        book.vertical = false;

    const std::optional<QString> font = args.value(QStringLiteral("font"));
    if (font && args.has(QStringLiteral("no-font")))
        return Cli::tr("--font and --no-font exclude each other");
    // A new file resets the face to 0, so a face from the settings does not carry over to another
    // file; --font-face is applied after this step, wherever it stands on the command line.
    if (font) {
        book.fontFile = fontPath(*font);
        book.fontFace = 0;
    }
    if (args.has(QStringLiteral("no-font")))
        book.fontFile.clear();
    if (const std::optional<QString> face = args.value(QStringLiteral("font-face"))) {
        bool ok = false;
        const int index = face->toInt(&ok);
        // Non-numbers and negatives are refused, because the face is later passed on as unsigned.
        if (!ok || index < 0)
            return Cli::tr("invalid value for --%1: \"%2\" (%3)")
                .arg(QStringLiteral("font-face"), *face, Cli::tr("expected a whole number from 0"));
        book.fontFace = index;
    }
    // A font that cannot be embedded stops the run before any text is read.
    if (!book.fontFile.isEmpty()) {
        // This also checks a font file that came from the settings, using the face as finally
        // chosen.
        if (const QString problem = fontFileProblem(book.fontFile, unsigned(book.fontFace)); !problem.isEmpty())
            return Cli::tr("cannot embed the font %1").arg(problem);
    }
    return QString();
}

QStringList bookLookNotes(const TBookPram &book, bool makeMobi)
{
    QStringList notes;
    // The book is only read here, never changed.
    if (book.vertical && book.epubVersion != 3)
        notes.append(Cli::tr("Vertical writing needs EPUB 3: the book is written as EPUB 3."));
    if (makeMobi && (book.vertical || !book.fontFile.isEmpty()))
        notes.append(Cli::tr("The MOBI book has no vertical writing and no embedded font: they are ignored there."));
    return notes;
}
