/*
 * Writes an AZW3 file in a fixed record order: record zero, the compressed text records, the
 * fragment, skeleton, guide and NCX index records, cover, thumbnail, optional font, then FDST,
 * FLIS, FCIS and a closing marker. writeAzw3 first rejects a book with no chapters, a font without
 * a known signature and a cover that cannot be made. It then builds the KF8 text and its indices
 * and checks the record limit. Next it sets the record numbers in RecordZero, which must follow
 * the order in which the records are appended later. The small record builders here only pack
 * their headers around given data.
 */
#include "output/Kf8Writer.h"

#include "output/Kf8Index.h"
#include "output/Kf8Text.h"
#include "output/MobiBytes.h"
#include "output/MobiCover.h"
#include "output/MobiRecords.h"

namespace {

// kindle:embed numbers count the resources from 1: cover, thumbnail, then the font.
constexpr int fontResourceNumber = 3;

bool isFont(const QByteArray &bytes)
{
    // Only the first four bytes are checked, against the leading signatures of TrueType, TrueType
    // collection and OpenType files; the rest of the font is not examined.
    return bytes.startsWith(QByteArray("\0\1\0\0", 4)) || bytes.startsWith("true") || bytes.startsWith("ttcf")
        || bytes.startsWith("OTTO");
}

// The font zlib-compressed, without the obfuscation readers do not need.
QByteArray fontRecord(const QByteArray &font)
{
    QByteArray record("FONT");
    // The uncompressed size, so a reader can size its buffer before inflating.
    appendU32(record, uint32_t(font.size()));
    appendU32(record, 1);  // zlib
    // 24 is this header's own length: the four-byte tag plus five 32-bit fields.
    appendU32(record, 24); // where the data starts
    appendU32(record, 0);  // no XOR key
    appendU32(record, 0);
    record += qCompress(font, 9).mid(4); // less Qt's own length prefix: a plain zlib stream
    return record;
}

QByteArray fdstRecord(const QList<uint32_t> &flowEnds)
{
    QByteArray record("FDST");
    // 12 is the header length (tag and two 32-bit fields), so the flow table follows it directly.
    appendU32(record, 12);
    appendU32(record, uint32_t(flowEnds.size()));
    uint32_t start = 0;
    // Each flow begins where the previous one ended; flowEnds {1000, 1500} gives the pairs (0,
    // 1000) and (1000, 1500).
    for (const uint32_t end : flowEnds) {
        appendU32(record, start);
        appendU32(record, end);
        start = end;
    }
    return record;
}

QByteArray fcisRecord(uint32_t textLength)
{
    // Fixed bytes around one varying field, the uncompressed text length.
    QByteArray r = QByteArray::fromHex("4643495300000014000000100000000200000000");
    appendU32(r, textLength);
    r += QByteArray::fromHex("00000000000000280000000000000028000000080001000100000000");
    return r;
}

} // namespace

QString writeAzw3(const TBookPram &book, const TextLines &lines, const Book &volumes, const QByteArray &coverPicture,
                  const QByteArray &fontBytes, const QString &azw3Path, StatusView &view, const std::stop_token &stop)
{
    // Every later use of text.chapterStarts.first() relies on the book having at least one
    // chapter.
    if (!std::any_of(volumes.begin(), volumes.end(), [](const Volume &v) { return !v.list.isEmpty(); }))
        return QStringLiteral("书中没有章节，无法生成AZW3");
    // Empty fontBytes means no font; non-empty bytes must pass the signature check.
    if (!fontBytes.isEmpty() && !isFont(fontBytes))
        return QStringLiteral("嵌入的字体不是TrueType或OpenType字体");
    view.Text(QStringLiteral("正在生成AZW3"));
    const MobiCoverImages images = makeMobiCoverImages(coverPicture);
    if (!images.error.isEmpty())
        return images.error;

    // The style sheet refers to the font as resource 3 only when one is embedded; 0 leaves it out.
    const Kf8Text text = makeKf8Text(book, lines, volumes, fontBytes.isEmpty() ? 0 : fontResourceNumber);
    const QList<MobiIndexEntry> contents = kf8ContentsEntries(volumes, text);
    const QList<QByteArray> fragmentIndex = kf8FragmentIndex(text);
    const QList<QByteArray> skeletonIndex = kf8SkeletonIndex(text);
    const Kf8Position start = kf8Position(text.fragments, text.chapterStarts.first());
    const QList<QByteArray> guideIndex = kf8GuideIndex(start);
    const QList<QByteArray> ncxIndex = mobiIndexRecords(contents);
    // Ceiling division: a partial last chunk still gets its own record, and an exact multiple adds
    // none.
    const qsizetype textCount = (text.text.size() + textRecordSize - 1) / textRecordSize;
    const qsizetype indexCount = fragmentIndex.size() + skeletonIndex.size() + guideIndex.size() + ncxIndex.size();
    // The 1 is record zero; the 7 are cover, thumbnail, font, FDST, FLIS, FCIS and the end marker.
    if (text.text.size() > 0xFFFFFFFFll || 1 + textCount + indexCount + 7 > maxRecords)
        return QStringLiteral("书的内容太多，超出了AZW3格式的上限");

    const uint32_t textLength = uint32_t(text.text.size());
    RecordZero fields;
    fields.version = 8;
    fields.textLength = textLength;
    fields.textRecords = uint32_t(textCount);
    // Record numbers follow append order: with 3 text records and 1, 1, 1 and 2 index records, the
    // indices start at 4, 5, 6 and 7, and the resources start at 9. With a font, FDST is 12, FLIS
    // 13 and FCIS 14.
    fields.firstNonText = uint32_t(1 + textCount);
    fields.fragmentIndex = fields.firstNonText;
    fields.skeletonIndex = fields.fragmentIndex + uint32_t(fragmentIndex.size());
    fields.guideIndex = fields.skeletonIndex + uint32_t(skeletonIndex.size());
    fields.ncx = fields.guideIndex + uint32_t(guideIndex.size());
    fields.firstResource = fields.ncx + uint32_t(ncxIndex.size());
    // The same count goes into EXTH 125, so it must match the resource records appended below.
    const uint32_t resourceCount = fontBytes.isEmpty() ? 2 : 3;
    fields.contentRecords = fields.firstResource + resourceCount; // the FDST record
    fields.flowCount = uint32_t(text.flowEnds.size());
    fields.flis = fields.contentRecords + 1;
    fields.fcis = fields.flis + 1;
    if (!fontBytes.isEmpty())
        fields.exthFlags |= 0x1000;

    const QByteArray title = metadataText(book.BookName);
    ExthRecords exth;
    addBookExth(exth, book.ZZName, title, text.chapterStarts.first());
    exth.add(125, resourceCount);
    exth.add(129, QByteArray("kindle:embed:") + base32(1, 4)); // the thumbnail, counted from 0
    exth.add(131, 0u);
    exth.add(528, QByteArray("true")); // readers offer the book's own font
    if (book.vertical) {
        exth.add(525, QByteArray("vertical-rl"));
        exth.add(527, QByteArray("rtl"));
    }

    // One trailing entry per text record, looked up by record number in the lambda below.
    const QList<QByteArray> trailing = kf8TrailingEntries(contents, textLength, textRecordSize);
    QList<QByteArray> records{recordZero(fields, exth.block(), title)};
    records += compressedTextRecords(
        text.text, [&](int r) { return trailing[r]; }, view, stop);
    // Checked after compression, the long step; nothing has been written to disk yet.
    if (stop.stop_requested())
        return QStringLiteral("已取消");
    // This append order must match the record numbers set in fields above.
    records += fragmentIndex;
    records += skeletonIndex;
    records += guideIndex;
    records += ncxIndex;
    records += images.cover;
    records += images.thumbnail;
    if (!fontBytes.isEmpty())
        records += fontRecord(fontBytes);
    records += fdstRecord(text.flowEnds);
    records += flisRecord();
    records += fcisRecord(textLength);
    // Four fixed closing bytes after FCIS.
    records += QByteArray::fromHex("E98E0D0A");
    return writePalmDatabase(azw3Path, book.BookName, records, QStringLiteral("无法写入AZW3文件 %1：%2"));
}
