#pragma once

// Mails a book to an e-reader's address through the user's SMTP server: one message a book,
// the book attached with its MIME type. Certificates are always verified; a connection
// without TLS is taken only to this computer.

#include "net/MailSettings.h"

#include <QString>

#include <stop_token>

struct MailDelivery {
    QString bookPath;
    QString to; // empty: the settings' address
};

// Empty when the server accepted the message; otherwise what failed (the settings, the
// book's size, the connection, TLS, the login or the server's answer) and why.
QString mailBook(const MailSettings &settings, const QString &password, const MailDelivery &delivery,
                 const std::stop_token &stop = {});

// The MIME type a reading device expects for a book file, by its extension.
QString bookMimeType(const QString &path);
