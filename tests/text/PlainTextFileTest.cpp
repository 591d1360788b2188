/*
 * Checks that readPlainTextLines decodes a file by its byte-order mark when it has one (UTF-8 or
 * UTF-16LE here), falls back to the code page passed in when it has none, and splits lines at CR
 * LF or LF. A file that does not exist gives no value rather than an empty list.
 */
#include "text/PlainTextFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(PlainTextFileTest, ByteOrderMarkSelectsTheEncodingOtherwiseAnsi)
{
    TempFolder folder;
    const QStringList rules{QStringLiteral("*本章未完*"), QStringLiteral("请记住本站")};
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"utf8-bom", QByteArray("\xEF\xBB\xBF") + rules.join(QLatin1String("\r\n")).toUtf8()},
        {"utf16le-bom",
         QByteArray("\xFF\xFE")
             + QByteArray(reinterpret_cast<const char *>(rules.join(QLatin1Char('\n')).utf16()),
                          rules.join(QLatin1Char('\n')).size() * 2)},
        // GB18030 bytes of the same two lines, no mark.
        {"ansi", QByteArray("*\xB1\xBE\xD5\xC2\xCE\xB4\xCD\xEA*\r\n\xC7\xEB\xBC\xC7\xD7\xA1\xB1\xBE\xD5\xBE")},
    };
    // Each case is written under its own name in the same folder, so no case reads another case's
    // file.
    for (const auto &c : cases) {
        const auto lines = readPlainTextLines(folder.write(QString::fromLatin1(c.name), c.bytes),
                                              QStringLiteral("GB18030"));
        ASSERT_TRUE(lines.has_value()) << c.name;
        EXPECT_EQ(*lines, rules) << c.name;
    }
    EXPECT_FALSE(
        readPlainTextLines(folder.filePath(QStringLiteral("missing.txt")), QStringLiteral("GB18030")).has_value());
}

} // namespace
