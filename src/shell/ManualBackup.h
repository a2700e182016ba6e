#pragma once

#include <QDate>
#include <QString>

namespace vz {

struct AppSession;
class Database;
class OptionsModel;
class UiPrompt;

// Dates the fresh copy "QData.db" in the folder as "<dd-MMM-yyyy>.db" (replacing today's earlier
// copy), deletes the dated copies of 7 to 60 days ago and shows "Copying Data completed". False
// (and nothing purged, no message) when the copy cannot be renamed. The open database itself is
// never renamed, replaced or deleted: a name that is its file is refused or passed over.
bool RenameFile(const Database& db, const QString& folder, const QString& copyName,
                const QDate& today, UiPrompt& prompt);

// The Data menu's manual backup into the folder of settings row 81, asked for once.
void CopyData(AppSession& session, OptionsModel& options);

} // namespace vz
