#pragma once

// A message that ends a long operation: its text and the buttons it waits for.

#include <QString>
#include <cstdint>

enum class MessageButtons : std::uint8_t {
    None,     // the overlay closes by itself or shows the text without waiting
    Ok,       // the overlay stays until OK is pressed
    OkCancel, // the user confirms or declines
};

struct UserMessage {
    QString text;
    MessageButtons buttons = MessageButtons::None;

    bool isEmpty() const { return text.isEmpty(); }
    bool operator==(const UserMessage &) const = default;

    static UserMessage withOk(const QString &text) { return {text, MessageButtons::Ok}; }
    static UserMessage withOkCancel(const QString &text) { return {text, MessageButtons::OkCancel}; }
};

// The message as one text with its buttons as an ending: "-but" for OK, "-but2" for OK and
// Cancel. This is the form the command line's JSON output has always printed.
QString taggedText(const UserMessage &message);
