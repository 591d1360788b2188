// The byte-level pieces of the MOBI writer: variable-width integers, PalmDOC compression
// (read back with a decoder written here from the format's rules) and the index records.

#include "output/MobiBytes.h"
#include "output/MobiIndex.h"
#include "output/PalmDoc.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Decodes by the byte classes the format defines. 1 to 8 copies that many following bytes. 0 and
// 0x09 to 0x7F are themselves. 0xC0 and up is a space followed by the byte with its top bit
// cleared. 0x80 to 0xBF starts a two-byte back reference into the output already produced.
QByteArray palmDocDecompress(const QByteArray &in)
{
    QByteArray out;
    for (qsizetype i = 0; i < in.size();) {
        const uchar c = uchar(in[i++]);
        // The count byte c is both the run length and the step past the run.
        if (c >= 1 && c <= 8) {
            out += in.mid(i, c);
            i += c;
        } else if (c < 0x80) {
            out += char(c);
        } else if (c >= 0xC0) {
            out += ' ';
            out += char(c ^ 0x80);
        } else {
            // The low 14 bits of the pair hold an 11-bit distance and a 3-bit length less 3. For
            // example, 0x80 0x1A gives v = 26, so the distance is 3 and the length is 2 + 3 = 5.
            const int v = ((c << 8) | uchar(in[i++])) & 0x3FFF;
            const qsizetype distance = v >> 3;
            const int length = (v & 7) + 3;
            // A distance past the start of the output would read before the first byte; the check
            // fails the test instead.
            EXPECT_GE(out.size(), distance);
            const qsizetype from = out.size() - distance;
            // Bytes are copied one at a time from the growing output, so a distance shorter than
            // the length repeats itself. Distance 1 with length 10 turns one byte into a run of
            // eleven.
            for (int k = 0; k < length; ++k)
                out += out[from + k];
        }
    }
    return out;
}

// Values up to 127 encode to the same single byte both ways; from 128 on, the forward and backward
// forms differ, so each case checks both.
TEST(MobiBytes, VariableWidthIntegers)
{
    struct Case {
        uint32_t value;
        const char *forward;
        const char *backward;
    };
    const Case cases[] = {
        {0, "80", "80"},
        {4, "84", "84"},
        {127, "ff", "ff"},
        {128, "0180", "8100"},
        {129, "0181", "8101"},
        {167, "01a7", "8127"},
        {0x11111, "042291", "842211"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(forwardVwi(c.value).toHex(), QByteArray(c.forward)) << c.value;
        EXPECT_EQ(backwardVwi(c.value).toHex(), QByteArray(c.backward)) << c.value;
    }
}

TEST(PalmDoc, RoundTripsEveryKindOfByte)
{
    QByteArray random(4096, '\0');
    // A fixed seed keeps the random case the same on every run.
    QRandomGenerator generator(7);
    for (char &c : random)
        c = char(generator.bounded(256));
    const QByteArray repeated = QByteArray("<p width=\"0\">　　他说：“你好 World”</p>").repeated(60).left(4096);
    struct Case {
        const char *name;
        QByteArray text;
    };
    // The cases reach every branch of the decoder: literal runs of high and low bytes, space
    // pairs, bytes 0x80 and up, and repeats long enough for back references.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"one byte", QByteArray("x")},
        {"space pairs", QByteArray("a b c @d ~e  f  \x7f ")},
        {"zero and low bytes", QByteArray("\0\1\2\3\4\5\6\7\x08\t\n\0", 12)},
        {"high bytes in long runs", QByteArray(40, char(0xE4)) + QByteArray("\x80\xFF\xC0", 3)},
        {"random", random},
        {"repeated markup", repeated},
        {"long runs of one byte", QByteArray(4096, 'a')},
    };
    for (const Case &c : cases) {
        const QByteArray packed = palmDocCompress(c.text);
        EXPECT_EQ(palmDocDecompress(packed), c.text) << c.name;
    }
    // Repetition must be found: 60 copies of one line cut to 4096 bytes must shrink below a
    // quarter.
    EXPECT_LT(palmDocCompress(repeated).size(), repeated.size() / 4);
    // 4096 copies of one byte must fall under 1000 bytes, which overlapping back references make
    // possible.
    EXPECT_LT(palmDocCompress(QByteArray(4096, 'a')).size(), 1000);
}

QByteArray u32At(const QByteArray &record, int offset) { return record.mid(offset, 4).toHex(); }

TEST(MobiIndex, NestedEntriesAndTheirRecords)
{
    // Two volumes of two chapters, as kindlegen orders them: volumes first, then chapters.
    Book book{Volume{QStringLiteral("卷一"), 0, 1, 0, {Chapter{QStringLiteral("甲")}, Chapter{QStringLiteral("x|乙")}}},
              Volume{QStringLiteral("卷二"), 0, 2, 0, {Chapter{QStringLiteral("丙")}, Chapter{QStringLiteral("丁")}}}};
    // Entries 0 and 1 are the volumes and 2 to 5 the chapters. The offsets are chapter starts and
    // 1000 is the text's end, so the lengths follow. Volume one runs 100 to 700, which is 600.
    // Volume two runs 700 to 1000, which is 300. Chapter 乙 runs 300 to 700, which is 400. Chapter
    // 丁 runs 800 to 1000, which is 200.
    const QList<MobiIndexEntry> entries = mobiIndexEntries(book, {100, 300, 700, 800}, 1000);
    ASSERT_EQ(entries.size(), 6);
    EXPECT_EQ(entries[0].offset, 100u);
    EXPECT_EQ(entries[0].length, 600u);
    EXPECT_EQ(entries[0].firstChild, 2);
    EXPECT_EQ(entries[0].lastChild, 3);
    EXPECT_EQ(entries[1].length, 300u);
    EXPECT_EQ(entries[1].firstChild, 4);
    EXPECT_EQ(entries[3].label, QStringLiteral("x|乙"));
    EXPECT_EQ(entries[3].length, 400u);
    EXPECT_EQ(entries[5].parent, 1);
    EXPECT_EQ(entries[5].length, 200u);

    const QList<QByteArray> records = mobiIndexRecords(entries);
    ASSERT_EQ(records.size(), 3); // meta, data, labels
    EXPECT_EQ(records[0].left(4), QByteArray("INDX"));
    EXPECT_EQ(u32At(records[0], 36), QByteArray("00000006"));
    EXPECT_EQ(records[0].mid(192, 4), QByteArray("TAGX"));
    EXPECT_EQ(u32At(records[1], 24), QByteArray("00000006"));
    // Entry "00": a volume with children (control 6F), offset 100, length 600, label 0, depth 0, children 2..3.
    EXPECT_EQ(records[1].mid(192, 11).toHex(), QByteArray("0230306fe404d880808283"));
    // Labels: the whole title, bar included.
    EXPECT_TRUE(records[2].contains(QStringLiteral("x|乙").toUtf8()));
    // Every record, of whatever kind, must be a whole number of four-byte words long.
    for (const QByteArray &record : records)
        EXPECT_EQ(record.size() % 4, 0);
}

TEST(MobiIndex, ManyEntriesSpreadOverRecords)
{
    Volume volume{QStringLiteral("卷"), 0, 1, 0, {}};
    QList<uint32_t> offsets;
    // 12000 labels of about 45 characters are more than one record can hold, so both kinds of
    // record must spread.
    for (int i = 0; i < 12000; ++i) {
        volume.list.append(Chapter{QStringLiteral("第%1章 ").arg(i) + QString(40, QChar(0x5b57))});
        offsets.append(uint32_t(i) * 5000);
    }
    const QList<MobiIndexEntry> entries = mobiIndexEntries({volume}, offsets, 12000u * 5000);
    const QList<QByteArray> records = mobiIndexRecords(entries);
    const int dataRecords = int(records[0].mid(24, 4).toHex().toUInt(nullptr, 16));
    const int labelRecords = int(records[0].mid(52, 4).toHex().toUInt(nullptr, 16));
    EXPECT_GT(dataRecords, 1);
    EXPECT_GT(labelRecords, 1);
    // The records must be the first record followed by exactly as many of each kind as it
    // announces, and the per-record counts must add up to all 12000 entries.
    ASSERT_EQ(records.size(), 1 + dataRecords + labelRecords);
    int total = 0;
    for (int r = 1; r <= dataRecords; ++r)
        total += int(records[r].mid(24, 4).toHex().toUInt(nullptr, 16));
    EXPECT_EQ(total, 12000);
    // Each record must stay under 0x10000 bytes.
    for (const QByteArray &record : records)
        EXPECT_LT(record.size(), 0x10000);
}

TEST(MobiIndex, TrailingSequencesFollowTheEntries)
{
    // Flat: chapters [0,5000) [5000,6000) [6000,20000).
    Volume volume{QStringLiteral("卷"), 0, 1, 0, {Chapter{}, Chapter{}, Chapter{}}};
    const QList<MobiIndexEntry> entries = mobiIndexEntries({volume}, {0, 5000, 6000}, 20000);
    // Text records are 4096 bytes here, so record r covers [4096r, 4096r + 4096). Record 1, [4096,
    // 8192), holds the end of entry 0, all of entry 1 and the start of entry 2. Record 4, [16384,
    // 20480), holds the end of entry 2 at 20000.
    const MobiTrailingIndex trailing(entries, 4096);
    struct Case {
        int record;
        const char *sequence;
    };
    const Case cases[] = {
        {0, "8280"},   // entry 0 starts, none ends
        {1, "868003"}, // 0 ends, 1 lies inside, 2 starts
        {2, "938080"}, // inside entry 2
        {4, "9280"},   // entry 2 ends
    };
    for (const Case &c : cases)
        EXPECT_EQ(trailing.forRecord(c.record).toHex(), QByteArray(c.sequence)) << c.record;
}

} // namespace
