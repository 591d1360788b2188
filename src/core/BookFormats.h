#pragma once

// Which books a conversion leaves: the EPUB, the MOBI, the AZW3, as the settings key
// formats (section system) and the command line's --formats name them: "epub,mobi,azw3".
// The EPUB is always made first; without "epub" it is removed once the others are written.

#include "core/Vars.h"

#include <QString>
#include <optional>

// The formats of a list of names separated by commas (case and blanks do not matter); nullopt
// when a name is unknown or none is given.
std::optional<TRunPram> parseBookFormats(const QString &list, TRunPram run);
// The list of the books a run with these options leaves.
QString bookFormatsText(const TRunPram &run);
