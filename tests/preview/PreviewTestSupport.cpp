#include "PreviewTestSupport.h"

#include <QWebEnginePage>

#include <memory>

QVariant runScript(QWebEnginePage *page, const QString &script, quint32 world)
{
    auto result = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, world, [result](const QVariant &value) { *result = value; });
    // A missing answer shows as an invalid value in the caller's comparison.
    if (!QTest::qWaitFor([&] { return result->has_value(); }, 60000))
        return {};
    return result->value_or(QVariant());
}
