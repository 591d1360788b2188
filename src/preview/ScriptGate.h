#pragma once

// The bridge between a page in an embedded browser and a host object. Page to host: the page
// navigates to "<scheme>:Method(arg, ...)"; the bridge cancels that navigation and calls the
// receiver's Q_INVOKABLE method of that name. Host to page: CallScript and Eval run script in
// the page and hand the result to a callback. This part knows no browser; a platform gate
// made by the registered factory does the browser's side.

#include "ui/JobRunner.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TScriptGate;

// The result of a host script, always delivered exactly once (empty when there is none).
using TScriptGateResultProc = std::function<void(const QString &result)>;

class IScriptGate {
public:
    virtual ~IScriptGate() = default;
    virtual void CallScript(const QString &iScript, TScriptGateResultProc iResultProc) = 0;
    virtual void Eval(const QString &iScript, TScriptGateResultProc iResultProc) = 0;
};

class IScriptGateFactory {
public:
    virtual ~IScriptGateFactory() = default;
    virtual std::unique_ptr<IScriptGate> CreateScriptGate(TScriptGate &iScriptGate) = 0;
};

// The platform's factory; without one, gates answer every script with an empty result and
// intercept nothing.
void registerScriptGateFactory(std::shared_ptr<IScriptGateFactory> factory);
std::shared_ptr<IScriptGateFactory> scriptGateFactory();

class TScriptGate : public QObject {
    Q_OBJECT
public:
    // The errors of a page call. They are handed to OnCallError, never thrown.
    class TScriptGateException {
    public:
        explicit TScriptGateException(QString message)
            : m_message(std::move(message))
        {
        }
        virtual ~TScriptGateException() = default;
        const QString &message() const { return m_message; }

    private:
        QString m_message;
    };
    class TScriptGateTargetTypeNotFound : public TScriptGateException {
        using TScriptGateException::TScriptGateException;
    };
    class TScriptGateMethodNotFound : public TScriptGateException {
        using TScriptGateException::TScriptGateException;
    };
    class TScriptGateParameterCountMismatch : public TScriptGateException {
        using TScriptGateException::TScriptGateException;
    };

    using TCheckUrlEvent = std::function<void(TScriptGate &sender, const QString &iUrl, bool &ioDone)>;
    using TNotifyEvent = std::function<void(TScriptGate &sender)>;
    using TCallErrorEvent = std::function<void(TScriptGate &sender, const TScriptGateException &error)>;

    // webBrowser is whatever the platform gate drives (a QWebEngineView for ours); page calls
    // are dispatched as background jobs of jobs.
    TScriptGate(QObject *iReceiver, QObject *iWebBrowser, const QString &iScheme, JobRunner &jobs,
                QObject *parent = nullptr);
    ~TScriptGate() override;

    void CallScript(const QString &iScript, TScriptGateResultProc iResultProc);
    void Eval(const QString &iScript, TScriptGateResultProc iResultProc);

    QObject *WebBrowser() const { return m_webBrowser; }
    const QString &Scheme() const { return m_scheme; }
    bool hasPlatformGate() const { return m_gate != nullptr; }

    // Decides page calls of other URLs; runs on the interface thread or a call's worker.
    TCheckUrlEvent OnCheckUrl;
    // Run on the interface thread around each invocation, and for every failed call.
    TNotifyEvent OnBeforeCalled;
    TNotifyEvent OnAfterCalled;
    TCallErrorEvent OnCallError;

    // Whether a URL is a page call: "<scheme>:" at its start, or accepted by OnCheckUrl.
    bool CheckScheme(const QString &url);
    // Dispatches a page call as a job; the call itself runs on the interface thread.
    void CallEvent(const QString &url);

signals:
    // A page call has been handled (called, refused or failed); tests wait for it.
    void callFinished();

private:
    void dispatch(const QString &url);
    void ReportError(const TScriptGateException &error);

    JobRunner &m_jobs;
    QPointer<QObject> m_receiver;
    QString m_receiverClass;
    QObject *m_webBrowser;
    QString m_scheme;
    QMutex m_urlsLock;
    std::optional<std::pair<QString, bool>> FURLs; // the last URL OnCheckUrl decided
    std::unique_ptr<IScriptGate> m_gate;
};
