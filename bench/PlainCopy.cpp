/*
 * Copies a file inside the kernel and syncs it to disk, reporting failure only after both
 * descriptors are closed.
 */
#include "PlainCopy.h"

#include <QFile>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace vz::bench {

void copyFileDurably(const QString& file, const QString& target)
{
    const int in = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    // O_EXCL makes an existing target an error instead of overwriting it.
    const int out = ::open(QFile::encodeName(target).constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool copied = in >= 0 && out >= 0;
    while (copied) {
        // One call may move less than the 1 GiB asked for, so the loop runs until 0 marks the end
        // of the file.
        const ssize_t moved = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        copied = moved >= 0;
        if (moved <= 0)
            break;
    }
    copied = copied && ::fsync(out) == 0;
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    if (!copied)
        throw std::runtime_error("the plain copy of the database file failed");
}

} // namespace vz::bench
