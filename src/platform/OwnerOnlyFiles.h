#pragma once

namespace vz {

class AppPaths;

// The program's files hold the books, the backups and the passwords: only the account that runs
// the program may read them. Sets the file-creation mask of the process so that every folder and
// file the program makes from now on is the owner's alone (0700 and 0600), the database engine's
// own side files included, and tightens what an earlier version left open under the two roots:
// each folder becomes 0700 and each file 0600. The roots are made when missing. Returns false when
// something could not be tightened (the program still runs).
bool keepFilesToOwner(const AppPaths& paths);

} // namespace vz
