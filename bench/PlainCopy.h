#pragma once

#include <QString>

namespace vz::bench {

// The floor of a database copy: the file copied as it is (no snapshot) by the kernel
// (copy_file_range) into `target`, a new file, and waited for on the disk (fsync). Throws
// std::runtime_error when it fails. It opens the file itself: a process that holds SQLite's locks
// on the file loses them when this descriptor closes, which a benchmark alone on its file may
// allow and the program may not.
void copyFileDurably(const QString& file, const QString& target);

} // namespace vz::bench
