/*
 * Drives the window that lists stock batches by expiry. The screen state holds every input as
 * text: open fills it, textTyped keeps it current, and criteria turns the ticked inputs into
 * optional values. expiryRows makes one statement of those values, which the grid loads directly
 * and the report reads through expiryReportData, so both show the same selection. Clicks lead to
 * the list, the report or closing.
 */
#include "stock/ExpiryReport.h"

#include "data/AppSession.h"
#include "data/DbError.h"
#include "data/DbHelpers.h"
#include "data/ReportFilling.h"
#include "data/TextNumber.h"
#include "forms/QueryGrid.h"
#include "forms/ReportRun.h"

#include <array>

namespace vz::stock {

namespace {

// These names are compared with the control named in each event and are also the keys of the
// screen state, so they must match the window's own control names.
const QString kByDate = QStringLiteral("Check1");
const QString kByBatch = QStringLiteral("Check2");
const QString kByCompany = QStringLiteral("Check4");
const QString kBySupplier = QStringLiteral("Check5");
const QString kByItem = QStringLiteral("Check7");
const QString kUpTo = QStringLiteral("DTP1");
const QString kBatch = QStringLiteral("Text2");
const QString kCompany = QStringLiteral("Combo2");
const QString kSupplier = QStringLiteral("Combo3");
const QString kItemCode = QStringLiteral("Text1");
const QString kItemName = QStringLiteral("Label1");
const QString kShowList = QStringLiteral("Command1");
const QString kReport = QStringLiteral("Command2");
const QString kClose = QStringLiteral("Command3");

// Each tick box and the frame of its input.
struct ExpiryCriterion {
    // Refers to one of the names above, which live as long as the table does.
    const QString& tick;
    const char* frame;
};
const std::array<ExpiryCriterion, 5> kExpiryCriteria = {{{kByDate, "Frame3"},
                                                         {kByBatch, "Frame4"},
                                                         {kByCompany, "Frame6"},
                                                         {kBySupplier, "Frame7"},
                                                         {kByItem, "Frame8"}}};

// The grid's columns as the list shows them, from "S.NO" on, in twips.
const std::array<int, 7> kExpiryListWidths = {500, 800, 2000, 1000, 500, 1200, 600};
// Counted from 0 in the SELECT of expiryRows, without the "S.NO" column: ItemCode 0, ItemName 1,
// Batch 2, Qty 3, Exp 4. In the widths above, which do count "S.NO", the expiry is entry 5, at
// 1200 twips. Moving a column in the SELECT means changing both.
constexpr int kExpiryColumn = 4; // the expiry among the result columns
const QString kExpiryFormat = QStringLiteral("mmm-yyyy");

// Only the text "1" counts as ticked; an empty text or any other is unticked.
bool isTicked(const forms::ScreenState& screen, const QString& tick)
{
    return screen.text(tick) == QLatin1String("1");
}

// The entries of a list box, or none when they cannot be read.
QStringList pairedEntries(Database& db, const QString& statement)
{
    // A list that cannot be read becomes an empty one, so the window still opens and the other
    // criteria remain usable.
    try {
        return ListItems(db, statement, {}, true);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

BoundQuery expiryRows(const ExpiryCriteria& criteria)
{
    // The join condition already opens the WHERE, so each criterion can be added with AND,
    // whichever come first.
    BoundQuery query{
        QStringLiteral("SELECT stock.ItemCode AS ItemCode, stock.ItemName AS ItemName, "
                       "Expiry.Batch AS Batch, Expiry.Qty AS Qty, Expiry.Exp_Date AS Exp, "
                       "Expiry.BSno AS BSno FROM stock, Expiry "
                       "WHERE stock.ItemCode = Expiry.Itemcode"),
        {}};
    // Adds a condition and its value together, which keeps placeholders and parameters in step;
    // each condition must hold exactly one placeholder. With a date and a company set, the text
    // ends in "AND Expiry.Exp_Date <= ? AND stock.Cmp = ?" and the values follow in that order.
    const auto add = [&query](const char* condition, const Value& value) {
        query.sql += QLatin1String(condition);
        query.params << value;
    };
    if (criteria.upTo)
        add(" AND Expiry.Exp_Date <= ?", Value(*criteria.upTo));
    if (criteria.batch)
        add(" AND Expiry.Batch = ?", Value(*criteria.batch));
    if (criteria.company)
        add(" AND stock.Cmp = ?", Value(*criteria.company));
    if (criteria.supplier)
        add(" AND stock.Supp = ?", Value(*criteria.supplier));
    if (criteria.itemCode)
        add(" AND Expiry.Itemcode = ?", Value(*criteria.itemCode));
    return query;
}

// Works from the criteria and the database it is given, without touching the window.
ReportData expiryReportData(Database& db, const ExpiryCriteria& criteria)
{
    const BoundQuery rows = expiryRows(criteria);
    ReportData data;
    data.parent = readReportRows(db, rows.sql, rows.params);
    // SQLite gives a date back as ISO text under an alias.
    for (QVariantList& row : data.parent.rows) {
        QVariant& expiry = row[kExpiryColumn];
        if (expiry.typeId() == QMetaType::QString) {
            // The first ten characters are the day: "2025-03-31 00:00:00" is cut to "2025-03-31".
            // A text that is no date stays as it was read.
            const QDate day = QDate::fromString(expiry.toString().left(10), Qt::ISODate);
            if (day.isValid())
                expiry = day;
        }
    }
    return data;
}

ExpiryReport::ExpiryReport(AppSession& session, forms::WindowHooks hooks)
    : m_session(session), m_hooks(std::move(hooks)), m_grid(std::make_unique<QueryGrid>())
{
    m_grid->setObjectName(QStringLiteral("MSG"));
    m_grid->rows().setNumbered(true);
    m_grid->rows().setFormats({{kExpiryColumn, kExpiryFormat}});
}

// Defined here because the header only declares QueryGrid, and deleting it through the unique_ptr
// needs the full type.
ExpiryReport::~ExpiryReport() = default;

// Sets the starting state: only the date criterion is ticked and only its frame enabled.
void ExpiryReport::open()
{
    Database& db = m_session.db();
    // The date is kept as ISO text and criteria reads it back in the same form, so the two must
    // change together. addMonths stops at the month's end: 31 August 2024 gives 28 February 2025.
    m_screen.setText(kUpTo, m_session.services.clock.today().addMonths(6).toString(Qt::ISODate));
    for (const auto& [box, statement] :
         {std::pair{kCompany, QStringLiteral("SELECT SNO, Name FROM company ORDER BY SNO")},
          std::pair{kSupplier, QStringLiteral("SELECT AccNo, Name FROM Topay ORDER BY Name")}}) {
        const QStringList entries = pairedEntries(db, statement);
        m_screen.setEntries(box, entries);
        // The first entry is chosen; value(0) gives an empty text when the list is empty.
        m_screen.setText(box, entries.value(0));
    }
    for (const ExpiryCriterion& criterion : kExpiryCriteria) {
        m_screen.setText(criterion.tick,
                         criterion.tick == kByDate ? QStringLiteral("1") : QStringLiteral("0"));
        m_screen.setEnabled(QLatin1String(criterion.frame), criterion.tick == kByDate);
    }
    // The code must be set before the name is looked up, as showItemName reads it from the screen.
    m_screen.setText(kItemCode, QStringLiteral("00"));
    showItemName();
}

// An input counts only when its box is ticked; text left in an unticked one is ignored. A ticked
// company whose entry has no code narrows the list to company 0 and does not lift the criterion.
ExpiryCriteria ExpiryReport::criteria() const
{
    ExpiryCriteria criteria;
    if (isTicked(m_screen, kByDate))
        criteria.upTo = QDate::fromString(m_screen.text(kUpTo), Qt::ISODate);
    if (isTicked(m_screen, kByBatch))
        criteria.batch = m_screen.text(kBatch);
    // The company's code is the whole number its entry begins with.
    if (isTicked(m_screen, kByCompany))
        criteria.company = listEntryCode(m_screen.text(kCompany)).value_or(0);
    if (isTicked(m_screen, kBySupplier))
        criteria.supplier = ValInt32(m_screen.text(kSupplier));
    if (isTicked(m_screen, kByItem))
        criteria.itemCode = m_screen.text(kItemCode);
    return criteria;
}

void ExpiryReport::showList()
{
    try {
        m_grid->load(m_session.db(), expiryRows(criteria()));
    } catch (const std::exception& e) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Expiry Report"),
                                          QString::fromLocal8Bit(e.what()));
        // The column widths are left alone when the rows could not be loaded.
        return;
    }
    for (int column = 0; column < int(kExpiryListWidths.size()); ++column)
        m_grid->setColumnWidthTwips(column, kExpiryListWidths[size_t(column)]);
}

void ExpiryReport::showExpiryReport()
{
    forms::runReport(m_session, m_hooks.reports, [this] {
        // The headings name only the company and the supplier; a date, batch or item criterion
        // narrows the rows without being named in them.
        const QString company = isTicked(m_screen, kByCompany)
                                    ? QStringLiteral("Company :") + m_screen.text(kCompany)
                                    : QStringLiteral("Company :  All");
        const QString supplier = isTicked(m_screen, kBySupplier)
                                     ? QStringLiteral("Supplier :") + m_screen.text(kSupplier)
                                     : QStringLiteral(" ");
        forms::ReportRequest request(
            QStringLiteral("rptExpiry"), {},
            {{QStringLiteral("Label1"), company}, {QStringLiteral("Label9"), supplier}});
        // The batches are read beside the window.
        request.preparing = QStringLiteral("Expiry Report");
        // The criteria are copied when the request is made, so later changes on the screen do not
        // reach a report being prepared. The reading uses the database handed in, not the
        // session's.
        request.prepare = [chosen = criteria()](Database& db, forms::ReportRequest& asked) {
            asked.data = expiryReportData(db, chosen);
        };
        return request;
    });
}

// An unknown code empties the label, so no earlier item's name stays beside it.
void ExpiryReport::showItemName()
{
    m_screen.setText(kItemName,
                     GetFieldValue(m_session.db(), QStringLiteral("stock"),
                                   QStringLiteral("ItemName"), QStringLiteral("ItemCode = ?"),
                                   {Value(m_screen.text(kItemCode))})
                         .textOr(QString()));
}

UiPrompt* ExpiryReport::refusalPrompt()
{
    return &m_session.services.prompt;
}

// The item's code and the batch take letters and digits.
forms::BoxForm ExpiryReport::boxForm(const QString& control)
{
    if (control == kItemCode)
        return forms::BoxForm::text(QStringLiteral("Item Code"));
    if (control == kBatch)
        return forms::BoxForm::text(QStringLiteral("Batch"));
    return {};
}

// Returning 0 drops the key; other controls get theirs unchanged.
int ExpiryReport::keyPress(const QString& control, int ascii)
{
    // A company or a supplier is chosen from its list only.
    if (control == kCompany || control == kSupplier)
        return 0;
    return ascii;
}

void ExpiryReport::textTyped(const QString& control, const QString& text)
{
    // Stored first, since both the tick test and the item lookup below read the new text from the
    // screen.
    m_screen.textTyped(control, text);
    for (const ExpiryCriterion& criterion : kExpiryCriteria) {
        if (control == criterion.tick)
            m_screen.setEnabled(QLatin1String(criterion.frame), isTicked(m_screen, control));
    }
    if (control == kItemCode)
        showItemName();
}

// The close hook may be unset, so it is tested before the call.
void ExpiryReport::clicked(const QString& control)
{
    if (control == kShowList)
        showList();
    else if (control == kReport)
        showExpiryReport();
    else if (control == kClose && m_hooks.close)
        m_hooks.close();
}

} // namespace vz::stock
