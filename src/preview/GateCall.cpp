/*
 * Turns the text of a page call into a method name and typed values in three steps. parseGateCall
 * cuts out the method and the raw argument pieces, cleanGateArgument strips each piece, and
 * convertGateArgument reads the piece for one parameter type. That last step answers a value, a
 * silent drop or an error message. The anonymous helpers supply the blank test, quote stripping
 * and the final QVariant conversion.
 */
#include "preview/GateCall.h"

#include <QLocale>

namespace {

// Every code point up to and including space counts as blank, so tabs, newlines and other control
// characters are trimmed too.
bool isBlank(QChar c) { return c.unicode() <= 0x20; }

void chopBlanks(QString &text)
{
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
}

void unquote(QString &text, QChar quote)
{
    // At least two characters are needed so a lone quote is not both start and end. With a single
    // quote, 'it''s' becomes it's.
    if (text.size() >= 2 && text.front() == quote && text.back() == quote) {
        text = text.mid(1, text.size() - 2);
        text.replace(QString(2, quote), QString(quote));
    }
}

bool isWholeNumberType(int id)
{
    // Enumerations are not listed here; convertGateArgument tests them through the type's flags
    // instead.
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort: return true;
    default: return false;
    }
}

GateArgument value(QVariant variant, QMetaType type)
{
    // QVariant::convert changes the variant in place and answers false when no conversion
    // succeeds; the error names the Qt type.
    if (!variant.convert(type))
        return {GateArgument::Outcome::Error,
                {},
                QStringLiteral("Argument does not convert to ") + QString::fromLatin1(type.name())};
    return {GateArgument::Outcome::Value, variant, {}};
}

} // namespace

GateCall parseGateCall(const QString &rest)
{
    GateCall call;
    // section answers the whole text when there is no "(", so a bare name gives a method with no
    // arguments. Example: for Go(1, 'a') the method is Go and argumentText is 1, 'a'), which the
    // loop cuts into "1" and " 'a'".
    call.method = rest.section(QLatin1Char('('), 0, 0);
    const QString argumentText = rest.mid(call.method.size() + 1);
    QString piece;
    for (QChar c : argumentText) {
        if (c == QLatin1Char(',') || c == QLatin1Char(')')) {
            // Empty pieces are skipped, so F() and F(,) both give no arguments.
            if (!piece.isEmpty())
                call.arguments.append(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // Text after the last separator still becomes an argument: F(1); gives 1 and ;.
    if (!piece.isEmpty())
        call.arguments.append(piece);
    return call;
}

QString cleanGateArgument(const QString &argument)
{
    QString text = argument;
    chopBlanks(text);
    // A piece that is just ";" ends up empty here, but it still counts as an argument.
    if (text.endsWith(QLatin1Char(';'))) {
        text.chop(1);
        chopBlanks(text);
    }
    if (text.endsWith(QLatin1Char(')')))
        text.chop(1);
    while (!text.isEmpty() && isBlank(text.front()))
        text.remove(0, 1);
    chopBlanks(text);
    // Single quotes go before double ones, so '"x"' becomes x, while "'x'" keeps its inner single
    // quotes.
    unquote(text, QLatin1Char('\''));
    unquote(text, QLatin1Char('"'));
    return text;
}

GateArgument convertGateArgument(const QString &text, QMetaType type)
{
    if (type.flags() & (QMetaType::IsPointer | QMetaType::PointerToQObject))
        return {GateArgument::Outcome::Value, QVariant(type), {}};
    const int id = type.id();
    if (isWholeNumberType(id) || (type.flags() & QMetaType::IsEnumeration)) {
        bool ok = false;
        // Example: "12" gives 12, while "1.5" or "abc" gives 0; the int is then converted to the
        // parameter's own type, enumerations included.
        const int number = text.toInt(&ok);
        return value(QVariant(ok ? number : 0), type);
    }
    if (id == QMetaType::Bool) {
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return {GateArgument::Outcome::Value, true, {}};
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return {GateArgument::Outcome::Value, false, {}};
        bool ok = false;
        // Any nonzero number is true: "2" gives true and "0" gives false. The decimal separator
        // follows the default QLocale.
        const double number = QLocale().toDouble(text, &ok);
        if (ok)
            return {GateArgument::Outcome::Value, number != 0, {}};
        return {GateArgument::Outcome::Error, {}, QStringLiteral("Not a Boolean: ") + text};
    }
    if (id == QMetaType::Double || id == QMetaType::Float) {
        bool ok = false;
        const double number = QLocale().toDouble(text, &ok);
        // An unreadable number is a Drop, not an Error, so no error is reported for it.
        if (!ok)
            return {GateArgument::Outcome::Drop, {}, {}};
        return value(QVariant(number), type);
    }
    // QString parameters and every other type are converted from the text; a failed conversion
    // becomes an error.
    return value(QVariant(text), type);
}
