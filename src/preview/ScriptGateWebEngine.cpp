/*
 * Connects a script gate to a Qt WebEngine page in both directions. The constructor finds the page
 * behind the gate's browser, makes sure its profile has a handler for the gate's scheme, and
 * watches navigations directly; onNavigation turns accepted navigations into CallEvent calls.
 * CallScript and Eval both go through runScript, which answers empty when there is no page.
 * CallScript first tries the page's named function with the arguments from splitScriptCall and
 * falls back to running the raw text, while Eval runs in HostQueryWorld.
 * registerScriptGatePlatform registers the scheme and the factory that creates these gates.
 */
#include "preview/ScriptGateWebEngine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace {

const QByteArray hostgateScheme = QByteArrayLiteral("hostgate");

// The engine hands navigations of a registered scheme to the page only when the profile
// has a handler for it; page calls never get that far, anything else is refused.
class RefusingSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    // Every request that reaches this handler fails as denied; nothing is ever served under the
    // scheme.
    void requestStarted(QWebEngineUrlRequestJob *job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

QString jsonText(const QJsonValue &value)
{
    // A one-element array keeps the text valid JSON for any value; its brackets are dropped.
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Example: the string a"b becomes ["a\"b"], and mid drops the first and last byte to leave
    // "a\"b". A QJsonArray argument becomes [[...]] and leaves its own [...].
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

QString resultText(const QVariant &result)
{
    // An invalid or null variant answers an empty string; any other result is converted with
    // toString.
    if (!result.isValid() || result.isNull())
        return {};
    return result.toString();
}

} // namespace

ScriptCall splitScriptCall(const QString &script)
{
    ScriptCall call;
    // Only the first "(" splits, and the name is everything before it, untrimmed. Without a "("
    // the whole script is the name and hasArguments stays false.
    const qsizetype open = script.indexOf(QLatin1Char('('));
    if (open < 0) {
        call.name = script;
        return call;
    }
    call.name = script.left(open);
    call.hasArguments = true;
    // The last ")" closes the list, so parentheses inside arguments survive. Without a ")" after
    // the "(", the list is empty but hasArguments is still true.
    const qsizetype close = script.lastIndexOf(QLatin1Char(')'));
    const QString text = close > open ? script.mid(open + 1, close - open - 1) : QString();
    // Every code unit up to space, control characters included, counts as a separator.
    const auto isBlank = [](QChar c) { return c.unicode() <= 0x20; };
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text.at(i)))
            ++i;
        if (i >= text.size())
            break;
        QString item;
        // Quoted item: a doubled quote adds one quote and moves past both, and a single quote ends
        // the item, so "a""b" gives a"b. An unterminated quote takes the rest of the text.
        if (text.at(i) == QLatin1Char('"')) {
            for (++i; i < text.size(); ++i) {
                if (text.at(i) == QLatin1Char('"')) {
                    if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                        ++i;
                    else
                        break;
                }
                item += text.at(i);
            }
            // Steps past the closing quote; at the end of the text this goes beyond size, which
            // every loop condition checks for.
            ++i;
        } else {
            // An unquoted item runs to the next comma or blank. A comma at this position yields an
            // empty item, so f(,) gives one empty argument.
            while (i < text.size() && text.at(i) != QLatin1Char(',') && !isBlank(text.at(i)))
                item += text.at(i++);
        }
        call.arguments.append(item);
        // After an item, blanks and at most one comma are skipped: f("a""b", 2 , x) gives a"b, 2
        // and x, and f() gives no arguments.
        while (i < text.size() && isBlank(text.at(i)))
            ++i;
        if (i < text.size() && text.at(i) == QLatin1Char(','))
            ++i;
    }
    return call;
}

TScriptGateWebEngine::TScriptGateWebEngine(TScriptGate &iScriptGate)
    : FScriptGate(iScriptGate)
{
    // A browser that is not a QWebEngineView leaves m_page null, so no navigation is watched and
    // runScript answers every script with an empty result.
    auto *view = qobject_cast<QWebEngineView *>(iScriptGate.WebBrowser());
    if (!view)
        return;
    m_page = view->page();
    QWebEngineProfile *profile = m_page->profile();
    const QByteArray scheme = iScriptGate.Scheme().toUtf8();
    // An existing handler is kept, so gates sharing a profile use the first one installed. The
    // handler is parented to the profile, which owns it.
    if (!profile->urlSchemeHandler(scheme))
        profile->installUrlSchemeHandler(scheme, new RefusingSchemeHandler(profile));
    // Direct: the request must be decided before the signal returns.
    connect(m_page, &QWebEnginePage::navigationRequested, this, &TScriptGateWebEngine::onNavigation,
            Qt::DirectConnection);
}

void TScriptGateWebEngine::onNavigation(QWebEngineNavigationRequest &request)
{
    // Navigations whose fully encoded URL CheckScheme does not accept pass on untouched. Accepted
    // ones are rejected, so the page stays where it is, and are then handed to CallEvent.
    const QString url = request.url().toString(QUrl::FullyEncoded);
    if (!FScriptGate.CheckScheme(url))
        return;
    request.reject();
    FScriptGate.CallEvent(url);
}

void TScriptGateWebEngine::runScript(const QString &script, quint32 world, std::function<void(const QVariant &)> done)
{
    // With no page, or once the page is gone (m_page is a QPointer), the callback still runs once,
    // with an invalid QVariant.
    if (!m_page) {
        done(QVariant());
        return;
    }
    m_page->runJavaScript(script, world, done);
}

void TScriptGateWebEngine::CallScript(const QString &iScript, TScriptGateResultProc iResultProc)
{
    const ScriptCall call = splitScriptCall(iScript);
    if (!iResultProc) {
        // With no result procedure, the script runs as written and no function lookup is made.
        runScript(iScript, QWebEngineScript::MainWorld, [](const QVariant &) {});
        return;
    }
    // Calls the page's function when it has one; a throwing function answers empty.
    const QString wrapped
        = QStringLiteral(
              "(function(name, args) { var f = window[name]; if (typeof f !== 'function') return {found: false};"
              " try { var r = f.apply(window, args); return {found: true, value: r === undefined || r === null ? '' : "
              "String(r)}; }"
              " catch (e) { return {found: true, value: ''}; } })(%1, %2)")
              .arg(jsonText(call.name), jsonText(QJsonArray::fromStringList(call.arguments)));
    // The answer can arrive after this gate is destroyed. The fallback run needs the gate; the
    // result procedure does not.
    QPointer<TScriptGateWebEngine> self(this);
    runScript(wrapped, QWebEngineScript::MainWorld, [self, iScript, iResultProc](const QVariant &result) {
        // An answer without found set to true, including the invalid result when there is no page,
        // counts as no function. In that case the raw script runs for its effects and the caller
        // gets an empty string.
        const QVariantMap answer = result.toMap();
        if (answer.value(QStringLiteral("found")).toBool()) {
            iResultProc(answer.value(QStringLiteral("value")).toString());
            return;
        }
        if (self)
            self->runScript(iScript, QWebEngineScript::MainWorld, [](const QVariant &) {});
        iResultProc(QString());
    });
}

void TScriptGateWebEngine::Eval(const QString &iScript, TScriptGateResultProc iResultProc)
{
    // A null result procedure is allowed: the script still runs and its answer is dropped.
    runScript(iScript, HostQueryWorld, [iResultProc](const QVariant &result) {
        if (iResultProc)
            iResultProc(resultText(result));
    });
}

std::unique_ptr<IScriptGate> TScriptGateFactoryWebEngine::CreateScriptGate(TScriptGate &iScriptGate)
{
    return std::make_unique<TScriptGateWebEngine>(iScriptGate);
}

void registerScriptGatePlatform()
{
    QWebEngineUrlScheme scheme(hostgateScheme);
    // Path syntax: URLs of this scheme carry no host or port, so everything after the colon is a
    // path.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
    registerScriptGateFactory(std::make_shared<TScriptGateFactoryWebEngine>());
}
