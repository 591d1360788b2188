/*
 * Builds a MOBI 6 book as Palm database records and writes them out in this order: record 0, the
 * PalmDOC-compressed text records, the index records, the cover, the thumbnail, FLIS, FCIS and a
 * closing record. Record 0 stores the numbers of the later records. They are worked out from the
 * text record count and the index record count before any record is made, so the appends at the
 * end must keep this order.
 */
#include "output/MobiWriter.h"

#include "output/MobiBytes.h"
#include "output/MobiCover.h"
#include "output/MobiHtml.h"
#include "output/MobiIndex.h"
#include "output/MobiRecords.h"

namespace {

QByteArray fcisRecord(uint32_t textLength)
{
    QByteArray r = QByteArray::fromHex("4643495300000014000000100000000100000000");
    appendU32(r, textLength);
    r += QByteArray::fromHex("0000000000000020000000080001000100000000");
    return r;
}

bool hasChapters(const Book &volumes)
{
    return std::any_of(volumes.begin(), volumes.end(), [](const Volume &v) { return !v.list.isEmpty(); });
}

} // namespace

QString writeMobi(const TBookPram &book, const TextLines &lines, const Book &volumes, const QByteArray &coverPicture,
                  const QString &mobiPath, StatusView &view, const std::stop_token &stop)
{
    if (!hasChapters(volumes))
        return QStringLiteral("书中没有章节，无法生成MOBI");
    view.Text(QStringLiteral("正在生成MOBI"));
    const MobiCoverImages images = makeMobiCoverImages(coverPicture);
    if (!images.error.isEmpty())
        return images.error;

    const MobiHtml html = makeMobiHtml(book, lines, volumes);
    const uint32_t textLength = uint32_t(html.text.size());
    const QList<MobiIndexEntry> entries = mobiIndexEntries(volumes, html.chapterOffsets, html.tocOffset);
    const QList<QByteArray> index = mobiIndexRecords(entries);
    // This rounds up, so 10000 bytes of text take (10000 + 4095) / 4096 = 3 records. In the limit,
    // the 1 is record 0 and the 5 counts the records appended after the index.
    const qsizetype textCount = (html.text.size() + textRecordSize - 1) / textRecordSize;
    if (html.text.size() > 0xFFFFFFFFll || 1 + textCount + index.size() + 5 > maxRecords)
        return QStringLiteral("书的内容太多，超出了MOBI格式的上限");

    RecordZero fields;
    fields.textLength = textLength;
    fields.textRecords = uint32_t(textCount);
    fields.firstNonText = uint32_t(1 + textCount);
    fields.ncx = fields.firstNonText;
    fields.firstResource = uint32_t(fields.ncx + index.size());
    // With 3 text records and 2 index records, firstResource is 6 and this gives 0x10007, which
    // covers records 1 through 7, the thumbnail. FLIS is then record 8 and FCIS record 9.
    fields.contentRecords = 1 << 16 | (fields.firstResource + 1); // the text through the thumbnail
    fields.flis = fields.firstResource + 2;
    fields.fcis = fields.flis + 1;

    const QByteArray title = metadataText(book.BookName);
    ExthRecords exth;
    addBookExth(exth, book.ZZName, title, html.chapterOffsets.first());
    const MobiTrailingIndex trailing(entries, textRecordSize);
    QList<QByteArray> records{recordZero(fields, exth.block(), title)};
    records += compressedTextRecords(
        html.text, [&](int r) { return trailing.forRecord(r); }, view, stop);
    // This is checked before anything else is appended, because a stopped compression returns with
    // text records missing.
    if (stop.stop_requested())
        return QStringLiteral("已取消");
    records += index;
    records += images.cover;
    records += images.thumbnail;
    records += flisRecord();
    records += fcisRecord(textLength);
    records += QByteArray::fromHex("E98E0D0A");
    return writePalmDatabase(mobiPath, book.BookName, records, QStringLiteral("无法写入MOBI文件 %1：%2"));
}
