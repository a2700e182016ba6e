/*
 * Runs the common part of a register screen: it keeps the filter controls, turns the ticked ones
 * into SQL conditions, and feeds the grid, the totals and the report rows from one list
 * description. RegisterList::query assembles that description into a statement, and
 * queryWithTotals alters it so that rows the list doesn't show still count in the totals.
 * Conditions are text with positional parameters, and the two must grow in step. Filters start
 * unticked with their frames disabled, and clicked() builds on that start.
 */
#include "distribution/LineRegister.h"

#include "data/AppSession.h"
#include "data/Database.h"
#include "data/Dialect.h"
#include "data/Money.h"
#include "data/ReportFailure.h"
#include "data/TextNumber.h"
#include "data/WorkerRun.h"
#include "distribution/DistributionPanel.h"
#include "forms/QueryGrid.h"
#include "report/Formatter.h"
#include "report/ReportLayout.h"

namespace vz::distribution {

namespace reg = RegisterControls;

namespace {

const QString kRegisterDay = QStringLiteral("dd-MMM-yyyy");
const QString kRegisterAmount = QStringLiteral("0.00");

// A footer label turned into the sum of a column over every row read.
void sumOfColumn(ReportControl& label, const QString& column)
{
    label.kind = ControlKind::Function;
    label.aggregate = Aggregate::Sum;
    label.field = column;
    label.format = kRegisterAmount;
    label.caption.clear();
}

bool isRegisterList(const QString& control)
{
    return control.startsWith(QLatin1String("Combo"));
}

} // namespace

// Text and values grow together, so the nth question mark belongs to the nth value. A condition
// that contains an OR needs its own brackets, because it is joined to the others with AND.
void RegisterConditions::add(const QString& condition, const Params& values)
{
    sql += QStringLiteral(" AND ") + condition;
    params += values;
}

// The values bound are those of the conditions alone, so a question mark in a column, the source,
// `always` or the grouping would be left without a value.
BoundQuery RegisterList::query(const RegisterConditions& conditions) const
{
    QStringList shown;
    for (const RegisterColumn& column : columns)
        shown << (column.summed ? QStringLiteral("SUM(") + column.expression + QLatin1Char(')')
                                : column.expression) +
                     QStringLiteral(" AS ") + column.name;
    // The 1 = 1 lets each later condition begin with AND, even when it is the first one.
    QString sql = QStringLiteral("SELECT ") + shown.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM ") + source + QStringLiteral(" WHERE 1 = 1");
    if (!always.isEmpty())
        sql += QStringLiteral(" AND ") + always;
    sql += conditions.sql;
    if (!groupBy.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + groupBy;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    return {sql, conditions.params};
}

// Moves the list's fixed condition from WHERE into a flag column, so rows it would hide are still
// returned and counted in the totals. Suppose `always` is Ret > 0 and a group has rows with net
// 100 and 50, of which only the second meets it: the group's own net is 50, its flag 1 and its
// total 150.
BoundQuery RegisterList::queryWithTotals(const RegisterConditions& conditions,
                                         const QList<RegisterColumn>& totals) const
{
    RegisterList all = *this;
    all.always.clear();
    const bool grouped = !groupBy.isEmpty();
    QString listed = QStringLiteral("1");
    if (!always.isEmpty()) {
        // The same condition guards each summed column below. That CASE has no ELSE, so rows
        // outside the list give null, which SUM passes over.
        listed = QStringLiteral("CASE WHEN ") + always + QStringLiteral(" THEN 1 ELSE 0 END");
        // A group's figures sum its listed rows only, as the list's own statement does.
        for (RegisterColumn& column : all.columns)
            if (column.summed)
                column.expression = QStringLiteral("CASE WHEN ") + always +
                                    QStringLiteral(" THEN ") + column.expression +
                                    QStringLiteral(" END");
    }
    // MAX marks a group as listed as soon as one of its rows meets the condition. The flag and the
    // totals go behind the list's own columns, whose positions stay the same.
    all.columns << RegisterColumn{QLatin1String(kListedColumn),
                                  grouped ? QStringLiteral("MAX(") + listed + QLatin1Char(')')
                                          : listed,
                                  {}};
    for (RegisterColumn total : totals) {
        total.summed = grouped;
        all.columns << total;
    }
    return all.query(conditions);
}

QStringList RegisterList::names() const
{
    QStringList all;
    for (const RegisterColumn& column : columns)
        all << column.name;
    return all;
}

LineRegister::LineRegister(AppSession& session, RegisterHooks hooks, QList<RegisterFilter> filters)
    : m_session(session), m_hooks(std::move(hooks)), m_filters(std::move(filters)),
      m_options({QLatin1String(reg::Detailed), QLatin1String(reg::Grouped)}),
      m_grid(std::make_unique<QueryGrid>())
{
    m_grid->setObjectName(QLatin1String(reg::Grid));
    m_grid->rows().setNumbered(true);
    m_options.choose(m_screen, QLatin1String(reg::Detailed));
    // clicked() flips a frame's enabled state without reading the tick, so each filter has to
    // begin with both off.
    for (const RegisterFilter& filter : m_filters) {
        m_screen.setText(filter.tick, QStringLiteral("0"));
        m_screen.setEnabled(filter.frame, false);
    }
}

// Defined where QueryGrid is a complete type, which unique_ptr needs to destroy the grid.
LineRegister::~LineRegister() = default;

bool LineRegister::ticked(const QString& tick) const
{
    return m_screen.text(tick) == QLatin1String("1");
}

// Index 1 is the Grouped option by its place in the constructor's list; any other result counts as
// detailed.
bool LineRegister::detailed() const
{
    return m_options.chosen(m_screen) != 1;
}

std::optional<qint32> LineRegister::codeOf(const QString& control) const
{
    return DistributionPanel::leadingNumber(m_screen.text(control));
}

// Takes the first ten characters as yyyy-MM-dd; text of another form gives an invalid QDate.
QDate LineRegister::date(const QString& control) const
{
    return QDate::fromString(m_screen.text(control).left(10), Qt::ISODate);
}

void LineRegister::openFilters(const QString& numberTable, const QString& numberColumn)
{
    const QDate today = m_session.services.clock.today();
    // The first of the month is reached by going back: on the 17th, 1 - 17 gives -16 days.
    m_screen.setText(QLatin1String(reg::From),
                     today.addDays(1 - today.day()).toString(Qt::ISODate));
    m_screen.setText(QLatin1String(reg::To), today.toString(Qt::ISODate));
    try {
        m_screen.setText(
            QLatin1String(reg::LastNumber),
            QString::number(NextNumber(m_session.db(), numberTable, numberColumn) - 1));
    } catch (const std::exception&) {
        // the range keeps its design text
    }
}

// A failed read is swallowed and leaves the list empty and its text blank; addCode then matches no
// row while that list's filter is ticked.
void LineRegister::fillList(const QString& control, const QString& statement, const Params& params)
{
    QStringList entries;
    try {
        entries = ListItems(m_session.db(), statement, params, true);
    } catch (const std::exception&) {
    }
    m_screen.setEntries(control, entries);
    m_screen.setText(control, entries.value(0));
}

// Sums over the query with totals, so rows that are not listed count too. The outer SELECT
// consists of these sums alone, which is why at least one expression is required.
QList<double> LineRegister::listedSums(const QStringList& expressions,
                                       const RegisterConditions& conditions) const
{
    QList<RegisterColumn> figures;
    QStringList summed;
    const Dialect& dialect = m_session.db().dialect();
    for (qsizetype k = 0; k < expressions.size(); ++k) {
        const QString name = QStringLiteral("Figure%1").arg(k);
        figures << RegisterColumn{name, expressions.at(k), {}};
        // Rounding comes before the sum, so the total agrees with the cents of the single rows:
        // three rows of 0.334 give 0.99, not 1.00.
        summed << QStringLiteral("SUM(%1)").arg(dialect.roundToCents(QStringLiteral("r.") + name));
    }
    const BoundQuery rows = list().queryWithTotals(conditions, figures);
    const QString sql =
        QStringLiteral("SELECT %1 FROM (%2) r").arg(summed.join(QStringLiteral(", ")), rows.sql);
    QList<double> totals;
    // The lambda fills `totals` and reads the other locals by reference, so the call has to finish
    // before the return below.
    runOnWorker(m_session, QStringLiteral("Totals"), QStringLiteral("Adding up the lines"),
                [&](Database& db, WorkerProgress&) {
                    QSqlQuery q = db.exec(sql, rows.params);
                    const bool found = q.next();
                    // No row to sum gives Null: a total of 0.
                    for (int column = 0; column < expressions.size(); ++column) {
                        const Value sum = found ? db.read(q, column) : Value::null();
                        totals << (sum.isNumber() ? roundToCents(sum.toDouble()) : 0.0);
                    }
                });
    return totals;
}

// The two column names are those at which showFooterTotals points its labels. A layout prepared by
// that method needs rows from this query, or its labels name columns that don't exist.
BoundQuery LineRegister::reportRowsWithTotals(const RegisterConditions& conditions,
                                              const QString& net, const QString& second) const
{
    return list().queryWithTotals(conditions, {{QLatin1String(kTotalNetColumn), net, {}},
                                               {QLatin1String(kTotalSecondColumn), second, {}}});
}

void LineRegister::showFooterTotals(ReportLayout& layout, const QString& netLabel,
                                    const QString& secondLabel)
{
    layout.listedField = QLatin1String(kListedColumn);
    sumOfColumn(layout.control(netLabel), QLatin1String(kTotalNetColumn));
    sumOfColumn(layout.control(secondLabel), QLatin1String(kTotalSecondColumn));
}

void LineRegister::addDateRange(RegisterConditions& c, const QString& tick,
                                const QString& column) const
{
    // Both ends are included. QString::arg replaces each %1, so one argument puts the column into
    // both comparisons.
    if (ticked(tick))
        c.add(QStringLiteral("%1 >= ? AND %1 <= ?").arg(column),
              {Value(date(QLatin1String(reg::From))), Value(date(QLatin1String(reg::To)))});
}

void LineRegister::addNumberRange(RegisterConditions& c, const QString& tick,
                                  const QString& column) const
{
    if (ticked(tick))
        c.add(QStringLiteral("%1 >= ? AND %1 <= ?").arg(column),
              {Value(Val(m_screen.text(QLatin1String(reg::FirstNumber)))),
               Value(Val(m_screen.text(QLatin1String(reg::LastNumber))))});
}

void LineRegister::addCode(RegisterConditions& c, const QString& tick, const QString& list,
                           const QString& column) const
{
    if (!ticked(tick))
        return;
    // A list without entries matches no row, as a code that does not exist.
    const std::optional<qint32> code = codeOf(list);
    c.add(column + QStringLiteral(" = ?"), {code ? Value(*code) : Value::null()});
}

void LineRegister::addItem(RegisterConditions& c, const QString& tick, const QString& column) const
{
    if (ticked(tick))
        c.add(column + QStringLiteral(" = ?"),
              {Value(m_screen.text(QLatin1String(reg::ItemCode)))});
}

QString LineRegister::dateLine() const
{
    // The first filter is taken to be the date filter, so the list given to the constructor must
    // begin with it.
    if (!ticked(m_filters.value(0).tick))
        return QStringLiteral("Date:  All");
    return QStringLiteral("From Date : ") +
           Formatter::formatDate(date(QLatin1String(reg::From)), kRegisterDay) +
           QStringLiteral("   To Date : ") +
           Formatter::formatDate(date(QLatin1String(reg::To)), kRegisterDay);
}

QString LineRegister::upperEntry(const QString& tick, const QString& list, const QString& label,
                                 const QString& all) const
{
    return ticked(tick) ? label + m_screen.text(list).toUpper() : all;
}

QString LineRegister::itemLine() const
{
    // The item filter is recognised by the name of its tick, Check7; a register without such a
    // filter gets the All line.
    for (const RegisterFilter& filter : m_filters) {
        if (filter.tick == QLatin1String("Check7") && ticked(filter.tick))
            return QStringLiteral("Item Name : ") + m_screen.text(QLatin1String(reg::ItemCode)) +
                   QStringLiteral(": ") + m_screen.text(QLatin1String(reg::ItemName));
    }
    return QStringLiteral("ItemName : All");
}

QString LineRegister::reportingDateLine() const
{
    return QStringLiteral("Reporting Date : ") +
           Formatter::formatDate(m_session.services.clock.today(), QStringLiteral("MMMM dd, yyyy"));
}

void LineRegister::report(const std::function<std::optional<forms::ReportRequest>()>& request)
{
    forms::runReport(m_session, m_hooks.reports, request);
}

void LineRegister::showList()
{
    // The conditions are read once and shared, so that the grid and the totals are limited alike.
    const RegisterConditions c = conditions();
    const RegisterList shown = list();
    // A grouped list holds one row per item; a detailed one may hold years of lines, and its
    // first page is shown while the server still reads the rest.
    m_grid->rows().setReading(shown.groupBy.isEmpty() ? QueryRowsModel::Reading::Streamed
                                                      : QueryRowsModel::Reading::AllAtOnce);
    m_grid->load(m_session.db(), shown.query(c));
    ColumnFormats formats;
    QueryRowsModel& rows = m_grid->rows();
    for (int column = 0; column < shown.columns.size(); ++column) {
        const QString& format = shown.columns.at(column).format;
        if (!format.isEmpty())
            formats.insert(column, format);
        // Only a format of exactly 0.00 moves a column to the right; a column with another number
        // format keeps its alignment.
        if (format == QLatin1String("0.00"))
            rows.setAlignment(column, Qt::AlignRight);
    }
    rows.setFormats(formats);
    applyWidths(false);
    showTotals(c);
}

void LineRegister::applyWidths(bool enlarged)
{
    const RegisterList shown = list();
    const QList<int>& widths = enlarged ? shown.enlargedWidths : shown.widths;
    // Columns beyond the end of the widths list keep the width they have.
    for (int column = 0; column < widths.size(); ++column)
        m_grid->setColumnWidthTwips(column, widths.at(column));
    m_grid->setBold(enlarged);
}

UiPrompt* LineRegister::refusalPrompt()
{
    return &m_session.services.prompt;
}

// The number range is read as whole numbers; the item's code takes letters and digits.
forms::BoxForm LineRegister::boxForm(const QString& control)
{
    if (control == QLatin1String(reg::FirstNumber))
        return forms::BoxForm::whole(QStringLiteral("The first number"));
    if (control == QLatin1String(reg::LastNumber))
        return forms::BoxForm::whole(QStringLiteral("The last number"));
    if (control == QLatin1String(reg::ItemCode))
        return forms::BoxForm::text(QStringLiteral("Item Code"));
    return {};
}

int LineRegister::keyPress(const QString& control, int ascii)
{
    // A list changes only by choosing an entry.
    if (isRegisterList(control))
        return 0;
    return ascii;
}

void LineRegister::textTyped(const QString& control, const QString& text)
{
    // The text is stored first, because showItemName reads the code from the screen.
    m_screen.textTyped(control, text);
    if (control == QLatin1String(reg::ItemCode))
        showItemName();
}

void LineRegister::showItemName()
{
    // Starts from an empty name, so an unknown or half-typed code clears the name shown for the
    // item before.
    QString name;
    const Value found = GetFieldValue(m_session.db(), QStringLiteral("stock"),
                                      QStringLiteral("ItemName"), QStringLiteral("ItemCode = ?"),
                                      {Value(m_screen.text(QLatin1String(reg::ItemCode)))});
    if (found.isText() || found.isNumber())
        name = found.toText();
    m_screen.setText(QLatin1String(reg::ItemName), name);
}

// Ticks are looked for first, then the two options and the list and close buttons; what is left
// goes to buttonClicked. Errors from showList are shown here, while those from tickChanged or
// buttonClicked pass on to the caller.
void LineRegister::clicked(const QString& control)
{
    for (const RegisterFilter& filter : m_filters) {
        if (filter.tick == control) {
            m_screen.setEnabled(filter.frame, !m_screen.control(filter.frame).enabled);
            tickChanged(control);
            return;
        }
    }
    if (m_options.contains(control)) {
        m_options.choose(m_screen, control);
    } else if (control == QLatin1String(reg::ShowList)) {
        try {
            showList();
        } catch (const std::exception& error) {
            showReportFailure(m_session.services.prompt, error);
        }
    } else if (control == QLatin1String(reg::Close)) {
        if (m_hooks.close)
            m_hooks.close();
    } else {
        buttonClicked(control);
    }
}

} // namespace vz::distribution
