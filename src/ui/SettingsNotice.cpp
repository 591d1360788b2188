/*
 * Shows an OK-only message naming the settings file on a new status overlay; nothing shows when
 * Create answers nullptr.
 */
#include "ui/SettingsNotice.h"

#include "core/SettingsFile.h"
#include "ui/RunView.h"

void reportUnsavedSettings(QWidget *window, const SettingsFile &settings)
{
    if (TRunView *view = TRunView::Create(window))
        view->showMessage(
            UserMessage::withOk(QStringLiteral("设置已生效，但无法写入设置文件 %1。").arg(settings.path())));
}
