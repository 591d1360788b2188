/*
 * Runs page calls for TScriptGate and forwards host scripts to a platform gate made by a
 * process-wide factory, read once at construction. CallEvent starts a background job that
 * percent-decodes the URL and asks CheckScheme on the interface thread through handOver. The job
 * then parses the call, finds the method and converts the arguments off that thread. A second
 * handOver back on the interface thread invokes the method with QMetaObject::metacall, reports any
 * error and emits callFinished. A gate destroyed in the meantime is noticed through a QPointer.
 */
#include "preview/ScriptGate.h"

#include "jobs/HandOver.h"

#include "preview/GateCall.h"

#include <QLoggingCategory>
#include <QMetaMethod>
#include <QMutexLocker>
#include <QUrl>

#include <exception>
#include <vector>

namespace {

// The bridge's log is silent unless QUIRN_DEBUG_PREVIEW=1 is set (or Qt's logging rules
// enable "quirn.preview" themselves).
const QLoggingCategory &scriptGateLog()
{
    // The category is built once, so the environment variable is read only on first use. Without
    // it, debug messages are filtered while info and above still pass.
    static const QLoggingCategory category(
        "quirn.preview", qEnvironmentVariableIntValue("QUIRN_DEBUG_PREVIEW") ? QtDebugMsg : QtInfoMsg);
    return category;
}

// A page is handed to the browser as a data URL of the whole page: the log gets its start.
QString shortUrl(const QString &url)
{
    constexpr qsizetype shown = 60;
    // A 100-character URL logs its first 60 characters followed by the count 100.
    return url.size() <= shown ? url : url.left(shown) + QStringLiteral("… (%1 characters)").arg(url.size());
}

std::shared_ptr<IScriptGateFactory> &factorySlot()
{
    // Holds one factory for the whole process; registering replaces it, and gates already made
    // keep the platform gates they got.
    static std::shared_ptr<IScriptGateFactory> factory;
    return factory;
}

// The receiver's public Q_INVOKABLE method of that name, its own before inherited ones.
std::optional<QMetaMethod> findMethod(const QMetaObject *type, const QString &name)
{
    // Walks from the receiver's class up through its bases, scanning only the methods each level
    // declares itself, so a derived method wins over a base one of the same name. Names compare
    // without case, so "go" finds Go; signals, slots and non-public methods are skipped.
    for (const QMetaObject *level = type; level; level = level->superClass()) {
        for (int i = level->methodOffset(); i < level->methodCount(); ++i) {
            const QMetaMethod method = level->method(i);
            if (method.methodType() == QMetaMethod::Method && method.access() == QMetaMethod::Public
                && name.compare(QString::fromLatin1(method.name()), Qt::CaseInsensitive) == 0)
                return method;
        }
    }
    return std::nullopt;
}

} // namespace

void registerScriptGateFactory(std::shared_ptr<IScriptGateFactory> factory) { factorySlot() = std::move(factory); }

std::shared_ptr<IScriptGateFactory> scriptGateFactory() { return factorySlot(); }

// The receiver's class name is kept as text so error messages can still name it after the receiver
// is gone; the scheme is stored lower-cased.
TScriptGate::TScriptGate(QObject *iReceiver, QObject *iWebBrowser, const QString &iScheme, JobRunner &jobs,
                         QObject *parent)
    : QObject(parent)
    , m_jobs(jobs)
    , m_receiver(iReceiver)
    , m_receiverClass(iReceiver ? QString::fromLatin1(iReceiver->metaObject()->className()) : QStringLiteral("nil"))
    , m_webBrowser(iWebBrowser)
    , m_scheme(iScheme.toLower())
{
    // Without a registered factory m_gate stays null, and CallScript and Eval then answer with an
    // empty result.
    if (const auto factory = scriptGateFactory())
        m_gate = factory->CreateScriptGate(*this);
    qCDebug(scriptGateLog) << (m_gate ? "TScriptGate.Create.GATE_CREATED" : "TScriptGate.Create.NOT_FOUND_GATE");
}

TScriptGate::~TScriptGate() = default;

void TScriptGate::CallScript(const QString &iScript, TScriptGateResultProc iResultProc)
{
    // Without a platform gate the callback still runs, with an empty string.
    if (m_gate)
        m_gate->CallScript(iScript, std::move(iResultProc));
    else if (iResultProc)
        iResultProc(QString());
}

void TScriptGate::Eval(const QString &iScript, TScriptGateResultProc iResultProc)
{
    if (m_gate)
        m_gate->Eval(iScript, std::move(iResultProc));
    else if (iResultProc)
        iResultProc(QString());
}

bool TScriptGate::CheckScheme(const QString &url)
{
    // FURLs caches only the last URL OnCheckUrl decided, so a repeat of that exact URL reuses the
    // answer. The lock guards it because CheckScheme may run on a worker as well as on the
    // interface thread.
    std::optional<bool> remembered;
    {
        QMutexLocker lock(&m_urlsLock);
        if (FURLs && FURLs->first == url)
            remembered = FURLs->second;
    }
    // OnCheckUrl runs outside the lock. answer starts false, so a handler that leaves it untouched
    // refuses the URL, and that refusal is cached too.
    if (!remembered && OnCheckUrl) {
        bool answer = false;
        OnCheckUrl(*this, url, answer);
        QMutexLocker lock(&m_urlsLock);
        FURLs = std::pair{url, answer};
        remembered = answer;
    }
    qCDebug(scriptGateLog).noquote() << QStringLiteral("TScriptGate.CheckScheme.URL = ") + shortUrl(url);
    // A URL starting with the scheme and a colon is accepted whatever the cache says: with scheme
    // app, app:Go(1) passes. The comparison is case-sensitive against the lower-cased scheme.
    return url.startsWith(m_scheme + QLatin1Char(':')) || remembered.value_or(false);
}

void TScriptGate::CallEvent(const QString &url)
{
    // The receiver's type is read here, on the thread that owns the receiver; a receiver
    // that is gone has no type to call into.
    const QMetaObject *type = m_receiver ? m_receiver->metaObject() : nullptr;
    // The QPointer turns null if the gate is destroyed, and every step on the interface thread
    // checks it before touching the gate.
    const QPointer<TScriptGate> gate(this);
    // The worker reaches the gate, which may go first, only through steps the runner (which
    // outlives the job) hands to the interface thread; those steps look whether it is still there.
    JobRunner *jobs = &m_jobs;
    m_jobs.start(
        JobRunner::Role::Background, this,
        [gate, jobs, type, url, schemeLength = m_scheme.size()](const std::stop_token &stop) {
            // The URL is decoded before the scheme check, so the cache and OnCheckUrl see the
            // decoded text.
            const QString decoded = QUrl::fromPercentEncoding(url.toUtf8());
            bool isCall = false;
            // OnCheckUrl and FURLs belong to the interface thread's gate; ask there.
            handOver(
                jobs, [&] { isCall = gate && gate->CheckScheme(decoded); }, stop);
            if (!isCall) {
                // Not a page call: nothing is invoked, but callFinished is still emitted through
                // the runner's deliver with the gate as context.
                jobs->deliver(gate, [gate] { emit gate->callFinished(); });
                return;
            }
            // Skips the scheme and its colon, so app:Go(1) is parsed as Go(1).
            const GateCall call = parseGateCall(decoded.mid(schemeLength + 1));
            std::unique_ptr<TScriptGateException> error;
            std::optional<QMetaMethod> method;
            std::vector<QVariant> values;
            bool drop = false;
            // The checks run in order, and the first one that fails decides the outcome, so a
            // missing method is reported before any argument is looked at.
            if (call.method.isEmpty()) {
                drop = true; // nothing after the colon: nothing to call
            } else if (!type) {
                // The message is left empty here; it is filled on the interface thread, where the
                // class name is read from the gate.
                error = std::make_unique<TScriptGateTargetTypeNotFound>(QString());
            } else if (!(method = findMethod(type, call.method))) {
                error = std::make_unique<TScriptGateMethodNotFound>(QStringLiteral("Method not found: ") + call.method);
            } else if (call.arguments.size() != method->parameterCount()) {
                error = std::make_unique<TScriptGateParameterCountMismatch>(
                    QStringLiteral("Parameter count mismatch."));
            } else {
                // Conversion stops at the first drop or error; values ends up with one QVariant
                // per parameter only when neither happens.
                for (int i = 0; i < call.arguments.size() && !drop && !error; ++i) {
                    GateArgument argument = convertGateArgument(cleanGateArgument(call.arguments.at(i)),
                                                                method->parameterMetaType(i));
                    if (argument.outcome == GateArgument::Outcome::Drop)
                        drop = true;
                    else if (argument.outcome == GateArgument::Outcome::Error)
                        error = std::make_unique<TScriptGateException>(argument.error);
                    else
                        values.push_back(std::move(argument.value));
                }
            }
            handOver(
                jobs,
                [gate, drop, method, &error, &values] {
                    if (!gate)
                        return;
                    // Replaces the empty-message error from the worker with one that names the
                    // receiver's class.
                    if (error && dynamic_cast<TScriptGateTargetTypeNotFound *>(error.get()))
                        error = std::make_unique<TScriptGateTargetTypeNotFound>(QStringLiteral("Target type not found:")
                                                                                + gate->m_receiverClass);
                    if (!error && !drop) {
                        // The receiver may have gone since the worker read its type; then nothing
                        // is invoked and the call fails as target type not found.
                        if (!gate->m_receiver) {
                            error = std::make_unique<TScriptGateTargetTypeNotFound>(
                                QStringLiteral("Target type not found:") + gate->m_receiverClass);
                        } else {
                            if (gate->OnBeforeCalled)
                                gate->OnBeforeCalled(*gate);
                            // metacall's argument array starts with the return slot, left null so
                            // any return value is discarded, followed by a pointer to each
                            // converted value. Go(int, QString) passes {null, &int, &QString}.
                            std::vector<void *> arguments{nullptr};
                            for (QVariant &value : values)
                                arguments.push_back(value.data());
                            // Only standard exceptions are caught and turned into an error;
                            // OnAfterCalled runs after the invocation either way.
                            try {
                                QMetaObject::metacall(gate->m_receiver, QMetaObject::InvokeMetaMethod,
                                                      method->methodIndex(), arguments.data());
                            } catch (const std::exception &raised) {
                                error = std::make_unique<TScriptGateException>(QString::fromLocal8Bit(raised.what()));
                            }
                            if (gate->OnAfterCalled)
                                gate->OnAfterCalled(*gate);
                        }
                    }
                    // The error is reported before callFinished, so anyone waiting on the signal
                    // sees OnCallError already run.
                    if (error)
                        gate->ReportError(*error);
                    emit gate->callFinished();
                },
                stop);
        },
        [] {});
}

// Logs the message at debug level, then passes the error to OnCallError when one is set.
void TScriptGate::ReportError(const TScriptGateException &error)
{
    qCDebug(scriptGateLog).noquote() << QStringLiteral("TScriptGate.Error: ") + error.message();
    if (OnCallError)
        OnCallError(*this, error);
}
