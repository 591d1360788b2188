#pragma once

// Whether a book is locked by a seller's copy protection. Font obfuscation also lists its fonts
// in META-INF/encryption.xml, but it hides only the fonts, never the text.

class EpubZip;

// Throws EpubError with the message for the user when the book is protected.
void refuseProtectedBook(EpubZip &zip);
