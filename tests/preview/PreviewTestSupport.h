#pragma once

// Helpers of the browser tests: their program start (the bridge's scheme must be known to
// the browser engine before the application exists) and running script in a page.

#include "preview/ScriptGateWebEngine.h"

#include <QApplication>
#include <QString>
#include <QTest>
#include <QVariant>

class QWebEnginePage;

#define QUIRN_WEBENGINE_TEST_MAIN(TestObject)                                                                          \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        registerScriptGatePlatform();                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// Runs script in the page and waits for its result (in the host's world unless told).
QVariant runScript(QWebEnginePage *page, const QString &script, quint32 world = HostQueryWorld);
