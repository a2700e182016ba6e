#include "stock/ItemGridTab.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/KeyFilters.h"
#include "data/Money.h"
#include "data/TextNumber.h"
#include "data/WorkerRun.h"
#include "report/Formatter.h"
#include "stock/ItemMasterStore.h"

#include <QPalette>

namespace vz::stock {

namespace {

const QString kGridTitle = QStringLiteral("Stock Change Form");
constexpr int kAcceptingChanges = forms::VbColour::Passed; // 12640511, light orange

QString companyLineOf(Database& db, qint32 company)
{
    try {
        return companyName(db, company).value_or(QStringLiteral("Unknown"));
    } catch (const DbError&) {
        return QStringLiteral("Unknown");
    }
}

// The caption of a grid column that holds a price or a rate, as the grid heads it; empty for
// the others.
QString figureColumnCaption(int resultColumn)
{
    switch (resultColumn) {
    case GridRetail:
        return QStringLiteral("Retail");
    case GridPerpr:
        return QStringLiteral("Perpr");
    case GridTradePrice:
        return QStringLiteral("TradePrice");
    case GridSTP:
        return QStringLiteral("STP");
    case GridSTax:
        return QStringLiteral("STax");
    case GridCdisc:
        return QStringLiteral("Cdisc");
    default:
        return {};
    }
}

// What a cell of the grid takes by every road: the prices and rates as the item form's price
// boxes take them, the codes and counts whole, the batch and the group free text, by their
// headings.
forms::BoxForm cellForm(int resultColumn)
{
    if (const QString caption = figureColumnCaption(resultColumn); !caption.isEmpty())
        return forms::BoxForm::onePointAmount(caption);
    switch (resultColumn) {
    case GridCmp:
        return forms::BoxForm::whole(QStringLiteral("Cmp"));
    case GridPack:
        return forms::BoxForm::whole(QStringLiteral("Pack"));
    case GridMinQty:
        return forms::BoxForm::whole(QStringLiteral("MinQty"));
    case GridBatch:
        return forms::BoxForm::text(QStringLiteral("Batch"));
    case GridGrop:
        return forms::BoxForm::text(QStringLiteral("Grop"));
    default:
        return {};
    }
}

} // namespace

const QString ItemGridTab::kGrid = QStringLiteral("DG2");
const QString ItemGridTab::kCompany = QStringLiteral("Txtcomp");
const QString ItemGridTab::kCeiling = QStringLiteral("Text3");
const QString ItemGridTab::kSearch = QStringLiteral("Text1");
const QString ItemGridTab::kCompanyLine = QStringLiteral("Label17");
const QString ItemGridTab::kTotal = QStringLiteral("Label11");

ItemGridTab::ItemGridTab(AppSession& session, forms::ScreenState& screen)
    : m_session(session), m_screen(screen), m_grid(std::make_unique<QueryGrid>())
{
    m_grid->setObjectName(kGrid);
    QueryRowsModel& rows = m_grid->rows();
    // The box emptied lists every item: a held cursor would store all of them on the server
    // before the first page; a streamed one sends it as soon as the items are in name order.
    rows.setReading(QueryRowsModel::Reading::Streamed);
    rows.setHiddenColumns(1);
    rows.setReadOnlyColumns({GridQty, GridBonus});
    rows.setEditable(false);
    rows.edited = [this](int row, int column, const QString& text) {
        return cellEdited(row, column, text);
    };
    // A double click toggles the editing; typing starts an edit.
    m_grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setEditorKeyFilter(&ItemGridTab::editorKey, &m_session.services.prompt);
    m_grid->setColumnForms(&cellForm, &m_session.services.prompt);
    QObject::connect(m_grid.get(), &QAbstractItemView::doubleClicked, m_grid.get(),
                     [this] { toggleEditable(); });
}

ItemGridTab::~ItemGridTab() = default;

int ItemGridTab::gridKey(int ascii)
{
    return SafeTextKey(ascii).toInt();
}

int ItemGridTab::editorKey(int resultColumn, int ascii)
{
    if (resultColumn == GridQty || resultColumn == GridBonus)
        return 0;
    return gridKey(ascii);
}

void ItemGridTab::bind(const ItemGridFilter& filter)
{
    Database& db = m_session.db();
    m_listed = filter;
    const BoundQuery query = itemGridRows(db, filter);
    try {
        m_grid->load(db, query.sql, query.params);
    } catch (const DbError&) {
        m_grid->rows().clear();
    }
    QueryRowsModel& rows = m_grid->rows();
    for (int column : {GridRetail, GridPerpr, GridTradePrice, GridSTP, GridQty})
        rows.setAlignment(column, Qt::AlignRight);
    for (int column : {GridBonus, GridCmp})
        rows.setAlignment(column, Qt::AlignHCenter);
    const QList<QPair<int, int>> widths = {
        {GridCode, 800}, {GridRetail, 800}, {GridPerpr, 800}, {GridTradePrice, 800},
        {GridSTP, 800},  {GridQty, 600},    {GridBonus, 600}, {GridCmp, 500},
        {GridSTax, 500}, {GridCdisc, 400},  {GridBatch, 400}, {GridGrop, 700},
        {GridPack, 500}, {GridMinQty, 500}};
    for (const auto& [column, twips] : widths)
        m_grid->setColumnWidthTwips(rows.viewColumn(column), twips);
}

void ItemGridTab::open()
{
    m_screen.setText(kCompany, QStringLiteral("1000"));
    if (m_screen.text(kCeiling).isEmpty())
        m_screen.setText(kCeiling, QStringLiteral("100000"));
    ItemGridFilter filter;
    filter.company = 1000;
    filter.ceiling = Val(m_screen.text(kCeiling));
    bind(filter);
    m_screen.setText(kCompanyLine, companyLineOf(m_session.db(), 1000));
    // The amount adds up every listed row, which the grid reads only as they are shown: the rows
    // are read beside the window. A list that cannot be read adds up to nothing, as an empty one.
    double total = 0;
    try {
        runOnWorker(m_session, kGridTitle, QStringLiteral("The stock's amount is being added up."),
                    [&](Database& own, WorkerProgress&) {
                        for (const StockDetailsLine& line : listedLines(own))
                            total += line.cost * (line.qty + line.bonus);
                    });
    } catch (const std::exception&) {
        total = 0;
    }
    m_screen.setText(kTotal, QStringLiteral("TOTAL AMOUNT :  ") + Formatter::money(total));
}

void ItemGridTab::filterEntered()
{
    if (m_screen.isEmpty(kCompany))
        return;
    ItemGridFilter filter;
    filter.company = ValInt32(m_screen.text(kCompany));
    filter.ceiling = Val(m_screen.text(kCeiling));
    bind(filter);
    Database& db = m_session.db();
    m_screen.setText(kCompanyLine, companyLineOf(db, filter.company));
    m_screen.setText(kTotal,
                     QStringLiteral("TOTAL AMOUNT :  ") + companyStockAmount(db, filter.company));
}

void ItemGridTab::searchChanged()
{
    ItemGridFilter filter;
    filter.company = ValInt32(m_screen.text(kCompany));
    filter.ceiling = Val(m_screen.text(kCeiling));
    filter.namePrefix = m_screen.text(kSearch);
    bind(filter);
}

void ItemGridTab::toggleEditable()
{
    QueryRowsModel& rows = m_grid->rows();
    rows.setEditable(!rows.isEditable());
    const int back = rows.isEditable() ? kAcceptingChanges : forms::VbColour::White;
    m_screen.setBack(kGrid, back);
    QPalette palette = m_grid->palette();
    palette.setColor(QPalette::Base, toQColor(back));
    m_grid->setPalette(palette);
}

bool ItemGridTab::cellEdited(int row, int resultColumn, const QString& text)
{
    Database& db = m_session.db();
    UiPrompt& prompt = m_session.services.prompt;
    QueryRowsModel& rows = m_grid->rows();
    // The prices and rates are read as every money box reads them: a number the reader refuses
    // (a minus, an exponent, a third decimal, one beyond the limit) is refused in its words. A
    // blank cell keeps no figure, and a text that is no number at all keeps the grid's refusal.
    if (const QString caption = figureColumnCaption(resultColumn);
        !caption.isEmpty() && parseNumber(text) && !readBoxAmount(prompt, caption, text))
        return false;
    if (resultColumn == GridCmp) {
        const Value companies = CountRecords(db, QStringLiteral("company"),
                                             QStringLiteral("SNO = ?"), {Value(ValInt32(text))});
        if (companies.numberOr(0) == 0) {
            prompt.message(PromptIcon::Critical, QStringLiteral("Company"),
                           QStringLiteral("Company code : ") + text +
                               QStringLiteral(" does not exist."));
            return false;
        }
    }
    try {
        const StoredCell stored =
            storeGridCell(db, rows.value(row, GridIdentity), resultColumn, text);
        rows.setValue(row, GridIdentity, stored.identity);
        rows.setValue(row, resultColumn, stored.value);
        return true;
    } catch (const std::exception& error) {
        prompt.message(PromptIcon::Critical, kGridTitle, QString::fromUtf8(error.what()));
        return false;
    }
}

void ItemGridTab::deleteRequested(int row)
{
    QueryRowsModel& rows = m_grid->rows();
    // A row to delete is one the grid shows: the rest of the list need not be read for it.
    if (!rows.isEditable() || row < 0 || row >= rows.rowCount())
        return;
    Database& db = m_session.db();
    UiPrompt& prompt = m_session.services.prompt;
    const QString code = rows.value(row, GridCode).textOr(QString()).trimmed();
    if (const std::optional<QString> refusal = deleteRefusal(db, code)) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Delete"), *refusal);
        return;
    }
    if (prompt.ask(PromptIcon::Question, QStringLiteral("Delete"),
                   QStringLiteral("Do you want to delete?"), PromptAnswer::No) != PromptAnswer::Yes)
        return;
    try {
        deleteItemRow(db, rows.value(row, GridIdentity));
    } catch (const DbError& error) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Delete"), error.message());
        return;
    }
    rows.removeResultRow(row);
}

void ItemGridTab::stepCell()
{
    const QModelIndex current = m_grid->currentIndex();
    QueryRowsModel& rows = m_grid->rows();
    if (!current.isValid() || rows.columnCount() == 0)
        return;
    int row = current.row();
    int column = current.column() + 1;
    if (column >= rows.columnCount()) {
        column = 0;
        // The grid is handed its rows a page at a time: the next row may not be shown yet.
        if (row + 1 >= rows.rowCount() && rows.canFetchMore({}))
            rows.fetchMore({});
        if (row + 1 >= rows.rowCount())
            return;
        ++row;
    }
    m_grid->setCurrentIndex(rows.index(row, column));
}

QString ItemGridTab::currentCode() const
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return {};
    return m_grid->rows().value(current.row(), GridCode).textOr(QString());
}

std::vector<StockDetailsLine> ItemGridTab::listedLines(Database& db) const
{
    const BoundQuery query = itemGridRows(db, m_listed);
    const QueryRowsModel::ReadRows rows = QueryRowsModel::readAll(db, query.sql, query.params);
    const int columns = int(rows.headers.size());
    const auto value = [&](int row, int column) {
        return rows.values[size_t(row) * size_t(columns) + size_t(column)];
    };
    std::vector<StockDetailsLine> lines;
    lines.reserve(size_t(rows.rowCount));
    for (int row = 0; row < rows.rowCount; ++row) {
        StockDetailsLine line;
        line.code = value(row, GridCode).textOr(QString());
        line.name = value(row, GridName).textOr(QString());
        line.qty = value(row, GridQty).numberOr(0);
        line.bonus = value(row, GridBonus).numberOr(0);
        line.salePrice = value(row, GridSTP).numberOr(0);
        line.cost = value(row, GridPerpr).numberOr(0);
        line.saleTax = value(row, GridSTax).numberOr(0);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace vz::stock
