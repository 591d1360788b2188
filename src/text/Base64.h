#pragma once

#include <QString>

// Base64 of the text's UTF-8 bytes, with CR LF after every complete run of 76 characters.
QString EnBase64(const QString &text);

// Decodes leniently: characters outside the Base64 alphabet (line breaks, "=") are skipped;
// the bytes are read as UTF-8.
QString DeBase64(const QString &text);
