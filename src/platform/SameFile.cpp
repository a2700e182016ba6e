#include "platform/SameFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace vz {

bool isSameFile(const QString& first, const QString& second)
{
    struct stat a {};
    struct stat b {};
    if (::stat(QFile::encodeName(first).constData(), &a) != 0 ||
        ::stat(QFile::encodeName(second).constData(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool isInsideFolder(const QString& path, const QString& folder)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (resolved.isEmpty() || root.isEmpty())
        return false;
    return resolved.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

namespace {

// The path with links and ".." resolved in the part that exists; the rest, which holds no link,
// taken as written. A ".." is resolved by the system after the link before it, as opening the
// path would: "link/.." is the parent of the link's target, not the folder of the link.
QString resolvedPath(const QString& path)
{
    // Not QFileInfo::absoluteFilePath(): it takes "link/.." away as written.
    QString existing = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + '/' + path;
    while (existing.size() > 1 && existing.endsWith(QLatin1Char('/')))
        existing.chop(1);
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            return QDir::cleanPath(existing + rest);
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    return QDir::cleanPath(QFileInfo(existing).canonicalFilePath() + rest);
}

struct FolderIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderIdentity&) const = default;
};

std::optional<FolderIdentity> identityOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return FolderIdentity{info.st_dev, info.st_ino};
}

// The folder and every folder inside it, as the system knows them, whatever their names: a
// folder mounted a second time elsewhere has the same device and inode there.
std::vector<FolderIdentity> foldersOf(const QString& folder)
{
    std::vector<FolderIdentity> found;
    if (const std::optional<FolderIdentity> root = identityOf(folder))
        found.push_back(*root);
    else
        return found;
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (const std::optional<FolderIdentity> inner = identityOf(it.next()))
            found.push_back(*inner);
    }
    return found;
}

} // namespace

bool isWithinFolder(const QString& path, const QString& folder)
{
    const QString resolved = resolvedPath(path);
    const QString root = resolvedPath(folder);
    if (resolved == root ||
        resolved.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/')))
        return true;
    // Another way to the same folders (a bind mount): the path or a folder above it is one of
    // them.
    const std::vector<FolderIdentity> folders = foldersOf(root);
    if (folders.empty())
        return false;
    for (QString at = resolved; !at.isEmpty();) {
        const std::optional<FolderIdentity> identity = identityOf(at);
        if (identity && std::find(folders.begin(), folders.end(), *identity) != folders.end())
            return true;
        if (at == QLatin1String("/"))
            break;
        const qsizetype slash = at.lastIndexOf(QLatin1Char('/'));
        at = slash <= 0 ? QStringLiteral("/") : at.left(slash);
    }
    return false;
}

} // namespace vz
