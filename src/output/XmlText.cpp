/*
 * Escapes and filters text for XML character data, deciding for each code unit through
 * allowedInXml whether it may appear. A surrogate counts only when its partner stands beside it.
 */
#include "output/XmlText.h"

namespace {

bool allowedInXml(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    if (c >= 0x20 && c < 0xD800)
        return true;
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r';
    if (c == 0xFFFE || c == 0xFFFF)
        return false;
    if (QChar::isHighSurrogate(c))
        return i + 1 < text.size() && text[i + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(c))
        return i > 0 && text[i - 1].isHighSurrogate();
    // This case covers the code units from 0xE000 to 0xFFFD.
    return true;
}

} // namespace

void appendXmlText(QString &out, QStringView text)
{
    qsizetype plainStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool special = c == u'&' || c == u'<' || c == u'>' || c == u'"';
        if (!special && allowedInXml(text, i))
            continue;
        // Unchanged stretches are copied whole, and each special or forbidden character ends one.
        // For example, "a<b" appends "a", then "&lt;", then "b".
        out.append(text.mid(plainStart, i - plainStart));
        plainStart = i + 1;
        switch (c) {
        case u'&': out.append(QLatin1String("&amp;")); break;
        case u'<': out.append(QLatin1String("&lt;")); break;
        case u'>': out.append(QLatin1String("&gt;")); break;
        case u'"': out.append(QLatin1String("&quot;")); break;
        default: break; // forbidden character: dropped
        }
    }
    out.append(text.mid(plainStart));
}

QString allowedXmlCharacters(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (allowedInXml(text, i))
            out.append(text[i]);
    }
    return out;
}

QString xmlText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    appendXmlText(out, text);
    return out;
}
