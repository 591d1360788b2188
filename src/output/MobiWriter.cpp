#include "output/MobiWriter.h"

#include "core/SystemError.h"
#include "output/MobiBytes.h"
#include "output/MobiCover.h"
#include "output/MobiHtml.h"
#include "output/MobiIndex.h"
#include "output/PalmDoc.h"
#include "text/Version.h"

#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUuid>

#include <cerrno>

namespace {

constexpr uint32_t textRecordSize = 4096;
constexpr uint32_t mobiHeaderLength = 232;
// Record numbers and the text record count are 16-bit in the container.
constexpr qsizetype maxRecords = 0xFFFF;
constexpr uint32_t windowsLocaleChinese = 4;

// How many continuation bytes of the character cut at the end of text[start, end) lie
// beyond end.
int overlapBytes(const QByteArray &text, qsizetype start, qsizetype end)
{
    if (end >= text.size())
        return 0;
    qsizetype lead = end - 1;
    while (lead > start && lead > end - 4 && (uchar(text[lead]) & 0xC0) == 0x80)
        --lead;
    const uchar c = uchar(text[lead]);
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::max(0, int(length - (end - lead)));
}

// A trailing entry: data, then its total size as a backward variable-width integer.
QByteArray trailingEntry(const QByteArray &data)
{
    uint32_t sizeBytes = 1;
    while (backwardVwi(uint32_t(data.size()) + sizeBytes).size() != qsizetype(sizeBytes))
        ++sizeBytes;
    return data + backwardVwi(uint32_t(data.size()) + sizeBytes);
}

QList<QByteArray> textRecords(const QByteArray &text, const MobiTrailingIndex &trailing, StatusView &view)
{
    const qsizetype count = (text.size() + textRecordSize - 1) / textRecordSize;
    view.Max(count);
    QList<QByteArray> records;
    records.reserve(count);
    for (qsizetype r = 0; r < count; ++r) {
        const qsizetype start = r * textRecordSize;
        const qsizetype end = std::min<qsizetype>(start + textRecordSize, text.size());
        QByteArray record = palmDocCompress(QByteArrayView(text).sliced(start, end - start));
        // Multibyte entry: the rest of a character cut by the record end, then its length.
        const int overlap = overlapBytes(text, start, end);
        record += text.mid(end, overlap);
        record += char(overlap);
        record += trailingEntry(trailing.forRecord(int(r)));
        records.append(record);
        view.PoserVialue(double(r + 1));
    }
    return records;
}

void appendExth(QByteArray &exth, uint32_t type, const QByteArray &data)
{
    appendU32(exth, type);
    appendU32(exth, uint32_t(data.size() + 8));
    exth += data;
}

void appendExth(QByteArray &exth, uint32_t type, uint32_t value)
{
    QByteArray data;
    appendU32(data, value);
    appendExth(exth, type, data);
}

QByteArray exthBlock(const TBookPram &book, const QByteArray &title, uint32_t startOffset)
{
    QByteArray records;
    int count = 0;
    const auto add = [&](uint32_t type, const auto &value) {
        appendExth(records, type, value);
        ++count;
    };
    if (!book.ZZName.trimmed().isEmpty())
        add(100, book.ZZName.trimmed().normalized(QString::NormalizationForm_C).toUtf8());
    add(106, QDate::currentDate().toString(Qt::ISODate).toUtf8());
    add(108, (QStringLiteral("Quirn ") + GetAppVersion()).toUtf8());
    add(113, QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8());
    add(116, startOffset);
    add(201, 0u); // cover: the first image record
    add(202, 1u); // thumbnail: the second
    add(203, 0u); // the cover is a real one
    // The creator values most sideloaded books carry (calibre writes the same), so devices
    // treat the book like those; our own name is in the contributor record.
    add(204, 201u);
    add(205, 1u);
    add(206, 2u);
    add(207, 33307u);
    add(501, QByteArray("EBOK"));
    add(503, title);
    add(524, QByteArray("zh"));

    QByteArray exth("EXTH");
    appendU32(exth, uint32_t(12 + records.size()));
    appendU32(exth, uint32_t(count));
    exth += records;
    padToFour(exth);
    return exth;
}

struct RecordNumbers {
    uint32_t textCount;
    uint32_t index;
    uint32_t firstImage;
    uint32_t lastImage;
    uint32_t flis;
    uint32_t fcis;
};

QByteArray recordZero(const TBookPram &book, uint32_t textLength, const RecordNumbers &numbers, uint32_t startOffset)
{
    const QByteArray title = book.BookName.normalized(QString::NormalizationForm_C).toUtf8();
    const QByteArray exth = exthBlock(book, title, startOffset);

    QByteArray r;
    appendU16(r, 2); // PalmDOC compression
    appendU16(r, 0);
    appendU32(r, textLength);
    appendU16(r, numbers.textCount);
    appendU16(r, textRecordSize);
    appendU32(r, 0); // no encryption
    r += "MOBI";
    appendU32(r, mobiHeaderLength);
    appendU32(r, 2);     // a book
    appendU32(r, 65001); // UTF-8
    appendU32(r, QRandomGenerator::global()->generate());
    appendU32(r, 6); // file version
    for (int i = 0; i < 10; ++i)
        appendU32(r, 0xFFFFFFFF); // dictionary indexes: none
    appendU32(r, numbers.index);  // first record after the text
    appendU32(r, uint32_t(16 + mobiHeaderLength + exth.size()));
    appendU32(r, uint32_t(title.size()));
    appendU32(r, windowsLocaleChinese);
    appendU32(r, 0);
    appendU32(r, 0);
    appendU32(r, 6); // minimum reader version
    appendU32(r, numbers.firstImage);
    r.append(16, '\0'); // no HUFF/CDIC compression
    appendU32(r, 0x50); // EXTH present
    r.append(32, '\0');
    appendU32(r, 0xFFFFFFFF);
    appendU32(r, 0xFFFFFFFF); // no DRM
    r.append(20, '\0');
    appendU16(r, 1); // first content record
    appendU16(r, numbers.lastImage);
    appendU32(r, 1);
    appendU32(r, numbers.fcis);
    appendU32(r, 1);
    appendU32(r, numbers.flis);
    appendU32(r, 1);
    r.append(8, '\0');
    appendU32(r, 0xFFFFFFFF); // no SRCS
    appendU32(r, 0);
    appendU32(r, 0xFFFFFFFF);
    appendU32(r, 0xFFFFFFFF);
    appendU32(r, 0b11); // trailing entries: multibyte overlap, index sequence
    appendU32(r, numbers.index);
    Q_ASSERT(r.size() == 16 + qsizetype(mobiHeaderLength));
    r += exth;
    r += title;
    r.append(2, '\0');
    padToFour(r);
    return r;
}

QByteArray flisRecord()
{
    return QByteArray::fromHex("464C4953000000080041000000000000FFFFFFFF000100030000000300000001FFFFFFFF");
}

QByteArray fcisRecord(uint32_t textLength)
{
    QByteArray r = QByteArray::fromHex("4643495300000014000000100000000100000000");
    appendU32(r, textLength);
    r += QByteArray::fromHex("0000000000000020000000080001000100000000");
    return r;
}

// The container's own name: ASCII only, at most 31 bytes. Readers show the full title.
QByteArray databaseName(const QString &title)
{
    QByteArray name;
    bool hasLetters = false;
    for (const QChar c : title) {
        if (name.size() == 31)
            break;
        if (c.unicode() < 0x80 && c.isLetterOrNumber()) {
            name += char(c.unicode());
            hasLetters = true;
        } else if (c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('_')) {
            name += '_';
        }
    }
    return hasLetters ? name : QByteArray("book");
}

QByteArray palmDatabaseHeader(const QString &title, const QList<QByteArray> &records)
{
    const uint32_t now = uint32_t(QDateTime::currentSecsSinceEpoch());
    QByteArray header = databaseName(title);
    header.append(32 - header.size(), '\0');
    appendU16(header, 0);
    appendU16(header, 0);
    appendU32(header, now);
    appendU32(header, now);
    header.append(16, '\0'); // backup date, modification number, appInfo, sortInfo
    header += "BOOKMOBI";
    appendU32(header, uint32_t(2 * records.size() - 1));
    appendU32(header, 0);
    appendU16(header, uint32_t(records.size()));
    uint32_t offset = uint32_t(78 + 8 * records.size() + 2);
    for (qsizetype i = 0; i < records.size(); ++i) {
        appendU32(header, offset);
        appendU32(header, uint32_t(2 * i)); // attributes 0, unique ID
        offset += uint32_t(records[i].size());
    }
    appendU16(header, 0);
    return header;
}

bool hasChapters(const Book &volumes)
{
    return std::any_of(volumes.begin(), volumes.end(), [](const Volume &v) { return !v.list.isEmpty(); });
}

} // namespace

QString writeMobi(const TBookPram &book, const QStringList &lines, const Book &volumes, const QByteArray &coverPicture,
                  const QString &mobiPath, StatusView &view)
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
    const qsizetype textCount = (html.text.size() + textRecordSize - 1) / textRecordSize;
    if (html.text.size() > 0xFFFFFFFFll || 1 + textCount + index.size() + 5 > maxRecords)
        return QStringLiteral("书的内容太多，超出了MOBI格式的上限");

    RecordNumbers numbers;
    numbers.textCount = uint32_t(textCount);
    numbers.index = uint32_t(1 + textCount);
    numbers.firstImage = uint32_t(numbers.index + index.size());
    numbers.lastImage = numbers.firstImage + 1;
    numbers.flis = numbers.lastImage + 1;
    numbers.fcis = numbers.flis + 1;

    QList<QByteArray> records{recordZero(book, textLength, numbers, html.chapterOffsets.first())};
    records += textRecords(html.text, MobiTrailingIndex(entries, textRecordSize), view);
    records += index;
    records += images.cover;
    records += images.thumbnail;
    records += flisRecord();
    records += fcisRecord(textLength);
    records += QByteArray::fromHex("E98E0D0A");

    const QByteArray header = palmDatabaseHeader(book.BookName, records);
    QSaveFile file(mobiPath);
    errno = 0;
    bool written = file.open(QIODevice::WriteOnly) && file.write(header) == header.size();
    for (const QByteArray &record : records)
        written = written && file.write(record) == record.size();
    written = written && file.commit();
    // A write that fills the disk part way is short without an error of the file's own; the
    // failed system call left its cause in errno.
    if (const int code = errno; !written)
        return QStringLiteral("无法写入MOBI文件 %1：%2")
            .arg(mobiPath, code ? systemErrorText(code) : file.errorString());
    return QString();
}
