#pragma once

#include <QString>

// The program's version, "major.minor.release.build", as set in the build.
QString GetAppVersion();

// Whether a published version is newer than own (by default the running program's):
// parts are compared as numbers, so 2.10.0.0 is newer than 2.3.0.0. A part that is no
// number ends the comparison with "not newer"; a part own does not have counts as 0.
bool IsNewVersion(const QString &text, const QString &own = GetAppVersion());
