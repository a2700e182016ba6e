#pragma once

namespace vz {

struct AppSession;

// Brings the database from the stored `schemaLevel` up to the latest (DataUpdateGen) on a thread
// and a connection of its own, while the window's thread waits with the windows alive and a box
// that names the step under way. The steps' writes pass the search of the file's pages like the
// program's own, and a failure of the steps (a busy database among them: another workstation's
// lock is waited for as long as the start waits) reaches the caller as if they had run here.
void upgradeWithTheWindowsAlive(AppSession& session, int schemaLevel);

} // namespace vz
