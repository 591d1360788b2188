#pragma once

#include "core/Vars.h"

#include <QString>
#include <optional>

// --encoding auto|ansi|utf8|unicode|bigunicode; nullopt for any other text.
std::optional<LoadMode> parseEncodingOption(const QString &value);
