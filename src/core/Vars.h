#pragma once

// The shared parameter record and the enums every subsystem speaks.
// Field names and order follow the settings file and the rule panel.

#include "text/ChineseConversion.h"
#include "text/LoadMode.h"
#include "text/ParagraphReflow.h"

#include <QString>
#include <cstdint>

enum class ZMode : std::uint8_t {
    isNum = 0,
    isStr = 1,
    isLine = 2
};

// Name of a LoadMode as the command line and JSON output print it ("Ansi", "UTF8", ...).
QString loadModeName(LoadMode mode);

struct TBookPram {
    QString ItemSize = QStringLiteral("1.2");
    QString TextSisz = QStringLiteral("1");
    QString HangSize = QStringLiteral("1.6");
    QString DuanSize = QStringLiteral("0");
    int Space = 3;
    QString BookName = QStringLiteral("未命名");
    QString BookPath;
    QString ZZName;
    QString WorkDir;
    int ItemAlign = 1;
    // The script the book is written in; the text as read is analysed as it is.
    ChineseConversion Chinese = ChineseConversion::None;
    int epubVersion = 2;   // 2 or 3; vertical writing makes any book 3
    bool vertical = false; // vertical lines, right to left (EPUB only)
    QString fontFile;      // the font embedded in the EPUB, cut down to the book's characters; empty for none
    int fontFace = 0;      // the face of a collection (.ttc), from 0
    // The language tag the book declares ("zh-Hans", "zh-Hant"), which also picks the script
    // of its own labels; making a book sets it from the text, and empty reads as "zh".
    QString language;
};

struct TJuan {
    int Enadble = 0; // 0 normal, 1 none, 2 from the chapter list, 3 forced
    bool is50 = false;
    int J50 = 50;
    QString Jone = QStringLiteral("第");
    QString Jend = QStringLiteral("部/卷");
    int Jlength = 25;
    bool operator==(const TJuan &) const = default;
};

struct TZhang {
    ZMode Types = ZMode::isStr;
    QString Zone = QStringLiteral("第");
    QString Zend = QStringLiteral("章/回/节");
    int Zlength = 25;
    int ItemLength = 9;
    QString Text = QStringLiteral("------------");
    QString NumText;
    int NumLength = 0;
    int NumEndLendth = 25;
    bool IsTop = true;
    bool AutoDelAd = true;
    bool CH = true;
    bool operator==(const TZhang &) const = default;
};

struct TTXTPram {
    TJuan juan;
    TZhang zhang;
    bool NumZhangJuan = true;
    ReflowMode reflow = ReflowMode::Auto; // rejoining hard-wrapped lines when a text is loaded
    bool operator==(const TTXTPram &) const = default;
};

struct TRunPram {
    int SaveImageMode = 2;
    bool NetImae = true;
    bool SaveEpup = true;
    bool MakeMobi = true;
    bool MakeAzw3 = false;
    bool BWFM = true;
    int FM_H = 800;
    int FM_W = 500;
    QString BaseADList;
    QString OtherZhang = QStringLiteral("简介/楔子/内容简介/序章/番外");
    QString GetBookList;
};

struct MobiParm {
    TBookPram BookPram;
    TTXTPram TXTPram;
    TRunPram RunPram;
    QString NetBookList = QString(65, QLatin1Char('1'));
};
