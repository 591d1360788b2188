/*
 * Converts the typed book model to and from JSON. Titles travel as EnBase64 strings and the
 * integer fields as JSON numbers. Reading leaves absent keys at the struct defaults but rejects a
 * present key of the wrong type. A single malformed chapter or volume rejects the whole book. The
 * text forms wrap these in compact QJsonDocument text.
 */
#include "core/BookModel.h"

#include "text/Base64.h"

#include <QJsonDocument>

namespace {

// Reads an integer key; a present key of another type makes the object malformed.
bool readInt(const QJsonObject &object, QLatin1StringView key, int &out)
{
    const QJsonValue value = object.value(key);
    // A missing key reads as undefined; the field keeps its default and the read still succeeds.
    if (value.isUndefined())
        return true;
    if (!value.isDouble())
        return false;
    out = value.toInt();
    return true;
}

bool readTitle(const QJsonObject &object, QLatin1StringView key, QString &out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return true;
    if (!value.isString())
        return false;
    // DeBase64 reverses the EnBase64 applied on writing.
    out = DeBase64(value.toString());
    return true;
}

} // namespace

QJsonObject chapterToJson(const Chapter &chapter)
{
    // The keys are the struct's own field names, as toc --json documents them.
    return QJsonObject{
        {QLatin1String("item"), EnBase64(chapter.item)},
        {QLatin1String("pid"), chapter.pid},
        {QLatin1String("Page"), chapter.Page},
        {QLatin1String("next"), chapter.next},
        {QLatin1String("id"), chapter.id},
        {QLatin1String("index"), chapter.index},
    };
}

QJsonObject volumeToJson(const Volume &volume)
{
    QJsonArray list;
    for (const Chapter &chapter : volume.list)
        list.append(chapterToJson(chapter));
    return QJsonObject{
        {QLatin1String("juanName"), EnBase64(volume.juanName)},
        {QLatin1String("Page"), volume.Page},
        {QLatin1String("id"), volume.id},
        {QLatin1String("next"), volume.next},
        {QLatin1String("list"), list},
    };
}

QJsonArray bookToJson(const Book &book)
{
    QJsonArray array;
    for (const Volume &volume : book)
        array.append(volumeToJson(volume));
    return array;
}

std::optional<Chapter> chapterFromJson(const QJsonObject &object)
{
    Chapter chapter;
    if (!readTitle(object, QLatin1String("item"), chapter.item) || !readInt(object, QLatin1String("pid"), chapter.pid)
        || !readInt(object, QLatin1String("Page"), chapter.Page)
        || !readInt(object, QLatin1String("next"), chapter.next) || !readInt(object, QLatin1String("id"), chapter.id)
        || !readInt(object, QLatin1String("index"), chapter.index))
        return std::nullopt;
    return chapter;
}

std::optional<Volume> volumeFromJson(const QJsonObject &object)
{
    Volume volume;
    if (!readTitle(object, QLatin1String("juanName"), volume.juanName)
        || !readInt(object, QLatin1String("Page"), volume.Page) || !readInt(object, QLatin1String("id"), volume.id)
        || !readInt(object, QLatin1String("next"), volume.next))
        return std::nullopt;
    const QJsonValue list = object.value(QLatin1String("list"));
    // A volume without a "list" key reads as a volume with no chapters, while a "list" that is not
    // an array rejects the volume.
    if (list.isUndefined())
        return volume;
    if (!list.isArray())
        return std::nullopt;
    // A non-object entry or a malformed chapter rejects the whole volume rather than being
    // skipped.
    for (const QJsonValue &entry : list.toArray()) {
        if (!entry.isObject())
            return std::nullopt;
        std::optional<Chapter> chapter = chapterFromJson(entry.toObject());
        if (!chapter)
            return std::nullopt;
        volume.list.append(*chapter);
    }
    return volume;
}

std::optional<Book> bookFromJson(const QJsonArray &array)
{
    Book book;
    for (const QJsonValue &entry : array) {
        if (!entry.isObject())
            return std::nullopt;
        std::optional<Volume> volume = volumeFromJson(entry.toObject());
        if (!volume)
            return std::nullopt;
        book.append(*volume);
    }
    return book;
}

QByteArray bookToJsonText(const Book &book) { return QJsonDocument(bookToJson(book)).toJson(QJsonDocument::Compact); }

std::optional<Book> bookFromJsonText(const QByteArray &text)
{
    // Unparsable text gives a null document, which is not an array, so the answer is nullopt.
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isArray())
        return std::nullopt;
    return bookFromJson(document.array());
}

QByteArray chapterToJsonText(const Chapter &chapter)
{
    return QJsonDocument(chapterToJson(chapter)).toJson(QJsonDocument::Compact);
}

std::optional<Chapter> chapterFromJsonText(const QByteArray &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    // As above: anything other than a top-level object, including unparsable text, gives nullopt.
    if (!document.isObject())
        return std::nullopt;
    return chapterFromJson(document.object());
}
