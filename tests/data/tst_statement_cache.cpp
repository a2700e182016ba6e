// Statements with values are prepared once per connection and run again with new values.

#include "data/Database.h"
#include "data/Transaction.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QSqlRecord>
#include <QTest>

using namespace vz;

namespace {

// The tests share these texts on purpose: a kept statement is found again by its text, so a
// repeated run has to use the same one.
const QString kInsert = QStringLiteral("insert into probe (id, name) values (?, ?)");
const QString kByName = QStringLiteral("select id from probe where name = ? order by id");

void createProbe(Database& db)
{
    db.exec("create table probe (id integer primary key, name varchar(20))");
}

// Reads the rows to the end, which leaves the statement free for its next run. The order by in the
// text makes the lists comparable.
QList<qint64> idsNamed(Database& db, const QString& name)
{
    QList<qint64> ids;
    QSqlQuery q = db.exec(kByName, {Value(name)});
    while (q.next())
        ids << db.read(q, 0).toLong();
    return ids;
}

} // namespace

class StatementCacheTest : public QObject {
    Q_OBJECT
private slots:
    // Runs one text with changing values and checks both the rows and the number of statements
    // kept.
    void reusedStatementReadsTheRowsOfItsNewValues()
    {
        test::TestEnv env;
        Database& db = env.db();
        createProbe(db);
        for (int id = 1; id <= 6; ++id)
            db.exec(kInsert, {Value(id), Value(id % 2 ? "odd" : "even")});
        // Counted after the inserts, so the insert text is already included. The five runs of
        // kByName that follow, one of them through scalar, may add a single statement.
        const qsizetype kept = db.keptStatements();
        QCOMPARE(idsNamed(db, "odd"), QList<qint64>({1, 3, 5}));
        QCOMPARE(idsNamed(db, "even"), QList<qint64>({2, 4, 6}));
        QCOMPARE(idsNamed(db, "none"), QList<qint64>());
        // A statement left after its first row holds nothing back for the next run.
        QCOMPARE(db.scalar(kByName, {Value("even")}).toLong(), qint64(2));
        QCOMPARE(idsNamed(db, "odd"), QList<qint64>({1, 3, 5}));
        QCOMPARE(db.keptStatements(), kept + 1);
        // Null, empty text and a changed value read back as they were bound.
        db.exec("update probe set name = ? where id = ?", {Value::null(), Value(1)});
        // Empty text must not turn into null on its way through the binding, nor null into empty
        // text; the checks below tell the two apart with isNull().
        db.exec("update probe set name = ? where id = ?", {Value(QString("")), Value(3)});
        QVERIFY(db.scalar("select name from probe where id = ?", {Value(1)}).isNull());
        QCOMPARE(db.scalar("select name from probe where id = ?", {Value(3)}).toText(),
                 QString(""));
        QVERIFY(!db.scalar("select name from probe where id = ?", {Value(3)}).isNull());
    }

    // Runs a text again while an earlier result of the same text is still being read. The kept
    // statement is busy then, and the second run needs one of its own.
    void sameStatementRunWhileItsRowsAreReadGetsItsOwn()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() == Backend::Postgres)
            QSKIP("Qt's PostgreSQL driver reads forward-only rows one by one: a second statement "
                  "on the connection ends the first one's rows, kept statement or not.");
        createProbe(db);
        for (int id = 1; id <= 4; ++id)
            db.exec(kInsert, {Value(id), Value(id <= 2 ? "a" : "b")});
        QList<qint64> outer;
        QList<qint64> inner;
        // This result stays open during the whole loop. If the inner call reset the same
        // statement, the outer loop would lose its place and not reach id 2.
        QSqlQuery q = db.exec(kByName, {Value("a")});
        while (q.next()) {
            outer << db.read(q, 0).toLong();
            inner << idsNamed(db, "b");
        }
        QCOMPARE(outer, QList<qint64>({1, 2}));
        // The inner list is read once per outer row, so the ids 3 and 4 appear twice.
        QCOMPARE(inner, QList<qint64>({3, 4, 3, 4}));
    }

    // An error while a kept statement runs must not stick to it: the same text has to work with
    // the next values.
    void failedRunLeavesTheStatementUsable()
    {
        test::TestEnv env;
        Database& db = env.db();
        createProbe(db);
        db.exec(kInsert, {Value(1), Value("first")});
        // Id 1 is already taken, so the primary key refuses the row at run time, after the
        // statement was prepared without trouble.
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec(kInsert, {Value(1), Value("again")}));
        // The same text with too few values fails on its own too.
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec(kInsert, {Value(7)}));
        db.exec(kInsert, {Value(2), Value("second")});
        QCOMPARE(idsNamed(db, "first"), QList<qint64>({1}));
        QCOMPARE(idsNamed(db, "second"), QList<qint64>({2}));
        // The refused row must have left nothing behind.
        QCOMPARE(idsNamed(db, "again"), QList<qint64>());
    }

    // Both statements are run for the first time inside a transaction that is then undone. The
    // rows have to go while the statements stay usable.
    void keptStatementOutlivesARollback()
    {
        test::TestEnv env;
        Database& db = env.db();
        createProbe(db);
        {
            // No commit follows, so the end of the block rolls the insert back; the read before it
            // sees the row because it runs in the same transaction.
            Transaction tx(db);
            db.exec(kInsert, {Value(1), Value("undone")});
            QCOMPARE(idsNamed(db, "undone"), QList<qint64>({1}));
        }
        QCOMPARE(idsNamed(db, "undone"), QList<qint64>());
        {
            // Same insert text and same id as in the undone transaction: this would fail if the
            // first row were still there.
            Transaction tx(db);
            db.exec(kInsert, {Value(1), Value("kept")});
            tx.commit();
        }
        QCOMPARE(idsNamed(db, "kept"), QList<qint64>({1}));
    }

    // PostgreSQL may switch a prepared statement to one plan for any values after its fifth run,
    // chosen on guessed row counts: a kept statement of a range keeps a plan made for its values.
    void keptRangeStatementIsPlannedForItsValuesOnEveryRun()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() != Backend::Postgres)
            QSKIP("SQLite plans a statement once, when it is prepared.");
        createProbe(db);
        db.exec("insert into probe (id, name) select n, 'line' from generate_series(1, 5000) n");
        db.exec("analyze probe");
        const QString range = QStringLiteral("select count(*) from probe where id between ? and ?");
        // Eight runs go past the fifth, after which PostgreSQL may change to the general plan.
        for (int run = 1; run <= 8; ++run) {
            // Odd runs ask for 1 to 10 and even runs for 4990 to 4999. Both ranges lie within the
            // 5000 rows, so the count is 10 each time.
            const int from = run % 2 ? 1 : 4990;
            QCOMPARE(db.scalar(range, {Value(from), Value(from + 9)}).toLong(), qint64(10));
        }
        // The view lists the prepared statements of this session only, so it has to be asked on
        // the same connection. The pattern stops before the placeholders, whose written form may
        // differ from the question marks above.
        QSqlQuery plans = db.exec("select generic_plans, custom_plans from pg_prepared_statements "
                                  "where statement like ?",
                                  {Value(QString("%from probe where id between%"))});
        QVERIFY(plans.next());
        QCOMPARE(db.read(plans, 0).toLong(), qint64(0));
        // One plan made for the values per run, which also proves that the eight runs went through
        // one kept statement.
        QCOMPARE(db.read(plans, 1).toLong(), qint64(8));
    }

    // Which columns hold dates is learnt once per statement: statements read in turn, with and
    // without values, each keep their own columns, by position and by name.
    void eachStatementReadsItsOwnColumns()
    {
        test::TestEnv env;
        Database& db = env.db();
        db.exec("create table dated (id integer primary key, dat date, name varchar(20))");
        db.exec("insert into dated (id, dat, name) values (?, ?, ?)",
                {Value(1), Value(QDate(2023, 1, 5)), Value(QString("2024-02-06"))});
        db.exec("insert into dated (id, dat, name) values (?, ?, ?)",
                {Value(2), Value(QDate(2023, 3, 7)), Value(QString("plain"))});
        const QString datesFirst = QStringLiteral("select id, dat, name from dated where id > ?");
        const QString namesFirst = QStringLiteral("select id, name, dat from dated order by id");
        // PostgreSQL cannot have two results open at once on this connection, so the reading in
        // turn is done on SQLite only; elsewhere byName stays an unused empty query.
        const bool nests = db.backend() == Backend::Sqlite;
        // The second round meets statements that were already run, so what was learnt about their
        // columns in the first round is put to use.
        for (int round = 0; round < 2; ++round) {
            QSqlQuery byDate = db.exec(datesFirst, {Value(0)});
            QSqlQuery byName = nests ? db.exec(namesFirst) : QSqlQuery();
            QList<QDate> dates;
            for (int row = 1; byDate.next(); ++row) {
                dates << db.read(byDate, 1).toDate();
                // The column is called "name" in the select: looking it up by name ignores case.
                QVERIFY(db.read(byDate, "NAME").isText());
                if (!nests)
                    continue;
                QVERIFY(byName.next());
                // The name that looks like a date stays a text; the same position is a date in
                // the other statement.
                QCOMPARE(db.read(byName, 1).toText(),
                         row == 1 ? QString("2024-02-06") : QString("plain"));
                // The date is at position 2 in one statement and at 1 in the other. Reading it by
                // name from both shows that neither uses the other's positions.
                QCOMPARE(db.read(byName, "dat").toDate(), dates.last());
                QCOMPARE(db.read(byDate, "dat").toDate(), dates.last());
            }
            QCOMPARE(dates, QList<QDate>({QDate(2023, 1, 5), QDate(2023, 3, 7)}));
        }
    }

    // A column added to a table that a kept statement reads, by this connection or by another
    // workstation's.
    void statementsAreReadAfreshOnceTheSchemaChanges_data()
    {
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("this connection") << false;
        QTest::newRow("another workstation") << true;
    }

    void statementsAreReadAfreshOnceTheSchemaChanges()
    {
        QFETCH(bool, elsewhere);
        test::TestEnv env;
        Database& db = env.db();
        createProbe(db);
        db.exec(kInsert, {Value(1), Value("x")});
        const QString all = QStringLiteral("select * from probe where id = ?");
        // This run makes the statement a kept one with two columns, which is the state the schema
        // change has to overcome.
        QCOMPARE(db.exec(all, {Value(1)}).record().count(), 2);
        test::FakeSystemInfo other(QStringLiteral("OTHER-PC"));
        std::unique_ptr<AppSession> otherSession;
        // The session is declared outside the condition so that it lives to the end of the test;
        // changer refers to its database.
        if (elsewhere)
            otherSession = env.workstationSession(other);
        Database& changer = elsewhere ? otherSession->db() : db;
        changer.exec("alter table probe add column extra integer");
        changer.exec("update probe set extra = ? where id = ?", {Value(9), Value(1)});
        QSqlQuery q = db.exec(all, {Value(1)});
        QVERIFY(q.next());
        // A statement kept with its old column list would still give 2 here.
        QCOMPARE(q.record().count(), 3);
        QCOMPARE(db.read(q, "extra").toLong(), qint64(9));
    }
};

VZ_TEST(StatementCacheTest)
#include "tst_statement_cache.moc"
