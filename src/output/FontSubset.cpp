/*
 * Cuts a font file down to the characters a book uses, and answers questions about font files, all
 * through HarfBuzz. Each public function maps the file anew with mapFile, and the unique_ptr
 * deleters release every HarfBuzz object, so calls share no state. subsetFont runs in a fixed
 * order: faceProblem checks the file and the face index, missingHan compares the face's character
 * map with the book's Chinese characters, and then the subset is built and its bytes are copied
 * out. Failures and warnings are message strings built by problem, each led by the file name.
 */
#include "output/FontSubset.h"

#include <QFile>
#include <QFileInfo>

#include <hb-subset.h>
#include <hb.h>

#include <QList>

#include <memory>

namespace {

// Deleters that destroy each HarfBuzz handle once, when its owner leaves scope, on early returns
// as well.
struct BlobRelease {
    void operator()(hb_blob_t *blob) const { hb_blob_destroy(blob); }
};
struct FaceRelease {
    void operator()(hb_face_t *face) const { hb_face_destroy(face); }
};
struct InputRelease {
    void operator()(hb_subset_input_t *input) const { hb_subset_input_destroy(input); }
};
using Blob = std::unique_ptr<hb_blob_t, BlobRelease>;
using Face = std::unique_ptr<hb_face_t, FaceRelease>;
using SubsetInput = std::unique_ptr<hb_subset_input_t, InputRelease>;

// The file mapped into memory, or nothing when it cannot be read.
Blob mapFile(const QString &fontFile)
{
    // The _or_fail variant gives null rather than an empty blob, so callers can test the Blob
    // itself. encodeName converts the path to the local file system's encoding.
    return Blob(hb_blob_create_from_file_or_fail(QFile::encodeName(fontFile).constData()));
}

// The file name and the reason are joined by a full-width colon.
QString problem(const QString &fontFile, const QString &reason)
{
    return QStringLiteral("%1：%2").arg(fontFile, reason);
}

// The reason a mapped file gives no face faceIndex; empty when it does.
QString faceProblem(const QString &fontFile, hb_blob_t *blob, unsigned faceIndex)
{
    // A null blob is told apart: a file that exists but could not be mapped, or a path with
    // nothing at it.
    if (!blob)
        return problem(fontFile,
                       QFileInfo::exists(fontFile) ? QStringLiteral("无法读取字体文件")
                                                   : QStringLiteral("字体文件不存在"));
    // hb_face_count gives 0 for data that is not an OpenType file. faceIndex counts from 0, so a
    // collection of 3 faces accepts 0 to 2.
    const unsigned faces = hb_face_count(blob);
    if (faces == 0)
        return problem(fontFile, QStringLiteral("不是可用的 TrueType/OpenType 字体文件"));
    if (faceIndex >= faces)
        return problem(fontFile,
                       QStringLiteral("字体集合中没有第 %1 个字体（共 %2 个，从 0 数起）").arg(faceIndex).arg(faces));
    return QString();
}

// The CJK Unified Ideographs block, Extension A, the supplementary range from Extension B up to
// 0x3134F, and the Compatibility Ideographs; punctuation and kana are not counted.
bool isHan(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x3134F)
        || (c >= 0xF900 && c <= 0xFAFF);
}

// The Chinese characters among codePoints that face has no glyph for; hanCount receives how
// many Chinese characters there are among them.
QList<char32_t> missingHan(hb_face_t *face, const std::vector<char32_t> &codePoints, qsizetype &hanCount)
{
    // The set holds every code point the face maps and is destroyed before returning. A character
    // repeated in codePoints is counted, and listed if missing, each time it appears.
    hb_set_t *mapped = hb_set_create();
    hb_face_collect_unicodes(face, mapped);
    QList<char32_t> missing;
    hanCount = 0;
    for (const char32_t c : codePoints) {
        if (!isHan(c))
            continue;
        ++hanCount;
        if (!hb_set_has(mapped, c))
            missing.append(c);
    }
    hb_set_destroy(mapped);
    return missing;
}

// Enough of the missing characters for the user to recognise the gap.
QString someCharacters(const QList<char32_t> &characters)
{
    // With 12 missing characters, the first 10 are shown and then an ellipsis; with 10 or fewer,
    // all of them and no ellipsis.
    constexpr qsizetype shown = 10;
    QString text;
    for (qsizetype i = 0; i < characters.size() && i < shown; ++i)
        text += QString::fromUcs4(&characters[i], 1);
    if (characters.size() > shown)
        text += QStringLiteral("…");
    return text;
}

} // namespace

FontSubset subsetFont(const QString &fontFile, unsigned faceIndex, const std::vector<char32_t> &codePoints)
{
    FontSubset result;
    const Blob blob = mapFile(fontFile);
    result.failure = faceProblem(fontFile, blob.get(), faceIndex);
    if (!result.failure.isEmpty())
        return result;
    const Face face(hb_face_create(blob.get(), faceIndex));
    qsizetype hanCount = 0;
    const QList<char32_t> missing = missingHan(face.get(), codePoints, hanCount);
    // The hanCount guard means a book with no Chinese characters is never refused here. With 500
    // Han characters, 500 missing is a failure, while 3 missing only gives a warning.
    if (hanCount > 0 && missing.size() == hanCount) {
        result.failure = problem(fontFile, QStringLiteral("字体里没有本书用到的汉字（字符表缺失、已损坏或不含中文），嵌入它没有用"));
        return result;
    }
    if (!missing.isEmpty())
        result.warning = problem(fontFile, QStringLiteral("字体缺少本书的 %1 个汉字（%2），它们将以阅读器自己的字体显示")
                                               .arg(missing.size())
                                               .arg(someCharacters(missing)));
    // A warning set above stays in the result even when a later step fails.
    const SubsetInput input(hb_subset_input_create_or_fail());
    if (!input) {
        result.failure = problem(fontFile, QStringLiteral("内存不足，无法裁剪字体"));
        return result;
    }
    // Every code point of the book goes into the set, Chinese or not.
    hb_set_t *unicodes = hb_subset_input_unicode_set(input.get());
    for (const char32_t codePoint : codePoints)
        hb_set_add(unicodes, codePoint);
    // Reading systems rasterise at their own sizes: hinting only adds bytes.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NO_HINTING);
    const Face subset(hb_subset_or_fail(face.get(), input.get()));
    // A face whose tables HarfBuzz cannot parse gives no subset, or one without a character map.
    if (!subset || hb_face_get_glyph_count(subset.get()) == 0) {
        result.failure = problem(fontFile, QStringLiteral("字体无法裁剪（字体表格已损坏或不受支持）"));
        return result;
    }
    // hb_face_reference_blob serialises the subset face. Its bytes are copied into the QByteArray
    // before the blob is released, and an empty copy also counts as failure.
    const Blob bytes(hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char *data = hb_blob_get_data(bytes.get(), &length);
    result.font = QByteArray(data, qsizetype(length));
    if (result.font.isEmpty())
        result.failure = problem(fontFile, QStringLiteral("字体无法裁剪（字体表格已损坏或不受支持）"));
    return result;
}

// The first step of subsetFont alone, without building anything.
QString fontFileProblem(const QString &fontFile, unsigned faceIndex)
{
    const Blob blob = mapFile(fontFile);
    return faceProblem(fontFile, blob.get(), faceIndex);
}

unsigned fontFaceCount(const QString &fontFile)
{
    const Blob blob = mapFile(fontFile);
    // A file that cannot be mapped gives 0, the same as data that is no font.
    return blob ? hb_face_count(blob.get()) : 0;
}

QString fontFamilyName(const QString &fontFile, unsigned faceIndex)
{
    const Blob blob = mapFile(fontFile);
    // The index is checked before hb_face_create, so an index past the last face gives an empty
    // name.
    if (!blob || faceIndex >= hb_face_count(blob.get()))
        return QString();
    const Face face(hb_face_create(blob.get(), faceIndex));
    // The typographic family is tried before the font family, and for each of them English before
    // HB_LANGUAGE_INVALID.
    for (const hb_ot_name_id_t id : {HB_OT_NAME_ID_TYPOGRAPHIC_FAMILY, HB_OT_NAME_ID_FONT_FAMILY}) {
        for (const hb_language_t language : {hb_language_from_string("en", -1), HB_LANGUAGE_INVALID}) {
            char name[256];
            // size goes in as the buffer's capacity and comes back as the bytes written, so a
            // longer name is returned cut to fit.
            unsigned size = sizeof name;
            if (hb_ot_name_get_utf8(face.get(), id, language, &size, name) > 0)
                return QString::fromUtf8(name, qsizetype(size));
        }
    }
    return QString();
}

QString fontFileSuffix(const QByteArray &font)
{
    // Fonts with CFF outlines begin with the tag "OTTO"; any other start is named ttf.
    return font.startsWith("OTTO") ? QStringLiteral("otf") : QStringLiteral("ttf");
}
