#pragma once

#include <QDate>
#include <QString>

namespace vz {

struct AppSession;
class Database;
class OptionsModel;

// Deletes the dated copies "<dd-MMM-yyyy>.db" of 7 to 60 days before `today` in the folder; the
// open database itself is never deleted, whatever its name.
void PurgeOldCopies(const Database& db, const QString& folder, const QDate& today);

// The Data menu's manual backup into the folder of settings row 81, asked for once: today's copy
// "<dd-MMM-yyyy>.db" is written there (replacing today's earlier one), the old dated copies are
// purged and "Copying Data completed" is shown. Nothing else in the folder is written, renamed or
// deleted, and a folder inside the closed periods' archives is refused with a message.
void CopyData(AppSession& session, OptionsModel& options);

} // namespace vz
