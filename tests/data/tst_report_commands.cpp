/*
 * Runs the report commands against a small sample business and checks the rows they return; two
 * helpers are also tried alone, the rewriting of named placeholders into positional ones and the
 * sorting of child rows under their parents. The tests of single commands store their rows through
 * env.db() and read through the session's reportConnection, so the rows must be in place before
 * the command runs. The expected figures are worked out from addSampleBusiness, so a changed row
 * there changes them.
 */
#include "data/NamedParameters.h"
#include "data/ReportCommands.h"
#include "support/SampleRows.h"
#include "support/TestDatabases.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using test::insertRow;

namespace {

const QString kWorkstation = "[ PC1 ]";

// One small business in March 2026 that gives every report command something to show: two
// companies, customers in two areas, sale invoices 1 and 2, return invoice -1, invoice 3 without
// lines, and the scratch tables the reports read.
void addSampleBusiness(Database& db)
{
    insertRow(db, "company", {{"SNO", 1}, {"Name", "ACME"}});
    insertRow(db, "company", {{"SNO", 2}, {"Name", "OTHER"}});
    insertRow(db, "Terr", {{"SNO", 1}, {"Area", "north"}});
    insertRow(db, "Terr", {{"SNO", 2}, {"Area", "south"}});
    insertRow(db, "customer",
              {{"AccNo", 4}, {"Name", "ALI"}, {"City", "LAHORE"}, {"Terr", 1}, {"BALANCE", 500.0}});
    insertRow(db, "customer", {{"AccNo", 5}, {"Name", "BABAR"}, {"City", "LAHORE"}, {"Terr", 1}});
    insertRow(db, "customer", {{"AccNo", 6}, {"Name", "CHAND"}, {"City", "KARACHI"}, {"Terr", 2}});
    // CompStock's Total comes from these figures: (10 + 1) x (5 + 1) = 66 for A1 and (2 + 0) x (10
    // + 0) = 20 for A2. A1 is stored first but its name sorts last, which shows the order by name.
    insertRow(db, "stock",
              {{"ItemCode", "A1"},
               {"ItemName", "Zinc"},
               {"Cmp", 1},
               {"Perpr", 10.0},
               {"Stax", 1.0},
               {"Stock", 5},
               {"Bonus", 1},
               {"STP", 12.0}});
    insertRow(db, "stock",
              {{"ItemCode", "A2"},
               {"ItemName", "Aspirin"},
               {"Cmp", 1},
               {"Perpr", 2.0},
               {"Stax", 0.0},
               {"Stock", 10},
               {"Bonus", 0},
               {"STP", 3.0}});
    // The only item of company 2: it must stay out of a CompStock run for company 1.
    insertRow(db, "stock", {{"ItemCode", "B1"}, {"ItemName", "Bolt"}, {"Cmp", 2}, {"STP", 20.0}});

    const auto header = [&](int invNo, int accNo, int area, int day, double received) {
        insertRow(db, "InvPar",
                  {{"InvNo", invNo},
                   {"AccNo", accNo},
                   {"Name", "CUSTOMER"},
                   {"City", "LAHORE"},
                   {"Terr", area},
                   {"dat", QDate(2026, 3, day)},
                   {"Rec", received}});
    };
    // A return gives its quantity in ret and still a positive net; it is TodyCust that turns the
    // sign.
    const auto line = [&](int invNo, int nbr, const char* item, int qty, int ret, double net,
                          int company) {
        insertRow(db, "Invoice",
                  {{"InvNo", invNo},
                   {"nbr", nbr},
                   {"ItemCode", item},
                   {"ItemName", item},
                   {"Qty", qty},
                   {"Bonus", 0},
                   {"Ret", ret},
                   {"BonRet", 0},
                   {"Tradeprice", 10.0},
                   {"Disc", 5.0},
                   {"Net", net},
                   {"profit", 1.0},
                   {"Per", 9.0},
                   {"Cmp", company}});
    };
    // Invoice 1 is worth 95 + 15 = 110. Its second line is stored first, so the lines come out as
    // A1, A2 only if the command sorts them by nbr.
    header(1, 4, 1, 5, 100.0);
    line(1, 2, "A2", 5, 0, 15.0, 1);
    line(1, 1, "A1", 10, 0, 95.0, 1);
    header(2, 6, 2, 6, 0.0);
    line(2, 1, "B1", 2, 0, 40.0, 2);
    header(-1, 4, 1, 7, -30.0);
    line(-1, 1, "A1", 0, 3, 30.0, 1);
    // With no lines, invoice 3 is missing from Monthly and from TodyCust, while InvDetails lists
    // it with an empty child table.
    header(3, 5, 1, 8, 0.0);

    insertRow(db, "YearRep",
              {{"Yr", 2026},
               {"mont", 3},
               {"Sale", 180.0},
               {"profit", 4.0},
               {"csale", 0.0},
               {"cprofit", 0.0},
               {"Exp", 1.0},
               {"Liab", 0.0},
               {"Assets", 50.0}});
    insertRow(db, "GRP",
              {{"Itemcode", "A1"},
               {"ItemName", "zinc"},
               {"Grop", "A"},
               {"TP", 10.0},
               {"OpBal", "2"},
               {"RecS", "3"},
               {"SaleU", "1"},
               {"Ret", "0"},
               {"NetS", "1"},
               {"CBal", "2/6"},
               {"CompN", kWorkstation}});
    insertRow(db, "SaleSummary",
              {{"SNO", 1}, {"InvNo", 1}, {"AccNo", 4}, {"Profit", 1.0}, {"CompN", kWorkstation}});
    insertRow(db, "General1", {{"SNO", 1}, {"CompN", kWorkstation}, {"A1", "1"}, {"A2", "ACME"}});
    insertRow(db, "General1", {{"SNO", 1}, {"CompN", "[ PC2 ]"}, {"A1", "2"}, {"A2", "OTHER"}});
}

// A value for every parameter name the commands use, fitting the sample business.
Value sampleParameter(const QString& name)
{
    // The keys are lower case and looked up exactly. A name missing here yields an empty Value,
    // which everyCommandRuns reports as a failure, so a command with a new parameter needs an
    // entry. The ranges take in the whole sample: inv1 to inv2 is -5 to 10 for invoices -1 to 3,
    // and ar1 to ar2 is 0 to 5 for areas 1 and 2.
    static const QHash<QString, Value> values = {
        {"cmp", 1},
        {"cp", 1},
        {"month", 3},
        {"year", 2026},
        {"area", 1},
        {"invno", 1},
        {"dt1", QDate(2026, 3, 1)},
        {"dt2", QDate(2026, 3, 31)},
        {"d1", 3.0},
        {"d2", 10.0},
        {"inv1", -5},
        {"inv2", 10},
        {"ar1", 0},
        {"ar2", 5},
        {"ac", 4},
        {"cmp1", 0},
        {"cmp2", 9},
        {"compn", kWorkstation},
    };
    return values.value(name);
}

// The column as texts from top to bottom, so a whole column can be compared at once, order
// included; Null shows as the word null.
QStringList tableColumn(const ReportTable& table, const QString& name)
{
    QStringList texts;
    for (int r = 0; r < table.rows.size(); ++r)
        texts << table.value(r, name).textOr("null");
    return texts;
}

} // namespace

class ReportCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void namedPlaceholdersBecomePositional_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("positional");
        QTest::addColumn<QStringList>("values");
        // A name used twice gives two question marks and its value twice, because positional
        // values are taken strictly in order: cp, cp, d1 become 5, 5, 3.
        QTest::newRow("repeated, any case")
            << "a = :cp and b > :CP and c < :d1"
            << "a = ? and b > ? and c < ?" << QStringList{"5", "5", "3"};
        QTest::newRow("inside a literal") << "a = ':cp' and b = :cp"
                                          << "a = ':cp' and b = ?" << QStringList{"5"};
        QTest::newRow("doubled quote in a literal")
            << "a = 'it''s :cp' or b = :d1"
            << "a = 'it''s :cp' or b = ?" << QStringList{"3"};
        QTest::newRow("quoted column name")
            << "select x as \"Date:\", \"a:cp\" from t where :cp"
            << "select x as \"Date:\", \"a:cp\" from t where ?" << QStringList{"5"};
        // The double colon of a PostgreSQL cast must not be read as a placeholder named text, nor
        // the colon inside the literal as the start of one.
        QTest::newRow("cast and lone colon")
            << "select 1::text, :cp, ': ' || :d1"
            << "select 1::text, ?, ': ' || ?" << QStringList{"5", "3"};
    }
    void namedPlaceholdersBecomePositional()
    {
        QFETCH(QString, sql);
        QFETCH(QString, positional);
        QFETCH(QStringList, values);
        // The map says D1 while the statements say :d1, so names have to match whatever their
        // case.
        const PositionalStatement s = bindNamedParameters(sql, {{"cp", 5}, {"D1", 3}});
        QCOMPARE(s.sql, positional);
        QStringList texts;
        for (const Value& v : s.values)
            texts << v.toText();
        QCOMPARE(texts, values);
    }

    void missingParameterOrCommandIsAnError()
    {
        try {
            // cp has a value and dt2 has none, so the message must name dt2. QFAIL leaves the test
            // at once when nothing is thrown.
            bindNamedParameters("a = :cp and b = :dt2", {{"cp", 1}});
            QFAIL("a missing value must throw");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains("dt2"), qPrintable(e.message()));
        }
        test::TestEnv env;
        Database& de1 = *env.session().reportConnection;
        // CompStock needs cmp, which the empty map lacks; the second call names no known command.
        // Both must end in the same kind of error.
        QVERIFY_THROWS_EXCEPTION(DbError, runReportCommand(de1, "CompStock", {}));
        QVERIFY_THROWS_EXCEPTION(DbError, runReportCommand(de1, "NoSuchReport", {}));
    }

    void childRowsJoinParentsByTextOfTheirValues()
    {
        // The integer 5 of the first parent takes child rows 1 (5.0) and 4 (5), since both read as
        // the text 5; the parent with 7 takes row 3. Child row 5 holds 8, which no parent has, and
        // is dropped.
        ReportTable parent{{"Profit", "Area"},
                           {{Value(5), "NORTH"}, {Value::null(), "NOWHERE"}, {Value(7), "EAST"}}};
        ReportTable child{{"SNO", "Profit"},
                          {{1, 5.0}, {2, Value::null()}, {3, 7}, {4, Value(5)}, {5, 8}}};
        const auto related = relateChildRows(parent, child, {{"profit", "PROFIT"}});
        QCOMPARE(related.size(), size_t(3));
        QCOMPARE(tableColumn(related[0], "SNO"), (QStringList{"1", "4"}));
        QCOMPARE(tableColumn(related[1], "SNO"), QStringList{}); // Null matches nothing
        QCOMPARE(tableColumn(related[2], "SNO"), QStringList{"3"});
        QCOMPARE(related[2].columns, child.columns);
        // Only the parent has a column Area, so this link cannot be followed and must be refused
        // instead of giving empty tables.
        QVERIFY_THROWS_EXCEPTION(DbError, relateChildRows(parent, child, {{"Area", "Area"}}));
    }

    void everyCommandRuns_data()
    {
        QTest::addColumn<QString>("name");
        for (const ReportCommand& c : reportCommands(test::testBackend()))
            QTest::newRow(qPrintable(c.name)) << c.name;
    }
    void everyCommandRuns()
    {
        QFETCH(QString, name);
        test::TestEnv env;
        addSampleBusiness(env.db());
        const ReportCommand* command = findReportCommand(env.db().backend(), name.toUpper());
        QVERIFY(command);
        // Only the declared parameters are given, so an undeclared placeholder fails the run.
        QHash<QString, Value> parameters;
        for (const QString& p : command->parameters) {
            QVERIFY2(!sampleParameter(p).isEmpty(), qPrintable(p));
            // The reverse check: a declared parameter that neither statement mentions fails too.
            // The search is case-sensitive, so the declaration must be spelled as in the SQL.
            QVERIFY2((command->parentSql + command->childSql).contains(":" + p), qPrintable(p));
            parameters.insert(p, sampleParameter(p));
        }
        const ReportResult result =
            runReportCommand(*env.session().reportConnection, name, parameters);
        QVERIFY(!result.parent.rows.isEmpty());
        if (command->isMasterDetail()) {
            QCOMPARE(result.children.size(), size_t(result.parent.rows.size()));
            // A single parent may have no child rows, so only the sum over all child tables must
            // be above zero.
            qsizetype childRows = 0;
            for (const ReportTable& children : result.children)
                childRows += children.rows.size();
            QVERIFY(childRows > 0);
        } else {
            QVERIFY(result.children.empty());
        }
    }

    void companyStockListsOneCompanyWithItsValue()
    {
        test::TestEnv env;
        addSampleBusiness(env.db());
        const ReportResult r =
            runReportCommand(*env.session().reportConnection, "CompStock", {{"cmp", 1}});
        QCOMPARE(tableColumn(r.parent, "ItemName"), (QStringList{"Aspirin", "Zinc"}));
        // (cost + tax) x (stock + bonus)
        QCOMPARE(tableColumn(r.parent, "Total"), (QStringList{"20", "66"}));
        QCOMPARE(r.parent.value(0, "ItemCode").toText(), QString("A2"));
    }

    void monthlyListsTheMonthsInvoicesWithDates()
    {
        test::TestEnv env;
        addSampleBusiness(env.db());
        const ReportResult r = runReportCommand(*env.session().reportConnection, "Monthly",
                                                {{"month", 3}, {"year", 2026}});
        // Invoice 3 falls in March too but has no lines, so it is not listed. Return -1 sorts
        // first, which puts invoice 1 at index 1 below.
        QCOMPARE(tableColumn(r.parent, "Inv No"), (QStringList{"-1", "1", "2"}));
        // The date must come back as a date on both backends, although SQLite stores it as text.
        QCOMPARE(r.parent.value(1, "Date:").kind(), Value::Kind::Date);
        QCOMPARE(r.parent.value(1, "Date:").toDate(), QDate(2026, 3, 5));
        QCOMPARE(r.parent.value(1, "Total").toDouble(), 110.0);
        const ReportResult april = runReportCommand(*env.session().reportConnection, "Monthly",
                                                    {{"month", 4}, {"year", 2026}});
        QVERIFY(april.parent.rows.isEmpty());
    }

    void invoiceDetailsHoldEachInvoicesLines()
    {
        test::TestEnv env;
        addSampleBusiness(env.db());
        const ReportResult r = runReportCommand(*env.session().reportConnection, "InvDetails",
                                                {{"inv1", -1}, {"inv2", 3}});
        QCOMPARE(tableColumn(r.parent, "InvNo"), (QStringList{"-1", "1", "2", "3"}));
        QCOMPARE(tableColumn(r.children[0], "ItemCode"), QStringList{"A1"});
        QCOMPARE(tableColumn(r.children[1], "ItemCode"),
                 (QStringList{"A1", "A2"})); // by line number
        QCOMPARE(tableColumn(r.children[2], "ItemCode"), QStringList{"B1"});
        QVERIFY(r.children[3].rows.isEmpty());
        QVERIFY(r.children[1].column("BonRet") >= 0); // every column of the lines

        // Only the range's invoices and their lines are read.
        const ReportResult range = runReportCommand(*env.session().reportConnection, "InvDetails",
                                                    {{"inv1", 1}, {"inv2", 2}});
        // Child tables follow the parents of this run: index 0 is now invoice 1, where it was
        // return -1 before.
        QCOMPARE(tableColumn(range.parent, "InvNo"), (QStringList{"1", "2"}));
        QCOMPARE(tableColumn(range.children[0], "ItemCode"), (QStringList{"A1", "A2"}));
        QCOMPARE(tableColumn(range.children[1], "ItemCode"), QStringList{"B1"});
    }

    void areaCustomersCountReturnsNegative()
    {
        test::TestEnv env;
        addSampleBusiness(env.db());
        const ReportResult r =
            runReportCommand(*env.session().reportConnection, "TodyCust", {{"area", 1}});
        QCOMPARE(tableColumn(r.parent, "AccNo"), (QStringList{"4", "5"}));
        const ReportTable& ali = r.children[0];
        QCOMPARE(tableColumn(ali, "InvNo"), (QStringList{"-1", "1"}));
        // The stored net of the return is 30 and its sign is turned here; for invoice 1 the sum is
        // 95 + 15 = 110.
        QCOMPARE(ali.value(0, "SM").toDouble(), -30.0);
        QCOMPARE(ali.value(1, "SM").toDouble(), 110.0);
        QVERIFY(r.children[1].rows.isEmpty()); // BABAR's only invoice has no lines
    }
};

VZ_TEST(ReportCommandsTest)
#include "tst_report_commands.moc"
