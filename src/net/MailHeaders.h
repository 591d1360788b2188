#pragma once

// Header texts of a mail message built from outside text (a book's title, its file name):
// nothing of it can end a header line or start a new header, and every character survives
// servers that take 7-bit headers only.

#include <QByteArray>
#include <QString>

// The text without control characters (C0, DEL, C1) and line or paragraph separators.
QString withoutControlCharacters(const QString &text);

// The text as RFC 2047 encoded words (UTF-8, Base64), short enough that a header line holding
// one stays within 76 characters, no character split between two, folded onto continuation
// lines.
QByteArray encodedWords(const QString &text);

// The Content-Disposition header of an attached file: the name in RFC 2231 form (split into
// numbered sections that keep lines short) and, for readers that know only that, as encoded
// words in the plain parameter. A plain ASCII name is given as it stands.
QByteArray attachmentDisposition(const QString &fileName);

// The text with each control character shown as an escape (\n, \r, \t, \x1b, \u0085), for a
// terminal that must not act on them.
QString escapedControlCharacters(const QString &text);
