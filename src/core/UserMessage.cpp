/*
 * Appends the tag of the message's buttons to its text; None appends nothing.
 */
#include "core/UserMessage.h"

QString taggedText(const UserMessage &message)
{
    switch (message.buttons) {
    case MessageButtons::Ok: return message.text + QStringLiteral("-but");
    case MessageButtons::OkCancel: return message.text + QStringLiteral("-but2");
    case MessageButtons::None: break;
    }
    return message.text;
}
