/*
 * Keeps the advertisement rule list in the workspace. It starts from the copy bundled as a
 * resource and replaces it with the document fetched from the configured address only when that
 * parses as a JSON object. It also builds the status label from the list's "uptime" value, so the
 * list must be loaded before the label can show a version.
 */
#include "adfilter/OnlineAdList.h"

#include "adfilter/JsonText.h"
#include "core/Settings.h"
#include "net/HttpFetch.h"
#include "text/TrimTxt.h"

#include <QFile>
#include <QJsonDocument>

namespace {

std::optional<QJsonObject> parseAdList(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A parse error, or a root that is an array rather than an object, yields no list.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace

QJsonObject bundledAdList()
{
    QFile file(QStringLiteral(":/adlist.json"));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return parseAdList(file.readAll()).value_or(QJsonObject());
}

void LoadOnlineAdList(Workspace &workspace, const std::stop_token &stop)
{
    // Starting from the list already held means a failed refetch keeps an earlier successful one.
    std::optional<QJsonObject> list = workspace.onlineAdList;
    if (!list)
        list = bundledAdList();
    const QString url = readWebUrl(QStringLiteral("adListUrl"), workspace.settings);
    if (!url.isEmpty()) {
        const QString text = HttpGetText(url, workspace.settings, stop).text;
        // A broken document keeps the list held so far instead of dropping all rules.
        if (std::optional<QJsonObject> fetched = parseAdList(text.toUtf8()))
            list = std::move(fetched);
    }
    workspace.onlineAdList = std::move(list);
}

QString adListVersionLabel(const Workspace &workspace)
{
    if (!workspace.onlineAdList)
        return QStringLiteral("AD版本:未知");
    // "uptime" may be a string or a number; when it is absent, the label is only the prefix.
    const QString uptime = jsonText(workspace.onlineAdList->value(QLatin1String("uptime")));
    return QStringLiteral("AD版本:") + trimBlanks(uptime).toString();
}
