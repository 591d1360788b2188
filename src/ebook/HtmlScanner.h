#pragma once

// A forgiving reader of the (X)HTML pages of e-books. Real books carry HTML entities an XML
// parser refuses, unclosed tags and stray markup; this reader never stops at a fault, it
// hands out tags and text as it finds them.

#include <QString>
#include <QStringView>

// The page's characters: by byte-order mark, else by the encoding its XML declaration or
// meta tag names, else UTF-8.
QString decodeMarkup(const QByteArray &bytes);

class HtmlScanner {
public:
    enum class Token { Text, Open, Close, End };

    explicit HtmlScanner(QStringView html)
        : m_html(html)
    {
    }

    Token next();
    // The tag's name in lower case without namespace prefix (Open and Close).
    const QString &name() const { return m_name; }
    // Whether the tag closes itself (<br/>).
    bool selfClosing() const { return m_selfClosing; }
    // The value of an attribute of the open tag, entities decoded; an empty string when absent.
    QString attribute(QStringView key) const;
    // The text with its entities decoded (Text).
    QString text() const;

private:
    void skipRawText();

    QStringView m_html;
    qsizetype m_pos = 0;
    QString m_name;
    QStringView m_raw; // the text, or the attributes of a tag
    bool m_selfClosing = false;
};

QString decodeEntities(QStringView text);
