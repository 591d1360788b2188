#pragma once

// The bridge's gate for Qt WebEngine. Page calls arrive as navigations to the gate's scheme,
// which are refused and handed to the gate. CallScript calls a function of the page's own
// script; Eval evaluates in a script world of our own, so host queries work on pages whose
// script is switched off and page script cannot tamper with what they see.

#include "preview/ScriptGate.h"

#include <QObject>
#include <QPointer>
#include <QWebEngineScript>

class QWebEngineNavigationRequest;
class QWebEnginePage;

// The isolated world host queries run in.
inline constexpr quint32 HostQueryWorld = QWebEngineScript::UserWorld + 1;

class TScriptGateWebEngine : public QObject, public IScriptGate {
    Q_OBJECT
public:
    // Without a QWebEngineView as the gate's browser nothing is intercepted and every script
    // answers empty. The first gate of a browser profile installs the scheme's handler there;
    // page script of a page loaded before that reaches no gate.
    explicit TScriptGateWebEngine(TScriptGate &iScriptGate);

    void CallScript(const QString &iScript, TScriptGateResultProc iResultProc) override;
    void Eval(const QString &iScript, TScriptGateResultProc iResultProc) override;

private:
    void onNavigation(QWebEngineNavigationRequest &request);
    void runScript(const QString &script, quint32 world, std::function<void(const QVariant &)> done);

    TScriptGate &FScriptGate;
    QPointer<QWebEnginePage> m_page;
};

class TScriptGateFactoryWebEngine : public IScriptGateFactory {
public:
    std::unique_ptr<IScriptGate> CreateScriptGate(TScriptGate &iScriptGate) override;
};

// Registers the "hostgate" scheme with the browser engine and the WebEngine gate factory.
// Must run before the QApplication is created.
void registerScriptGatePlatform();

// A function call as the page's script would write it, split into the name and its string
// arguments: items separated by commas or blanks, a double-quoted item may hold both and
// writes a double quote as two. hasArguments is false when there is no "(".
struct ScriptCall {
    QString name;
    QStringList arguments;
    bool hasArguments = false;
};
ScriptCall splitScriptCall(const QString &script);
