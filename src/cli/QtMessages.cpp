/*
 * Installs a message handler that drops Qt's QStandardPaths messages mentioning the runtime folder
 * and passes every other message to the handler that was installed before it.
 */
#include "cli/QtMessages.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler previousHandler = nullptr;

void filterMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Matched by the prefix and the word runtime in any letter case.
    if (message.startsWith(QLatin1String("QStandardPaths: "))
        && message.contains(QLatin1String("runtime"), Qt::CaseInsensitive))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

void hideRuntimeDirWarning() { previousHandler = qInstallMessageHandler(filterMessage); }
