/*
 * Checks checkNewVersionText, which reads quirn_pc from a release document and compares it with
 * the own version part by part. It returns true only for a strictly newer, well-formed version,
 * and fills notes from the info_pc entry whose var equals it. CheckNewVersion is checked to give
 * false with no address or no answer.
 */
#include "adfilter/ReleaseCheck.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ReleaseCheckTest, AnnouncesOnlyANewerComparableVersionWithItsNotes)
{
    struct Case {
        const char *name;
        QString document;
        bool newer;
        QString notes;
    };
    const QString own = QStringLiteral("1.2.0.0");
    const Case cases[] = {
        {"newer with notes", QStringLiteral(R"( {"quirn_pc": "1.3.0.0", "info_pc": [{"var": "1.2.5.0", "info": "旧"},
            {"var": "1.3.0.0", "info": "第一行/n  第二行 "}, {"var": "1.3.0.0", "info": "重复"}]} )"),
         true, QStringLiteral("第一行\r\n第二行\r\n")},
        {"notes of another version only", QStringLiteral(R"({"quirn_pc": "2.0", "info_pc": [{"var": "2.0.0.0"}]})"),
         true, QString()},
        {"no notes at all", QStringLiteral(R"({"quirn_pc": "1.10.0.0"})"), true, QString()},
        {"number for text", QStringLiteral(R"({"quirn_pc": 2})"), true, QString()},
        {"same version", QStringLiteral(R"({"quirn_pc": " 1.2.0.0 "})"), false, QString()},
        {"older version", QStringLiteral(R"({"quirn_pc": "1.1.9.9"})"), false, QString()},
        {"more parts than ours", QStringLiteral(R"({"quirn_pc": "1.2.0.0.1"})"), false, QString()},
        {"not a version", QStringLiteral(R"({"quirn_pc": "new"})"), false, QString()},
        {"letters after a deciding part", QStringLiteral(R"({"quirn_pc": "1.3.0.0a"})"), false, QString()},
        {"letters in a later part", QStringLiteral(R"({"quirn_pc": "2.x.0.0"})"), false, QString()},
        {"empty part", QStringLiteral(R"({"quirn_pc": "2..0.0"})"), false, QString()},
        {"signed part", QStringLiteral(R"({"quirn_pc": "+2.0.0.0"})"), false, QString()},
        {"blanks around parts", QStringLiteral(R"({"quirn_pc": " 1. 3.0.0 "})"), true, QString()},
        {"no version", QStringLiteral(R"({"info_pc": []})"), false, QString()},
        {"not JSON", QStringLiteral("<html>"), false, QString()},
        {"empty", QStringLiteral("  \r\n"), false, QString()},
    };
    for (const Case &c : cases) {
        QString latest;
        QString notes;
        EXPECT_EQ(checkNewVersionText(c.document, own, latest, notes), c.newer) << c.name;
        EXPECT_EQ(notes, c.notes) << c.name;
    }
}

TEST(ReleaseCheckTest, NoAddressOrNoAnswerMeansNoNotice)
{
    QString latest;
    QString notes;
    ScopedSettings noAddress;
    EXPECT_FALSE(CheckNewVersion(latest, notes, noAddress.file()));
    ScopedSettings noServer("[Web]\nsoftVarUrl=http://127.0.0.1:1/softvar.json\n");
    EXPECT_FALSE(CheckNewVersion(latest, notes, noServer.file()));
}

} // namespace
