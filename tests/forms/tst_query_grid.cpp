#include "data/Database.h"
#include "data/Transaction.h"
#include "forms/QueryGrid.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QTest>

using namespace vz;

namespace {

void addItems(Database& db, int count)
{
    for (int i = 1; i <= count; ++i)
        test::insertRow(db, "stock",
                        {{"ItemCode", QString::number(i)},
                         {"ItemName", QStringLiteral("Item %1").arg(i, 4, 10, QChar('0'))},
                         {"Tradeprice", 1.5 * i},
                         {"Cmp", i == 2 ? Value::null() : Value(7)}});
}

const QString kItems = QStringLiteral(
    "SELECT ItemCode, ItemName AS Name, Tradeprice, Cmp FROM stock ORDER BY ItemName");

} // namespace

// The grid of long results: rows read once, shown a page at a time, formatted when shown.
class QueryGridTest : public QObject {
    Q_OBJECT
private slots:
    void showsRowsAPageAtATimeInTheStatementsOrder()
    {
        test::TestEnv env;
        addItems(env.db(), 600);
        QueryGrid grid;
        grid.rows().setNumbered(true);
        grid.rows().setFormats({{2, "0.00"}});
        grid.load(env.db(), kItems);

        QCOMPARE(grid.rows().totalRows(), 600);
        QCOMPARE(grid.shownRows(), QueryRowsModel::kPage);
        QCOMPARE(grid.rows().columnCount(), 5);
        QCOMPARE(grid.rows().headerText(0), QString("S.NO"));
        QCOMPARE(grid.rows().headerText(2), QString("Name"));
        // Every row can be read, shown yet or not; a Null shows as 0.
        QCOMPARE(grid.text(599, 0), QString("600"));
        QCOMPARE(grid.text(599, 2), QString("Item 0600"));
        QCOMPARE(grid.text(599, 3), QString("900.00"));
        QCOMPARE(grid.text(1, 4), QString("0"));

        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.scrollToBottom();
        QCoreApplication::processEvents();
        QVERIFY(grid.shownRows() > QueryRowsModel::kPage);
        while (grid.rows().canFetchMore({}))
            grid.rows().fetchMore({});
        QCOMPARE(grid.shownRows(), 600);
        QCOMPARE(grid.rows().data(grid.rows().index(599, 2)).toString(), QString("Item 0600"));
    }

    // A grid loaded again before the rows of its last statement are all read shows the new rows
    // only, whenever the rest of the old ones would have come in.
    void aNewLoadTakesThePlaceOfRowsStillBeingRead()
    {
        test::TestEnv env;
        addItems(env.db(), 1500);
        QueryGrid grid;
        grid.load(env.db(), kItems);
        grid.load(env.db(), "SELECT ItemCode, ItemName FROM stock WHERE Cmp IS NULL");
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(grid.rows().totalRows(), 1);
        QCOMPARE(grid.text(0, 1), QString("Item 0002"));
        QVERIFY(!grid.rows().canFetchMore({}));

        grid.load(env.db(), kItems);
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(grid.shownRows(), QueryRowsModel::kPage);
        QCOMPARE(grid.rows().totalRows(), 1500);
        QCOMPARE(grid.text(1499, 1), QString("Item 1500"));
    }

    // A long list: the window's connection runs nothing of it, the first page shows at once, and
    // the reader stays a stretch ahead of what the view has been handed until it asks for more.
    void aLongListIsReadBesideAStretchAheadOfTheView()
    {
        test::TestEnv env;
        Database& db = env.db();
        db.exec("INSERT INTO stock (ItemCode, ItemName, Tradeprice) WITH RECURSIVE n(i) AS "
                "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                "SELECT 'C' || i, 'Item ' || i, i FROM n");
        const quint64 statements = db.statementsRun();
        QueryGrid grid;
        grid.load(db, "SELECT ItemCode, Tradeprice FROM stock ORDER BY Tradeprice");
        QCOMPARE(db.statementsRun(), statements);
        QCOMPARE(grid.shownRows(), QueryRowsModel::kPage);
        QCOMPARE(grid.text(0, 0), QString("C1"));

        const int ahead = QueryRowsModel::kPage + QueryRowsModel::kReadAhead;
        QTRY_COMPARE(grid.rows().rowsHeld(), ahead);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(grid.rows().rowsHeld(), ahead);
        // The view scrolled to its end.
        grid.rows().fetchMore({});
        QCOMPARE(grid.shownRows(), 2 * QueryRowsModel::kPage);
        QTRY_COMPARE(grid.rows().rowsHeld(), ahead + QueryRowsModel::kPage);

        QCOMPARE(grid.rows().totalRows(), 5000);
        QCOMPARE(grid.text(4999, 0), QString("C5000"));
        QCOMPARE(db.statementsRun(), statements);
    }

    // A row asked for beyond those read waits for the reader with the windows served: their
    // posted events run, and the rows that come meanwhile, the last among them, reach the grid.
    void rowsAskedForComeWhileTheWindowsAreServed()
    {
        test::TestEnv env;
        QueryGrid grid;
        grid.load(env.db(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < 200000) SELECT i, 'row ' || i FROM n");
        QObject window;
        bool served = false;
        QMetaObject::invokeMethod(
            &window, [&] { served = true; }, Qt::QueuedConnection);
        QCOMPARE(grid.rows().value(199999, 1).toText(), QString("row 200000"));
        QVERIFY(served);
        QCOMPARE(grid.rows().totalRows(), 200000);
        QCOMPARE(grid.text(0, 1), QString("row 1"));
    }

    // The rest of the rows comes in whatever runs on the window's connection meanwhile, as the
    // rows stood when the list was loaded. On PostgreSQL a streamed list waits in a cursor on its
    // reader's connection, in an open transaction that goes with the grid; a list read at once
    // has its whole answer.
    void theRestArrivesAroundOtherStatements_data()
    {
        QTest::addColumn<bool>("streamed");
        QTest::newRow("at once") << false;
        QTest::newRow("streamed") << true;
    }

    void theRestArrivesAroundOtherStatements()
    {
        QFETCH(bool, streamed);
        test::TestEnv env;
        addItems(env.db(), 1500);
        const bool postgres = env.db().backend() == Backend::Postgres;
        const auto cursors = [&] {
            return env.db()
                .scalar("SELECT count(*) FROM pg_stat_activity WHERE datname = "
                        "current_database() AND pid <> pg_backend_pid() AND "
                        "backend_type = 'client backend' AND "
                        "state = 'idle in transaction' AND query LIKE '%vz_rows%'")
                .toLong();
        };
        // A connection of an earlier test may still be ending on the server.
        if (postgres)
            QTRY_COMPARE_WITH_TIMEOUT(cursors(), 0, 10000);
        {
            QueryGrid grid;
            grid.rows().setReading(streamed ? QueryRowsModel::Reading::Streamed
                                            : QueryRowsModel::Reading::AllAtOnce);
            grid.load(env.db(), kItems);
            QCOMPARE(grid.shownRows(), QueryRowsModel::kPage);
            if (postgres)
                QTRY_COMPARE(cursors(), streamed ? 1 : 0); // once its stretch ahead is read
            env.db().exec("UPDATE stock SET Tradeprice = 0 WHERE ItemCode = ?", {"1500"});
            QCOMPARE(env.db().scalar("SELECT count(*) FROM stock").toLong(), 1500);
            for (int i = 0; i < 10 && grid.rows().canFetchMore({}); ++i) {
                QCoreApplication::processEvents();
                grid.rows().fetchMore({});
            }
            QCOMPARE(grid.rows().totalRows(), 1500);
            QCOMPARE(grid.text(1499, 0), QString("1500"));
            QCOMPARE(grid.rows().value(1499, 2).toDouble(), 2250.0); // as it was when loaded
            grid.load(env.db(), kItems);
        }
        // A streamed grid's cursor goes with it; a reader's own connection beyond the kept ones
        // closes, and the server ends its session a moment after the client has gone, so its row
        // in the activity list may linger briefly.
        if (postgres)
            QTRY_COMPARE_WITH_TIMEOUT(cursors(), 0, 10000);
    }

    // Loads streamed one after the other, as a clerk types into a search box, share the
    // readers' connections the session keeps instead of opening one each, and each sees what
    // was committed before it, not what the one before saw.
    void streamedLoadsShareConnectionsAndSeeNewRows()
    {
        test::TestEnv env;
        Database& db = env.db();
        addItems(db, 600);
        const bool postgres = db.backend() == Backend::Postgres;
        const auto others = [&] {
            return db
                .scalar("SELECT count(*) FROM pg_stat_activity WHERE datname = "
                        "current_database() AND pid <> pg_backend_pid()")
                .toLong();
        };
        const qint64 before = postgres ? others() : 0;
        QueryGrid grid;
        grid.rows().setReading(QueryRowsModel::Reading::Streamed);
        for (int load = 1; load <= 6; ++load) {
            grid.load(db, kItems);
            if (load % 2 == 0) // every row read, or the rest still waiting in its cursor
                QCOMPARE(grid.rows().totalRows(), 600 + load - 1);
            test::insertRow(db, "stock",
                            {{"ItemCode", QStringLiteral("N%1").arg(load)},
                             {"ItemName", QStringLiteral("Item 9%1").arg(load)}});
        }
        grid.load(db, kItems);
        QCOMPARE(grid.rows().totalRows(), 606);
        QCOMPARE(grid.text(605, 1), QString("Item 96"));
        // A reader that found every kept one busy closes its own connection when it is through;
        // the server ends that session a moment later.
        if (postgres)
            QTRY_VERIFY2_WITH_TIMEOUT(others() <= before + qint64(RowReaders::kKept),
                                      qPrintable(QString::number(others() - before)), 10000);
    }

    // Values reach the statement as values whatever they hold: quotes, backslashes, a question
    // mark, a date.
    void valuesStayValues()
    {
        test::TestEnv env;
        addItems(env.db(), 300);
        const QString odd = QStringLiteral("O'Hara ? \\ 'x'");
        env.db().exec("UPDATE stock SET ItemName = ? WHERE ItemCode = ?", {odd, "7"});
        QueryGrid grid;
        grid.load(env.db(),
                  "SELECT ItemCode, ItemName FROM stock WHERE ItemName = ? OR ItemName LIKE ? "
                  "OR ? < ? ORDER BY ItemName",
                  {odd, "Item 02__", QDate(2024, 1, 2), QDate(2023, 12, 31)});
        QCOMPARE(grid.rows().totalRows(), 101);
        QCOMPARE(grid.text(0, 1), QString("Item 0200"));
        QCOMPARE(grid.text(99, 1), QString("Item 0299"));
        QCOMPARE(grid.text(100, 0), QString("7"));
        QCOMPARE(grid.text(100, 1), odd);
    }

    // A grid loaded inside a transaction keeps every row it shows when the transaction is rolled
    // back.
    void rowsLoadedInATransactionOutliveItsRollback()
    {
        test::TestEnv env;
        addItems(env.db(), 10);
        QueryGrid grid;
        {
            Transaction tx(env.db());
            for (int i = 11; i <= 1000; ++i)
                test::insertRow(
                    env.db(), "stock",
                    {{"ItemCode", QString::number(i)},
                     {"ItemName", QStringLiteral("Item %1").arg(i, 4, 10, QChar('0'))}});
            grid.load(env.db(), kItems);
        }
        QCoreApplication::processEvents();
        QCOMPARE(grid.rows().totalRows(), 1000);
        QCOMPARE(grid.text(999, 1), QString("Item 1000"));
        QCOMPARE(env.db().scalar("SELECT count(*) FROM stock").toLong(), 10);
    }

    void aFailingStatementLeavesTheGridAsItWas()
    {
        test::TestEnv env;
        addItems(env.db(), 3);
        QueryGrid grid;
        grid.load(env.db(), kItems);
        QCOMPARE(grid.shownRows(), 3);
        QVERIFY_THROWS_EXCEPTION(DbError, grid.load(env.db(), "SELECT Nothing FROM stock"));
        QCOMPARE(grid.shownRows(), 3);
        QCOMPARE(grid.text(2, 1), QString("Item 0003"));
    }

    // The owner writes an accepted cell by the row's identity, hidden from the view; a refused
    // one keeps the stored text; read-only columns take no editor.
    void editsGoToTheOwnerByRowIdentity()
    {
        test::TestEnv env;
        addItems(env.db(), 3);
        QueryGrid grid;
        grid.rows().setHiddenColumns(1);
        grid.rows().setEditable(true);
        grid.rows().setReadOnlyColumns({2});
        QList<QPair<QString, QString>> asked;
        grid.rows().edited = [&](int row, int column, const QString& text) {
            asked << qMakePair(grid.rows().value(row, 0).toText(),
                               QString::number(column) + ':' + text);
            return text != "refused";
        };
        grid.load(env.db(), "SELECT ItemCode, ItemName, Cmp FROM stock ORDER BY ItemCode");
        QCOMPARE(grid.rows().columnCount(), 2);
        QCOMPARE(grid.text(0, 0), QString("Item 0001"));

        QVERIFY(grid.rows().setData(grid.rows().index(1, 0), "Renamed"));
        QVERIFY(!grid.rows().setData(grid.rows().index(2, 0), "refused"));
        QVERIFY(!(grid.rows().flags(grid.rows().index(0, 1)) & Qt::ItemIsEditable));
        QCOMPARE(asked, (QList<QPair<QString, QString>>{{"2", "1:Renamed"}, {"3", "1:refused"}}));
        QCOMPARE(grid.text(1, 0), QString("Renamed"));
        QCOMPARE(grid.text(2, 0), QString("Item 0003"));

        grid.rows().removeResultRow(0);
        QCOMPARE(grid.shownRows(), 2);
        QCOMPARE(grid.rows().value(0, 0).toText(), QString("2"));
    }

    // Keys typed into a cell pass the grid's filter: dropped, replaced or typed.
    void typedKeysPassTheEditorFilter()
    {
        test::TestEnv env;
        addItems(env.db(), 1);
        QueryGrid grid;
        grid.rows().setEditable(true);
        QString typed;
        grid.rows().edited = [&](int, int, const QString& text) {
            typed = text;
            return true;
        };
        grid.setEditorKeyFilter([](int column, int ascii) {
            if (column == 1 || ascii == '\'')
                return 0;
            return ascii == 'x' ? int('y') : ascii;
        });
        grid.load(env.db(), "SELECT ItemName, Cmp FROM stock");
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setCurrentIndex(grid.rows().index(0, 0));
        grid.edit(grid.currentIndex());
        auto* editor = grid.findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "ax'b");
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits on a queued call, and the grid hands the text on once the view
        // is through with the editor.
        QTRY_COMPARE(typed, QString("ayb"));
        QCOMPARE(grid.text(0, 0), QString("ayb"));

        grid.setCurrentIndex(grid.rows().index(0, 1));
        grid.edit(grid.currentIndex());
        editor = grid.findChild<QLineEdit*>();
        QVERIFY(editor);
        QTest::keyClicks(editor, "9");
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits on a queued call
        QCOMPARE(grid.text(0, 1), QString("7"));
    }
};

VZ_TEST(QueryGridTest)
#include "tst_query_grid.moc"
