/*
 * Pins EnBase64's line breaking and DeBase64's tolerance. Each test character takes three UTF-8
 * bytes, so 57 bytes give exactly one full line of 76 characters that still gets a CRLF, and 60
 * bytes give 76 + CRLF + 4. 54 bytes stay a single line of 72 characters. Decoding skips CR, LF,
 * blanks and other characters outside the alphabet.
 */
#include "text/Base64.h"

#include <gtest/gtest.h>

namespace {

TEST(EnBase64Test, BreaksLinesAfterEveryFull76Characters)
{
    const QString nineteen(19, QChar(0x7AE0)); // 57 UTF-8 bytes
    const QString encoded19 = EnBase64(nineteen);
    EXPECT_EQ(encoded19.size(), 78);
    EXPECT_TRUE(encoded19.endsWith(QLatin1String("\r\n")));

    const QString encoded20 = EnBase64(QString(20, QChar(0x7AE0))); // 60 bytes
    EXPECT_EQ(encoded20.indexOf(QLatin1String("\r\n")), 76);
    EXPECT_EQ(encoded20.size(), 76 + 2 + 4);

    const QString encoded18 = EnBase64(QString(18, QChar(0x7AE0))); // 54 bytes
    EXPECT_EQ(encoded18.size(), 72);
    EXPECT_FALSE(encoded18.contains(QLatin1Char('\r')));

    EXPECT_EQ(EnBase64(QStringLiteral("前言 ")), QStringLiteral("5YmN6KiAIA=="));
    EXPECT_EQ(EnBase64(QString()), QString());
}

TEST(DeBase64Test, RoundTripsAndSkipsForeignCharacters)
{
    for (const QString &text :
         {QStringLiteral("第一章 开始"), QString(200, QChar(0x5377)), QStringLiteral("a<b>&c"), QStringLiteral("x")}) {
        EXPECT_EQ(DeBase64(EnBase64(text)), text);
    }
    EXPECT_EQ(DeBase64(QStringLiteral("5Ym\r\nN6K iA*IA!!")), QStringLiteral("前言 "));
}

} // namespace
