#pragma once

#include "data/Database.h"

#include <QProcess>
#include <QStringList>

// A second copy of the program on the test's SQLite file (the worker vz_second_copy): it opens
// the file, adds a mark to table Visits, reads every mark and stops. When it stops as the last
// connection it knows of, SQLite folds the write-ahead log into the file and deletes the log: a
// program that has lost its locks on the file then goes on writing into a deleted log.
namespace vz::test {

// Table Visits, for the marks of this test's program and of the second copies.
inline void makeVisitsTable(Database& db)
{
    db.exec(QStringLiteral("CREATE TABLE Visits (Mark TEXT)"));
}

// The marks the second copy read after it added `mark`; one line "FAILED ..." when it failed.
inline QStringList visitFromSecondCopy(const QString& worker, const QString& file,
                                       const QString& mark)
{
    QProcess copy;
    copy.start(worker, {QStringLiteral("--sqlite"), file, QStringLiteral("--mark"), mark});
    if (!copy.waitForFinished(5 * 60 * 1000) || copy.exitCode() != 0)
        return {QStringLiteral("FAILED ") + QString::fromLocal8Bit(copy.readAllStandardError())};
    return QString::fromUtf8(copy.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The current data's file of `db` (beside a closed period's archive when one is open).
inline QString currentDataFile(const Database& db)
{
    const DatabaseTarget& target = db.target();
    return target.currentFile.isEmpty() ? target.sqliteFile : target.currentFile;
}

// The marks that programKeepsItsLocks leaves in the file when the program kept its locks.
inline QStringList marksOfKeptLocks()
{
    return {QStringLiteral("second copy"), QStringLiteral("program"), QStringLiteral("third copy")};
}

// After a copy made by the program on `db`: a second copy writes and stops, the program writes,
// and a third copy must find both writes. True when it does; `found` tells what it found.
inline bool programKeepsItsLocks(Database& db, const QString& worker, QStringList& found)
{
    const QString file = currentDataFile(db);
    found = visitFromSecondCopy(worker, file, QStringLiteral("second copy"));
    if (found != QStringList{QStringLiteral("second copy")})
        return false;
    db.exec(QStringLiteral("INSERT INTO Visits (Mark) VALUES ('program')"));
    found = visitFromSecondCopy(worker, file, QStringLiteral("third copy"));
    return found == marksOfKeptLocks();
}

// Every mark in the file once every program has stopped.
inline QStringList marksAfterAllStopped(const QString& file)
{
    DatabaseTarget target;
    target.sqliteFile = file;
    auto db = Database::open(target);
    QStringList marks;
    QSqlQuery q = db->exec(QStringLiteral("SELECT Mark FROM Visits ORDER BY rowid"));
    while (q.next())
        marks << q.value(0).toString();
    return marks;
}

} // namespace vz::test

// Fails the test unless the program on `db` keeps its locks (programKeepsItsLocks with the test
// worker), naming the marks the last copy found.
#define VZ_VERIFY_LOCKS_KEPT(db)                                                                   \
    do {                                                                                           \
        QStringList found_;                                                                        \
        QVERIFY2(::vz::test::programKeepsItsLocks((db), VZ_SECOND_COPY, found_),                   \
                 qPrintable(found_.join('|')));                                                    \
    } while (false)
