#include "BookFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <zip.h>

QList<ZipEntry> readZip(const QString &path)
{
    QList<ZipEntry> entries;
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0)
            continue;
        ZipEntry entry;
        entry.name = QString::fromUtf8(stat.name);
        entry.stored = stat.comp_method == ZIP_CM_STORE;
        entry.data.resize(qsizetype(stat.size));
        zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (file) {
            zip_fread(file, entry.data.data(), stat.size);
            zip_fclose(file);
        }
        entries.append(entry);
    }
    zip_close(archive);
    return entries;
}

EpubcheckResult runEpubcheck(const QString &path)
{
    // The package installs a jar behind the command; run it through java when it is one.
    const QString command = QStandardPaths::findExecutable(QStringLiteral("epubcheck"));
    const QString target = QFileInfo(command).canonicalFilePath();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (target.endsWith(QLatin1String(".jar")))
        process.start(QStringLiteral("java"), {QStringLiteral("-jar"), target, path});
    else
        process.start(command, {path});
    process.waitForFinished(180000);
    EpubcheckResult result;
    result.output = QString::fromUtf8(process.readAll());
    result.valid = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
        && !result.output.contains(QLatin1String("ERROR"));
    return result;
}

QString writeScript(const QString &path, const QByteArray &body)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(body);
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                            | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    }
    return path;
}
