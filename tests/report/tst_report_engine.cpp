#include "report/Formatter.h"
#include "report/LayoutLoader.h"
#include "report/ReportEngine.h"
#include "report/ReportError.h"
#include "support/CutTexts.h"
#include "support/TestMain.h"

#include <QRegularExpression>
#include <QTest>

using namespace vz;

namespace {

const QDate kToday(2024, 3, 5);

// A small layout: report header with the business labels, page header with the page number,
// the detail band as given, a group header and footer, a report footer and a page footer.
ReportLayout layoutWithDetail(const QString& detailControls, int detailHeight = 300)
{
    const QString json = QStringLiteral(R"({
      "name": "Fixture", "width": 9000,
      "page": {"size": "A4", "orientation": "portrait", "margins": [720, 720, 720, 720]},
      "bands": [
        {"name": "Section4", "height": 900, "controls": [
          {"type": "label", "name": "Title", "caption": "Fixture Report", "rect": [0, 0, 9000, 300]},
          {"type": "label", "name": "Lbcomp", "caption": "", "rect": [0, 300, 9000, 300]},
          {"type": "label", "name": "Date", "caption": "On %d", "rect": [0, 600, 9000, 300]}]},
        {"name": "Section2", "height": 300, "controls": [
          {"type": "label", "name": "PageNo", "caption": "Page %p of %P", "rect": [0, 0, 3000, 300]}]},
        {"name": "Section6", "height": 300, "controls": [
          {"type": "text", "name": "City", "field": "City", "rect": [0, 0, 3000, 300]}]},
        {"name": "Section1", "height": %2, "controls": [%1]},
        {"name": "Section7", "height": 300, "controls": [
          {"type": "function", "name": "CityTotal", "field": "Balance", "format": "0.00",
           "rect": [0, 0, 2000, 300]},
          {"type": "function", "name": "CityCount", "aggregate": "count", "rect": [2000, 0, 1000, 300]}]},
        {"name": "Section5", "height": 300, "controls": [
          {"type": "function", "name": "GrandTotal", "field": "Balance", "format": "0.00",
           "rect": [0, 0, 2000, 300]},
          {"type": "function", "name": "Rows", "aggregate": "count", "rect": [2000, 0, 1000, 300]}]},
        {"name": "Section3", "height": 300, "controls": [
          {"type": "label", "name": "Foot", "caption": "end of page %p", "rect": [0, 0, 3000, 300]}]}
      ]})")
                             .arg(detailControls)
                             .arg(detailHeight);
    return LayoutLoader::parse(json.toUtf8());
}

QString box(const QString& name, int left)
{
    return QStringLiteral(R"({"type": "text", "name": "%1", "rect": [%2, 0, 1000, 300]})")
        .arg(name)
        .arg(left);
}

QString label(const QString& name, int left)
{
    return QStringLiteral(
               R"({"type": "label", "name": "%1", "caption": "L", "rect": [%2, 0, 500, 300]})")
        .arg(name)
        .arg(left);
}

// Flat rows have no Balance column: the report footer counts them instead.
ReportData flat(ReportLayout& layout, const QStringList& columns, const QList<QVariantList>& rows)
{
    layout.control("GrandTotal").aggregate = Aggregate::Count;
    layout.control("GrandTotal").field.clear();
    ReportData data;
    data.parent = {columns, rows};
    return data;
}

// Two cities with customers; the second city has none.
ReportData customersByCity()
{
    ReportData data;
    data.grouped = true;
    data.parent = {{"City"}, {{"Lahore"}, {"Multan"}, {"Quetta"}}};
    const QStringList columns{"AccNo", "Name", "Balance"};
    data.children.push_back({columns, {{1, "Ali", 100.5}, {2, "Bilal", 50}}});
    data.children.push_back({columns, {{3, "Chand", 20}}});
    data.children.push_back({columns, {}});
    return data;
}

// Rows handed over one at a time from a counter, as a statement hands them: none of them is
// there to be read again.
class CountedRows final : public ReportRowSource {
public:
    CountedRows(QStringList columns, int rows) : m_columns(std::move(columns)), m_rows(rows) {}
    const QStringList& columns() const override { return m_columns; }
    bool next(QVariantList& row) override
    {
        if (m_next >= m_rows)
            return false;
        ++m_next;
        row = {m_next, QStringLiteral("Name %1").arg(m_next)};
        return true;
    }

private:
    QStringList m_columns;
    int m_rows;
    int m_next = 0;
};

// What a build told its progress; stops it at `stopAt` rows.
struct HeardProgress final : ReportProgress {
    int stopAt = -1;
    QStringList heard;
    void started(int rows) override { heard << QStringLiteral("started %1").arg(rows); }
    void advanced(int done) override
    {
        heard << QStringLiteral("advanced %1").arg(done);
        if (done == stopAt)
            throw ReportCancelled();
    }
    void finished() override { heard << QStringLiteral("finished"); }
};

} // namespace

class ReportEngineTest : public QObject {
    Q_OBJECT
private slots:
    void positionalBindingSkipsLabelsAndLeavesExtraColumns()
    {
        ReportLayout layout =
            layoutWithDetail(label("Cap", 0) + "," + box("Text1", 600) + "," + box("Text2", 1700));
        layout.band(BandKind::GroupFooter)->visible = false;
        bindByPosition(layout, {"A", "B", "C"});
        const RenderedReport report = renderReport(
            layout, flat(layout, {"A", "B", "C"}, {{"a1", "b1", "c1"}, {"a2", "b2", "c2"}}),
            kToday);
        QCOMPARE(report.texts("Text1"), QStringList({"a1", "a2"}));
        QCOMPARE(report.texts("Text2"), QStringList({"b1", "b2"}));
        QVERIFY(!report.dump().contains("c1"));
    }

    void moreBoxesThanColumnsRaise()
    {
        ReportLayout layout =
            layoutWithDetail(box("Text1", 0) + "," + box("Text2", 1000) + "," + box("Text3", 2000));
        QVERIFY_THROWS_EXCEPTION(ReportError, bindByPosition(layout, {"A", "B"}));
    }

    void fieldThatNamesNoColumnRaises()
    {
        ReportLayout layout = layoutWithDetail(box("Text1", 0));
        layout.control("Text1").field = "Missing";
        QVERIFY_THROWS_EXCEPTION(ReportError,
                                 renderReport(layout, flat(layout, {"A"}, {{1}}), kToday));
    }

    void captionsChangedByNameAndDateCodes()
    {
        ReportLayout layout = layoutWithDetail(box("Text1", 0));
        layout.setCaption("LBCOMP", "Vaza Traders");
        const RenderedReport report = renderReport(layout, flat(layout, {"A"}, {}), kToday);
        QCOMPARE(report.texts("Lbcomp"), QStringList{"Vaza Traders"});
        QCOMPARE(report.texts("Date"), QStringList{"On 05/03/2024"});
        QVERIFY_THROWS_EXCEPTION(ReportError, layout.setCaption("NoSuchLabel", "x"));
    }

    void groupsWithSumsAndCounts()
    {
        ReportLayout layout = layoutWithDetail(box("Name", 0) + "," + box("Balance", 1000));
        layout.control("Name").field = "Name";
        layout.control("Balance").field = "Balance";
        layout.control("Balance").format = "0.00";
        const RenderedReport report = renderReport(layout, customersByCity(), kToday);
        QCOMPARE(report.texts("City"), QStringList({"Lahore", "Multan", "Quetta"}));
        QCOMPARE(report.texts("Name"), QStringList({"Ali", "Bilal", "Chand"}));
        QCOMPARE(report.texts("Balance"), QStringList({"100.50", "50.00", "20.00"}));
        QCOMPARE(report.texts("CityTotal"), QStringList({"150.50", "20.00", "0.00"}));
        QCOMPARE(report.texts("CityCount"), QStringList({"2", "1", "0"}));
        QCOMPARE(report.texts("GrandTotal"), QStringList{"170.50"});
        QCOMPARE(report.texts("Rows"), QStringList{"3"});
        // Bands in printing order: header, rows, footer per city.
        QCOMPARE(report.bandLines("Section6").size(), 3);
        QCOMPARE(report.bandLines("Section7").at(0), QString("150.50 | 2"));
    }

    // A total adds its column's rows as the column shows them, each rounded to the digits its
    // box shows, in a group's footer and the report's alike; the total keeps its own format. A
    // column no box shows is added as it is.
    void totalsAddTheirRowsAsShown_data()
    {
        QTest::addColumn<QString>("rowFormat");
        QTest::addColumn<QString>("totalFormat");
        QTest::addColumn<bool>("rowsShown");
        QTest::addColumn<QVariantList>("balances"); // two cities of two customers
        QTest::addColumn<QStringList>("cityTotals");
        QTest::addColumn<QString>("grandTotal");
        const QVariantList tenPointFour{10.4, 10.4, 5.3, 5.3};
        QTest::newRow("whole rows")
            << "0"
            << "0" << true << tenPointFour << QStringList{"20", "10"} << "30";
        QTest::newRow("negative whole rows")
            << "0"
            << "0" << true << QVariantList{-10.4, -10.4, -5.3, -5.3} << QStringList{"-20", "-10"}
            << "-30";
        QTest::newRow("paisa of three-decimal amounts")
            << "0.00"
            << "0.00" << true << QVariantList{0.125, 0.125, 0.125, 1.0}
            << QStringList{"0.26", "1.13"} << "1.39";
        QTest::newRow("thousands") << "#,##0"
                                   << "#,##0" << true << QVariantList{1000.4, 1000.4, 1000.4, 0.4}
                                   << QStringList{"2,000", "1,000"} << "3,000";
        QTest::newRow("percent") << "0%"
                                 << "0%" << true << QVariantList{0.104, 0.104, 0.5, 0}
                                 << QStringList{"20%", "50%"} << "70%";
        QTest::newRow("total whole under rows to the paisa")
            << "0.00"
            << "0" << true << QVariantList{10.45, 10.45, 0.3, 0.3} << QStringList{"21", "1"}
            << "22";
        QTest::newRow("column no box shows")
            << "0"
            << "0" << false << tenPointFour << QStringList{"21", "11"} << "31";
    }
    void totalsAddTheirRowsAsShown()
    {
        QFETCH(QString, rowFormat);
        QFETCH(QString, totalFormat);
        QFETCH(bool, rowsShown);
        QFETCH(QVariantList, balances);
        QFETCH(QStringList, cityTotals);
        QFETCH(QString, grandTotal);
        ReportLayout layout = layoutWithDetail(box("Name", 0) + "," + box("Balance", 1000));
        layout.control("Name").field = "Name";
        layout.control("Balance").field = "Balance";
        layout.control("Balance").format = rowFormat;
        layout.control("Balance").visible = rowsShown;
        layout.control("CityTotal").format = totalFormat;
        layout.control("GrandTotal").format = totalFormat;
        ReportData data;
        data.grouped = true;
        data.parent = {{"City"}, {{"Lahore"}, {"Multan"}}};
        const QStringList columns{"Name", "Balance"};
        data.children.push_back({columns, {{"Ali", balances[0]}, {"Bilal", balances[1]}}});
        data.children.push_back({columns, {{"Chand", balances[2]}, {"Dawood", balances[3]}}});
        const RenderedReport report = renderReport(layout, data, kToday);
        QCOMPARE(report.texts("CityTotal"), cityTotals);
        QCOMPARE(report.texts("GrandTotal"), QStringList{grandTotal});
        // The same rows as flat data give the report's total the same way.
        layout.band(BandKind::GroupFooter)->visible = false;
        ReportData rows;
        rows.parent.columns = columns;
        for (int i = 0; i < 4; ++i)
            rows.parent.rows << QVariantList{QStringLiteral("Name %1").arg(i), balances[i]};
        QCOMPARE(renderReport(layout, rows, kToday).texts("GrandTotal"), QStringList{grandTotal});
        // The report names the column each total adds up, where a box shows it.
        QCOMPARE(report.detailBand, QString("Section1"));
        QStringList sums;
        for (const ColumnSum& sum : report.columnSums)
            sums << QStringLiteral("%1 %2 %3").arg(sum.function, sum.shownBy).arg(sum.perGroup);
        QCOMPARE(sums, rowsShown ? QStringList({"CityTotal Balance 1", "GrandTotal Balance 0"})
                                 : QStringList());
    }

    void pageNumbersAndCount()
    {
        // A4 less margins leaves 15398 twips; 1000-twip rows fit 12 to a page after the headers.
        ReportLayout layout = layoutWithDetail(box("Text1", 0), 1000);
        bindByPosition(layout, {"N"});
        QList<QVariantList> rows;
        for (int i = 1; i <= 30; ++i)
            rows << QVariantList{i};
        const RenderedReport report = renderReport(layout, flat(layout, {"N"}, rows), kToday);
        QCOMPARE(report.pageCount(), 3);
        QCOMPARE(report.texts("PageNo"),
                 QStringList({"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"}));
        QCOMPARE(report.texts("Foot"),
                 QStringList({"end of page 1", "end of page 2", "end of page 3"}));
        QCOMPARE(report.texts("Text1").size(), 30);
        QCOMPARE(report.texts("Title").size(), 1); // the report header only once
        for (const RenderedPage& page : report.pages())
            for (const RenderedItem& item : page.items)
                QVERIFY2(item.rect.bottom() < report.pageTwips.height() - 720,
                         qPrintable(item.control));
    }

    // Rows read one at a time lay out as the same rows held in a list, and a total of the
    // whole report shows before the rows it adds up: in every page header and in the first
    // page's report header.
    void rowsReadOneByOneGiveTheSameReportWithItsTotalsEverywhere()
    {
        ReportLayout layout = layoutWithDetail(box("Text1", 0) + "," + box("Text2", 1000), 1000);
        bindByPosition(layout, {"N", "Name"});
        for (const char* band : {"Section4", "Section2"}) {
            ReportControl total;
            total.name = QStringLiteral("%1Total").arg(band);
            total.kind = ControlKind::Function;
            total.field = "n";
            total.format = "0.00";
            total.rect = QRect(6000, 0, 2000, 300);
            layout.bandNamed(band)->controls.push_back(total);
        }
        QList<QVariantList> list;
        for (int i = 1; i <= 30; ++i)
            list << QVariantList{i, QStringLiteral("Name %1").arg(i)};
        const RenderedReport held = renderReport(layout, flat(layout, {"N", "Name"}, list), kToday);
        CountedRows rows({"N", "Name"}, 30);
        const RenderedReport read = renderReport(layout, rows, kToday);
        QCOMPARE(read.pageCount(), 3);
        QCOMPARE(read.dump(), held.dump());
        QCOMPARE(read.texts("Section2Total"), QStringList({"465.00", "465.00", "465.00"}));
        QCOMPARE(read.texts("Section4Total"), QStringList{"465.00"});
        QCOMPARE(read.texts("Rows"), QStringList{"30"});
        QCOMPARE(read.texts("PageNo").last(), QString("Page 3 of 3"));
        // A function that names no column fails as it did with the rows in a list.
        layout.control("Section2Total").field = "Missing";
        CountedRows again({"N", "Name"}, 3);
        QVERIFY_THROWS_EXCEPTION(ReportError, renderReport(layout, again, kToday));
    }

    // A column's texts come back as placed, line after line the same, empty or changing, on
    // pages of their own and across a page's end.
    void repeatedTextsComeBackAsPlaced()
    {
        ReportLayout layout = layoutWithDetail(box("Text1", 0) + "," + box("Text2", 1000), 1000);
        bindByPosition(layout, {"Day", "Name"});
        QList<QVariantList> list;
        QStringList days;
        QStringList names;
        for (int i = 0; i < 40; ++i) {
            days << (i % 9 < 4 ? QStringLiteral("01-Jan") : i % 9 < 6 ? QString() : "02-Jan");
            names << (i % 5 == 0 ? QStringLiteral("Ali") : QStringLiteral("Ali ") + "Raza");
            list << QVariantList{days.last(), names.last()};
        }
        const RenderedReport report =
            renderReport(layout, flat(layout, {"Day", "Name"}, list), kToday);
        QVERIFY(report.pageCount() > 2);
        QStringList shownDays;
        for (int p = 0; p < report.pageCount(); ++p)
            for (const RenderedItem& item : report.page(p).items)
                if (item.control == QLatin1String("Text1"))
                    shownDays << item.text;
        QCOMPARE(shownDays, days);
        QCOMPARE(report.texts("Text2"), names);
    }

    // A value like the one on the line before, but of another kind or spelling, shows as its
    // own format gives it: a box formats each line's value afresh unless it is the same value.
    void eachLineShowsItsOwnValue()
    {
        ReportLayout layout = layoutWithDetail(box("Text1", 0) + "," + box("Text2", 1000));
        bindByPosition(layout, {"Plain", "Cents"});
        layout.control("Text2").format = "0.00;(0.00)";
        const QVariantList values{1.5,
                                  1.5,
                                  QString("1.5"),
                                  QString("1.50"),
                                  1.5,
                                  QVariant::fromValue(qint64(2)),
                                  2.0,
                                  QVariant(),
                                  QVariant(),
                                  QDate(2024, 1, 1),
                                  QDate(2024, 1, 1),
                                  QString("2024-01-01"),
                                  -0.0,
                                  0.0,
                                  -0.004,
                                  -0.006};
        QList<QVariantList> list;
        QStringList plain;
        QStringList cents;
        for (const QVariant& value : values) {
            list << QVariantList{value, value};
            plain << Formatter::format(value, "");
            cents << Formatter::format(value, "0.00;(0.00)");
        }
        const RenderedReport report =
            renderReport(layout, flat(layout, {"Plain", "Cents"}, list), kToday);
        QCOMPARE(report.texts("Text1"), plain);
        QCOMPARE(report.texts("Text2"), cents);
        QCOMPARE(cents.mid(12), (QStringList{"0.00", "0.00", "(0.00)", "(0.01)"}));
    }

    // The build tells its progress where it began, how far it came and that it ended; a
    // progress that stops it ends it at once, and it is still told the build ended.
    void progressHearsTheBuildAndMayStopIt()
    {
        ReportLayout layout = layoutWithDetail(box("Text1", 0));
        bindByPosition(layout, {"N", "Name"});
        flat(layout, {}, {}); // the footer counts the rows
        HeardProgress whole;
        CountedRows rows({"N", "Name"}, 1200);
        QCOMPARE(renderReport(layout, rows, kToday, &whole).texts("Text1").size(), 1200);
        QCOMPARE(whole.heard, QStringList({"started -1", "advanced 1", "advanced 500",
                                           "advanced 1000", "finished"}));
        HeardProgress counted;
        renderReport(layoutWithDetail(box("Text1", 0)), customersByCity(), kToday, &counted);
        QCOMPARE(counted.heard.first(), QString("started 3"));
        QCOMPARE(counted.heard.last(), QString("finished"));

        HeardProgress stopping;
        stopping.stopAt = 500;
        CountedRows more({"N", "Name"}, 1200);
        QVERIFY_THROWS_EXCEPTION(ReportCancelled, renderReport(layout, more, kToday, &stopping));
        QCOMPARE(stopping.heard,
                 QStringList({"started -1", "advanced 1", "advanced 500", "finished"}));
    }

    // A page put together by hand comes back from the report as it was given: items that share
    // a control's look, one that grows, a hidden one, texts beyond Latin-1, and its bands.
    void handMadePagesComeBackAsGiven()
    {
        RenderedPage page;
        const auto item = [](const QString& control, int top, const QString& text) {
            RenderedItem made;
            made.band = "Section1";
            made.control = control;
            made.kind = ControlKind::TextBox;
            made.rect = QRect(720, top, 1500, 250);
            made.text = text;
            return made;
        };
        page.items = {item("Text1", 1000, "Amoxil"), item("Text1", 1250, "Rs ₨ ü"),
                      item("Text1", 1500, "")};
        page.items[2].visible = false;
        RenderedItem grown = item("Notes", 1750, "one\ntwo\nthree");
        grown.grows = true;
        grown.rect.setHeight(750);
        grown.font.bold = true;
        page.items.push_back(grown);
        page.bands = {{"Section1", 1000, 0, 3}, {"Section1", 1750, 3, 1}};
        RenderedReport report;
        report.addPage(page);
        report.addPage(page);
        const RenderedReport copy = report;
        report.addPage(page);
        QCOMPARE(copy.pageCount(), 2);
        QCOMPARE(report.pageCount(), 3);
        const RenderedPage back = report.page(2);
        QCOMPARE(back.items.size(), page.items.size());
        for (size_t i = 0; i < page.items.size(); ++i) {
            const RenderedItem& a = back.items[i];
            const RenderedItem& b = page.items[i];
            QCOMPARE(a.control, b.control);
            QCOMPARE(a.rect, b.rect);
            QCOMPARE(a.text, b.text);
            QCOMPARE(a.visible, b.visible);
            QCOMPARE(a.grows, b.grows);
            QVERIFY(a.font == b.font);
        }
        QCOMPARE(back.bands.size(), size_t(2));
        QCOMPARE(back.bands[1].top, 1750);
        QCOMPARE(back.bands[1].first, 3);
        QCOMPARE(back.bands[1].count, 1);
    }

    void hiddenBandsAndControls()
    {
        ReportLayout layout = layoutWithDetail(box("Text1", 0));
        bindByPosition(layout, {"N"});
        layout.setBandVisible("Section5", false);
        layout.setVisible("Lbcomp", false);
        const RenderedReport report = renderReport(layout, flat(layout, {"N"}, {{1}}), kToday);
        QVERIFY(report.bandLines("Section5").isEmpty());
        QVERIFY(report.texts("Lbcomp").isEmpty());
        QVERIFY(report.dump().contains("Section4 Lbcomp @720,1020 hidden"));
        QVERIFY_THROWS_EXCEPTION(ReportError, layout.setBandVisible("Section9", false));
    }

    // A control shown with another is left out of a placing where that one shows nothing.
    void controlShownWithAnotherFollowsIt()
    {
        ReportLayout layout = layoutWithDetail(
            box("Text1", 0) + "," +
            R"({"type": "label", "name": "LbName", "caption": "SHOP", "shownWith": "text1",
                "rect": [1000, 0, 1000, 300]})");
        bindByPosition(layout, {"Code"});
        const RenderedReport report =
            renderReport(layout, flat(layout, {"Code"}, {{"A1"}, {QVariant()}, {"B2"}}), kToday);
        QCOMPARE(report.bandLines("Section1"), (QStringList{"A1 | SHOP", "", "B2 | SHOP"}));
    }

    void emptyDataKeepsHeadersAndFooters()
    {
        ReportLayout layout = layoutWithDetail(box("Text1", 0));
        bindByPosition(layout, {"N"});
        const RenderedReport report = renderReport(layout, flat(layout, {"N"}, {}), kToday);
        QCOMPARE(report.pageCount(), 1);
        QCOMPARE(report.texts("Title"), QStringList{"Fixture Report"});
        QCOMPARE(report.texts("Rows"), QStringList{"0"});
    }

    // A wrapping caption longer than its box goes on in lines of the box's width, broken
    // between words, and its band grows by a box height per line; the report check finds the
    // same caption cut in a box that does not wrap.
    void wrappingCaptionShowsEveryWordAndGrowsItsBand_data()
    {
        QTest::addColumn<bool>("wraps");
        QTest::newRow("wrapping") << true;
        QTest::newRow("one line") << false;
    }
    void wrappingCaptionShowsEveryWordAndGrowsItsBand()
    {
        QFETCH(bool, wraps);
        ReportLayout layout = layoutWithDetail(box("Text1", 0));
        bindByPosition(layout, {"N"});
        QStringList areas;
        for (int area = 1; area <= 12; ++area)
            areas << QString("T%1---Area %1( %2)").arg(area).arg(427396 + area);
        ReportControl legend;
        legend.name = "Legend";
        legend.rect = QRect(0, 300, 3000, 250);
        legend.caption = areas.join(" ,  ");
        legend.wraps = wraps;
        legend.grows = wraps;
        layout.bandNamed("Section5")->controls.push_back(legend);
        const RenderedReport report = renderReport(layout, flat(layout, {"N"}, {{1}}), kToday);
        const QStringList cut = test::cutTexts(report);
        const QString shown = report.texts("Legend").value(0);
        if (!wraps) {
            QCOMPARE(shown, legend.caption);
            QCOMPARE(cut.size(), 1);
            QVERIFY2(cut.front().startsWith("page 1, Legend"), qPrintable(cut.front()));
            return;
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        const QStringList lines = shown.split('\n');
        QVERIFY(lines.size() > 3);
        // Every character is there: lines break between words, or after a dash.
        QCOMPARE(QString(shown).remove(QRegularExpression("\\s")),
                 QString(legend.caption).remove(QRegularExpression("\\s")));
        for (const QString& line : lines)
            QVERIFY2(!line.startsWith(' ') && !line.endsWith(' '), qPrintable(line));
        // The footer band grows by a box height for every line after the first.
        const std::vector<PlacedBand>& bands = report.pages().front().bands;
        const auto footer = std::find_if(bands.begin(), bands.end(),
                                         [](const PlacedBand& b) { return b.name == "Section5"; });
        QVERIFY(footer != bands.end());
        const RenderedItem& item = report.pages().front().items.at(size_t(footer->first + 2));
        QCOMPARE(item.control, QString("Legend"));
        QCOMPARE(item.rect, QRect(720, footer->top + 300, 3000, 250 * int(lines.size())));
        const PlacedBand& after = *(footer + 1);
        QCOMPARE(after.name, QString("Section3"));
        QVERIFY(after.top >= item.rect.bottom());
    }

    // A shrinking box keeps its size for a text that fits and draws a wider one smaller, but
    // never below 6 points: a line still too wide there is cut (the check finds it) unless the box
    // grows, when it takes more lines; a box that does not shrink cuts it.
    void shrinkingBoxShowsItsTextWhole_data()
    {
        QTest::addColumn<bool>("shrinks");
        QTest::addColumn<bool>("grows");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("smaller");
        QTest::addColumn<bool>("whole");
        const QString wide = "Panadol 350mg Syp 1448  Rs. 1933.45";
        QTest::newRow("fits") << true << false << "Rs. 9.50" << false << true;
        QTest::newRow("too wide") << true << false << "Panadol 350mg" << true << true;
        QTest::newRow("too wide at 6 points") << true << false << wide << true << false;
        QTest::newRow("a line of several too wide at 6 points, growing")
            << true << true << "Panadol\n" + wide << true << true;
        QTest::newRow("not shrinking") << false << false << wide << false << false;
    }
    void shrinkingBoxShowsItsTextWhole()
    {
        QFETCH(bool, shrinks);
        QFETCH(bool, grows);
        QFETCH(QString, text);
        QFETCH(bool, smaller);
        QFETCH(bool, whole);
        ReportLayout layout = layoutWithDetail(box("Text1", 0));
        layout.control("Text1").shrinks = shrinks;
        layout.control("Text1").grows = grows;
        layout.control("Text1").alignment = Qt::AlignHCenter;
        bindByPosition(layout, {"Caption"});
        const RenderedReport report =
            renderReport(layout, flat(layout, {"Caption"}, {{text}}), kToday);
        const QStringList shown = report.texts("Text1");
        QCOMPARE(shown.size(), 1);
        QCOMPARE(QString(shown.first()).replace('\n', ' ').simplified(),
                 QString(text).replace('\n', ' ').simplified());
        const RenderedPage page = report.page(0);
        const RenderedItem& item =
            *std::find_if(page.items.begin(), page.items.end(),
                          [](const RenderedItem& i) { return i.control == "Text1"; });
        QCOMPARE(item.font.pointSize < layout.control("Text1").font.pointSize, smaller);
        QVERIFY(item.font.pointSize >= 6);
        QCOMPARE(test::cutTexts(report, {"Text1"}).isEmpty(), whole);
    }

    // A phrase the layout keeps unbroken (a price's mark and its figure) never ends one line of a
    // growing label caption and begins the next, wherever the caption's length puts the break;
    // left to itself the break falls there for some lengths.
    void unbrokenPhraseStaysOnOneLine_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("kept unbroken") << true;
        QTest::newRow("left to itself") << false;
    }
    void unbrokenPhraseStaysOnOneLine()
    {
        QFETCH(bool, kept);
        QStringList split;
        for (int letters = 1; letters <= 30; ++letters) {
            const QString text =
                "Panadol Syp " + QString(letters, QLatin1Char('m')) + "  Rs. 1933.45";
            ReportLayout layout = layoutWithDetail(box("Text1", 0));
            ReportControl& caption = layout.control("Text1");
            caption.rect.setWidth(1695); // a thermal label three across
            caption.font = {QStringLiteral("Arial Narrow"), 6.75};
            caption.shrinks = true;
            caption.grows = true;
            if (kept)
                caption.unbroken = {"Rs. "};
            bindByPosition(layout, {"Caption"});
            const RenderedReport report =
                renderReport(layout, flat(layout, {"Caption"}, {{text}}), kToday);
            const QString shown = report.texts("Text1").value(0);
            QCOMPARE(QString(shown).remove('\n').remove(' '), QString(text).remove(' '));
            for (const QString& line : shown.split('\n'))
                if (line.trimmed().endsWith("Rs."))
                    split << QString(shown).replace('\n', '|');
        }
        QVERIFY2(split.isEmpty() == kept, qPrintable(split.join('\n')));
    }

    void pageSizeError_data()
    {
        QTest::addColumn<int>("overPrintable");
        QTest::addColumn<bool>("fits");
        QTest::newRow("exact printable width") << 0 << true;
        QTest::newRow("a point too wide") << 20 << false;
    }
    void pageSizeError()
    {
        QFETCH(int, overPrintable);
        QFETCH(bool, fits);
        ReportLayout layout = layoutWithDetail(box("Text1", 0));
        layout.width = int(layout.printableTwips().width()) + overPrintable;
        if (fits)
            checkPageFits(layout, layout.printableTwips());
        else
            QVERIFY_THROWS_EXCEPTION(ReportPageSizeError,
                                     checkPageFits(layout, layout.printableTwips()));
    }

    void badLayoutFiles_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not json") << QByteArray("{");
        QTest::newRow("unknown band") << QByteArray(R"({"bands": [{"name": "Detail"}]})");
        QTest::newRow("unknown control") << QByteArray(
            R"({"bands": [{"name": "Section1", "controls": [{"type": "x", "rect": [0,0,1,1]}]}]})");
        QTest::newRow("no rect") << QByteArray(
            R"({"bands": [{"name": "Section1", "controls": [{"type": "label"}]}]})");
        // A word in the rect read as a height of 0: the control vanished from the paper.
        QTest::newRow("word in the rect") << QByteArray(
            R"({"bands": [{"name": "Section1", "controls": [{"type": "label",
                "rect": [0,0,100,"right"]}]}]})");
        QTest::newRow("shown with a control the band does not hold") << QByteArray(
            R"({"bands": [{"name": "Section1", "controls": [{"type": "label", "name": "L",
                "rect": [0,0,100,250], "shownWith": "Text9"}]}]})");
        QTest::newRow("align not a word") << QByteArray(
            R"({"bands": [{"name": "Section1", "controls": [{"type": "label",
                "rect": [0,0,100,250], "align": true}]}]})");
    }
    void badLayoutFiles()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(ReportError, LayoutLoader::parse(json));
    }
};

VZ_TEST(ReportEngineTest)
#include "tst_report_engine.moc"
