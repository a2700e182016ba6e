/*
 * Forks a child that copies the file and writes fixed-size reports into a pipe, which next() reads
 * in the parent. The child sends the size first, then a Part after each stretch of partBytes, and
 * Done at the end, or Failed where a step fails. Once next() has returned Copied or Failed, the
 * child has been waited for and later calls give the same answer without reading the pipe.
 */
#include "data/FileCopyChild.h"

#include "data/WriteBehind.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vz {

namespace {

// What the child tells its parent, one report a write: pipes pass such small writes whole.
struct Report {
    enum Kind : std::int32_t { Size, Part, Done, Failed };
    std::int32_t kind;
    std::int32_t error; // errno, for Failed
    std::int64_t value; // the source's size, or the bytes copied so far
};

// The buffer of a copy through read and write, where the kernel cannot copy between the two
// files (another file system on an older kernel).
constexpr std::size_t kBufferBytes = 1 << 20;

void tell(int out, Report::Kind kind, int error, std::int64_t value)
{
    const Report report{kind, error, value};
    ssize_t written;
    do {
        written = ::write(out, &report, sizeof report);
    } while (written < 0 && errno == EINTR);
}

// Reports errno, so it has to be called before anything else can change it. _exit skips the exit
// handlers and stream buffers inherited from the parent.
[[noreturn]] void failChild(int out)
{
    tell(out, Report::Failed, errno, 0);
    ::_exit(1);
}

// pwrite may take fewer bytes than asked; the loop then goes on behind those written.
bool writeAll(int to, const char* data, std::size_t length, off_t at)
{
    while (length > 0) {
        const ssize_t n = ::pwrite(to, data, length, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        length -= std::size_t(n);
        at += n;
    }
    return true;
}

// The child's whole life: system calls only, on memory the parent prepared (a child of a process
// with threads may not allocate or take a lock), then _exit.
[[noreturn]] void runChild(const char* source, const char* target, int out, off_t partBytes,
                           char* buffer)
{
    const int in = ::open(source, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        failChild(out);
    const int to = ::open(target, O_WRONLY | O_CLOEXEC);
    if (to < 0)
        failChild(out);
    struct stat status {};
    if (::fstat(in, &status) != 0)
        failChild(out);
    // The size is fixed here: bytes added to the source later are not copied. An empty source
    // skips the loop and goes straight to Done.
    const off_t size = status.st_size;
    tell(out, Report::Size, 0, size);
    bool inKernel = true;
    WriteBehind behind;
    off_t done = 0;
    while (done < size) {
        // With parts of 4 MiB, a source of 10 MiB is reported at 4, 8 and 10 MiB.
        const off_t partEnd = std::min<off_t>(done + partBytes, size);
        while (done < partEnd) {
            ssize_t n;
            if (inKernel) {
                // The call advances the offsets it is given, so it gets copies; done moves in one
                // place below, for both ways of copying.
                loff_t from = done;
                loff_t into = done;
                n = ::syscall(SYS_copy_file_range, in, &from, to, &into,
                              std::size_t(partEnd - done), 0U);
                // These errors mean that the kernel cannot copy between these files. The rest goes
                // through the buffer, starting at the same offset, so nothing is skipped.
                if (n < 0 &&
                    (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                    inKernel = false;
                    continue;
                }
            } else {
                n = ::pread(in, buffer, std::min<std::size_t>(kBufferBytes, partEnd - done), done);
                if (n > 0 && !writeAll(to, buffer, std::size_t(n), done))
                    failChild(out);
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                failChild(out);
            if (n == 0) {
                // The source ended before the size it had when the copy began.
                errno = EIO;
                failChild(out);
            }
            done += n;
            if (!behind.writtenTo(to, done))
                failChild(out);
        }
        tell(out, Report::Part, 0, done);
    }
    tell(out, Report::Done, 0, done);
    ::_exit(0);
}

} // namespace

FileCopyChild::FileCopyChild(const QString& source, const QString& target, qint64 partBytes)
{
    // Everything the child uses is made here, before it exists.
    const QByteArray from = QFile::encodeName(source);
    const QByteArray into = QFile::encodeName(target);
    // The child works on its own copy of this memory after the fork, so the parent may free it on
    // return.
    std::vector<char> buffer(kBufferBytes);
    int reports[2];
    if (::pipe2(reports, O_CLOEXEC) != 0)
        throw std::runtime_error(std::strerror(errno));
    const pid_t child = ::fork();
    // A part of 0 bytes would never move the copy forward, so the least is 1.
    if (child == 0)
        runChild(from.constData(), into.constData(), reports[1],
                 off_t(std::max<qint64>(partBytes, 1)), buffer.data());
    // Kept because close may change errno. The parent closes its write end so that a child that
    // dies shows as the end of the pipe in next().
    const int forkError = errno;
    ::close(reports[1]);
    if (child < 0) {
        ::close(reports[0]);
        throw std::runtime_error(std::strerror(forkError));
    }
    m_child = child;
    m_reports = reports[0];
}

FileCopyChild::~FileCopyChild()
{
    // The check matters: kill with -1 would signal every process this one is allowed to signal.
    if (m_child > 0)
        ::kill(m_child, SIGKILL);
    reap();
    if (m_reports >= 0)
        ::close(m_reports);
}

// Waits for the child to end, so that no zombie is left. Resetting the id makes a second call do
// nothing and keeps the destructor from killing a process that has since been given the same id.
void FileCopyChild::reap()
{
    if (m_child <= 0)
        return;
    int status = 0;
    while (::waitpid(m_child, &status, 0) < 0 && errno == EINTR) {
    }
    m_child = -1;
}

FileCopyChild::Step FileCopyChild::next(int waitMs)
{
    if (m_done)
        return Step::Copied;
    if (!m_error.isEmpty())
        return Step::Failed;
    for (;;) {
        pollfd ready{m_reports, POLLIN, 0};
        const int polled = ::poll(&ready, 1, waitMs);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0)
            return Step::Copying;
        Report report{};
        ssize_t n;
        do {
            n = polled < 0 ? -1 : ::read(m_reports, &report, sizeof report);
        } while (n < 0 && errno == EINTR);
        // A read of 0 bytes means that the child ended without Done or Failed, for example when
        // killed; a failed poll arrives here as -1.
        if (n != ssize_t(sizeof report)) {
            reap();
            m_error = QStringLiteral("The copy ended before the file was copied");
            return Step::Failed;
        }
        switch (report.kind) {
        case Report::Size:
            m_total = report.value;
            // The size alone is no step for the caller, so the loop waits for the next report.
            continue;
        case Report::Part:
            m_copied = report.value;
            return Step::Copying;
        case Report::Done:
            m_copied = report.value;
            reap();
            m_done = true;
            return Step::Copied;
        // Failed carries only the errno; its text is made here because the child is limited to
        // system calls.
        default:
            reap();
            m_error = QString::fromLocal8Bit(std::strerror(report.error));
            return Step::Failed;
        }
    }
}

} // namespace vz
