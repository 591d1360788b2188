/*
 * Exercises the ini settings. LoadSystemIni fills a Workspace's Parm from the file; SaveSystemIni,
 * SaveWorkDir, saveWifiDir and SaveMackBook write to it; IniString edits single keys. Each test
 * runs against its own ScopedSettings file, optionally seeded with text, whose content() shows
 * exactly what was written. Reading must fall back to defaults for a missing file, bad numbers or
 * folders that do not exist, and must ignore the case of names. A failed write must report false
 * and leave the file untouched.
 */
#include "core/Settings.h"
#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(SettingsTest, DefaultsWithoutAFile)
{
    ScopedSettings settings;
    Workspace workspace;
    LoadSystemIni(workspace);
    const MobiParm &parm = workspace.Parm;
    // With no file, every one of these switches defaults to on.
    EXPECT_TRUE(parm.RunPram.NetImae && parm.RunPram.BWFM && parm.TXTPram.zhang.CH && parm.TXTPram.zhang.IsTop
                && parm.TXTPram.zhang.AutoDelAd && parm.RunPram.SaveEpup && parm.TXTPram.NumZhangJuan);
    EXPECT_FALSE(workspace.MobiBug);
    EXPECT_EQ(parm.RunPram.SaveImageMode, 2);
    EXPECT_EQ(parm.RunPram.FM_W, 500);
    EXPECT_EQ(parm.RunPram.FM_H, 800);
    EXPECT_EQ(parm.RunPram.OtherZhang, QStringLiteral("简介/楔子/内容简介/序章/番外"));
    // The default network book list is 65 '1' characters.
    EXPECT_EQ(parm.NetBookList, QString(65, QLatin1Char('1')));
    EXPECT_EQ(parm.RunPram.BaseADList.split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral("<strong>*</strong>\u0003"), QStringLiteral("<a*/a>\u0003"),
                           QStringLiteral("|123456789;|&#*")}));
    EXPECT_EQ(parm.BookPram.WorkDir, defaultWorkDir());

    // Space is set to 0 first, so reading 3 shows that LoadMackBook supplied the default rather
    // than keeping the field.
    TBookPram book;
    book.Space = 0;
    LoadMackBook(book, settings.file());
    EXPECT_EQ(book.Space, 3);
    EXPECT_EQ(book.ItemSize, QStringLiteral("1.2"));
    EXPECT_EQ(ReadKillZhang(settings.file()).A, 10);
    EXPECT_EQ(readWifiPort(settings.file()), 80);
    EXPECT_FALSE(settings.content().size()); // reading never creates the file
}

TEST(SettingsTest, SavedOptionsReadBackExactly)
{
    ScopedSettings settings;
    Workspace workspace;
    MobiParm &parm = workspace.Parm;
    parm.RunPram.NetImae = false;
    parm.RunPram.FM_W = 600;
    // Commas, quotes, slashes and an equals sign must survive the ini format unchanged.
    parm.RunPram.OtherZhang = QStringLiteral("引子,\"尾声\"/番外=1");
    // Base64 of this list ends in "=" and is longer than 76 characters.
    parm.RunPram.BaseADList = QStringLiteral("广告*结束\r\n|123;|www.*.com\r\nab");
    parm.NetBookList.clear();
    ASSERT_TRUE(SaveSystemIni(workspace));

    const QByteArray stored = settings.content();
    // Cuts the stored AD1 line from its key up to the next newline.
    const QByteArray ad1 = stored.mid(stored.indexOf("AD1=")).split('\n').first();
    // The saved value has no '=' after the key even though its base64 would end in one. It ends
    // with '!' and stays on a single line without carriage returns, although it is longer than 76
    // characters.
    EXPECT_TRUE(ad1.endsWith('!'));
    EXPECT_FALSE(ad1.mid(4).contains('='));
    EXPECT_FALSE(ad1.contains('\r'));

    Workspace reread;
    LoadSystemIni(reread);
    EXPECT_FALSE(reread.Parm.RunPram.NetImae);
    EXPECT_EQ(reread.Parm.RunPram.FM_W, 600);
    EXPECT_EQ(reread.Parm.RunPram.OtherZhang, parm.RunPram.OtherZhang);
    EXPECT_EQ(reread.Parm.RunPram.BaseADList, parm.RunPram.BaseADList);
    // An emptied NetBookList is not kept: it reads back as the 65-character default.
    EXPECT_EQ(reread.Parm.NetBookList, QString(65, QLatin1Char('1')));
}

TEST(SettingsTest, NamesIgnoreCaseAndWritesKeepOtherLines)
{
    // Section and key names differ in case from the ones the loader asks for, and spaces surround
    // one '='.
    ScopedSettings settings("; my notes\n[SYSTEM]\nNET=0\nFm_W = 640\nunknown=keep me\n\n[Other]\nx=1\n");
    Workspace workspace;
    LoadSystemIni(workspace);
    EXPECT_FALSE(workspace.Parm.RunPram.NetImae);
    EXPECT_EQ(workspace.Parm.RunPram.FM_W, 640);

    // A new key is appended at the end of its matching section, before the blank line. An existing
    // key is replaced in place under the new spelling of its name, while the comment and the
    // unknown key are kept.
    IniString(QStringLiteral("system"), QStringLiteral("killzhang"), QStringLiteral("5|3"), false, settings.file());
    IniString(QStringLiteral("other"), QStringLiteral("X"), QStringLiteral("2"), false, settings.file());
    EXPECT_EQ(settings.content(),
              "; my notes\n[SYSTEM]\nNET=0\nFm_W = 640\nunknown=keep me\nkillzhang=5|3\n\n[Other]\nX=2\n");
}

TEST(SettingsTest, BadValuesGiveDefaults)
{
    // Non-numeric FM_H, net and Space values, an empty NetBook and a folder that does not exist
    // each give the default.
    ScopedSettings settings("[system]\nFM_H=tall\nnet=abc\nNetBook=\ndir=/no/such/dir\n[MackBook]\nSpace=x\n");
    Workspace workspace;
    LoadSystemIni(workspace);
    EXPECT_EQ(workspace.Parm.RunPram.FM_H, 800);
    EXPECT_TRUE(workspace.Parm.RunPram.NetImae);
    EXPECT_EQ(workspace.Parm.NetBookList, QString(65, QLatin1Char('1')));
    EXPECT_EQ(workspace.Parm.BookPram.WorkDir, defaultWorkDir());
}

// A cover of a million pixels a side would exhaust memory when it is drawn.
TEST(SettingsTest, CoverSizesAreHeldInRangeWithANote)
{
    // value is written to both FM_W and FM_H; side is what each must become, and noted says
    // whether a message is logged for each.
    struct Case {
        const char *value;
        int side;
        bool noted;
    };
    // Traced from the cases: 1000000 is lowered to 4000, -5 and 7 are raised to 100, while 0, 100
    // and 4000 are kept without a message.
    const Case cases[] = {{"1000000", 4000, true}, {"-5", 100, true},   {"7", 100, true},
                          {"0", 0, false},         {"100", 100, false}, {"4000", 4000, false}};
    for (const Case &c : cases) {
        ScopedSettings settings(QByteArray("[system]\nFM_W=") + c.value + "\nFM_H=" + c.value + "\n");
        QStringList notes;
        // Only a capture-less lambda converts to QtMessageHandler, so the list is reached through
        // a static pointer aimed at this iteration's notes.
        static QStringList *collected = nullptr;
        collected = &notes;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { collected->append(text); });
        Workspace workspace;
        LoadSystemIni(workspace);
        // The previous handler is restored straight after loading, so only LoadSystemIni's
        // messages are collected.
        qInstallMessageHandler(previous);
        EXPECT_EQ(workspace.Parm.RunPram.FM_W, c.side) << c.value;
        EXPECT_EQ(workspace.Parm.RunPram.FM_H, c.side) << c.value;
        // A clamped case gives two notes, one per side, and the message quotes the raw entry, e.g.
        // FM_W=1000000.
        EXPECT_EQ(notes.size(), c.noted ? 2 : 0) << c.value;
        if (c.noted) {
            EXPECT_TRUE(notes.join(QLatin1Char(' ')).contains(QStringLiteral("FM_W=%1").arg(QLatin1String(c.value))))
                << c.value;
        }
    }
}

TEST(SettingsTest, KillZhangValues)
{
    struct Case {
        const char *value;
        int a;
        int b;
    };
    // Only two integers split by '|' are taken. One field, non-numbers, an empty value or three
    // fields give 10 and 5, while 0|0 is kept, so zero is not treated as missing.
    for (const Case &c : {Case{"5|3", 5, 3}, Case{"5", 10, 5}, Case{"a|b", 10, 5}, Case{"", 10, 5},
                          Case{"1|2|3", 10, 5}, Case{"0|0", 0, 0}}) {
        const KillZhangLimits limits = parseKillZhang(QString::fromUtf8(c.value));
        EXPECT_EQ(limits.A, c.a) << c.value;
        EXPECT_EQ(limits.B, c.b) << c.value;
    }
    ScopedSettings settings("[system]\nkillzhang=5|3\n");
    EXPECT_EQ(ReadKillZhang(settings.file()).A, 5);
    EXPECT_EQ(ReadKillZhang(settings.file()).B, 3);
}

TEST(SettingsTest, WorkDirAndWifiDir)
{
    ScopedSettings settings;
    TempFolder folder;
    Workspace workspace;
    // A folder that does not exist and a blank path are both refused.
    EXPECT_FALSE(SaveWorkDir(workspace, QStringLiteral("/no/such/dir")));
    EXPECT_FALSE(SaveWorkDir(workspace, QStringLiteral("  ")));
    ASSERT_TRUE(SaveWorkDir(workspace, folder.path()));
    EXPECT_EQ(workspace.Parm.BookPram.WorkDir, folder.path());
    Workspace reread;
    LoadSystemIni(reread);
    EXPECT_EQ(reread.Parm.BookPram.WorkDir, folder.path());

    // A non-ASCII folder written by saveWifiDir is read back unchanged by WifiDirIni.
    ASSERT_TRUE(saveWifiDir(QStringLiteral("/srv/书库"), settings.file()));
    EXPECT_EQ(WifiDirIni(true, QString(), settings.file()), QStringLiteral("/srv/书库"));
}

TEST(SettingsTest, AWriteTheFileDoesNotTakeIsNoSuccess)
{
    ScopedSettings settings("[system]\nnet=0\n");
    TempFolder folder;
    // A settings file whose folder is a file: nothing can be written there.
    Workspace workspace;
    // The settings path lies below the existing settings file, so its parent is a file and no
    // write there can succeed.
    workspace.settings = SettingsFile(settings.path() + QStringLiteral("/Quirn.ini"));
    EXPECT_FALSE(SaveWorkDir(workspace, folder.path()));
    EXPECT_EQ(workspace.Parm.BookPram.WorkDir, folder.path()); // the session still uses it
    EXPECT_FALSE(SaveSystemIni(workspace));
    EXPECT_FALSE(saveWifiDir(folder.path(), workspace.settings));
    EXPECT_FALSE(SaveMackBook(QStringLiteral("0"), QStringLiteral("1.2"), QStringLiteral("1.2"), 1, 3,
                              QStringLiteral("1"), workspace.settings));
    // After all four failed saves, the real settings file still holds its original content.
    EXPECT_EQ(settings.content(), "[system]\nnet=0\n");
}

TEST(SettingsTest, LocationFollowsTheEnvironment)
{
    ScopedSettings settings;
    // While a ScopedSettings is active, settingsFilePath() names its file.
    EXPECT_EQ(settingsFilePath(), settings.path());
    // With QUIRN_INI unset and XDG_CONFIG_HOME set, the file is placed under that folder as
    // Quirn/Quirn.ini.
    const ScopedEnvironment noIni("QUIRN_INI", std::nullopt);
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", QByteArray("/tmp/quirn-config"));
    EXPECT_EQ(settingsFilePath(), QStringLiteral("/tmp/quirn-config/Quirn/Quirn.ini"));
}

} // namespace
