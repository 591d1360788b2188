/*
 * Builds the inputs for the MOBI tests: a striped PNG cover, a book laid out as text lines with
 * matching volume and chapter records, and a whole-file reader. makeBook appends to what the
 * workspace already holds, so bookOf sets the title and author first and then fills the lines and
 * the book. Chapter ranges are derived only after every line exists, because each chapter's end is
 * the start of a later heading.
 */
#include "MobiBookFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>

QByteArray coverPng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    // Stripes are 40 pixels tall and the hue steps with y: y = 0, 40, 80, 120 gives hues 0, 120,
    // 240, 0, so the picture repeats every three stripes.
    for (int y = 0; y < height; y += 40)
        painter.fillRect(0, y, width, 40, QColor::fromHsv((y * 3) % 360, 160, 220));
    // The painter must be ended before the image is saved, or the image would still be in use by
    // it.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void makeBook(Workspace &workspace, const BookShape &shape)
{
    TextLines &lines = workspace.TxtLines;
    Book &book = workspace.BookJson;
    int chapterId = 0;
    for (int v = 0; v < shape.volumeTitles.size(); ++v) {
        Volume volume{shape.volumeTitles[v], int(lines.size()), v + 1, 0, {}};
        lines.append(shape.volumeTitles[v]);
        for (int c = 0; c < shape.chaptersPerVolume; ++c) {
            ++chapterId;
            Chapter chapter{QStringLiteral("第%1章 “引号” <标签> & 'x'|竖线").arg(chapterId),
                            v + 1,
                            int(lines.size()),
                            0,
                            chapterId,
                            c};
            lines.append(chapter.item);
            for (int k = 0; k < shape.linesPerChapter; ++k) {
                // Line k is empty when k % 7 == 3 (k = 3, 10, 17 ...), so every chapter of more
                // than three body lines holds blank lines the writers must skip.
                lines.append(
                    k % 7 == 3
                        ? QString()
                        : QStringLiteral("　　他说：“第%1句 <b>不是标签</b> & 更多”，Zürich 😀 \"q\" 中文。").arg(k));
            }
            volume.list.append(chapter);
        }
        book.append(volume);
    }
    for (Volume &volume : book) {
        if (volume.list.isEmpty())
            continue;
        for (qsizetype c = 0; c < volume.list.size(); ++c)
            volume.list[c].next = c + 1 < volume.list.size() ? volume.list[c + 1].Page : int(lines.size());
        volume.list.last().index = lastChapterIndex;
        volume.next = volume.list.last().next;
    }
    // Chapters run up to the next chapter heading, volume headings included, as in the EPUB.
    for (qsizetype v = 0; v + 1 < book.size(); ++v)
        book[v].list.last().next = book[v + 1].list.first().Page;
}

Workspace bookOf(const BookShape &shape)
{
    Workspace workspace;
    workspace.Parm.BookPram.BookName = QStringLiteral("书名 <一> & “二”");
    workspace.Parm.BookPram.ZZName = QStringLiteral("作者 “某人” <x>");
    makeBook(workspace, shape);
    return workspace;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
