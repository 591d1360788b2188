// The cover search's query address and the reading of the service's answer.

#include "cover/CoverSearch.h"

#include <gtest/gtest.h>

TEST(CoverSearch, QueryAddress)
{
    // Traced from the cases: the server is trimmed and its trailing slash dropped, then the fixed
    // path and the kw parameter are appended. The name is percent-encoded as UTF-8, including the
    // space, '&' and '='. An empty or blank server gives an empty string.
    const std::tuple<QString, QString, QString> cases[] = {
        {QStringLiteral("http://covers.test"), QStringLiteral("斗破 苍穹"),
         QStringLiteral("http://covers.test/webh/mysoft/getImage.php?kw=%E6%96%97%E7%A0%B4%20%E8%8B%8D%E7%A9%B9")},
        {QStringLiteral(" http://covers.test/ "), QStringLiteral("a&b=c"),
         QStringLiteral("http://covers.test/webh/mysoft/getImage.php?kw=a%26b%3Dc")},
        {QString(), QStringLiteral("书"), QString()},
        {QStringLiteral("   "), QStringLiteral("书"), QString()},
    };
    for (const auto &[server, name, expected] : cases)
        EXPECT_EQ(coverSearchUrl(server, name), expected) << server.toStdString();
}

TEST(CoverSearch, AnswerIsAnArrayOfAddresses)
{
    // Only a top-level JSON array is read, keeping its string elements in order. Other elements
    // are skipped, and an object, HTML or an empty answer gives nothing.
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral(R"(["http://a/1.jpg", "https://b/2.png"])"),
         {QStringLiteral("http://a/1.jpg"), QStringLiteral("https://b/2.png")}},
        {QStringLiteral(R"(["http://a/1.jpg", 7, null, {"x": 1}, "http://a/2.jpg"])"),
         {QStringLiteral("http://a/1.jpg"), QStringLiteral("http://a/2.jpg")}},
        {QStringLiteral("[]"), {}},
        {QStringLiteral(R"({"list": ["http://a/1.jpg"]})"), {}},
        {QStringLiteral("<html>not found</html>"), {}},
        {QString(), {}},
    };
    for (const auto &[answer, expected] : cases)
        EXPECT_EQ(coverSearchAddresses(answer), expected) << answer.toStdString();
}
