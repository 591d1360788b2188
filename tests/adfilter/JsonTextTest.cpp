/*
 * Checks jsonText on single JSON values: a string comes back as written, and a number as plain
 * decimal text without a trailing .0 or exponent (1e20 gives all 21 digits). Booleans, null and
 * arrays give an empty string.
 */
#include "adfilter/JsonText.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

TEST(JsonTextTest, NumbersReadAsTheirDecimalText)
{
    struct Case {
        const char *json;
        QString text;
    };
    const Case cases[] = {
        {"\"2021-01-05\"", QStringLiteral("2021-01-05")},
        {"123", QStringLiteral("123")},
        {"-7", QStringLiteral("-7")},
        {"2.0", QStringLiteral("2")},
        {"1.1", QStringLiteral("1.1")},
        {"3.14", QStringLiteral("3.14")},
        {"1e20", QStringLiteral("100000000000000000000")},
        {"0.0001", QStringLiteral("0.0001")},
        {"true", QString()},
        {"null", QString()},
        {"[1]", QString()},
    };
    for (const Case &c : cases) {
        // QJsonDocument only parses an object or array at the top level, so each value is wrapped
        // as {"v": value}.
        const QByteArray document = QByteArray("{\"v\": ") + c.json + "}";
        const QJsonValue value = QJsonDocument::fromJson(document).object().value(QLatin1String("v"));
        EXPECT_EQ(jsonText(value), c.text) << c.json;
    }
}

} // namespace
