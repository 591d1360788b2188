#pragma once

// The cause of a failed file or system call in the user's words.

#include <QString>

// A short reason for an errno value: the causes a user can act on (a full disk, a read-only
// medium, missing rights, a missing folder, a name too long) in Chinese, any other in the
// system's own words.
QString systemErrorText(int code);
