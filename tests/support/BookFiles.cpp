/*
 * Builds and inspects e-book files for tests with libzip and Qt: readZip and writeZip move whole
 * entry lists to and from archives, epubEntries, epubPackage and xhtmlPage make the parts of a
 * small EPUB for writeZip, runEpubcheck checks a written book with the external checker, and
 * writeScript writes an executable file.
 */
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
    // A path that cannot be opened gives the same empty list as an empty archive; the libzip error
    // code is not looked at.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // An entry whose details cannot be read is left out, so list positions can then differ
        // from archive indexes.
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0)
            continue;
        ZipEntry entry;
        entry.name = QString::fromUtf8(stat.name);
        // Only the store method counts as stored; any other method reads back as compressed, and
        // writeZip would deflate it.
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

bool writeZip(const QString &path, const QList<ZipEntry> &entries)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const ZipEntry &entry : entries) {
        // libzip reads the buffers when the archive is closed, so they live in the list until then.
        zip_source_t *source = zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The source was not taken by the archive, so it is freed here, and discarding writes
            // nothing to disk.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        // Stored entries keep no compression, as the mimetype entry of an EPUB must.
        zip_set_file_compression(archive, zip_uint64_t(index), entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // The archive is written only here, so a write failure shows up as false from this close.
    return zip_close(archive) == 0;
}

QList<ZipEntry> epubEntries(const QString &opfPath, const QList<ZipEntry> &files)
{
    // The mimetype goes first and stored, as the EPUB container format asks; the caller's files
    // follow these two.
    QList<ZipEntry> entries{
        {QStringLiteral("mimetype"), true, "application/epub+zip"},
        {QStringLiteral("META-INF/container.xml"), false,
         "<?xml version=\"1.0\"?><container version=\"1.0\" "
         "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles><rootfile full-path=\""
             + opfPath.toUtf8() + "\" media-type=\"application/oebps-package+xml\"/></rootfiles></container>"},
    };
    return entries + files;
}

QByteArray epubPackage(const QList<QStringList> &manifest, const QStringList &spine, const QString &tocId,
                       const QString &version)
{
    QString opf = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                 "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"%1\">\n"
                                 "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                                 "<dc:title>测试之书</dc:title><dc:creator>某作者</dc:creator>"
                                 "<dc:language>zh-TW</dc:language></metadata>\n<manifest>\n")
                      .arg(version);
    for (const QStringList &item : manifest) {
        // Missing list positions read as empty, so a three-element item gets no properties
        // attribute, while a fourth value nav adds properties="nav"; all four values go in one arg
        // pass, so a % in an href is not expanded again.
        opf += QStringLiteral("<item id=\"%1\" href=\"%2\" media-type=\"%3\"%4/>\n")
                   .arg(item.value(0), item.value(1), item.value(2),
                        item.value(3).isEmpty() ? QString() : QStringLiteral(" properties=\"%1\"").arg(item.value(3)));
    }
    // An empty tocId gives a bare spine tag; "ncx" gives <spine toc="ncx">.
    opf += QStringLiteral("</manifest>\n<spine%1>").arg(tocId.isEmpty() ? QString() : QStringLiteral(" toc=\"%1\"").arg(tocId));
    for (const QString &id : spine)
        opf += QStringLiteral("<itemref idref=\"%1\"/>").arg(id);
    return (opf + QStringLiteral("</spine>\n</package>\n")).toUtf8();
}

QByteArray xhtmlPage(const QString &title, const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html>\n"
                          "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>%1</title>"
                          "<style>p { margin: 0 }</style></head>\n<body>%2</body></html>\n")
        .arg(title, body)
        .toUtf8();
}

EpubcheckResult runEpubcheck(const QString &path)
{
    // The package installs a jar behind the command; run it through java when it is one.
    const QString command = QStandardPaths::findExecutable(QStringLiteral("epubcheck"));
    // Symlinks are resolved so a command that is a link to a jar is run with java -jar.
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
    // Valid needs a normal exit, code 0, and no ERROR anywhere in the merged output.
    result.valid = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
        && !result.output.contains(QLatin1String("ERROR"));
    return result;
}

QString writeScript(const QString &path, const QByteArray &body)
{
    // Missing parent folders are made first; the path is returned even when the file could not be
    // opened.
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
