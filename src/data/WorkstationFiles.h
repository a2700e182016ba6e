#pragma once

#include <QString>
#include <optional>

namespace vz {

class AppPaths;

// The one-line settings files of this workstation under STATE: PWD.sys (login password),
// LSP.sys (text print style), PL.sys (printing location) and WR.sys (unused).
namespace WorkstationFiles {

// Creates the folder and every missing file with its default line; existing files are kept.
// False when the folder or a file cannot be written.
bool createMissing(const AppPaths& paths);

// The first line of a file, without its line end; nothing when it cannot be read.
std::optional<QString> readLine(const QString& file);

// Replaces the file's content with one line; the old content stays when writing fails.
bool writeLine(const QString& file, const QString& line);

} // namespace WorkstationFiles
} // namespace vz
