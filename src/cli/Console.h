#pragma once

#include <QString>

// UTF-8 output to the terminal.
void printOut(const QString &text);
void printErr(const QString &text);
