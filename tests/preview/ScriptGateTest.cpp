// The page-to-host bridge on a page with script: the call forms a page may write, how the
// arguments arrive, the errors, and scripts run by the host.

#include "PreviewTestSupport.h"

#include "preview/ScriptGate.h"

#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

// Records each call that reaches it as text in calls, so a table row can compare the exact name
// and argument values the gate delivered.
class Receiver : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void Ping() { calls.append(u"Ping"_s); }
    Q_INVOKABLE void One(const QString &a) { calls.append(u"One:"_s + a); }
    Q_INVOKABLE void Two(const QString &a, const QString &b) { calls.append(u"Two:"_s + a + u'|' + b); }
    Q_INVOKABLE void Kinds(int i, bool b, double d, const QString &s)
    {
        calls.append(u"Kinds:%1|%2|%3|%4"_s.arg(i).arg(b ? u"true"_s : u"false"_s).arg(d).arg(s));
    }
    // Throws a standard exception; the rows expect the gate to report its message as a plain
    // TScriptGateException and still count the call as made.
    Q_INVOKABLE void Fail() { throw std::runtime_error("failed on purpose"); }
    // Not invokable through the meta-object system, so the gate reports it as not found, the same
    // as an unknown name.
    void NotInvokable() { calls.append(u"NotInvokable"_s); }
    QStringList calls;
};

class ScriptGateTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_view = std::make_unique<QWebEngineView>();
        m_view->page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        m_view->resize(400, 300);
        m_view->show();
        // The gate comes first: the engine hands a page's calls to a scheme handler only when
        // the handler was there before the page loaded.
        m_receiver = std::make_unique<Receiver>();
        // The name is given in mixed case; checkScheme shows the gate matches it as hostgate.
        m_gate = std::make_unique<TScriptGate>(m_receiver.get(), m_view.get(), u"HostGate"_s, m_jobs);
        QSignalSpy loaded(m_view.get(), &QWebEngineView::loadFinished);
        // add, join and boom serve hostScripts; the paragraph's text is read back after each page
        // call to show the page did not navigate away.
        m_view->setHtml(u"<html><body><p id='p'>正文</p><script>"
                        "function add(a, b) { return Number(a) + Number(b); }"
                        "function join(a, b) { return a + '/' + b; }"
                        "function boom() { throw new Error('x'); }"
                        "</script></body></html>"_s);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 60000);
        // Set only after the load, and m_errors is cleared because it lives on the test object
        // from one test function to the next.
        m_gate->OnCallError = [this](TScriptGate &, const TScriptGate::TScriptGateException &error) {
            m_errors.append(errorKind(error) + u": "_s + error.message());
        };
        m_errors.clear();
    }

    void cleanup()
    {
        m_gate.reset();
        m_view.reset();
    }

    void pageCalls_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("errors");
        const QStringList none;
        QTest::newRow("empty parentheses") << u"Ping()"_s << QStringList{u"Ping"_s} << none;
        QTest::newRow("bare name") << u"Ping"_s << QStringList{u"Ping"_s} << none;
        QTest::newRow("other letter case") << u"pInG()"_s << QStringList{u"Ping"_s} << none;
        QTest::newRow("quoted second argument") << u"Two(1, 'two')"_s << QStringList{u"Two:1|two"_s} << none;
        QTest::newRow("chinese argument") << u"One('中文')"_s << QStringList{u"One:中文"_s} << none;
        QTest::newRow("percent-encoded argument") << u"One(%E4%B8%AD%E6%96%87)"_s << QStringList{u"One:中文"_s} << none;
        // An unreadable int arrives as 0 and a doubled single quote inside quotes as one quote,
        // while an unreadable double a few rows below drops the call with no error at all.
        QTest::newRow("conversions") << u"Kinds(x, TRUE, 2.5, 'it''s')"_s << QStringList{u"Kinds:0|true|2.5|it's"_s}
                                     << none;
        QTest::newRow("number as boolean, double quotes")
            << u"Kinds(7, 0, -1.5, \"a b\")"_s << QStringList{u"Kinds:7|false|-1.5|a b"_s} << none;
        QTest::newRow("unreadable number drops the call") << u"Kinds(1, 1, abc, s)"_s << none << none;
        QTest::newRow("trailing semicolon is an argument")
            << u"One(x);"_s << none << QStringList{u"TScriptGateParameterCountMismatch: Parameter count mismatch."_s};
        QTest::newRow("unknown method") << u"Nope()"_s << none
                                        << QStringList{u"TScriptGateMethodNotFound: Method not found: Nope"_s};
        QTest::newRow("only invokable methods")
            << u"NotInvokable()"_s << none
            << QStringList{u"TScriptGateMethodNotFound: Method not found: NotInvokable"_s};
        QTest::newRow("QObject slots are not reachable")
            << u"deleteLater()"_s << none << QStringList{u"TScriptGateMethodNotFound: Method not found: deleteLater"_s};
        QTest::newRow("raised by the method")
            << u"Fail()"_s << none << QStringList{u"TScriptGateException: failed on purpose"_s};
        // Unlike the unreadable number, a word that is not a Boolean is reported as an error.
        QTest::newRow("bad boolean") << u"Kinds(1, maybe, 1, s)"_s << none
                                     << QStringList{u"TScriptGateException: Not a Boolean: maybe"_s};
    }

    void pageCalls()
    {
        QFETCH(QString, call);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, errors);
        int before = 0, after = 0;
        m_gate->OnBeforeCalled = [&](TScriptGate &) { ++before; };
        m_gate->OnAfterCalled = [&](TScriptGate &) { ++after; };
        navigateFromPage(u"hostgate:"_s + call);
        QCOMPARE(m_receiver->calls, calls);
        QCOMPARE(m_errors, errors);
        // The hooks fire only when the method was reached, meaning it recorded a call or threw:
        // Nope() gives no call and a not-found error, so 0; Fail() gives the failed-on-purpose
        // error, so 1; the unreadable-number row has no error, value(0) is empty, so 0.
        const int invoked = calls.isEmpty() && !errors.value(0).startsWith(u"TScriptGateException: failed"_s) ? 0 : 1;
        QCOMPARE(before, invoked);
        QCOMPARE(after, invoked);
        // The page stayed where it was.
        QCOMPARE(runScript(m_view->page(), u"document.getElementById('p').textContent"_s).toString(), u"正文"_s);
    }

    void receiverGoneIsTargetTypeNotFound()
    {
        // With the receiver destroyed before the call, the gate reports the target type by its
        // class name instead of calling.
        m_receiver.reset();
        navigateFromPage(u"hostgate:Ping()"_s);
        QCOMPARE(m_errors, QStringList{u"TScriptGateTargetTypeNotFound: Target type not found:Receiver"_s});
    }

    void checkScheme()
    {
        // The scheme is compared in lower case, as stored; other URLs are asked about once.
        QVERIFY(m_gate->CheckScheme(u"hostgate:Ping"_s));
        // Upper case fails while no OnCheckUrl handler is set.
        QVERIFY(!m_gate->CheckScheme(u"HOSTGATE:Ping"_s));
        QStringList asked;
        m_gate->OnCheckUrl = [&](TScriptGate &, const QString &url, bool &done) {
            asked.append(url);
            done = url.startsWith(u"HOSTGATE:"_s);
        };
        // asked holds this URL once although it is checked twice, and the https URL is refused by
        // the handler's done = false.
        QVERIFY(m_gate->CheckScheme(u"HOSTGATE:Ping"_s));
        QVERIFY(m_gate->CheckScheme(u"HOSTGATE:Ping"_s));
        QVERIFY(!m_gate->CheckScheme(u"https://127.0.0.1/"_s));
        QCOMPARE(asked, (QStringList{u"HOSTGATE:Ping"_s, u"https://127.0.0.1/"_s}));
    }

    void hostScripts()
    {
        // Arguments reach the page function as text: add converts them with Number, and a quoted
        // argument keeps its comma while the bare c is passed as the letter c.
        QCOMPARE(callScript(u"add(2, 3)"_s), u"5"_s);
        QCOMPARE(callScript(u"join(\"a, b\", c)"_s), u"a, b/c"_s);
        // A function that throws answers an empty string, not the no-answer marker.
        QCOMPARE(callScript(u"boom()"_s), QString());
        // Not a function of the page: the text runs as script and answers nothing.
        QCOMPARE(callScript(u"document.title = 'set'"_s), QString());
        QTRY_COMPARE_WITH_TIMEOUT(m_view->page()->title(), u"set"_s, 60000);
        // Eval sees the document (not the page's functions) and takes the whole expression.
        QCOMPARE(eval(u"document.getElementById('p').textContent + ' ' + (1 + 2)"_s), u"正文 3"_s);
        QCOMPARE(eval(u"typeof add"_s), u"undefined"_s);
    }

    void withoutPlatformGateEverythingAnswersEmpty()
    {
        // The factory is put back before any check can fail, so later test functions still get the
        // platform gate.
        const auto factory = scriptGateFactory();
        registerScriptGateFactory(nullptr);
        TScriptGate gate(m_receiver.get(), m_view.get(), u"hostgate"_s, m_jobs);
        registerScriptGateFactory(factory);
        QVERIFY(!gate.hasPlatformGate());
        QString answer = u"none"_s;
        gate.Eval(u"1"_s, [&](const QString &result) { answer = result; });
        QCOMPARE(answer, QString()); // at once
    }

private:
    // The specific kinds are tested first; anything else, including what a throwing method raises,
    // maps to TScriptGateException.
    static QString errorKind(const TScriptGate::TScriptGateException &error)
    {
        if (dynamic_cast<const TScriptGate::TScriptGateTargetTypeNotFound *>(&error))
            return u"TScriptGateTargetTypeNotFound"_s;
        if (dynamic_cast<const TScriptGate::TScriptGateMethodNotFound *>(&error))
            return u"TScriptGateMethodNotFound"_s;
        if (dynamic_cast<const TScriptGate::TScriptGateParameterCountMismatch *>(&error))
            return u"TScriptGateParameterCountMismatch"_s;
        return u"TScriptGateException"_s;
    }

    void navigateFromPage(const QString &url)
    {
        QSignalSpy finished(m_gate.get(), &TScriptGate::callFinished);
        // Backslashes are escaped before quotes so the quote escapes are not doubled, letting the
        // URL sit in a single-quoted script literal; e.g. One('a') becomes One(\'a\') and the
        // script string is again One('a').
        const QString quoted = QString(url).replace(u'\\', u"\\\\"_s).replace(u'\'', u"\\'"_s);
        // The navigation runs in the page's own world; the script's result is not used, only the
        // gate's callFinished signal, which must fire exactly once within a minute.
        runScript(m_view->page(), u"location.href = '"_s + quoted + u"'; 1"_s, QWebEngineScript::MainWorld);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
    }

    // Waits up to a minute; the no-answer marker keeps a missing callback apart from an empty
    // answer such as boom()'s.
    QString callScript(const QString &script)
    {
        std::optional<QString> answer;
        m_gate->CallScript(script, [&](const QString &result) { answer = result; });
        if (!QTest::qWaitFor([&] { return answer.has_value(); }, 60000))
            return u"(no answer)"_s;
        return *answer;
    }

    QString eval(const QString &script)
    {
        std::optional<QString> answer;
        m_gate->Eval(script, [&](const QString &result) { answer = result; });
        if (!QTest::qWaitFor([&] { return answer.has_value(); }, 60000))
            return u"(no answer)"_s;
        return *answer;
    }

    // Declared first, so it is destroyed after the view, receiver and gate declared below it.
    JobRunner m_jobs;
    std::unique_ptr<QWebEngineView> m_view;
    std::unique_ptr<Receiver> m_receiver;
    std::unique_ptr<TScriptGate> m_gate;
    QStringList m_errors;
};

QUIRN_WEBENGINE_TEST_MAIN(ScriptGateTest)
#include "ScriptGateTest.moc"
