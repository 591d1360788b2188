#pragma once

#include "text/LoadMode.h"

#include <QString>
#include <optional>

// The encoding label's text for a load result: the code page an Ansi text was read in
// ("GB18030", "BIG5"; "ANSI" when none is named), "UTF8", "Unicode", "BigEndianUnicode", or
// "错误编码" when nothing was recognised.
QString encodingLabel(LoadMode mode, const QString &codePage = QString());

// The failure text of a load result: "无法识别TXT编码" for None, "文件为空" for Empty,
// "不是文本文件" for NotText, empty otherwise.
QString encodingFailureText(LoadMode mode);
// Whether choosing another encoding could load the file: only when none was recognised.
bool encodingChoiceCanHelp(LoadMode mode);

// Where a user chooses the encoding when detection gives up.
enum class EncodingChoice {
    Selector,
    Option
};
// The line that follows the failure text and says how to choose the encoding instead.
QString encodingChoiceHint(EncodingChoice choice);

// The forced encoding a label text asks for (Ansi for a code page's name); nullopt for any
// other text (such as "错误编码").
std::optional<LoadMode> loadModeFromLabel(const QString &label);
