#pragma once

// Qt's own texts (the file dialog, the colour dialog, standard buttons) in the language of
// our interface, which is Chinese.

class QCoreApplication;

// Installs Qt's translations (package qt6-translations-l10n) on app; false when they are
// missing, and Qt's dialogs then stay in English.
bool installQtTranslations(QCoreApplication &app);
