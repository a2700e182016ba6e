#pragma once

#include <QString>

namespace vz {

// True when both paths name one file or folder on the disk, however they are spelt: through
// "..", links or a second hard link. False when either does not exist.
bool isSameFile(const QString& first, const QString& second);

// True when `path` exists and lies inside `folder` (at any depth), links resolved.
bool isInsideFolder(const QString& path, const QString& folder);

// True when `path` is `folder` or lies inside it (at any depth), however either is spelt: links
// and ".." resolved as the system resolves them as far as the path exists, the rest taken as
// written; and a path through another mount of the folder or of a folder inside it (same device
// and inode) counts too. Reads every folder inside `folder`: meant for folders of a few.
bool isWithinFolder(const QString& path, const QString& folder);

} // namespace vz
