/*
 * Resolves a request-relative name inside the shared folder. Plain-text escapes are refused before
 * the disk is touched. Both paths are then canonicalised, so links are followed, and the target
 * must lie under the folder's resolved root.
 */
#include "wifi/SharedPath.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool hasParentPart(QString relativeName)
{
    // Backslashes count as separators too, for folders on Windows.
    return relativeName.replace(QLatin1Char('\\'), QLatin1Char('/'))
        .split(QLatin1Char('/'))
        .contains(QLatin1String(".."));
}

} // namespace

SharedPath resolveSharedPath(const QString &folder, const QString &relativeName)
{
    if (relativeName.contains(QChar(0)) || QDir::isAbsolutePath(relativeName)
        || relativeName.startsWith(QLatin1Char('\\')) || hasParentPart(relativeName))
        return {SharedPath::Outside, {}};

    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return {SharedPath::Missing, {}};
    const QString target = QFileInfo(root + QLatin1Char('/') + relativeName).canonicalFilePath();
    if (target.isEmpty())
        return {SharedPath::Missing, {}};
    // The trailing slash stops "/books2/x" passing as inside "/books"; a root of "/" already ends
    // with one.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (!target.startsWith(prefix))
        return {SharedPath::Outside, {}};
    return {SharedPath::Inside, target};
}
