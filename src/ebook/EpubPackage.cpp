/*
 * Reads an e-book's package. container.xml names the package document, and that document gives the
 * metadata, the manifest of items, the spine order, and the navigation and cover files. epubPath
 * turns each href into an archive name relative to the referring entry, and the other readers
 * resolve their links the same way. The manifest is first gathered into a hash by id, so the
 * spine, the NCX and the cover can be looked up only after the whole package has been read. A
 * missing container or package, or an empty spine, throws EpubError.
 */
#include "ebook/EpubPackage.h"

#include "ebook/EpubError.h"
#include "ebook/EpubZip.h"

#include <QUrl>
#include <QXmlStreamReader>

namespace {

struct ManifestItem {
    QString path;
    QString mediaType;
    QString properties;
};

// what names the file's role in the message; errors from read itself, for corrupt or oversized
// entries, pass through unchanged.
QByteArray readEntry(EpubZip &zip, const QString &name, const QString &what)
{
    const std::optional<QByteArray> bytes = zip.read(name);
    if (!bytes)
        throw EpubError{QStringLiteral("EPUB文件已损坏：缺少%1（%2）").arg(what, name)};
    return *bytes;
}

// Takes the first rootfile with a non-empty full-path; that path is relative to the archive root,
// hence the empty base.
QString packagePath(EpubZip &zip)
{
    QXmlStreamReader xml(readEntry(zip, QStringLiteral("META-INF/container.xml"), QStringLiteral("容器文件")));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"rootfile") {
            const QString path = xml.attributes().value(QStringLiteral("full-path")).toString();
            if (!path.isEmpty())
                return epubPath(QString(), path);
        }
    }
    throw EpubError{QStringLiteral("EPUB文件已损坏：容器文件没有指明书的内容")};
}

// The directory part with its trailing slash: "OEBPS/text/ch1.xhtml" gives "OEBPS/text/", and a
// name without a slash gives an empty string.
QString baseOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

} // namespace

QString epubPath(const QString &base, const QString &href, QString *fragment)
{
    QString target = href.trimmed();
    const qsizetype hash = target.indexOf(QLatin1Char('#'));
    if (fragment)
        *fragment = hash < 0 ? QString() : QUrl::fromPercentEncoding(target.mid(hash + 1).toUtf8());
    if (hash >= 0)
        target.truncate(hash);
    // A bare fragment such as "#note3" points into the base page itself; when the base is empty or
    // a directory, the result is empty.
    if (target.isEmpty())
        return base.endsWith(QLatin1Char('/')) || base.isEmpty() ? QString() : base;
    target = QUrl::fromPercentEncoding(target.toUtf8());
    // A leading slash starts from the archive root; otherwise the href is joined to the base's
    // directory. Example: base "OEBPS/text/ch1.xhtml" and href "../images/a%20b.png" split into
    // OEBPS, text, .., images, "a b.png", which resolves to "OEBPS/images/a b.png".
    const QStringList parts = (target.startsWith(QLatin1Char('/')) ? target : baseOf(base) + target)
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList resolved;
    for (const QString &part : parts) {
        // A ".." above the root is dropped instead of failing.
        if (part == u"..") {
            if (!resolved.isEmpty())
                resolved.removeLast();
        } else if (part != u".") {
            resolved.append(part);
        }
    }
    return resolved.join(QLatin1Char('/'));
}

EpubPackage readEpubPackage(EpubZip &zip)
{
    const QString opfPath = packagePath(zip);
    QXmlStreamReader xml(readEntry(zip, opfPath, QStringLiteral("内容清单")));
    EpubPackage package;
    QHash<QString, ManifestItem> manifest;
    QStringList spineIds;
    QString tocId;
    QString coverId;
    // name() is the local name, so dc:title matches "title". Only the first title, creator and
    // language are kept.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        const QXmlStreamAttributes attributes = xml.attributes();
        const auto attribute = [&](const char *key) { return attributes.value(QLatin1String(key)).toString(); };
        const auto text = [&] {
            return xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        };
        if (name == u"title" && package.title.isEmpty()) {
            package.title = text();
        } else if (name == u"creator" && package.author.isEmpty()) {
            package.author = text();
        } else if (name == u"language" && package.language.isEmpty()) {
            package.language = text();
        } else if (name == u"meta" && attribute("name") == u"cover") {
            // EPUB 2 names its cover by a manifest id in a meta element; that id is resolved after
            // the manifest is complete.
            coverId = attribute("content");
        } else if (name == u"item") {
            const QString id = attribute("id");
            // A repeated id replaces the earlier item.
            manifest.insert(id, {epubPath(opfPath, attribute("href")), attribute("media-type"), attribute("properties")});
        } else if (name == u"spine") {
            tocId = attribute("toc");
        } else if (name == u"itemref" && attribute("linear") != u"no") {
            spineIds.append(attribute("idref"));
        }
    }
    // A broken package still gives what was read before the fault.
    for (auto item = manifest.cbegin(); item != manifest.cend(); ++item) {
        const QStringList properties = item->properties.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (properties.contains(QStringLiteral("nav")))
            package.nav = item->path;
        if (properties.contains(QStringLiteral("cover-image")))
            package.cover = item->path;
        if (item->mediaType == u"application/x-dtbncx+xml" && package.ncx.isEmpty())
            package.ncx = item->path;
    }
    // The spine's toc attribute overrides any NCX found by media type.
    if (manifest.contains(tocId))
        package.ncx = manifest.value(tocId).path;
    // The meta cover is used only when no cover-image property named one, and only if it refers to
    // an image.
    if (package.cover.isEmpty() && manifest.contains(coverId)
        && manifest.value(coverId).mediaType.startsWith(QLatin1String("image/")))
        package.cover = manifest.value(coverId).path;
    // Spine ids missing from the manifest give empty paths and are dropped, and so are the nav and
    // NCX pages when the spine lists them.
    for (const QString &id : spineIds) {
        const QString path = manifest.value(id).path;
        if (!path.isEmpty() && path != package.nav && path != package.ncx)
            package.spine.append(path);
    }
    if (package.spine.isEmpty())
        throw EpubError{QStringLiteral("EPUB文件已损坏：内容清单中没有任何页面")};
    return package;
}
