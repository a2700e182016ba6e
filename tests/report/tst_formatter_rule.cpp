/*
 * Holds the formatting code in vz against a second implementation in the reference namespace: a
 * value in a format must give the same text from both. formatTexts and hardValues supply the
 * inputs, differences pairs them up and firstOf cuts the outcome to a readable failure. The two
 * thread tests reuse these formats and values, and a small sale report, to show that sharing
 * formats or a layout between threads changes no text. They work out their expected texts on the
 * test's own thread before a worker starts, and read a worker's result only after waiting for it.
 */
#include "FormatReference.h"
#include "report/Formatter.h"
#include "report/LayoutLoader.h"
#include "report/ReportEngine.h"
#include "support/TestMain.h"

#include <QDir>
#include <QSet>
#include <QTest>
#include <QThread>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

using namespace vz;

namespace {

// Every format text the program's layouts give their boxes, and those the code gives.
QStringList formatTexts()
{
    // A set, since many boxes share a format and a repeated one would only repeat the same
    // comparisons.
    QSet<QString> texts;
    // entryList gives bare file names, and the loader takes a layout's name without its extension:
    // "Lines.json" is loaded as "Lines".
    for (const QString& file : QDir(QStringLiteral(":/reports")).entryList({"*.json"})) {
        const ReportLayout layout = LayoutLoader::load(QFileInfo(file).completeBaseName());
        for (const ReportBand& band : layout.bands)
            for (const ReportControl& control : band.controls)
                texts.insert(control.format);
    }
    // These cover what a layout may not happen to use: named formats in mixed case, optional
    // digits, two and three sections split by semicolons, quoted and escaped characters, a
    // semicolon inside quotes, a comma at the end, and last a format that ends in a lone backslash
    // with nothing left to escape.
    const QStringList more{"",
                           "General Number",
                           "general number",
                           "Fixed",
                           "STANDARD",
                           "Percent",
                           "0",
                           "0.00",
                           ".00",
                           "000",
                           "0.##",
                           "#.##",
                           "#",
                           "#,##0",
                           "#,##0.00",
                           "0.00%",
                           "0%",
                           "0.000000000000",
                           "0.00000000000000000000",
                           "0\" Pcs\"",
                           "\"Rs. \"#,##0.00",
                           "\\$0.00",
                           "0;(0)",
                           "0;(0);\"nil\"",
                           "0.00;;",
                           "#,##0.00;-#,##0.00;\"-\"",
                           "\"a;b\"0.0;\"neg\"0.0",
                           "0.0,",
                           "0,0.0",
                           "dd-MMM-yyyy",
                           "dd-MMM-yy",
                           "dd - mmmm - yyyy",
                           "dd - mm - yyyy",
                           "dd/mm/yyyy",
                           "d-MMM-yyyy",
                           "mmm-yy",
                           "MMMM dd, yyyy",
                           "ddd ddddd dddddd",
                           "y yy yyy",
                           "hh:mm:ss AM/PM",
                           "h:nn am/pm",
                           "hh:mm",
                           "\"day\" d \\m m",
                           "Short Date",
                           "long date",
                           "dd-mmm-yyyy\\"};
    for (const QString& text : more)
        texts.insert(text);
    // A QSet has no fixed order and may change it from run to run; sorting keeps the order of the
    // reported differences the same.
    QStringList out = texts.values();
    out.sort();
    return out;
}

// Figures where rounding goes wrong if anything does: halves at every decimal place, 15 and 16
// significant digits, zero of both signs, the tiny and the huge, and many ordinary ones.
QList<double> hardNumbers()
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Many of these are not stored as written: 2.675 and 1.005 lie just below the half they seem
    // to be, while 0.125 and 0.375 are exact halves, so only the latter tell the two roundings
    // apart at two decimals. 9007199254740993 is one above 2 to the 53rd and is stored as its even
    // neighbour.
    QList<double> values{0.0,
                         -0.0,
                         1,
                         3,
                         30,
                         0.3,
                         0.03,
                         2.675,
                         1.005,
                         1.115,
                         0.125,
                         0.375,
                         9.995,
                         99.995,
                         0.045,
                         0.1 + 0.2,
                         1234567.89,
                         123456789012.99,
                         123456789012345.0,
                         1234567890123456.0,
                         1234567890123450.0,
                         12345678901234567.0,
                         999999999999999.0,
                         999999999999999.9,
                         9999999999999998.0,
                         9007199254740993.0,
                         4503599627370496.5,
                         0.000123456789012345678,
                         0.1234567890123456,
                         1e15,
                         1e16,
                         1e21,
                         1e22,
                         1e300,
                         std::numeric_limits<double>::max(),
                         1e-300,
                         std::numeric_limits<double>::min(),
                         std::numeric_limits<double>::denorm_min(),
                         0.00048828125,
                         inf,
                         std::numeric_limits<double>::quiet_NaN()};
    // Puts a half at each place on both sides of the point: with places 2, the half 2.5 gives
    // 0.025 and 250.
    for (int places = 0; places <= 17; ++places) {
        const double scale = std::pow(10.0, places);
        for (double half : {0.5, 1.5, 2.5, 3.5, 12.5, 99.5, 999999.5, 123456789.5, 0.05, 0.95})
            values << half / scale << half * scale;
    }
    // Puts a 5, and next to it a 4, right after the last kept decimal: for 26 and one place, 265 /
    // 100 is 2.65 and 264 / 100 is 2.64, so one is a tie as written and the other must round down.
    for (int places = 1; places <= 14; ++places) {
        const double scale = std::pow(10.0, places);
        for (qint64 whole : {1LL, 2LL, 9LL, 26LL, 1000LL, 99999LL, 123456789LL})
            values << (whole * 10 + 5) / (10 * scale) << (whole * 10 + 4) / (10 * scale);
    }
    // Runs through 1, 19, 199, 1999 and so on, each with its successor and with a half added:
    // rounding 199.5 to 200 has to carry through all the nines. The bound stops the loop well
    // before digits * 10 + 9 could overflow a qint64.
    for (qint64 digits = 1; digits < 1000000000000000000LL; digits = digits * 10 + 9)
        values << double(digits) << double(digits + 1) << double(digits) + 0.5;
    // The fixed seed makes the drawn figures the same on each run with one standard library, so a
    // failure can be repeated.
    std::mt19937_64 random(71);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    std::uniform_int_distribution<int> power(-14, 17);
    std::uniform_int_distribution<qint64> cents(0, 10000000000LL);
    std::uniform_int_distribution<int> quantity(1, 500);
    for (int i = 0; i < 400; ++i) {
        values << unit(random) * std::pow(10.0, power(random));
        // Drawn once and used three times, so that a price, its product with a quantity and its
        // share per piece belong together. The division gives long fractions that need real
        // rounding.
        const double amount = double(cents(random)) / 100;
        values << amount << amount * quantity(random) << amount / quantity(random);
    }
    // The size is taken before the loop because the loop appends to the same list; testing against
    // values.size() would never end.
    const qsizetype positive = values.size();
    for (qsizetype i = 0; i < positive; ++i)
        values << -values.at(i);
    return values;
}

// Gives each number in up to three shapes, as a double, as text and as a whole number, since a
// formatter may take another path for each type. Dates and times follow as values and as ISO text,
// then values that fit no format well.
QList<QVariant> hardValues()
{
    QList<QVariant> values;
    for (double number : hardNumbers()) {
        // Seventeen significant digits are enough for the text to read back as the very same
        // double.
        values << number << QString::number(number, 'g', 17);
        // Only a number without a fraction is also given as a qint64: 30.0 is, 0.3 is not. The
        // bound lies below 2 to the 63rd, about 9.22e18, so the cast cannot overflow, and
        // infinities and NaN fail the comparison and never reach it.
        if (std::fabs(number) < 9e18 && number == std::trunc(number))
            values << QVariant::fromValue(qint64(number));
    }
    // A leap day, the first and last day of the four-digit years, a year before year 1 and a null
    // date.
    for (const QDate& day : {QDate(2024, 3, 5), QDate(2024, 2, 29), QDate(1, 1, 1),
                             QDate(9999, 12, 31), QDate(1999, 12, 31), QDate(-44, 3, 15), QDate()})
        values << day << day.toString(Qt::ISODate);
    // Midnight and noon are where a twelve-hour clock goes wrong, since both are shown as 12;
    // 9:05:07 needs its leading zeros.
    for (const QTime& time : {QTime(0, 0), QTime(12, 0), QTime(23, 59, 59), QTime(9, 5, 7)})
        values << QDateTime(QDate(2024, 3, 5), time)
               << QDateTime(QDate(2024, 3, 5), time).toString(Qt::ISODate);
    // An invalid variant and a null text are different inputs. The texts have blanks around a
    // number, leading zeros as in a code, and the shape of a date whose month 13 does not exist.
    values << QVariant() << QVariant(QString()) << QString("abc") << QString(" 12.5 ")
           << QString("0012") << QString("2024-13-45") << QVariant(true) << QVariant(QTime(14, 7));
    return values;
}

// Names a value in a failure so that it can be found again: a double with all its digits, where
// 0.1 + 0.2 reads 0.30000000000000004 and not 0.3, and another type with its type name, which
// tells the text "30" from the whole number 30.
QString shown(const QVariant& value)
{
    return value.typeId() == QMetaType::Double
               ? QString::number(value.toDouble(), 'g', 17)
               : QStringLiteral("%1(%2)").arg(value.typeName(), value.toString());
}

// Each value in each format, by `formatted` and by the rule; what differs, one line each.
template <typename Formatted>
QStringList differences(const QStringList& formats, const QList<QVariant>& values,
                        Rounding rounding, Formatted formatted)
{
    // Collects all differences instead of stopping at the first, because the pattern over several
    // formats and values shows which part of the rule is broken.
    QStringList out;
    for (const QString& format : formats) {
        for (const QVariant& value : values) {
            const QString expected = reference::format(value, format, rounding);
            const QString got = formatted(format, value);
            if (got != expected)
                out << QStringLiteral("%1 in \"%2\": \"%3\", the rule \"%4\"")
                           .arg(shown(value), format, got, expected);
        }
    }
    return out;
}

// Cuts the list to 20 lines but counts all of them: 35 differences read "35 differ:" and 20 lines.
QString firstOf(const QStringList& lines)
{
    return QStringLiteral("%1 differ:\n").arg(lines.size()) + lines.mid(0, 20).join('\n');
}

// A report of sale lines: a day, an invoice number, a quantity and profit in several formats.
ReportLayout saleLines()
{
    // Written out here so that the expected texts do not move when a layout of the program
    // changes. Three boxes show Profit in three formats, so one value passes through different
    // formats within a single line.
    return LayoutLoader::parse(R"json({
      "name": "Lines", "width": 9000,
      "page": {"size": "A4", "orientation": "portrait", "margins": [720, 720, 720, 720]},
      "bands": [
        {"name": "Section1", "height": 250, "controls": [
          {"type": "text", "name": "Day", "field": "Day", "format": "dd-MMM-yy", "rect": [0, 0, 1000, 250]},
          {"type": "text", "name": "InvNo", "field": "InvNo", "rect": [1000, 0, 1000, 250]},
          {"type": "text", "name": "Qty", "field": "Qty", "rect": [2000, 0, 1000, 250]},
          {"type": "text", "name": "Whole", "field": "Profit", "format": "0", "rect": [3000, 0, 1000, 250]},
          {"type": "text", "name": "Cents", "field": "Profit", "format": "0.00", "rect": [4000, 0, 1000, 250]},
          {"type": "text", "name": "Grouped", "field": "Profit", "format": "#,##0.00;(#,##0.00)", "rect": [5000, 0, 2000, 250]}]},
        {"name": "Section5", "height": 250, "controls": [
          {"type": "function", "name": "Total", "field": "Profit", "format": "#,##0.00", "rect": [5000, 0, 2000, 250]}]}
      ]})json");
}

// Makes rows that can be worked out by hand: the day moves on after seven rows, invoice numbers
// count up from 1000 and quantities repeat after 13. Row 14 is 15 January 2024, invoice 1014,
// quantity 1.5 and firstProfit plus 14 steps.
ReportData linesOf(double firstProfit, double step, int count)
{
    ReportData data;
    // The values of a row below are matched to these names by position, so both must keep the same
    // order.
    data.parent.columns = {"Day", "InvNo", "Qty", "Profit"};
    for (int i = 0; i < count; ++i)
        data.parent.rows << QVariantList{QDate(2024, 1, 1).addDays(i / 7), qint64(1000 + i),
                                         double(i % 13) + 0.5, firstProfit + step * i};
    return data;
}

} // namespace

class FormatterRuleTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before the slot of the same name and then calls that slot once for each
    // row, here once for each rounding.
    void everyValueInEveryFormatAsTheRule_data()
    {
        QTest::addColumn<bool>("halfEven");
        QTest::newRow("halves away from zero") << false;
        QTest::newRow("halves to even") << true;
    }
    void everyValueInEveryFormatAsTheRule()
    {
        QFETCH(bool, halfEven);
        const Rounding rounding = halfEven ? Rounding::HalfEven : Rounding::HalfAwayFromZero;
        const QStringList formats = formatTexts();
        QVERIFY(formats.contains("dd-MMM-yy") && formats.contains("0.00%"));
        const QList<QVariant> values = hardValues();
        // The lambda builds a new ValueFormat for each value, so nothing can carry over from one
        // value to the next; keeping one object for many values is what the thread test further
        // down does.
        const QStringList viaKeptFormat =
            differences(formats, values, rounding, [&](const QString& format, const QVariant& v) {
                return ValueFormat(format, rounding).format(v);
            });
        QVERIFY2(viaKeptFormat.isEmpty(), qPrintable(firstOf(viaKeptFormat)));
        // Takes the direct way in for a double, past QVariant and ValueFormat, which would go
        // untested if only the first comparison were made.
        QStringList numbers;
        for (const QString& format : formats)
            for (double number : hardNumbers())
                if (Formatter::formatNumber(number, format, rounding) !=
                    reference::formatNumber(number, format, rounding))
                    numbers << QStringLiteral("%1 in \"%2\"").arg(number, 0, 'g', 17).arg(format);
        QVERIFY2(numbers.isEmpty(), qPrintable(firstOf(numbers)));
    }

    void dateAndMoneyShortcutsAsTheRule()
    {
        // The null date is included so that a missing day, too, comes out the same from both
        // sides.
        for (const QDate& day : {QDate(2024, 3, 5), QDate(2000, 12, 31), QDate()}) {
            QCOMPARE(Formatter::shortDate(day), reference::shortDate(day));
            QCOMPARE(Formatter::longDate(day), reference::longDate(day));
            for (const QString& format : formatTexts()) {
                QCOMPARE(Formatter::formatDate(day, format), reference::formatDate(day, format));
                // An afternoon hour tells the clocks apart: 15 on one of 24 hours, 3 PM on one of
                // 12.
                const QDateTime when(day, QTime(15, 4, 5));
                QCOMPARE(Formatter::formatDate(when, format), reference::formatDate(when, format));
            }
        }
        for (double amount : hardNumbers())
            QCOMPARE(Formatter::money(amount), reference::money(amount));
    }

    // Formats kept once and used by two threads at the same time give each thread the text the
    // rule gives.
    void keptFormatsSharedByTwoThreadsAtOnce()
    {
        const QStringList texts = formatTexts();
        std::vector<ValueFormat> formats;
        // No rounding is given, so the default applies; the expected texts below are made with
        // HalfAwayFromZero and thereby hold the default to it.
        for (const QString& text : texts)
            formats.emplace_back(text);
        // Limits the run time, as both threads go through all formats three times. The first 1500
        // entries all come from hardNumbers.
        const QList<QVariant> values = hardValues().mid(0, 1500);
        std::vector<QStringList> expected(formats.size());
        for (size_t f = 0; f < formats.size(); ++f)
            for (const QVariant& value : values)
                expected[f] << reference::format(value, texts.at(qsizetype(f)),
                                                 Rounding::HalfAwayFromZero);
        // Counts mismatches instead of testing them here, because a QVERIFY returns only from the
        // function it stands in. The formats, values and expected texts are shared and only read;
        // each thread has a counter of its own, so the counters need no lock.
        const auto check = [&](bool backwards, int& wrong) {
            for (int round = 0; round < 3; ++round)
                for (size_t i = 0; i < formats.size(); ++i) {
                    // One thread starts at the first format and the other at the last, so they
                    // mostly use different formats at one moment and cross in the middle on the
                    // same ones.
                    const size_t f = backwards ? formats.size() - 1 - i : i;
                    for (qsizetype v = 0; v < values.size(); ++v)
                        wrong += formats[f].format(values.at(v)) != expected[f].at(v);
                }
        };
        int wrongForward = 0;
        int wrongBackward = 0;
        // std::ref is needed for the thread to write to the counter declared here, since
        // QThread::create stores its arguments by value. The caller owns the thread it returns,
        // hence the unique_ptr.
        std::unique_ptr<QThread> forward(QThread::create(check, false, std::ref(wrongForward)));
        std::unique_ptr<QThread> backward(QThread::create(check, true, std::ref(wrongBackward)));
        forward->start();
        backward->start();
        // The counters may be read only once both threads have ended; the limit of two minutes
        // turns a hang into a failure.
        QVERIFY(forward->wait(QDeadlineTimer(120000)));
        QVERIFY(backward->wait(QDeadlineTimer(120000)));
        QCOMPARE(wrongForward, 0);
        QCOMPARE(wrongBackward, 0);
    }

    // Two reports of one layout built on two threads at once come out as each does alone: a
    // profit of 3 stays "3.00" and "3" whatever the other report formats meanwhile.
    void twoReportsOfOneLayoutOnTwoThreadsAtOnce()
    {
        const ReportLayout layout = saleLines();
        // A fixed day, so that the reports do not depend on when the test runs.
        const QDate today(2024, 3, 5);
        // The profits of the small report run from 3 to 17.995 in half cents, which need rounding
        // at two decimals. Those of the large one stay below zero throughout and so take the
        // bracketed section of the grouped format.
        const ReportData small = linesOf(3, 0.005, 3000);
        const ReportData large = linesOf(-123456789012.5, 987654.321, 3000);
        const QString smallAlone = renderReport(layout, small, today).dump();
        const QString largeAlone = renderReport(layout, large, today).dump();
        const QStringList firstLine =
            renderReport(layout, small, today).bandLines("Section1").first().split(" | ");
        // Comparing the reports only with each other would let a shared error pass, so the first
        // line is also checked against texts worked out by hand: row 0 has quantity 0.5, and the
        // profit 3 goes through "0", "0.00" and the grouped format.
        QCOMPARE(firstLine, (QStringList{"01-Jan-24", "1000", "0.5", "3", "3.00", "3.00"}));

        // Each thread writes to its own string, which is read only after the wait.
        QString smallTogether;
        QString largeTogether;
        std::unique_ptr<QThread> one(
            QThread::create([&] { smallTogether = renderReport(layout, small, today).dump(); }));
        std::unique_ptr<QThread> other(
            QThread::create([&] { largeTogether = renderReport(layout, large, today).dump(); }));
        one->start();
        other->start();
        QVERIFY(one->wait(QDeadlineTimer(120000)));
        QVERIFY(other->wait(QDeadlineTimer(120000)));
        QCOMPARE(smallTogether, smallAlone);
        QCOMPARE(largeTogether, largeAlone);
    }
};

// The moc output is included after this because a class with Q_OBJECT is defined in a .cpp file
// and its meta-object code needs the definition.
VZ_TEST(FormatterRuleTest)
#include "tst_formatter_rule.moc"
