#pragma once

// The manual page of quirn-cli, written from the same command tables as its help.

#include <QString>

// The page in man(7) markup, UTF-8 text.
QString cliManPage();
