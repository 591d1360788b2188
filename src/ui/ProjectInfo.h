#pragma once

// Facts about the project that its packaging states: the program's own licence and where its
// source and its issue tracker are. Each stays empty until they are chosen; the about panel
// leaves an empty one out rather than show something made up.

#include <QStringView>

namespace ProjectInfo {

inline constexpr QStringView licence = u"";
inline constexpr QStringView sourceUrl = u"";
inline constexpr QStringView issueTrackerUrl = u"";

} // namespace ProjectInfo
