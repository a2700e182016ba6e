#include "platform/OwnerOnlyFiles.h"

#include "platform/AppPaths.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace vz {

namespace {

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

bool restrict(const QString& path, QFileDevice::Permissions wanted)
{
    // Only the owner's bits are compared: Qt reports the user's own bits beside them.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions now = QFile::permissions(path);
    if (!(now & others) && (now & wanted) == wanted)
        return true;
    return QFile::setPermissions(path, wanted);
}

bool tightenTree(const QString& root)
{
    if (!AppPaths::ensureFolder(root))
        return false;
    bool ok = restrict(root, kOwnerFolder);
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.isSymLink())
            continue; // a link's target is not the program's to change
        ok = restrict(entry.filePath(), entry.isDir() ? kOwnerFolder : kOwnerFile) && ok;
    }
    return ok;
}

} // namespace

bool keepFilesToOwner(const AppPaths& paths)
{
    ::umask(S_IRWXG | S_IRWXO);
    const bool data = tightenTree(paths.dataRoot());
    const bool state = tightenTree(paths.stateRoot());
    return data && state;
}

} // namespace vz
