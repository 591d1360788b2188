#pragma once

// The typed book model: volumes holding chapters, both as ranges of TxtLines.
// In memory titles are plain text; the JSON text form stores them as EnBase64.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// A chapter's `index` when it is the last of its volume.
inline constexpr int lastChapterIndex = 99999;

struct Chapter {
    QString item;  // title text
    int pid = 0;   // id of the holding volume
    int Page = 0;  // line index of the heading line
    int next = 0;  // Page of the following chapter, or the line count
    int id = 0;    // 1-based position in the whole book
    int index = 0; // 0-based position in the volume; lastChapterIndex for the last
    bool operator==(const Chapter &) const = default;
};

struct Volume {
    QString juanName; // title text
    int Page = 0;
    int id = 0;
    int next = 0;
    QList<Chapter> list;
    bool operator==(const Volume &) const = default;
};

using Book = QList<Volume>;

QJsonObject chapterToJson(const Chapter &chapter);
QJsonObject volumeToJson(const Volume &volume);
QJsonArray bookToJson(const Book &book);

// The reverse conversions answer nothing for a document that is not of the model's shape.
std::optional<Chapter> chapterFromJson(const QJsonObject &object);
std::optional<Volume> volumeFromJson(const QJsonObject &object);
std::optional<Book> bookFromJson(const QJsonArray &array);

// Compact JSON text of the model, as it travels between the tree, the preview and the editors.
QByteArray bookToJsonText(const Book &book);
std::optional<Book> bookFromJsonText(const QByteArray &text);
QByteArray chapterToJsonText(const Chapter &chapter);
std::optional<Chapter> chapterFromJsonText(const QByteArray &text);
