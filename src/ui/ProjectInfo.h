#pragma once

// Facts about the project that its packaging states: the program's own licence and where its
// source and its issue tracker are. An address stays empty until the project is published; the
// about panel leaves an empty one out rather than show something made up.

#include <QStringView>

namespace ProjectInfo {

inline constexpr QStringView licence = u"GNU General Public License, version 3 or later (GPL-3.0-or-later)";
inline constexpr QStringView sourceUrl = u"";
inline constexpr QStringView issueTrackerUrl = u"";

} // namespace ProjectInfo
