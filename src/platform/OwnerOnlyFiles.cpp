#include "platform/OwnerOnlyFiles.h"

#include "platform/AppPaths.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace vz {

namespace {

// Takes away what the group and other accounts may do with a path, and nothing else: a file or
// folder the owner made read-only stays read-only, so the start-up check still finds it so.
bool restrict(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return false;
    const mode_t others = S_IRWXG | S_IRWXO;
    if (!(info.st_mode & others))
        return true;
    return ::chmod(name.constData(), info.st_mode & 07777 & ~others) == 0;
}

bool tightenTree(const QString& root)
{
    if (!AppPaths::ensureFolder(root))
        return false;
    bool ok = restrict(root);
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.isSymLink())
            continue; // a link's target is not the program's to change
        ok = restrict(entry.filePath()) && ok;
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
