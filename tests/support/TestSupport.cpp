#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

TempFolder::TempFolder() = default;

QString TempFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

ScopedSettings::ScopedSettings(const QByteArray &content)
    : m_previous(qgetenv("QUIRN_INI"))
    , m_hadPrevious(qEnvironmentVariableIsSet("QUIRN_INI"))
{
    if (!content.isEmpty())
        m_folder.write(QStringLiteral("Quirn.ini"), content);
    qputenv("QUIRN_INI", path().toUtf8());
}

ScopedSettings::~ScopedSettings()
{
    if (m_hadPrevious)
        qputenv("QUIRN_INI", m_previous);
    else
        qunsetenv("QUIRN_INI");
}

QByteArray ScopedSettings::content() const
{
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString cliPath()
{
    return QStringLiteral(QUIRN_CLI);
}

ProcessResult runCli(const QStringList &arguments, const QString &workingDir)
{
    QProcess process;
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(cliPath(), arguments);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    ProcessResult result;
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

QString testDataPath(const QString &name)
{
    return QStringLiteral(QUIRN_TEST_DATA) + QLatin1Char('/') + name;
}

QString corpusPath(const QString &name)
{
    return QStringLiteral(QUIRN_CORPUS) + QLatin1Char('/') + name;
}

void PrintTo(const UserMessage &message, std::ostream *out)
{
    *out << '"' << message.text.toStdString() << "\" " << int(message.buttons);
}
