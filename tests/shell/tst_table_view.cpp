/*
 * Types three SQL statements in turn into one window and runs each through show_(): a select, a
 * failing select and an update. The steps share one database and one grid, so order matters: the
 * failure is checked against the row the first select left, and the update changes that same row.
 */
#include "forms/QueryGrid.h"
#include "shell/frmTable.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QTest>

using namespace vz;

class TableViewTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheRowsOfATypedStatement()
    {
        test::TestEnv env;
        test::insertRow(env.db(), "customer", {{"AccNo", 12}, {"Name", "KHAN"}});
        frmTable window(env.session());
        auto* grid = window.findChild<QueryGrid*>("MS");
        QVERIFY(grid->rows().totalRows() > 80); // opens on the settings table

        window.findChild<QLineEdit*>("Text1")->setText(
            "select AccNo, Name from customer where AccNo > 3");
        window.show_();
        // One row after more than 80: the result replaces the opening rows instead of adding to
        // them.
        QCOMPARE(grid->rows().totalRows(), 1);
        // A serial number column precedes the selected ones, so AccNo is column 1 and Name column
        // 2.
        QCOMPARE(grid->rows().headerText(0), QString("S.NO"));
        QCOMPARE(grid->rows().headerText(2), QString("Name"));
        QCOMPARE(grid->text(0, 0), QString("1"));
        QCOMPARE(grid->text(0, 1), QString("12"));
        QCOMPARE(grid->text(0, 2), QString("KHAN"));

        // A statement that fails shows the database's message; the grid keeps its rows.
        window.findChild<QLineEdit*>("Text1")->setText("select * from NoSuchTable");
        env.prompt.expectMessage("");
        window.show_();
        QCOMPARE(grid->rows().totalRows(), 1);
        QCOMPARE(grid->text(0, 2), QString("KHAN"));

        // Running what is typed is the window's job, changes included.
        window.findChild<QLineEdit*>("Text1")->setText(
            "update customer set Name = 'ALI' where AccNo = 12");
        window.show_();
        // Read from the database itself, as the grid would not prove the update was stored.
        QCOMPARE(test::queryRows(env.db(), "select Name from customer where AccNo = 12"),
                 QStringList{"ALI"});
        VZ_VERIFY_PROMPT(env);
    }
};

VZ_TEST(TableViewTest)
#include "tst_table_view.moc"
