#pragma once

// A job that fails by an exception tells the user why instead of ending the program.

#include <QString>

// What the exception being handled says: "文本太大" when memory ran out, the text of a
// standard exception, "未知错误" for anything else. Only inside a catch block.
QString currentExceptionText();
