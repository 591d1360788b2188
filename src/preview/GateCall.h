#pragma once

// How a page call "Method(arg, ...)" becomes a method and converted arguments. The rules are
// loose on purpose (pages were written against them): arguments are cut at every "," and ")",
// so an argument holds neither, and a trailing ";" becomes one more argument.

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

struct GateCall {
    QString method;
    QStringList arguments; // raw pieces, before clean-up
};

// rest is the call without its "<scheme>:" prefix.
GateCall parseGateCall(const QString &rest);

// Blanks and control characters, one trailing ";" and one trailing ")" go; one pair of
// enclosing single quotes, then of double quotes, is removed, doubled quotes inside becoming one.
QString cleanGateArgument(const QString &argument);

struct GateArgument {
    enum class Outcome {
        Value,
        Drop,
        Error
    };
    Outcome outcome = Outcome::Value;
    QVariant value;
    QString error;
};

// Converts a cleaned argument for a parameter of the given type. Whole numbers read as a
// 32-bit integer (0 when they do not read); pointers are always null, because page text must
// never become an address; Booleans read true/false in any case or a number; floating point
// reads in the process locale, and a text that does not read drops the call silently; every
// other type gets the text.
GateArgument convertGateArgument(const QString &text, QMetaType type);
