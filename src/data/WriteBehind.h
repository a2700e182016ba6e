#pragma once

#include <sys/types.h>

namespace vz {

// Sends a long write of a file to the disk as it goes, where it would otherwise pile up in the
// kernel's cache until the final sync: each stretch written is started on its way to the disk at
// once, and the stretch before it is waited for. A sync of any other file on the same disk waits
// for what is pending in the file system's journal (ext4 writes out the data of every file in the
// journal's transaction first), so a copy of 1.9 GB left to the cache held a small commit of
// another file beside it up to 294 ms; written behind in stretches of 8 MB, 47 ms.
// System calls alone, and no memory of its own: a child process of a threaded one may use it.
class WriteBehind {
public:
    static constexpr off_t kStretchBytes = off_t(8) << 20;

    // Tells that `fd` has been written from the start up to `end` (a file written from start to
    // end; what is written again before the end waits for the final sync). False, with errno set,
    // when the disk failed a stretch. A file whose system takes no such hint is left to the cache.
    bool writtenTo(int fd, off_t end);

private:
    off_t m_started = 0; // started on its way to the disk up to here
    off_t m_written = 0; // on the disk up to here
    bool m_off = false;
};

} // namespace vz
