/*
 * Checks the two-way mapping between the rule panel's text fields and TTXTPram. getRuleParm parses
 * a RulePanelTexts into rules and writes defaults back into blank numeric fields, and
 * rulePanelTexts turns rules back into panel texts. Two tables map the chapter-mode index to a
 * ZMode and the volume mode to the volume fields it enables. The round trip requires
 * getRuleParm(rulePanelTexts(r)) to equal r for every combination of modes.
 */
#include "core/RulePanel.h"

#include <gtest/gtest.h>

namespace {

TEST(RulePanelTest, DefaultsGiveTheSystemRules)
{
    RulePanelTexts panel;
    TTXTPram rules;
    // Both fields are moved off their defaults first, so matching the defaults afterwards proves
    // getRuleParm overwrote them rather than leaving them as they were.
    rules.juan.Jlength = 1;
    rules.zhang.Zend.clear();
    getRuleParm(panel, rules);
    const TTXTPram defaults;
    EXPECT_EQ(rules.juan.Jlength, defaults.juan.Jlength);
    EXPECT_EQ(rules.juan.J50, defaults.juan.J50);
    EXPECT_EQ(rules.zhang.Zend, defaults.zhang.Zend);
    EXPECT_EQ(rules.zhang.ItemLength, defaults.zhang.ItemLength);
    EXPECT_EQ(rules.zhang.NumEndLendth, defaults.zhang.NumEndLendth);
    EXPECT_EQ(rules.zhang.Text, defaults.zhang.Text);
    EXPECT_EQ(rules.zhang.Types, ZMode::isStr);
}

TEST(RulePanelTest, BlankDigitsFieldsGetTheirDefaultsBackAndTextsAreTrimmed)
{
    RulePanelTexts panel;
    panel.Jlength = QStringLiteral("  ");
    panel.J50.clear();
    panel.ItemLength = QStringLiteral("19");
    panel.NumLength.clear();
    panel.Zone = QStringLiteral(" 正文第 ");
    panel.volumeMode = 3;
    panel.chapterMode = 1;
    TTXTPram rules;
    getRuleParm(panel, rules);
    // The panel itself is corrected: the blank Jlength, J50 and NumLength texts become "25", "50"
    // and "0", while the given "19" is parsed as it stands.
    EXPECT_EQ(panel.Jlength, QStringLiteral("25"));
    EXPECT_EQ(panel.J50, QStringLiteral("50"));
    EXPECT_EQ(panel.NumLength, QStringLiteral("0"));
    EXPECT_EQ(rules.juan.Jlength, 25);
    EXPECT_EQ(rules.zhang.ItemLength, 19);
    EXPECT_EQ(rules.zhang.Zone, QStringLiteral("正文第"));
    // volumeMode passes through unchanged to juan.Enadble, and chapterMode 1 maps to isNum as in
    // ModeTables.
    EXPECT_EQ(rules.juan.Enadble, 3);
    EXPECT_EQ(rules.zhang.Types, ZMode::isNum);
}

TEST(RulePanelTest, ModeTables)
{
    EXPECT_EQ(zModeForChapterMode(0), ZMode::isStr);
    EXPECT_EQ(zModeForChapterMode(1), ZMode::isNum);
    EXPECT_EQ(zModeForChapterMode(2), ZMode::isLine);

    const auto enabled = [](int mode) {
        const VolumeFieldsEnabled e = volumeFieldsEnabled(mode);
        // Each flag becomes one digit, so mode 2 reads "1100": Jone and Jend are enabled, Jlength
        // and J50 are not.
        return QString::fromLatin1("%1%2%3%4").arg(e.Jone).arg(e.Jend).arg(e.Jlength).arg(e.J50);
    };
    EXPECT_EQ(enabled(0), QStringLiteral("1111"));
    EXPECT_EQ(enabled(1), QStringLiteral("0000"));
    EXPECT_EQ(enabled(2), QStringLiteral("1100"));
    EXPECT_EQ(enabled(3), QStringLiteral("0001"));
}

TEST(RulePanelTest, RulesShownInThePanelReadBackUnchanged)
{
    // Every mode and every field away from its default, so a field shown in the wrong place shows.
    for (int volumeMode = 0; volumeMode < 4; ++volumeMode) {
        for (ZMode kind : {ZMode::isStr, ZMode::isNum, ZMode::isLine}) {
            TTXTPram rules;
            rules.juan = {volumeMode, false, 40, QStringLiteral("卷"), QStringLiteral("篇"), 12};
            rules.zhang.Types = kind;
            rules.zhang.Zone = QStringLiteral("正文第");
            rules.zhang.Zend = QStringLiteral("集");
            rules.zhang.Zlength = 30;
            rules.zhang.ItemLength = 19;
            rules.zhang.Text = QStringLiteral("***");
            rules.zhang.NumText = QStringLiteral("、");
            rules.zhang.NumLength = 4;
            rules.zhang.NumEndLendth = 20;
            RulePanelTexts panel = rulePanelTexts(rules);
            EXPECT_EQ(zModeForChapterMode(panel.chapterMode), kind);
            TTXTPram readBack;
            getRuleParm(panel, readBack);
            // Relies on TTXTPram's operator== covering every field set above, so a field read into
            // the wrong place fails the comparison.
            EXPECT_EQ(readBack, rules) << volumeMode << ' ' << int(kind);
        }
    }
}

} // namespace
