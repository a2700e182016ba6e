#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace vz {

// Copies one file into another inside the kernel (copy_file_range, read and write where the
// kernel cannot), in a short-lived child process of this one. The child opens and closes the
// source with descriptors of its own: the POSIX locks that this process holds on the source (an
// SQLite connection's) belong to this process and stay untouched, where a descriptor of this
// process closed on the file would drop every one of them. The child runs no code but system
// calls, as a child of a threaded process must.
class FileCopyChild {
public:
    // Starts copying `source` into `target`, an existing empty file, telling its progress in
    // parts of `partBytes`. The copy is written behind (WriteBehind): when the child is done, all
    // but its last stretches are on the disk, and the caller's sync waits for those alone. Throws
    // std::runtime_error when the child cannot be started.
    FileCopyChild(const QString& source, const QString& target, qint64 partBytes);
    // A copy still running is stopped and waited for.
    ~FileCopyChild();
    FileCopyChild(const FileCopyChild&) = delete;
    FileCopyChild& operator=(const FileCopyChild&) = delete;

    enum class Step { Copying, Copied, Failed };
    // Waits at most `waitMs` for the next part: Copying while parts are still to come (copied()
    // tells how far the copy has come), Copied once the whole file is copied, Failed when the
    // copy failed (error() tells why).
    Step next(int waitMs);

    qint64 copied() const { return m_copied; }
    // The size of the source when the copy began; -1 until the child has told it.
    qint64 total() const { return m_total; }
    QString error() const { return m_error; }

private:
    void reap();

    pid_t m_child = -1;
    int m_reports = -1; // the read end of the child's reports
    qint64 m_copied = 0;
    qint64 m_total = -1;
    bool m_done = false;
    QString m_error;
};

} // namespace vz
