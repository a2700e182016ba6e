#include "sales/FirstStartOfDay.h"

#include "data/Database.h"
#include "data/DayKey.h"
#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "data/Money.h"
#include "data/Transaction.h"
#include "platform/AppPaths.h"
#include "report/Formatter.h"
#include "sales/DayStepsPending.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace vz::sales {

namespace {

// Moves a day-key row to `key` unless it holds it already; true when this call changed it.
bool moveDayKey(Database& db, int nbr, const QString& key)
{
    QSqlQuery q = db.exec(QStringLiteral("UPDATE info SET Vallu0 = ? WHERE %1 AND "
                                         "(Vallu0 IS NULL OR Vallu0 <> ?)")
                              .arg(singleInfoRow()),
                          {Value(key), Value(nbr), Value(key)});
    return q.numRowsAffected() == 1;
}

// Begins the copy; null where it is not to be begun (see copyDailyBackupWhileSearching).
std::unique_ptr<DatabaseCopyAhead> beginDailyBackupAhead(Database& db, const AppPaths& paths,
                                                         const QDate& today)
{
    if (db.backend() != Backend::Sqlite || !db.writesWaitForPageSearch())
        return nullptr;
    try {
        {
            const Database::AheadOfKeptWrites ahead(db);
            const QString key = dayKey(today);
            if (InfoStore(db).read(InfoRow::FirstStartDayKey).textOr(QString()) == key &&
                !DayStepsPending(paths, db).isFor(key))
                return nullptr;
        }
        checkBackupFolder(db, paths, paths.path(AppPaths::Path::BackupFolder));
        const QString folder = dailyBackupFolder(paths, today);
        checkBackupFolder(db, paths, folder);
        return std::make_unique<DatabaseCopyAhead>(db, folder);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

bool claimFirstStartOfDay(Database& db, const AppPaths& paths, const QDate& today)
{
    const QString key = dayKey(today);
    DayStepsPending pending(paths, db);
    const bool unfinished = pending.isFor(key);
    if (!unfinished && InfoStore(db).read(InfoRow::FirstStartDayKey).textOr(QString()) == key)
        return false;
    if (!unfinished)
        pending.mark(key);
    bool moved = false;
    try {
        Transaction transaction(db);
        moved = moveDayKey(db, InfoRow::FirstStartDayKey, key);
        transaction.commit();
    } catch (...) {
        if (!unfinished)
            pending.clear();
        throw;
    }
    // Another workstation moved it first: the day's steps are its own.
    if (!moved && !unfinished)
        pending.clear();
    return moved || unfinished;
}

void firstStartOfDayDone(const Database& db, const AppPaths& paths)
{
    DayStepsPending(paths, db).clear();
}

QString dailyBackupFolder(const AppPaths& paths, const QDate& day)
{
    return paths.path(AppPaths::Path::BackupFolder) + QLatin1Char('/') +
           Formatter::formatDate(day, QStringLiteral("dd-MMM-yyyy"));
}

std::unique_ptr<DatabaseCopyAhead>
copyDailyBackupWhileSearching(Database& db, const AppPaths& paths, const QDate& today)
{
    std::unique_ptr<DatabaseCopyAhead> ahead = beginDailyBackupAhead(db, paths, today);
    if (!ahead)
        return nullptr;
    // The start's kept writes run once the copy so far is on the disk: their commits would
    // otherwise wait behind it, with the window's thread. The copy goes on on a thread of its own
    // while the window waits for the search; copied page by page, it holds the connection
    // meanwhile (what the windows' timers run on it fails at once as busy, as during any copy).
    const Database::KeptWritesPostponed postponed(db);
    db.awaitPageSearch();
    ahead->settle(copyProgressShownOn(nullptr));
    return ahead;
}

DatabaseCopyResult makeDailyBackup(Database& db, const AppPaths& paths, const QDate& today,
                                   const CopyProgress& progress,
                                   std::unique_ptr<DatabaseCopyAhead> ahead)
{
    checkBackupFolder(db, paths, paths.path(AppPaths::Path::BackupFolder));
    for (int daysBefore = 7; daysBefore <= 60; ++daysBefore) {
        const QString old = dailyBackupFolder(paths, today.addDays(-daysBefore));
        const QFileInfo entry(old);
        // An old day's folder that holds the open database itself is never deleted; one that is
        // a link goes as a link, whatever it leads to (what it leads to stays as it was).
        bool removed = true;
        if (entry.isSymLink())
            removed = QFile::remove(old);
        else if (entry.exists())
            removed = !holdsLiveDatabase(db, old) && QDir(old).removeRecursively();
        if (!removed)
            throw std::runtime_error(QStringLiteral("Path/File access error: %1")
                                         .arg(QDir::toNativeSeparators(old))
                                         .toStdString());
    }
    const QString folder = dailyBackupFolder(paths, today);
    checkBackupFolder(db, paths, folder);
    if (ahead)
        return ahead->finish(progress);
    return copyDatabaseInto(db, folder, progress);
}

bool addMonthRowWhenNewMonth(Database& db, const QDate& today)
{
    Transaction transaction(db);
    InfoStore info(db);
    // An empty or unreadable date counts as another month.
    const QDate held = info.read(InfoRow::YearRepMonthDate).toDate();
    if (held.isValid() && held.year() == today.year() && held.month() == today.month())
        return false;
    const bool present = RecordExists(db, QStringLiteral("YearRep"), QStringLiteral("Yr"),
                                      QStringLiteral("Yr = ? AND mont = ?"),
                                      {Value(today.year()), Value(today.month())});
    if (!present) {
        db.exec(QStringLiteral("INSERT INTO YearRep (Yr, mont, Sale, profit, csale, cprofit, "
                               "Assets, Liab, Exp) VALUES (?, ?, 0, 0, 0, 0, 0, 0, 0)"),
                {Value(today.year()), Value(today.month())});
    }
    info.write(InfoRow::YearRepMonthDate, Value(today.toString(Qt::ISODate)));
    transaction.commit();
    return !present;
}

double dayProfitOfInvoices(Database& db, const QDate& day)
{
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT i.InvNo, i.profit, i.Ret, i.BonRet, i.Qty, i.Disc, i.Tradeprice, "
                       "i.Per, i.Bonus FROM InvPar p INNER JOIN Invoice i ON i.InvNo = p.InvNo "
                       "WHERE p.dat = ?"),
        {Value(day)});
    double saleProfit = 0.0;
    double returnedProfit = 0.0;
    while (q.next()) {
        const auto number = [&](int column) {
            return db.read(q, column).numberOr(0.0);
        };
        const double invNo = number(0);
        const double profit = number(1);
        const double ret = number(2);
        const double bonRet = number(3);
        const double qty = number(4);
        const double disc = number(5);
        const double cost = number(7);
        const double bonus = number(8);
        const double price = number(6) * (1.0 - disc / 100.0);
        // A sale line gives back what was returned from it later; a line of a return invoice
        // (quantity 0, the returned quantity in Ret) gives back its own profit.
        if (qty >= ret)
            returnedProfit += ret * (price - cost) - bonRet * cost;
        else if (qty == 0)
            returnedProfit += profit;
        if (invNo > 0)
            saleProfit += qty * (price - cost) - bonus * cost;
    }
    return saleProfit - returnedProfit;
}

bool resetDayProfitWhenStale(Database& db, const QDate& today)
{
    const QString key = dayKey(today);
    Transaction transaction(db);
    InfoStore info(db);
    if (info.read(InfoRow::ProfitDayKey).textOr(QString()).isEmpty()) {
        info.write(InfoRow::ProfitDayKey, Value(key));
        transaction.commit();
        return false;
    }
    if (!moveDayKey(db, InfoRow::ProfitDayKey, key))
        return false;
    info.write(InfoRow::DayProfit, Value(shortCentsText(dayProfitOfInvoices(db, today))));
    transaction.commit();
    return true;
}

} // namespace vz::sales
