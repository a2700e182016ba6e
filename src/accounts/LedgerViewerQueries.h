#pragma once

#include "accounts/LedgerPickList.h"
#include "data/DbHelpers.h"

#include <QDate>

namespace vz {
class Database;
class FlexGrid;
} // namespace vz

namespace vz::accounts {

// The ledger viewer's statements. The window shows what these read; it runs no SQL itself.

enum class LedgerTab { Item = 0, Customer = 1, Supplier = 2 };

enum class LedgerPage {
    ItemSale,         // MSs
    ItemPurchase,     // MSP
    ItemReturn,       // MSR
    CustomerSale,     // MScS
    CustomerReturn,   // MScR
    CustomerLedger,   // MSCL
    SupplierPurchase, // MSSP
    SupplierReturn,   // MSSR
    SupplierLedger,   // MSSL
};

// What the pages are filled for: the code box as typed and the period of the two pickers.
struct LedgerChoice {
    QString codeText;
    QDate from;
    QDate to;
    // The number the code box begins with, 0 when it begins with none.
    qint64 accountNo() const;
};

struct LedgerStatement {
    QString sql;
    Params params;
    ColumnFormats formats;
};

LedgerStatement ledgerPageStatement(LedgerPage page, const LedgerChoice& choice);
// Fills the page's grid; raises DbError when its statement fails.
void fillLedgerPage(Database& db, LedgerPage page, const LedgerChoice& choice, FlexGrid& grid);

// The item's sale total and profit total in the period, as "0.00" texts.
QString itemSaleTotal(Database& db, const LedgerChoice& choice);
QString itemProfitTotal(Database& db, const LedgerChoice& choice);

// The item's all-time stock position, units and bonus units together. A figure whose
// statement fails is left out (no value).
struct NetPosition {
    Value opening, purchased, sold, saleReturned, purchaseReturned, net;
};
NetPosition itemNetPosition(Database& db, const QString& itemCode);

// The rows a search of the tab finds: by code or by the start of the name (typed wildcards are
// literal), in name order. A failing search finds nothing.
QList<PickCells> searchLedgerRows(Database& db, LedgerTab tab, const QString& typed);

// The item's sales in the period for `rptSrchSummary`.
LedgerStatement itemSalesReportStatement(const LedgerChoice& choice);

} // namespace vz::accounts
