#pragma once

// Qt's own diagnostics on the command line.

// Keeps Qt's complaint about an unset or unusual XDG_RUNTIME_DIR from the user: the command
// line never uses that folder, and the warning reads like a failure. Other messages pass.
void hideRuntimeDirWarning();
