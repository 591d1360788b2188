#include "core/EncodingChoice.h"

#include <array>

namespace {

constexpr std::array choices{LoadMode::Auto, LoadMode::Ansi, LoadMode::UTF8, LoadMode::Unicode,
                             LoadMode::BigEndianUnicode};

} // namespace

QStringList encodingChoiceItems()
{
    return {QStringLiteral("Auto"), QStringLiteral("ANSI"), QStringLiteral("UTF-8"), QStringLiteral("Unicode"),
            QStringLiteral("BigUnicode")};
}

std::optional<LoadMode> loadModeForChoice(int index)
{
    if (index < 0 || index >= int(choices.size()))
        return std::nullopt;
    return choices[std::size_t(index)];
}
