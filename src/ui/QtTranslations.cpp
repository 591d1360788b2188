#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Words of Qt's own translation that read oddly to our readers; installed after it, so asked first.
class BetterWords final : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QFileSystemModel") == 0 && qstrcmp(sourceText, "Size") == 0)
            return QStringLiteral("大小");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

bool installQtTranslations(QCoreApplication &app)
{
    // The interface speaks simplified Chinese whatever the system's locale.
    auto *translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator)
        && QCoreApplication::installTranslator(new BetterWords(&app));
}
