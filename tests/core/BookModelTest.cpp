/*
 * Tests the JSON form of the book model: a lossless round trip of a whole book and of one chapter,
 * the key names and Base64 titles, a chapter read from just its title and Page, and the refusal of
 * malformed documents. sampleBook builds the fixed two-volume book these tests share.
 */
#include "core/BookModel.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

Book sampleBook()
{
    Volume first{QStringLiteral("卷首 "), 0, 1, 10, {}};
    first.list.append(Chapter{QStringLiteral("前言 "), 1, 0, 4, 1, 0});
    first.list.append(Chapter{QStringLiteral("第1章 (开始)"), 1, 4, 10, 2, lastChapterIndex});
    // A title of 30 copies of one character, long enough to make its Base64 form wrap.
    Volume second{QString(30, QChar(0x5377)), 10, 2, 20, {}};
    second.list.append(Chapter{QStringLiteral("第2章 "), 2, 11, 20, 3, lastChapterIndex});
    return {first, second};
}

TEST(BookModelTest, JsonTextRoundTripsLosslessly)
{
    const Book book = sampleBook();
    const QByteArray text = bookToJsonText(book);
    const std::optional<Book> back = bookFromJsonText(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, book);

    const Chapter &chapter = book[1].list[0];
    // A single chapter survives its own text form as well.
    EXPECT_EQ(chapterFromJsonText(chapterToJsonText(chapter)), chapter);
}

TEST(BookModelTest, JsonFormUsesTheModelKeysAndBase64Titles)
{
    const QJsonArray array = bookToJson(sampleBook());
    const QJsonObject volume = array[1].toObject();
    EXPECT_EQ(volume.keys(),
              (QStringList{QStringLiteral("Page"), QStringLiteral("id"), QStringLiteral("juanName"),
                           QStringLiteral("list"), QStringLiteral("next")}));
    // A title of 30 characters is 90 bytes: its Base64 form breaks after 76 characters.
    EXPECT_TRUE(volume[QLatin1String("juanName")].toString().contains(QLatin1String("\r\n")));
    const QJsonObject chapter = array[0].toObject()[QLatin1String("list")].toArray()[0].toObject();
    EXPECT_EQ(chapter.keys(),
              (QStringList{QStringLiteral("Page"), QStringLiteral("id"), QStringLiteral("index"),
                           QStringLiteral("item"), QStringLiteral("next"), QStringLiteral("pid")}));
    // The title is stored as Base64 of its UTF-8 text.
    EXPECT_EQ(chapter[QLatin1String("item")].toString(), QStringLiteral("5YmN6KiAIA=="));
}

TEST(BookModelTest, EditorChaptersNeedOnlyTitleAndPage)
{
    const std::optional<Chapter> chapter = chapterFromJsonText(R"({"item":"5YmN6KiAIA==","Page":42})");
    ASSERT_TRUE(chapter.has_value());
    EXPECT_EQ(chapter->item, QStringLiteral("前言 "));
    EXPECT_EQ(chapter->Page, 42);
    // Fields left out of the text read back as zero.
    EXPECT_EQ(chapter->id, 0);
}

TEST(BookModelTest, MalformedDocumentsAreRefused)
{
    // Empty text, an object, an array of non-objects, a text Page, a list that is an object, a
    // numeric item, and cut-off JSON.
    for (const char *text :
         {"", "{}", "[1]", R"([{"Page":"x"}])", R"([{"list":{}}])", R"([{"list":[{"item":5}]}])", "[{\"Page\":1"}) {
        EXPECT_FALSE(bookFromJsonText(text).has_value()) << text;
    }
    // An empty array is an empty book, not an error.
    EXPECT_TRUE(bookFromJsonText("[]").has_value());
}

} // namespace
