/*
 * Decodes the bytes of an e-book page into characters, then walks the markup as a flat stream of
 * tokens. next moves m_pos through the viewed page and leaves m_name, m_selfClosing and m_raw for
 * name, selfClosing, attribute and text to read until the following call. m_raw is a view into the
 * page, so the page must outlive the scanner. Comments, doctypes and processing instructions are
 * skipped, CDATA comes out as text, and script and style bodies are jumped over. Entities are
 * decoded only when text or attribute asks.
 */
#include "ebook/HtmlScanner.h"

#include "text/TextDecoder.h"

#include <QRegularExpression>

namespace {

struct NamedEntity {
    QStringView name;
    char16_t character;
};

// The XML entities and the HTML ones books actually use; others stay as written.
constexpr NamedEntity namedEntities[] = {
    {u"amp", u'&'},      {u"lt", u'<'},       {u"gt", u'>'},       {u"quot", u'"'},     {u"apos", u'\''},
    {u"nbsp", u'\u00a0'}, {u"ensp", u'\u2002'}, {u"emsp", u'\u2003'}, {u"thinsp", u'\u2009'}, {u"hellip", u'\u2026'},
    {u"mdash", u'\u2014'}, {u"ndash", u'\u2013'}, {u"lsquo", u'\u2018'}, {u"rsquo", u'\u2019'},
    {u"ldquo", u'\u201c'}, {u"rdquo", u'\u201d'}, {u"middot", u'\u00b7'}, {u"bull", u'\u2022'},
    {u"copy", u'\u00a9'}, {u"reg", u'\u00ae'},   {u"times", u'\u00d7'}, {u"laquo", u'\u00ab'},
    {u"raquo", u'\u00bb'},
};

// The colon is part of a name here, so a prefixed name such as xml:lang stays one name; next
// strips the prefix later.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':' || c == u'.';
}

} // namespace

QString decodeMarkup(const QByteArray &bytes)
{
    // A byte-order mark decides the encoding before any declaration is looked at.
    if (const std::optional<LoadMode> mark = byteOrderMark(bytes))
        return decodeText(bytes, *mark);
    static const QRegularExpression declared(
        QStringLiteral(R"((?:encoding|charset)\s*=\s*["']?([A-Za-z0-9_-]+))"));
    // Only the first 1024 bytes are searched. They are read as Latin-1 so every byte maps to one
    // character; a declaration further in is not seen.
    const QRegularExpressionMatch match = declared.match(QString::fromLatin1(bytes.left(1024)));
    const QString name = match.captured(1);
    // A UTF-8 name, an unknown code page or no declaration all fall through to UTF-8; only another
    // known code page is decoded as Ansi under that name.
    if (!name.isEmpty() && name.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) != 0
        && name.compare(QLatin1String("utf8"), Qt::CaseInsensitive) != 0 && isKnownCodePage(name))
        return decodeText(bytes, LoadMode::Ansi, name);
    return decodeText(bytes, LoadMode::UTF8);
}

// Works in one pass: each &name; or &#number; found becomes its character, and anything
// unrecognised is copied as written.
QString decodeEntities(QStringView text)
{
    if (!text.contains(u'&'))
        return text.toString();
    QString decoded;
    decoded.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype amp = text.indexOf(u'&', pos);
        const qsizetype semicolon = amp < 0 ? -1 : text.indexOf(u';', amp);
        // An ampersand with no semicolon, or with its semicolon more than 12 characters on, is no
        // entity: text through that ampersand is copied and the scan resumes after it.
        if (amp < 0 || semicolon < 0 || semicolon - amp > 12) {
            decoded += text.mid(pos, amp < 0 ? -1 : amp + 1 - pos);
            pos = amp < 0 ? text.size() : amp + 1;
            continue;
        }
        decoded += text.mid(pos, amp - pos);
        const QStringView name = text.mid(amp + 1, semicolon - amp - 1);
        std::optional<char32_t> character;
        if (name.startsWith(u'#')) {
            bool ok = false;
            // &#x41; and &#X41; are read as hex, &#65; as decimal; all three give 'A'.
            const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            // Zero, values past U+10FFFF and the surrogates D800–DFFF are refused, and the entity
            // stays as written.
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code < 0xE000))
                character = char32_t(code);
        } else {
            // The match is case-sensitive, so &AMP; stays as written.
            for (const NamedEntity &entity : namedEntities) {
                if (entity.name == name)
                    character = entity.character;
            }
        }
        // fromUcs4 turns a code point above U+FFFF into a surrogate pair, so one entity can add
        // two UTF-16 units.
        if (character)
            decoded += QString::fromUcs4(&*character, 1);
        else
            decoded += text.mid(amp, semicolon + 1 - amp);
        pos = semicolon + 1;
    }
    return decoded;
}

// Skipped markup loops instead of returning, so a caller sees only Text, Open, Close or End.
HtmlScanner::Token HtmlScanner::next()
{
    while (m_pos < m_html.size()) {
        if (m_html[m_pos] != u'<') {
            const qsizetype lt = m_html.indexOf(u'<', m_pos);
            const qsizetype end = lt < 0 ? m_html.size() : lt;
            m_raw = m_html.mid(m_pos, end - m_pos);
            m_pos = end;
            return Token::Text;
        }
        const QStringView rest = m_html.mid(m_pos);
        if (rest.startsWith(u"<!--")) {
            // An unclosed comment swallows the rest of the page.
            const qsizetype end = m_html.indexOf(u"-->", m_pos + 4);
            m_pos = end < 0 ? m_html.size() : end + 3;
            continue;
        }
        if (rest.startsWith(u"<![CDATA[")) {
            const qsizetype end = m_html.indexOf(u"]]>", m_pos + 9);
            m_raw = m_html.mid(m_pos + 9, (end < 0 ? m_html.size() : end) - m_pos - 9);
            m_pos = end < 0 ? m_html.size() : end + 3;
            return Token::Text;
        }
        const qsizetype gt = m_html.indexOf(u'>', m_pos);
        // A '<' with no later '>' ends the scan; the characters after it are not returned as text.
        if (gt < 0) {
            m_pos = m_html.size();
            break;
        }
        QStringView tag = m_html.mid(m_pos + 1, gt - m_pos - 1);
        m_pos = gt + 1;
        if (tag.startsWith(u'!') || tag.startsWith(u'?'))
            continue;
        const bool closing = tag.startsWith(u'/');
        if (closing)
            tag = tag.mid(1);
        qsizetype nameEnd = 0;
        while (nameEnd < tag.size() && isNameChar(tag[nameEnd]))
            ++nameEnd;
        // A '<' not followed by a name, as in "a < b > c" or "</>", yields no token, and
        // everything up to the '>' is dropped.
        if (nameEnd == 0)
            continue;
        QStringView name = tag.left(nameEnd);
        if (const qsizetype colon = name.lastIndexOf(u':'); colon >= 0)
            name = name.mid(colon + 1);
        m_name = name.toString().toLower();
        // The slash of <br/> stays in m_raw; attribute passes over it as a non-name character.
        m_selfClosing = tag.endsWith(u'/');
        m_raw = tag.mid(nameEnd);
        if (closing)
            return Token::Close;
        // The body is skipped after the Open token, so the next call returns the Close token of
        // script or style.
        if (!m_selfClosing && (m_name == u"script" || m_name == u"style"))
            skipRawText();
        return Token::Open;
    }
    return Token::End;
}

void HtmlScanner::skipRawText()
{
    // This is the first case-insensitive match of "</" plus the name; with none, the rest of the
    // page is skipped.
    const QString closing = QStringLiteral("</") + m_name;
    const qsizetype end = m_html.indexOf(closing, m_pos, Qt::CaseInsensitive);
    m_pos = end < 0 ? m_html.size() : end;
}

// Re-parses the attribute text on each call, and the first name matching key case-insensitively
// wins. For ' class="a&amp;b" hidden', class gives "a&b", while hidden and any absent key give an
// empty string.
QString HtmlScanner::attribute(QStringView key) const
{
    qsizetype pos = 0;
    while (pos < m_raw.size()) {
        while (pos < m_raw.size() && !isNameChar(m_raw[pos]))
            ++pos;
        const qsizetype nameStart = pos;
        while (pos < m_raw.size() && isNameChar(m_raw[pos]))
            ++pos;
        QStringView name = m_raw.mid(nameStart, pos - nameStart);
        while (pos < m_raw.size() && m_raw[pos].isSpace())
            ++pos;
        QStringView value;
        if (pos < m_raw.size() && m_raw[pos] == u'=') {
            ++pos;
            while (pos < m_raw.size() && m_raw[pos].isSpace())
                ++pos;
            if (pos < m_raw.size() && (m_raw[pos] == u'"' || m_raw[pos] == u'\'')) {
                const QChar quote = m_raw[pos];
                // An unclosed quote takes the value to the end of the tag.
                const qsizetype end = m_raw.indexOf(quote, pos + 1);
                value = m_raw.mid(pos + 1, (end < 0 ? m_raw.size() : end) - pos - 1);
                pos = end < 0 ? m_raw.size() : end + 1;
            } else {
                const qsizetype start = pos;
                while (pos < m_raw.size() && !m_raw[pos].isSpace())
                    ++pos;
                value = m_raw.mid(start, pos - start);
            }
        }
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return decodeEntities(value);
    }
    return QString();
}

QString HtmlScanner::text() const
{
    return decodeEntities(m_raw);
}
