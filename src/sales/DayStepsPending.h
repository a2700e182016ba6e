#pragma once

#include <QString>

namespace vz {
class AppPaths;
class Database;
} // namespace vz

namespace vz::sales {

// The day's first steps that this workstation claimed (settings row 6) and has not finished yet.
// The mark is written, in a file of the workstation's own, just before the claim is committed and
// taken away once the steps have run: a start that ended between the two (killed, a power cut)
// leaves it, and the next opening of the same day on the same database finds the day claimed
// without its steps done and runs them then. Other workstations never see it: a day claimed
// elsewhere stays theirs.
class DayStepsPending {
public:
    DayStepsPending(const AppPaths& paths, const Database& db);

    // True when the mark names `dayKey` and this database.
    bool isFor(const QString& dayKey) const;
    // Marks the steps of `dayKey` under way; false when the mark cannot be written (the day then
    // goes without it, as a day always went).
    bool mark(const QString& dayKey);
    // The steps have run, or were never this workstation's to run.
    void clear();

private:
    QString content(const QString& dayKey) const;

    QString m_file;
    QString m_database;
};

} // namespace vz::sales
