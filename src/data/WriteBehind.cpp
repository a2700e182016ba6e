#include "data/WriteBehind.h"

#include <cerrno>
#include <fcntl.h>

namespace vz {

namespace {

// A failure of the disk, as opposed to a file (a pipe, a file system without the call) that
// cannot be written behind.
bool diskFailed(int error)
{
    return error == EIO || error == ENOSPC || error == EDQUOT;
}

} // namespace

bool WriteBehind::writtenTo(int fd, off_t end)
{
    if (m_off || end - m_started < kStretchBytes)
        return true;
    if (::sync_file_range(fd, m_started, end - m_started, SYNC_FILE_RANGE_WRITE) != 0 ||
        (m_started > m_written &&
         ::sync_file_range(fd, m_written, m_started - m_written,
                           SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                               SYNC_FILE_RANGE_WAIT_AFTER) != 0)) {
        if (diskFailed(errno))
            return false;
        m_off = true;
        return true;
    }
    m_written = m_started;
    m_started = end;
    return true;
}

} // namespace vz
