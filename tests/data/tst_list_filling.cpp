/*
 * Runs queries against a small company table and checks what the filling routines leave in a combo
 * box, a list widget and a FlexGrid: texts, selection, bold cells, sizes and the state after a
 * failure. Helpers overloaded for the two box classes let one test body drive both. The tests that
 * query the database first rewrite the company table in an environment of their own, so the
 * expected rows are exact. Several controls hold stale content before the call, so that leftovers
 * would show. The long grid test uses no database: it queues an event and watches whether the fill
 * lets it run.
 */
#include "data/DbHelpers.h"
#include "platform/FlexGrid.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>

using namespace vz;

namespace {

QStringList itemsOf(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

QStringList itemsOf(const QListWidget& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.item(i)->text();
    return items;
}

// Both overloads give -1 when nothing is selected, which is what fillList expects for an empty
// result.
int selectedOf(const QComboBox& box)
{
    return box.currentIndex();
}

int selectedOf(const QListWidget& box)
{
    return box.currentRow();
}

// The callback may take no arguments although the signal carries an index: Qt drops signal
// arguments that a functor does not accept.
template <typename Callback> void onSelection(QComboBox& box, Callback callback)
{
    QObject::connect(&box, &QComboBox::currentIndexChanged, callback);
}

template <typename Callback> void onSelection(QListWidget& box, Callback callback)
{
    QObject::connect(&box, &QListWidget::currentRowChanged, callback);
}

struct Filled {
    QStringList items;
    // Stays at Qt's value for no selection until the fill is over and the box is asked.
    int selected = -1;
    QList<int> itemsSeenBySelectionHandler; // the box's count at each selection signal
};

// Fills a box that already shows a selected stale list, as a window's box does when refilled.
template <typename Box> Filled fillWatched(Database& db, int upTo, bool twoColumns, bool blankFirst)
{
    Box box;
    box.addItems({"stale 1", "stale 2"});
    // The two classes name their setter differently, so only the branch for the actual class may
    // be compiled. The second item is selected, not the first, so ending at item 0 is a real
    // change of selection.
    if constexpr (std::is_same_v<Box, QComboBox>)
        box.setCurrentIndex(1);
    else
        box.setCurrentRow(1);

    Filled filled;
    // Connected after the stale selection is made, so the set-up leaves no entry. From here a
    // signal caused by clearing the old items or by a half-built list would add an extra or
    // smaller count.
    onSelection(box, [&] { filled.itemsSeenBySelectionHandler << box.count(); });
    // The limit is bound to the placeholder: 9 takes in both companies, and 0 matches none because
    // their codes start at 1.
    FillList(db, "select Name, SNO from company where SNO <= ? order by SNO", {Value(upTo)}, &box,
             twoColumns, blankFirst);
    filled.items = itemsOf(box);
    filled.selected = selectedOf(box);
    return filled;
}

// The lists below hold these companies alone, without a new database's code 0 row.
void addCompanies(Database& db)
{
    db.exec("delete from company");
    db.exec("insert into company (SNO, Name) values (?, ?)", {Value(1), Value("Alpha")});
    // The apostrophe travels as a bound value, so it cannot end an SQL literal, and it must come
    // back unchanged in the lists and grids.
    db.exec("insert into company (SNO, Name) values (?, ?)", {Value(2), Value("O'Neil")});
}

} // namespace

// Qt Test runs the private slots as tests and uses a slot ending in _data as the table for the
// slot of the same name. Because the class stands in a source file, its .moc must be included at
// the end.
class ListFillingTest : public QObject {
    Q_OBJECT
private slots:
    void fillList_data()
    {
        QTest::addColumn<bool>("comboBox");
        QTest::addColumn<int>("upTo");
        QTest::addColumn<bool>("twoColumns");
        QTest::addColumn<bool>("blankFirst");
        QTest::addColumn<QStringList>("items");
        // Four cases for each of two box classes give eight rows, so both classes are held to the
        // same texts.
        for (const bool combo : {true, false}) {
            const char* kind = combo ? "combo" : "list";
            QTest::addRow("%s: one column", kind)
                << combo << 9 << false << false << QStringList{"Alpha", "O'Neil"};
            // The second column is joined to the first with six blanks between them; a change of
            // that gap breaks this row and the one in fillListWithNulls.
            QTest::addRow("%s: two columns", kind)
                << combo << 9 << true << false << QStringList{"Alpha      1", "O'Neil      2"};
            QTest::addRow("%s: blank first", kind)
                << combo << 9 << false << true << QStringList{" ", "Alpha", "O'Neil"};
            // A blank first item is asked for here too, yet the list must stay empty: the blank
            // goes in only when the query gives a row.
            QTest::addRow("%s: no row", kind) << combo << 0 << false << true << QStringList{};
        }
    }
    void fillList()
    {
        QFETCH(bool, comboBox);
        QFETCH(int, upTo);
        QFETCH(bool, twoColumns);
        QFETCH(bool, blankFirst);
        QFETCH(QStringList, items);
        test::TestEnv env;
        Database& db = env.db();
        addCompanies(db);

        // The table holds the class as a run-time flag, while the template needs it at compile
        // time; this is where one becomes the other.
        const Filled filled = comboBox ? fillWatched<QComboBox>(db, upTo, twoColumns, blankFirst)
                                       : fillWatched<QListWidget>(db, upTo, twoColumns, blankFirst);
        QCOMPARE(filled.items, items);
        // Even the loss of the stale selection must go unannounced, so the handler's record is
        // empty as well.
        if (items.isEmpty()) {
            QCOMPARE(filled.selected, -1);
            QCOMPARE(filled.itemsSeenBySelectionHandler, QList<int>());
        } else {
            // Item 0 is selected once, after the list is complete.
            QCOMPARE(filled.selected, 0);
            // With a blank first, for example, the record must be just {3}: one signal, sent when
            // the blank and both names are in place.
            QCOMPARE(filled.itemsSeenBySelectionHandler, QList<int>{int(items.size())});
        }
    }

    void fillListWithNulls()
    {
        test::TestEnv env;
        Database& db = env.db();
        db.exec("delete from company");
        db.exec("insert into company (SNO, Name) values (?, ?)", {Value(3), Value::null()});
        QListWidget box;
        // Joined columns read a Null as nothing; a lone Null is no text and fails.
        FillList(db, "select Name, SNO from company", {}, &box, true);
        QCOMPARE(itemsOf(box), QStringList{"      3"});
        QVERIFY_THROWS_EXCEPTION(ValueError, FillList(db, "select Name from company", {}, &box));
        // The item from the earlier successful fill is gone too, so a failed fill does not leave
        // the old list standing.
        QCOMPARE(box.count(), 0);
        QVERIFY_THROWS_EXCEPTION(DbError, FillList(db, "select x from no_such_table", {}, &box));
    }

    void fillGridShowsNumberedRows()
    {
        test::TestEnv env;
        Database& db = env.db();
        addCompanies(db);
        db.exec("insert into company (SNO, Name) values (?, ?)", {Value(3), Value::null()});

        FlexGrid grid;
        FillGrid(db, "select SNO, Name from company order by SNO", {}, grid);
        // Three companies and the header row make 4 rows; two query columns and the numbering
        // column make 3 columns.
        QCOMPARE(grid.rows(), 4);
        QCOMPARE(grid.cols(), 3);
        const QList<QStringList> expected = {{"S.NO", "SNO", "Name"},
                                             {"1", "1", "Alpha"},
                                             {"2", "2", "O'Neil"},
                                             {"3", "3", "0"}}; // a Null shows as 0
        for (int r = 0; r < grid.rows(); ++r) {
            for (int c = 0; c < grid.cols(); ++c)
                QCOMPARE(grid.text(r, c), expected[r][c]);
        }
        QVERIFY(grid.cellBold(0, 1) && grid.cellBold(0, 2));
        QVERIFY(!grid.cellBold(1, 1));
        // At 1,440 twips to the inch, 1,500 twips are 100 pixels on a 96 pixel per inch scale.
        QCOMPARE(grid.colWidth(1), 100); // 1500 twips
        QCOMPARE(grid.colWidth(2), 100);
    }

    void fillGridShape_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("header");
        // The row counts in this table include the header. This case also relies on company having
        // just these two columns, in this order.
        QTest::newRow("every column")
            << "select * from company where SNO = 2" << 2 << QStringList{"S.NO", "SNO", "Name"};
        QTest::newRow("alias") << "select Name as Party from company" << 3
                               << QStringList{"S.NO", "Party"};
        // With no row to read, the header must still come from the result's columns, alias
        // included.
        QTest::newRow("no row") << "select SNO, Name, SNO as Again from company where SNO = 0" << 1
                                << QStringList{"S.NO", "SNO", "Name", "Again"};
    }
    void fillGridShape()
    {
        QFETCH(QString, statement);
        QFETCH(int, rows);
        QFETCH(QStringList, header);
        test::TestEnv env;
        Database& db = env.db();
        addCompanies(db);

        FlexGrid grid;
        // Larger than any result in the table, so the fill has to shrink the grid, and with a bold
        // body cell whose format must not survive.
        grid.setRows(6);
        grid.setCols(6);
        grid.setText(5, 5, "stale");
        grid.setCellBold(1, 1, true);
        FillGrid(db, statement, {}, grid);
        QCOMPARE(grid.rows(), rows);
        QCOMPARE(grid.cols(), int(header.size()));
        for (int c = 0; c < grid.cols(); ++c)
            QCOMPARE(grid.text(0, c), header[c]);
        // Without data rows the grid has no row 1 to ask about.
        if (rows > 1)
            QVERIFY(!grid.cellBold(1, 1));
    }

    void fillGridFailureClearsThenRaises()
    {
        test::TestEnv env;
        Database& db = env.db();
        addCompanies(db);
        FlexGrid grid;
        // Leaves a filled grid of 3 by 3 with bold headings, so the clearing after the failure has
        // something to remove.
        FillGrid(db, "select SNO, Name from company", {}, grid);

        QVERIFY_THROWS_EXCEPTION(DbError, FillGrid(db, "select x from no_such_table", {}, grid));
        QCOMPARE(grid.rows(), 2);
        QCOMPARE(grid.cols(), 2);
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 2; ++c) {
                QCOMPARE(grid.text(r, c), QString());
                QVERIFY(!grid.cellBold(r, c));
            }
        }
    }

    // A long list is set a slice at a time with the windows served between the slices (unless
    // the caller holds them), and ends whole; a fill that a served event starts on the same grid
    // is the one the grid keeps.
    void longGridFillServesTheWindows_data()
    {
        QTest::addColumn<bool>("serve");
        QTest::addColumn<bool>("refilledMeanwhile");
        QTest::newRow("served") << true << false;
        QTest::newRow("held") << false << false;
        QTest::newRow("refilled while served") << true << true;
    }
    void longGridFillServesTheWindows()
    {
        QFETCH(bool, serve);
        QFETCH(bool, refilledMeanwhile);
        constexpr int kRows = 100000;
        GridTexts longList{{"Code", "Name", "Amount"}, {}};
        for (int r = 0; r < kRows; ++r)
            longList.rows << QStringList{QString::number(r), QStringLiteral("Item %1").arg(r),
                                         QStringLiteral("%1.50").arg(r)};
        const GridTexts shortList{{"Code"}, {{"A1"}, {"B2"}}};
        FlexGrid grid;
        bool ranDuringTheFill = false;
        bool filling = true;
        QObject windows;
        // A queued call waits until events are processed. It can therefore run inside
        // ShowGridTexts only if that routine serves events itself.
        QMetaObject::invokeMethod(
            &windows,
            [&] {
                ranDuringTheFill = filling;
                if (refilledMeanwhile)
                    ShowGridTexts(grid, shortList);
            },
            Qt::QueuedConnection);
        ShowGridTexts(grid, longList, serve);
        // Must be cleared before the events are processed: in the held case the queued call runs
        // only now and has to record false.
        filling = false;
        QCoreApplication::processEvents();
        QCOMPARE(ranDuringTheFill, serve);
        // The served event put the short list in while the long one was under way. The outer fill
        // must then stop writing, leaving the header and two rows.
        if (refilledMeanwhile) {
            QCOMPARE(grid.rows(), 3);
            QCOMPARE(grid.text(2, 1), QStringLiteral("B2"));
            return;
        }
        QCOMPARE(grid.rows(), kRows + 1);
        QCOMPARE(grid.cols(), 4);
        // First, middle and last row are sampled. Row 0 is the header, so grid row 50,000 holds
        // list entry 49,999.
        for (const int r : {1, kRows / 2, kRows}) {
            QCOMPARE(grid.text(r, 0), QString::number(r));
            QCOMPARE(grid.text(r, 2), QStringLiteral("Item %1").arg(r - 1));
            QCOMPARE(grid.text(r, 3), QStringLiteral("%1.50").arg(r - 1));
        }
    }
};

VZ_TEST(ListFillingTest)
#include "tst_list_filling.moc"
