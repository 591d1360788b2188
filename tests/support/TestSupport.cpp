/*
 * Implements the shared test helpers. TempFolder writes raw files, and ScopedEnvironment saves and
 * restores one variable. ScopedSettings combines the two to point QUIRN_INI at its own file.
 * runCli starts the CLI with a fixed locale plus per-call overrides and collects its exit code and
 * decoded output.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

TempFolder::TempFolder() = default;

QString TempFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = filePath(name);
    // Creates the parent folders first, so a name like "sub/a.txt" works.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed open writes nothing but still returns the path.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

ScopedEnvironment::ScopedEnvironment(const char *name, const std::optional<QByteArray> &value)
    : m_name(name)
{
    // Remembering whether the variable was set at all lets the destructor remove it again rather
    // than leave it set to an empty value.
    if (qEnvironmentVariableIsSet(name))
        m_previous = qgetenv(name);
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (m_previous)
        qputenv(m_name, *m_previous);
    else
        qunsetenv(m_name);
}

ScopedSettings::ScopedSettings(const QByteArray &content)
{
    // With empty content no file is written, so the path names a file the code under test may
    // create.
    if (!content.isEmpty())
        m_folder.write(QStringLiteral("Quirn.ini"), content);
    // Members are destroyed in reverse order, so the variable is restored before the folder is
    // deleted.
    m_environment.emplace("QUIRN_INI", path().toUtf8());
}

QByteArray ScopedSettings::content() const
{
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString cliPath() { return QStringLiteral(QUIRN_CLI); }

ProcessResult runCli(const QStringList &arguments, const QString &workingDir, const QStringList &environment)
{
    QProcess process;
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // These defaults are applied before the caller's entries, so an entry can still set LANGUAGE
    // or replace LC_ALL.
    variables.remove(QStringLiteral("LANGUAGE"));
    variables.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (const QString &entry : environment) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals < 0)
            variables.remove(entry);
        else
            variables.insert(entry.left(equals), entry.mid(equals + 1));
    }
    process.setProcessEnvironment(variables);
    process.start(cliPath(), arguments);
    // Closing stdin gives the child end-of-input at once instead of leaving it waiting.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    ProcessResult result;
    // A crash or a timeout kill counts as exit code -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QStringList RecordingStatusView::texts() const
{
    QStringList result;
    for (const QString &call : calls) {
        if (call.startsWith(QLatin1String("Text:")))
            result.append(call.mid(5));
    }
    return result;
}

QString corpusPath(const QString &name)
{
    // The variable, when set, overrides the folder fixed at build time.
    const QString folder = qEnvironmentVariableIsSet("QUIRN_CORPUS") ? qEnvironmentVariable("QUIRN_CORPUS")
                                                                     : QStringLiteral(QUIRN_CORPUS);
    return folder + QLatin1Char('/') + name;
}

QString testDataPath(const QString &name) { return QStringLiteral(QUIRN_TEST_DATA "/") + name; }

// Googletest uses this to print a UserMessage as its quoted text and numeric buttons value.
void PrintTo(const UserMessage &message, std::ostream *out)
{
    *out << '"' << message.text.toStdString() << "\" " << int(message.buttons);
}
