#pragma once

#include <QString>

// The help tip of the rule panel: tag 1 explains the volume modes, tag 2 the chapter modes;
// index is the mode chosen in that row. The first line is the tip's title. Empty for an
// unknown tag.
QString ruleHelpText(int tag, int index);
