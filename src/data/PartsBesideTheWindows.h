#pragma once

#include <functional>

namespace vz {

// How far work in parts has come: the parts done so far and the parts in all.
using PartsTold = std::function<void(int done, int total)>;

// Runs `work` on a thread of its own while the caller's thread, the windows' thread, waits for it
// with the windows alive: no step of the work (a read, a write, a sync to the disk, a child
// process started) runs on the caller's thread. Each time the work tells how far it has come
// (through the function it is given), it waits until the caller's thread has passed that on to
// `progress`, which keeps the windows painted and may act between two parts as it could if the
// parts ran on its own thread; between two tellings the caller's thread repaints the windows
// every few milliseconds, the user's keys and clicks and the program's timers held back. Rethrows
// what `work` threw. What `progress` throws stops the work at its next telling, and is rethrown
// once the work has ended. Without `progress` the caller's thread has no windows to keep: it waits,
// and the work's tellings go nowhere.
void runPartsBesideTheWindows(const std::function<void(const PartsTold& tell)>& work,
                              const PartsTold& progress);

} // namespace vz
