/*
 * Brings path texts to one separator and decides whether a name stays under a folder. insideFolder
 * builds a cleaned absolute path, then compares folder and target after resolved has followed
 * their links; safeFileName works on the text alone and reads no disk.
 */
#include "output/ReportPaths.h"

#include <QDir>
#include <QFileInfo>

namespace wms::ReportPaths {

QString normalise(const QString &path)
{
    QString result = path;
    result.replace(u'\\', u'/');
    return result;
}

bool isRooted(const QString &path)
{
    if (path.size() > 1 && path.at(1) == u':')
        return true;
    if (path.startsWith(QLatin1String("\\\\")))
        return true;
    return QDir::isAbsolutePath(normalise(path));
}

namespace {
// The path with every existing part resolved through symbolic links.
QString resolved(const QString &absolute)
{
    // Walks up to the nearest part that exists, since canonicalFilePath is empty for a missing
    // file, and puts the rest back: if /data/out links to /srv/out, /data/out/new/a.pdf gives
    // /srv/out/new/a.pdf.
    QString existing = absolute;
    QString rest;
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const auto slash = existing.lastIndexOf(u'/');
        if (slash <= 0)
            return absolute;
        rest = existing.mid(slash) + rest;
        existing = existing.left(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return canonical.isEmpty() ? absolute : canonical + rest;
}
} // namespace

QString insideFolder(const QString &folder, const QString &name)
{
    if (folder.trimmed().isEmpty() || name.trimmed().isEmpty())
        return {};
    const QString base = QDir::cleanPath(QDir(normalise(folder)).absolutePath());
    const QString wanted = normalise(name);
    const QString full = QDir::cleanPath(QDir::isAbsolutePath(wanted) ? wanted : base + u'/' + wanted);
    const QString realBase = resolved(base);
    const QString realFull = resolved(full);
    // The added slash keeps /data/export2 from passing as part of /data/export; the folder itself
    // is refused too.
    if (!realFull.startsWith(realBase + u'/'))
        return {};
    return full;
}

QString safeFileName(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            result += u'_';
        else
            result += c;
    }
    result = result.trimmed();
    // "." and ".." alone would name a folder.
    if (result.isEmpty() || result == QLatin1String(".") || result == QLatin1String(".."))
        result = QStringLiteral("_") + result;
    return result;
}

} // namespace wms::ReportPaths
