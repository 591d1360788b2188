/*
 * Applies a Chinese script conversion to a book's titles, names and lines. convertedTitles works
 * on a copy and leaves its input unchanged. The other two return at once when the conversion is
 * None.
 */
#include "core/ChineseBook.h"

Book convertedTitles(const Book &book, const ChineseConverter &converter)
{
    Book converted = book;
    for (Volume &volume : converted) {
        volume.juanName = converter.convert(volume.juanName);
        for (Chapter &chapter : volume.list)
            chapter.item = converter.convert(chapter.item);
    }
    return converted;
}

void convertBookNames(TBookPram &book)
{
    if (book.Chinese == ChineseConversion::None)
        return;
    const ChineseConverter &converter = chineseConverter(book.Chinese);
    book.BookName = converter.convert(book.BookName);
    book.ZZName = converter.convert(book.ZZName);
}

void convertBookScript(Workspace &workspace, const std::stop_token &stop)
{
    TBookPram &book = workspace.Parm.BookPram;
    if (book.Chinese == ChineseConversion::None)
        return;
    const ChineseConverter &converter = chineseConverter(book.Chinese);
    // Only the line conversion observes stop; the titles and names are converted in every case.
    converter.convertLines(workspace.TxtLines, stop);
    workspace.BookJson = convertedTitles(workspace.BookJson, converter);
    book.BookName = converter.convert(book.BookName);
    book.ZZName = converter.convert(book.ZZName);
}
