#pragma once

// Helpers shared by the test programs: temporary files, a private settings file, the CLI
// as a child process, and a status view that records what it was told.

#include "core/StatusView.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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

// Points QUIRN_INI at a fresh file for the object's life (and restores the old value).
class ScopedSettings {
public:
    explicit ScopedSettings(const QByteArray &content = QByteArray());
    ~ScopedSettings();
    QString path() const { return m_folder.filePath(QStringLiteral("Quirn.ini")); }
    QByteArray content() const;

private:
    TempFolder m_folder;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

struct ProcessResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// The quirn-cli program of this build.
QString cliPath();
// Runs quirn-cli with the arguments and waits for it (UTF-8 output decoded).
ProcessResult runCli(const QStringList &arguments, const QString &workingDir = QString());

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

// A path inside tests/data.
QString testDataPath(const QString &name);
// A novel of the shared corpus.
QString corpusPath(const QString &name);

// Readable failure output for messages.
void PrintTo(const UserMessage &message, std::ostream *out);
