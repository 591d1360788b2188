/*
 * Names load modes for the user and turns those names back into modes. encodingLabel gives the
 * shown name, encodingFailureText gives the message for a mode that means loading failed, and
 * loadModeFromLabel inverts encodingLabel, treating any other known code page as Ansi.
 */
#include "text/EncodingLabel.h"

#include "text/TextDecoder.h"

#include <optional>

QString encodingLabel(LoadMode mode, const QString &codePage)
{
    switch (mode) {
    case LoadMode::Ansi: return codePage.isEmpty() ? QStringLiteral("ANSI") : codePage.toUpper();
    case LoadMode::UTF8: return QStringLiteral("UTF8");
    case LoadMode::Unicode: return QStringLiteral("Unicode");
    case LoadMode::BigEndianUnicode: return QStringLiteral("BigEndianUnicode");
    default: return QStringLiteral("错误编码");
    }
}

QString encodingFailureText(LoadMode mode)
{
    switch (mode) {
    case LoadMode::None:
    // None and Auto share one message; they are the modes encodingChoiceCanHelp accepts.
    case LoadMode::Auto: return QStringLiteral("无法识别TXT编码");
    case LoadMode::Empty: return QStringLiteral("文件为空");
    case LoadMode::NotText: return QStringLiteral("不是文本文件");
    // Modes that read a text have no failure text.
    default: return QString();
    }
}

bool encodingChoiceCanHelp(LoadMode mode) { return mode == LoadMode::None || mode == LoadMode::Auto; }

QString encodingChoiceHint(EncodingChoice choice)
{
    return choice == EncodingChoice::Option
        ? QStringLiteral("可用 --encoding 指定编码：ansi、utf8、unicode、bigunicode，或 big5、gb18030 等代码页")
        : QStringLiteral("请在编码选择框中选择编码（如 Big5、GB18030、UTF-8）后重新加载");
}

std::optional<LoadMode> loadModeFromLabel(const QString &label)
{
    for (LoadMode mode : {LoadMode::Ansi, LoadMode::UTF8, LoadMode::Unicode, LoadMode::BigEndianUnicode}) {
        // With no code page given, Ansi's label is "ANSI". The comparison is case-sensitive, so
        // "UTF8" matches but "utf8" does not.
        if (label == encodingLabel(mode))
            return mode;
    }
    // A code page such as "GB18030" gives Ansi; the caller keeps the label to know which code
    // page.
    if (isKnownCodePage(label))
        return LoadMode::Ansi;
    return std::nullopt;
}
