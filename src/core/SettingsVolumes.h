#pragma once

// Section system, key J50Headings (default off), read afresh at every normalisation as
// killzhang is: whether the volumes made every J50 chapters for a text without volume headings
// go into the book as volumes with headings (第1卷, …) rather than staying groups of the
// contents, named by their chapters (第1–50章).

#include "core/SettingsFile.h"

bool readJ50Headings(const SettingsFile &settings);
