#pragma once

// Helpers shared by the test programs: temporary files, a private settings file, the CLI
// as a child process, and a status view that records what it was told.

#include "core/SettingsFile.h"
#include "core/StatusView.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <ostream>

// A temporary folder that lives as long as the object; files are written as raw bytes.
class TempFolder {
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString write(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
};

// Sets (or, with no value, removes) an environment variable for the object's life and then
// restores what was there before, so no test leaves the environment changed.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char *name, const std::optional<QByteArray> &value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    const char *m_name;
    std::optional<QByteArray> m_previous;
};

// A fresh settings file for the object's life. file() hands it to a Workspace directly; for
// code that reads the default file (and the CLI started as a child), QUIRN_INI points at it
// until the object goes.
class ScopedSettings {
public:
    explicit ScopedSettings(const QByteArray &content = QByteArray());
    QString path() const { return m_folder.filePath(QStringLiteral("Quirn.ini")); }
    SettingsFile file() const { return SettingsFile(path()); }
    QByteArray content() const;

private:
    TempFolder m_folder;
    std::optional<ScopedEnvironment> m_environment;
};

struct ProcessResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// The quirn-cli program of this build.
QString cliPath();
// Runs quirn-cli with the arguments and waits for it (UTF-8 output decoded). It runs under
// the English locale C.UTF-8 unless environment says otherwise: each entry "NAME=value" sets
// a variable, a bare "NAME" removes one.
ProcessResult runCli(const QStringList &arguments, const QString &workingDir = QString(),
                     const QStringList &environment = {});

// Records every status call as a line ("Text:…", "Message:…", "Percent:…", "PBShow:…", "Memo:…",
// "Close"); final messages are kept whole in messages.
class RecordingStatusView : public StatusView {
public:
    void Text(const QString &text) override { calls.append(QStringLiteral("Text:") + text); }
    void showMessage(const UserMessage &message) override
    {
        calls.append(QStringLiteral("Message:") + message.text);
        messages.append(message);
    }
    void PBShow(bool show) override { calls.append(QStringLiteral("PBShow:%1").arg(show)); }
    void Memo(const QString &line) override { calls.append(QStringLiteral("Memo:") + line); }
    void Close() override { calls.append(QStringLiteral("Close")); }
    QStringList texts() const;
    QStringList calls;
    QList<UserMessage> messages;

protected:
    void showPercent(int percent) override { calls.append(QStringLiteral("Percent:%1").arg(percent)); }
};

// A novel of the shared corpus, in the folder $QUIRN_CORPUS names (by default the one
// beside the source tree).
QString corpusPath(const QString &name);
// A small fixture file of tests/data.
QString testDataPath(const QString &name);
// In a Qt test: skips the test, saying so, when the novel at path of the shared corpus is absent.
#define QSKIP_WITHOUT_CORPUS(path)                                                                                     \
    do {                                                                                                               \
        if (!QFileInfo::exists(path))                                                                                  \
            QSKIP(qPrintable(QStringLiteral("skipped: the shared corpus is absent (%1)").arg(path)));                  \
    } while (false)

// Readable failure output for messages.
void PrintTo(const UserMessage &message, std::ostream *out);
