/*
 * Runs a purchase order window: choosing a company lists its items, double-clicking an item adds
 * it to the order, and the order's quantities can be edited, cleared or printed. The order itself
 * lives in the database, where other workstations can change it, so the order grid is only a copy
 * that is read again after an item is added or the list is cleared. Handlers that write first
 * check for closed data, then store, and only then touch the grid. Database failures caught here
 * end in a message box, with the grid's earlier state kept where possible.
 */
#include "stock/PurchaseOrderList.h"

#include "data/AppSession.h"
#include "data/Statements.h"
#include "data/TextNumber.h"
#include "forms/ClosedDataRefusal.h"
#include "forms/QueryGrid.h"
#include "forms/ReportRun.h"
#include "report/Formatter.h"
#include "stock/PurchaseOrderStore.h"

#include <QTimer>
#include <array>

namespace vz::stock {

namespace {

// The names by which clicks and typed text arrive and under which the screen state keeps each
// control's text, so they must match the form's own names exactly.
const QString kCompanies = QStringLiteral("Combo1");
const QString kAddressee = QStringLiteral("Text1");
const QString kAddress = QStringLiteral("Text2");
const QString kPhone = QStringLiteral("Text3");
const QString kItemCount = QStringLiteral("Label3");
const QString kOrderAmount = QStringLiteral("Label4");
const QString kPrintOrder = QStringLiteral("Command7");
const QString kRefreshOrder = QStringLiteral("Command2");
const QString kClearOrder = QStringLiteral("Command1");
const QString kCancelOrder = QStringLiteral("Command8");
const QString kCloseOrder = QStringLiteral("Command10");

const QString kOrderTitle = QStringLiteral("Purchase Order");

// Widths in twips: the items' code, name and quantity; the order's code, name, quantity and
// `Per`.
const std::array<int, 3> kItemWidths = {1000, 3000, 600};
const std::array<int, 4> kOrderWidths = {1000, 2800, 1000, 1000};

// The array's length decides how many leading columns are set: three widths reach columns 0 to 2,
// and later columns are not touched.
template <size_t N> void setWidths(QueryGrid& grid, const std::array<int, N>& widths)
{
    for (size_t column = 0; column < N; ++column)
        grid.setColumnWidthTwips(int(column), widths[column]);
}

} // namespace

PurchaseOrderList::PurchaseOrderList(AppSession& session, PurchaseOrderHooks hooks)
    : m_session(session), m_hooks(std::move(hooks)), m_items(std::make_unique<QueryGrid>()),
      m_order(std::make_unique<QueryGrid>())
{
    m_items->setObjectName(QStringLiteral("FXG"));
    m_items->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QObject::connect(m_items.get(), &QTableView::doubleClicked, m_items.get(),
                     [this](const QModelIndex& index) { itemDoubleClicked(index.row()); });

    m_order->setObjectName(QStringLiteral("MSO"));
    QueryRowsModel& order = m_order->rows();
    order.setHiddenColumns(1); // the row identity
    order.setEditable(true);
    // Counted with the hidden identity as column 0, this leaves column 3 as the one open to
    // typing. It has to agree with kOrderQuantityColumn, which quantityEdited writes.
    order.setReadOnlyColumns({1, 2, 4, 5, 6, 7});
    order.edited = [this](int row, int, const QString& text) {
        return quantityEdited(row, text);
    };
    // The one editable column, the quantity, takes whole numbers by every road.
    m_order->setColumnForms([](int) { return forms::BoxForm::whole(QStringLiteral("Quantity")); },
                            &m_session.services.prompt);
}

// Defined here because deleting through the unique_ptr members needs the complete QueryGrid type.
PurchaseOrderList::~PurchaseOrderList() = default;

void PurchaseOrderList::showFailure(const std::exception& error)
{
    m_session.services.prompt.message(PromptIcon::Critical, kOrderTitle,
                                      QString::fromLocal8Bit(error.what()));
}

// A failed read of the companies leaves the list and its text empty and loads no items, but the
// stored order is still shown.
void PurchaseOrderList::open()
{
    QStringList companies;
    try {
        companies = companyEntries(m_session.db());
    } catch (const std::exception& e) {
        showFailure(e);
    }
    m_screen.setEntries(kCompanies, companies);
    m_screen.setText(kCompanies, companies.value(0));
    if (!companies.isEmpty())
        companyChosen(companies.first());
    RefreshOrder();
}

void PurchaseOrderList::companyChosen(const QString& entry)
{
    try {
        // The company's code is the whole number its entry begins with.
        m_items->load(m_session.db(), companyItems(listEntryCode(entry).value_or(0)));
    } catch (const std::exception& e) {
        showFailure(e);
        // The list goes back to the company whose items are shown.
        m_screen.setText(kCompanies, m_shownCompany);
        return;
    }
    // Set only after a successful load, so it names the company whose items are in the grid and
    // can serve as the fallback above.
    m_shownCompany = entry;
    m_items->rows().setAlignment(0, Qt::AlignLeft);
    setWidths(*m_items, kItemWidths);
}

void PurchaseOrderList::itemDoubleClicked(int row)
{
    const QueryRowsModel& items = m_items->rows();
    // A row clicked is one the grid shows: the rest of the list need not be read for it.
    if (row < 0 || row >= items.rowCount())
        return;
    if (forms::refusedForClosedData(m_session))
        return;
    const QString code = items.value(row, 0).textOr(QString());
    const QString name = items.value(row, 1).textOr(QString());
    try {
        // False means the item is already in the order; nothing has changed then, so the order is
        // not read again.
        if (!addToPurchaseOrder(m_session.db(), code, name)) {
            m_session.services.prompt.message(
                PromptIcon::Information, QStringLiteral("Added Already"),
                QStringLiteral("This Item is already added to the list"));
            return;
        }
    } catch (const std::exception& e) {
        showFailure(e);
        return;
    }
    RefreshOrder();
}

// Lets exceptions through to RefreshOrder. The labels are written last, so a failed load of the
// rows leaves the old figures standing.
void PurchaseOrderList::refreshShown()
{
    Database& db = m_session.db();
    // Figures first: when they cannot be read the grid and the labels stay as they are.
    const PurchaseOrderTotals totals = purchaseOrderTotals(db);
    m_order->load(db, purchaseOrderRows(db));
    setWidths(*m_order, kOrderWidths);
    m_screen.setText(kItemCount, QStringLiteral("Total : ") + QString::number(totals.items));
    m_screen.setText(kOrderAmount, QStringLiteral("Amount : ") + Formatter::money(totals.amount));
}

// Reports errors instead of passing them on, which also lets it run from a timer, where no
// exception may escape into Qt's event loop.
void PurchaseOrderList::RefreshOrder()
{
    try {
        refreshShown();
    } catch (const std::exception& e) {
        showFailure(e);
    }
}

// Returns true only once the quantity is stored; refused data, unusable text, a failure or a
// vanished row all give false.
bool PurchaseOrderList::quantityEdited(int row, const QString& text)
{
    if (forms::refusedForClosedData(m_session))
        return false;
    const std::optional<qint32> quantity =
        boxWholeNumber(m_session.services.prompt, QStringLiteral("Quantity"), text);
    if (!quantity)
        return false;
    QueryRowsModel& order = m_order->rows();
    std::optional<Value> stored;
    try {
        stored = setOrderQuantity(m_session.db(), order.value(row, 0),
                                  order.value(row, 1).textOr(QString()), *quantity);
    } catch (const std::exception& e) {
        showFailure(e);
        return false;
    }
    // The timer is tied to the order grid, so the pending refresh is dropped if the grid is
    // destroyed first.
    if (!stored) {
        // Gone meanwhile (cleared or printed at another workstation): the list as it is now,
        // once the grid has finished with this edit.
        QTimer::singleShot(0, m_order.get(), [this] { RefreshOrder(); });
        return false;
    }
    // The next edit of this row passes column 0 to the store again, so it must hold the identity
    // just handed back, not the one sent.
    order.setValue(row, 0, *stored);
    order.setValue(row, kOrderQuantityColumn, Value(*quantity));
    return true;
}

void PurchaseOrderList::clearTable()
{
    if (forms::refusedForClosedData(m_session))
        return;
    if (m_session.services.prompt.ask(PromptIcon::Question, QStringLiteral("Clear Order Table"),
                                      QStringLiteral("Are you sure to delete the order list?"),
                                      PromptAnswer::No) != PromptAnswer::Yes)
        return;
    try {
        clearPurchaseOrder(m_session.db());
    } catch (const std::exception& e) {
        showFailure(e);
        return;
    }
    RefreshOrder();
}

void PurchaseOrderList::print()
{
    // The printout numbers and prices the rows as the grid shows them; nothing is stored.
    const bool roll = m_hooks.ticks && thermalPrintTicked(*m_hooks.ticks);
    // The callback captures local variables by reference, so it must run before print returns. The
    // same roll flag picks both the layout and its rows, which keeps the two matched.
    forms::runReport(m_session, m_hooks.reports, [&]() -> std::optional<forms::ReportRequest> {
        if (!purchaseOrderListed(m_session.db()))
            return std::nullopt; // an empty list prints nothing
        const QString today = Formatter::formatDate(m_session.services.clock.today(),
                                                    QStringLiteral("dd / MM / yyyy"));
        return forms::ReportRequest(
            roll ? QStringLiteral("rptListTh") : QStringLiteral("rptList"), orderReportRows(roll),
            {{QStringLiteral("Label9"), m_screen.text(kAddressee)},
             {QStringLiteral("Label10"), m_screen.text(kAddress)},
             {QStringLiteral("Label11"), m_screen.text(kPhone)},
             {QStringLiteral("Label12"), QStringLiteral("Reporting Date : ") + today}});
    });
}

void PurchaseOrderList::textTyped(const QString& control, const QString& text)
{
    // Compared before the screen takes the text, since afterwards both would be equal and no
    // choice would be noticed. Loading comes last, so that a failed load can put the former
    // company back over the new text.
    const bool chosen = control == kCompanies && text != m_screen.text(kCompanies);
    m_screen.textTyped(control, text);
    if (chosen)
        companyChosen(text);
}

// Cancel and close do the same: additions and quantities are stored as they are made, so there is
// nothing to save or undo.
void PurchaseOrderList::clicked(const QString& control)
{
    if (control == kPrintOrder)
        print();
    else if (control == kRefreshOrder)
        RefreshOrder();
    else if (control == kClearOrder)
        clearTable();
    else if ((control == kCancelOrder || control == kCloseOrder) && m_hooks.close)
        m_hooks.close();
}

} // namespace vz::stock
