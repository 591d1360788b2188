// The items of the window's encoding selector and what each loads a text with.

#include "core/EncodingChoice.h"

#include "TestSupport.h"
#include "core/WorkspaceText.h"
#include "text/TextDecoder.h"

#include <gtest/gtest.h>

namespace {

TEST(EncodingChoiceTest, ItemsLoadWithWhatTheyName)
{
    const QStringList labels = encodingChoiceItems();
    const LoadMode first[] = {LoadMode::Auto, LoadMode::Ansi, LoadMode::UTF8, LoadMode::Unicode,
                              LoadMode::BigEndianUnicode};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(encodingChoiceAt(i)->mode, first[i]) << i;
    EXPECT_FALSE(encodingChoiceAt(labels.size()).has_value());
    EXPECT_FALSE(encodingChoiceAt(-1).has_value());

    // Every named code page is one the loader knows; a Big5 text read with the Big5 item.
    TempFolder folder;
    Workspace workspace;
    workspace.Parm.BookPram.BookPath = folder.write(
        QStringLiteral("big5.txt"), QByteArray::fromHex("b2c4a440b3b9") + "\r\n" + QByteArray::fromHex("a55cbaa1"));
    for (int i = 0; i < labels.size(); ++i) {
        const EncodingChoiceItem item = *encodingChoiceAt(i);
        EXPECT_EQ(item.label, labels[i]);
        if (item.codePage.isEmpty())
            continue;
        EXPECT_EQ(item.mode, LoadMode::Ansi) << item.label.toStdString();
        EXPECT_TRUE(isKnownCodePage(item.codePage)) << item.label.toStdString();
        if (item.label == QLatin1String("Big5")) {
            EXPECT_EQ(LoadTxt(workspace, item.mode, item.codePage), LoadMode::Ansi);
            EXPECT_EQ(workspace.TxtLines, (QStringList{QStringLiteral("第一章"), QStringLiteral("功滿")}));
        }
    }
    EXPECT_TRUE(labels.contains(QStringLiteral("Big5")));
    EXPECT_TRUE(labels.contains(QStringLiteral("GB18030")));
}

} // namespace
