#include "data/Schema.h"

#include "data/LedgerWalkIndexes.h"

namespace vz {

namespace {

using T = ColumnType;
using Columns = std::vector<ColumnDef>;

// The unsaved lines of a sales invoice; three tables share the shape. The item code and the
// batch are keys and the name goes with them: no length is described for them, as none is for
// the saved lines, since nothing may cut them to one (a purchase card hands its lines over whole).
Columns invoiceDraftColumns()
{
    return {
        {"SN", T::Integer},  {"STP", T::Real},      {"Stock", T::Integer},  {"Bon", T::Integer},
        {"Disc", T::Real},   {"Net", T::Real},      {"Profit", T::Real},    {"stax", T::Real},
        {"Retail", T::Real}, {"Accno", T::Integer}, {"Disc1", T::Real},     {"Code", T::Text},
        {"Name", T::Text},   {"Batch", T::Text},    {"CompN", T::Text, 20}, {"Expiry", T::Date}};
}

// The text print buffer: every value already formatted as text. The register that sums its
// quantities and amounts (`PrintInv3`) keeps those three columns as numbers so that the sums
// work on both databases.
Columns printBufferColumns(bool numericTotals)
{
    const ColumnDef bonus =
        numericTotals ? ColumnDef{"Bonus", T::Integer} : ColumnDef{"Bonus", T::Text, 10};
    const ColumnDef tp = numericTotals ? ColumnDef{"TP", T::Real} : ColumnDef{"TP", T::Text, 10};
    const ColumnDef net = numericTotals ? ColumnDef{"Net", T::Real} : ColumnDef{"Net", T::Text, 10};
    return {{"ItemCode", T::Text, 50},
            {"ItemName", T::Text, 100},
            {"Batch", T::Text, 25},
            {"SNO", T::Integer},
            tp,
            {"Stock", T::Integer},
            bonus,
            {"Disc", T::Text, 10},
            net,
            {"BonSig", T::Text, 3},
            {"stax", T::Text, 10},
            {"Retail", T::Text, 10},
            {"DiscSig", T::Text, 3},
            {"DiscValue", T::Text, 10},
            {"StaxValue", T::Text, 10},
            {"Gross", T::Text, 10},
            {"Company", T::Text, 50},
            {"Disc1", T::Real},
            {"CompN", T::Text}};
}

// The unsaved lines of a purchase card; three tables share the shape.
Columns cardDraftColumns()
{
    return {{"Code", T::Text, 50},  {"Name", T::Text, 100}, {"Batch", T::Text, 25},
            {"SN", T::Integer},     {"TP", T::Real},        {"Stock", T::Integer},
            {"Bon", T::Integer},    {"Disc", T::Real},      {"Net", T::Real},
            {"stax", T::Real},      {"Retail", T::Real},    {"Per", T::Real},
            {"STP", T::Real},       {"Party", T::Integer},  {"Cmp", T::Integer},
            {"CompN", T::Text, 30}, {"fcst", T::Real},      {"fst", T::Integer},
            {"Exp_Date", T::Date},  {"Expiry", T::Date}};
}

// Purchase card lines; purchase returns have the same columns without the cost history.
Columns cardLineColumns(bool withCostHistory)
{
    Columns columns = {
        {"nbr", T::Integer}, {"SNO", T::Integer},   {"dat", T::Date},      {"Party", T::Integer},
        {"Name", T::Text},   {"ItemCode", T::Text}, {"ItemName", T::Text}, {"TP", T::Real},
        {"Per", T::Real},    {"Stock", T::Integer}, {"Bonus", T::Integer}, {"Disc", T::Real},
        {"cdisc", T::Real},  {"Stax", T::Real},     {"STP", T::Real},      {"retail", T::Real},
        {"Total", T::Real},  {"Cmp", T::Integer},   {"Batch", T::Text},    {"Exp_Date", T::Date}};
    if (withCostHistory) {
        columns.push_back({"fcst", T::Real});
        columns.push_back({"fst", T::Integer});
    }
    return columns;
}

// Item by area: one quantity column per area code 0 to 40.
Columns areaPivotColumns()
{
    Columns columns = {{"Itemcode", T::Text}, {"ItemName", T::Text}, {"TP", T::Real}};
    for (int area = 0; area <= 40; ++area)
        columns.push_back({QStringLiteral("T%1").arg(area), T::Integer});
    columns.push_back({"Total", T::Integer});
    columns.push_back({"CompN", T::Text});
    return columns;
}

// Year sale: one quantity column per month, A (January) to L (December).
Columns yearSaleColumns()
{
    Columns columns = {{"ItemCode", T::Text}, {"ItemName", T::Text}};
    for (char month = 'A'; month <= 'L'; ++month)
        columns.push_back({QString(QLatin1Char(month)), T::Integer});
    columns.push_back({"TOT", T::Integer});
    columns.push_back({"CompN", T::Text});
    return columns;
}

std::vector<TableDef> masterTables()
{
    return {
        {"company", {{"SNO", T::Integer}, {"Name", T::Text}}},
        {"stock", {{"ItemCode", T::Text},   {"ItemName", T::Text},   {"Cmp", T::Integer},
                   {"Grop", T::Text},       {"Tradeprice", T::Real}, {"Perpr", T::Real},
                   {"GCost", T::Real},      {"STP", T::Real},        {"Retail", T::Real},
                   {"Disc", T::Real},       {"cdisc", T::Real},      {"Stax", T::Real},
                   {"Bonp", T::Real},       {"Stock", T::Integer},   {"Bonus", T::Integer},
                   {"OpStock", T::Integer}, {"OpBonus", T::Integer}, {"Batch", T::Text},
                   {"Exp_Date", T::Date},   {"Supp", T::Integer},    {"Track", T::YesNo},
                   {"Pack", T::Integer},    {"MinQty", T::Integer}}},
        {"customer",
         {{"AccNo", T::Integer},
          {"Name", T::Text},
          {"Address", T::Text},
          {"City", T::Text},
          {"Terr", T::Integer},
          {"PhNo", T::Text},
          {"CellNo", T::Text, 20},
          {"CNIC", T::Text, 20},
          {"LIC", T::Text},
          {"Type", T::Text},
          {"BALANCE", T::Real}}},
        {"Terr", {{"SNO", T::Integer}, {"Area", T::Text}}},
        {"Saleman", {{"SID", T::Integer}, {"Name", T::Text}, {"Address", T::Text}}},
        {"Topay",
         {{"AccNo", T::Integer}, {"Name", T::Text}, {"Address", T::Text}, {"AMT", T::Real}}},
        {"Bank", {{"SNO", T::Integer}, {"Name", T::Text}, {"AccNo", T::Text}}},
        {"ExpHead", {{"EHead", T::Text}, {"HName", T::Text}}},
    };
}

std::vector<TableDef> documentTables()
{
    return {
        {"InvPar",
         {{"InvNo", T::Integer},
          {"AccNo", T::Integer},
          {"Name", T::Text},
          {"Address", T::Text},
          {"City", T::Text},
          {"Terr", T::Integer},
          {"SID", T::Integer},
          {"dat", T::Date},
          {"srl", T::Text},
          {"InvTime", T::Time},
          {"BALANCE", T::Real},
          {"Rec", T::Real}}},
        {"Invoice",
         {{"InvNo", T::Integer},
          {"nbr", T::Integer},
          {"ItemCode", T::Text},
          {"ItemName", T::Text},
          {"Qty", T::Integer},
          {"Bonus", T::Integer},
          {"Ret", T::Integer},
          {"BonRet", T::Integer},
          {"Tradeprice", T::Real},
          {"Disc", T::Real},
          {"Disc1", T::Real},
          {"Stax", T::Real},
          {"Net", T::Real},
          {"profit", T::Real},
          {"Per", T::Real},
          {"retail", T::Real},
          {"Batch", T::Text},
          {"Expiry", T::Date},
          {"Cmp", T::Integer}}},
        {"return",
         {{"dat", T::Date},
          {"AccNo", T::Integer},
          {"Name", T::Text},
          {"Qty", T::Integer},
          {"Bonus", T::Integer},
          {"ItemCode", T::Text},
          {"ItemName", T::Text},
          {"Amount", T::Real},
          {"Batch", T::Text}}},
        // `dat` holds the day of the last sale as display text, not as a date.
        {"SaleTrack",
         {{"AccNo", T::Integer},
          {"ItemCode", T::Text},
          {"TP", T::Real},
          {"Disc", T::Real},
          {"dat", T::Text},
          {"Batch", T::Text}}},
        {"stcard", cardLineColumns(true)},
        {"StockReturn", cardLineColumns(false)},
        {"CashPaid",
         {{"cardno", T::Integer},
          {"Dat", T::Date},
          {"AccNo", T::Integer},
          {"Name", T::Text},
          {"Amount", T::Real}}},
        {"PerOrder",
         {{"SNO", T::Integer},
          {"ItemCode", T::Text},
          {"ItemName", T::Text},
          {"Qty", T::Integer},
          {"Per", T::Real},
          {"Perpr", T::Real},
          {"Net", T::Real}}},
        {"Expiry",
         {{"Itemcode", T::Text, 30},
          {"Batch", T::Text, 20},
          {"Qty", T::Integer},
          {"Exp_Date", T::Date},
          {"Card", T::Integer},
          {"BSno", T::Integer},
          {"Cst", T::Real},
          {"STP", T::Real},
          {"TP", T::Real}}},
        {"Batch",
         {{"Itemcode", T::Text, 30},
          {"Batch", T::Text, 20},
          {"Qty", T::Integer},
          {"Expiry", T::Date},
          {"ItemName", T::Text, 30},
          {"BSno", T::Integer},
          {"Cst", T::Real},
          {"STP", T::Real}}},
    };
}

std::vector<TableDef> ledgerTables()
{
    return {
        {"AccDet",
         {{"NBR", T::Integer},
          {"Accno", T::Integer},
          {"Dat", T::Date},
          {"Invno", T::Integer},
          {"Detail", T::Text, 200},
          {"CurrAmt", T::Real},
          {"Debit", T::Real},
          {"Credit", T::Real},
          {"Bal", T::Real},
          {"Loc", T::Integer},
          {"Entry", T::Integer},
          {"InvBal", T::Real},
          {"SID", T::Integer}}},
        {"PartyDet",
         {{"SNO", T::Integer},
          {"AccNo", T::Integer},
          {"Dat", T::Date},
          {"Nbr", T::Integer},
          {"Detail", T::Text},
          {"CurrAmt", T::Real},
          {"Debit", T::Real},
          {"Credit", T::Real},
          {"Bal", T::Real},
          {"Loc", T::Integer},
          {"Entry", T::Integer}}},
        {"PartyNet",
         {{"AccNo", T::Integer}, {"Dat", T::Date}, {"Amount", T::Real}, {"Op", T::Real}}},
        {"CashinHand",
         {{"SNO", T::Integer},
          {"LOC", T::Integer},
          {"Dat", T::Date},
          {"Inv_Card", T::Integer},
          {"Detail", T::Text, 200},
          {"Inc", T::Real},
          {"Out", T::Real},
          {"Bal", T::Real},
          {"RefNo", T::Integer},
          {"AccNo", T::Integer}}},
        {"BStat",
         {{"nbr", T::Integer},
          {"BSNo", T::Integer},
          {"dat", T::Date},
          {"w_D", T::Text},
          {"Detail", T::Text},
          {"Amount", T::Real},
          {"Bal", T::Real}}},
        {"Expenses",
         {{"SNO", T::Integer},
          {"dat", T::Date},
          {"EHead", T::Text},
          {"HName", T::Text},
          {"Details", T::Text},
          {"Amount", T::Real}}},
        {"Exp", {{"dat", T::Date}, {"Amount", T::Real}, {"Detail", T::Text}}},
        {"closing",
         {{"SNO", T::Integer},
          {"DatStart", T::Date},
          {"DatEnd", T::Date},
          {"Days", T::Integer},
          {"Sale", T::Real},
          {"Profit", T::Real},
          {"Address", T::Text},
          {"Stock", T::Real},
          {"Customer", T::Real},
          {"Company", T::Real},
          {"Exp", T::Real},
          {"Liab", T::Real},
          {"Invoices", T::Integer},
          {"Assets", T::Real}}},
        {"YearRep",
         {{"Yr", T::Integer},
          {"mont", T::Integer},
          {"Sale", T::Real},
          {"profit", T::Real},
          {"csale", T::Real},
          {"cprofit", T::Real},
          {"Exp", T::Real},
          {"Liab", T::Real},
          {"Assets", T::Real}}},
        // Only ever emptied; it keeps one column because a table needs one.
        {"NWLog", {{"SNO", T::Integer}}},
    };
}

std::vector<TableDef> settingsAndQueueTables()
{
    return {
        {"info",
         {{"nbr", T::Integer},
          {"Vallu0", T::Text, 255},
          {"Vallu2", T::Text},
          {"Vallu4", T::Text, 200},
          {"Picture", T::Blob},
          {"FileLength", T::Integer},
          {"Valu", T::Text}}},
        {"DefaultPrinter", {{"SNO", T::Integer}, {"PrinterName", T::Text}, {"Def", T::YesNo}}},
        {"BCSetting",
         {{"SNO", T::Integer},
          {"BCName", T::Text, 50},
          {"Cols", T::Integer},
          {"LabW", T::Real},
          {"LabH", T::Real},
          {"FontN", T::Text, 50},
          {"EdLock", T::YesNo}}},
        {"RemPrint",
         {{"sno", T::Integer}, {"LC", T::Integer}, {"NBR", T::Integer}, {"USR", T::Text}}},
    };
}

std::vector<TableDef> workTables()
{
    Columns general = {{"SNO", T::Integer}, {"CompN", T::Text}};
    for (const char* name :
         {"A1", "A2", "B1", "B2", "C1", "C2", "D1", "D2", "E2", "F2", "G2", "H2"})
        general.push_back({QString::fromLatin1(name), T::Text});

    return {
        {"LastInv", invoiceDraftColumns()},
        {"Lastinv2", invoiceDraftColumns()},
        {"LastInv3", invoiceDraftColumns()},
        {"PrintInv", printBufferColumns(false)},
        {"printinv2", printBufferColumns(false)},
        {"PrintInv3", printBufferColumns(true)},
        {"ChngStock", cardDraftColumns()},
        {"Chngstock2", cardDraftColumns()},
        {"Chngstock3", cardDraftColumns()},
        {"TempAcc",
         {{"SNO", T::Integer},
          {"AccNo", T::Integer},
          {"CName", T::Text},
          {"Dat", T::Date},
          {"Details", T::Text},
          {"Due", T::Real},
          {"Rec", T::Real},
          {"Balance", T::Real},
          {"Prev", T::Real},
          {"Entry", T::Integer},
          {"SID", T::Integer},
          {"SName", T::Text},
          {"CompN", T::Text}}},
        {"TempSupp",
         {{"SNO", T::Integer},
          {"AccNo", T::Integer},
          {"CName", T::Text},
          {"Dat", T::Date},
          {"Details", T::Text},
          {"Due", T::Real},
          {"Paid", T::Real},
          {"Balance", T::Real},
          {"Prev", T::Real},
          {"Entry", T::Integer},
          {"CompN", T::Text}}},
        {"General1", general},
    };
}

std::vector<TableDef> scratchTables()
{
    // GRP keeps its quantities as text: packing mode writes them as "packs/pieces". The report
    // tables a run builds and reads back carry the workstation key (`CompN`): each workstation
    // empties and fills only its own rows.
    return {
        {"TempQty", {{"Itemcode", T::Text}, {"NQTy", T::Integer}, {"NBon", T::Integer}}},
        {"TempCash",
         {{"LOC", T::Integer},
          {"Typ", T::Text},
          {"Code", T::Integer},
          {"DAT", T::Date},
          {"RefNo", T::Integer},
          {"Details0", T::Text},
          {"AmtIn", T::Real},
          {"AmtOut", T::Real}}},
        {"TempArSale",
         {{"itemcode", T::Text},
          {"Itemname", T::Text},
          {"Tot", T::Integer},
          {"Terr", T::Integer},
          {"cmp", T::Integer},
          {"STP", T::Real},
          {"CompN", T::Text}}},
        {"ArSale", areaPivotColumns()},
        {"GRP",
         {{"Itemcode", T::Text},
          {"ItemName", T::Text},
          {"Grop", T::Text},
          {"TP", T::Real},
          {"OpBal", T::Text},
          {"OpVal", T::Real},
          {"RecS", T::Text},
          {"RecVal", T::Real},
          {"SaleU", T::Text},
          {"Ret", T::Text},
          {"NetS", T::Text},
          {"NSalval", T::Real},
          {"CBal", T::Text},
          {"Balval", T::Real},
          {"TotVal", T::Real},
          {"PrRet", T::Integer},
          {"BonRet", T::Integer},
          {"Batch", T::Text},
          {"CompN", T::Text}}},
        {"YearSale", yearSaleColumns()},
        {"SaleSummary",
         {{"SNO", T::Integer},
          {"InvNo", T::Integer},
          {"AccNo", T::Integer},
          {"Name", T::Text},
          {"TotB", T::Real},
          {"Rec", T::Real},
          {"Bal", T::Real},
          {"PrevB", T::Real},
          {"CurrBalt", T::Real},
          {"Profit", T::Real},
          {"Disc", T::Real},
          {"PrevRec", T::Real},
          {"CompN", T::Text}}},
        // Each workstation builds its own stock summary under its key.
        {"Summary",
         {{"CompN", T::Text},
          {"Part1", T::Text},
          {"N1", T::Integer},
          {"Part2", T::Text},
          {"N2", T::Integer},
          {"Part3", T::Text},
          {"N3", T::Integer}}},
    };
}

std::vector<TableDef> buildTables()
{
    std::vector<TableDef> tables;
    for (auto group : {settingsAndQueueTables, masterTables, documentTables, ledgerTables,
                       workTables, scratchTables}) {
        for (TableDef& t : group())
            tables.push_back(std::move(t));
    }
    return tables;
}

std::vector<IndexDef> buildIndexes()
{
    return {
        {"ix_info_nbr", "info", "nbr"},
        {"ix_stock_itemcode", "stock", "ItemCode"},
        {"ix_stock_cmp", "stock", "Cmp"},
        {"ix_customer_accno", "customer", "AccNo"},
        {"ix_topay_accno", "Topay", "AccNo"},
        // One header per invoice number: a second workstation can never store the same number.
        {"ix_invpar_invno", "InvPar", "InvNo", true},
        {"ix_invpar_dat", "InvPar", "dat"},
        // The daily report finds a day's invoices by their date text.
        {"ix_invpar_srl", "InvPar", "srl"},
        {"ix_invpar_accno", "InvPar", "AccNo"},
        // With the ledger's (Invno, Accno) the start's search for invoices missing their ledger
        // row reads two indexes and no table.
        {"ix_invpar_invno_accno", "InvPar", "InvNo, AccNo"},
        // An item's sale lines in a period are found through the item index's invoice numbers
        // and this one's dates, without reading a line or a header that falls outside.
        {"ix_invpar_invno_dat", "InvPar", "InvNo, dat"},
        {"ix_invoice_invno", "Invoice", "InvNo"},
        // The item indexes of the moving tables also hold the quantities, so that the net stock
        // of every item is summed from the indexes alone; the sales' one holds the invoice number
        // as well, so an item's sale lines are joined to their headers from the index.
        // An item's sale lines with their quantities and batches: the stock recount and the batch
        // balances read the index alone, not the lines spread over the whole table.
        {"ix_invoice_itemcode", "Invoice", "ItemCode, InvNo, Qty, Bonus, Ret, BonRet, Batch"},
        {"ix_saletrack_accno_itemcode", "SaleTrack", "AccNo, ItemCode"},
        {"ix_stcard_nbr", "stcard", "nbr"},
        {"ix_stcard_itemcode", "stcard", "ItemCode, Stock, Bonus"},
        {"ix_stcard_dat", "stcard", "dat"},
        {"ix_stockreturn_nbr", "StockReturn", "nbr"},
        {"ix_stockreturn_itemcode", "StockReturn", "ItemCode, Stock, Bonus"},
        {"ix_cashpaid_cardno", "CashPaid", "cardno"},
        {"ix_expiry_itemcode_batch", "Expiry", "Itemcode, Batch"},
        {"ix_batch_itemcode", "Batch", "Itemcode"},
        // On SQLite the ledger indexes in walking order hold every figure the balance walk and
        // the payment allocation read, so that an account's rows are read from the index alone
        // and not from table pages scattered over years of postings.
        {"ix_accdet_accno_nbr",
         "AccDet",
         "Accno, NBR",
         false,
         {},
         "CurrAmt, credit, Debit, Bal, Invno, InvBal"},
        {"ix_accdet_invno", "AccDet", "Invno, Accno"},
        // A receipt's recomputation continues each account from its last row when none of its
        // rows is uneven, and spreads the new money over the open invoices only.
        {"ix_accdet_uneven", "AccDet", "Accno", false, unevenLedgerRows()},
        {"ix_accdet_open_invoices", "AccDet", "Accno, Invno, NBR", false, openInvoiceRows()},
        // The ledger's entry numbers are taken as the largest + 1 at every posting.
        {"ix_accdet_entry", "AccDet", "Entry"},
        {"ix_partydet_accno_sno",
         "PartyDet",
         "AccNo, SNO",
         false,
         {},
         "CurrAmt, Debit, credit, Bal"},
        // A purchase card finds its ledger row by card number, and every posting takes the
        // largest entry number + 1.
        {"ix_partydet_nbr", "PartyDet", "Nbr"},
        {"ix_partydet_entry", "PartyDet", "Entry"},
        {"ix_partynet_accno", "PartyNet", "AccNo"},
        {"ix_cashinhand_sno", "CashinHand", "SNO"},
        {"ix_cashinhand_dat", "CashinHand", "Dat"},
        // Every start and every new invoice window remove the empty cash rows: this index holds
        // only those, so the removal reads none of the cash book.
        {"ix_cashinhand_empty", "CashinHand", "SNO", false, "Inc = 0 AND Out = 0"},
        // A bank's balance is its last entry's: found at once by the bank and entry number.
        {"ix_bstat_bsno", "BStat", "BSNo, nbr"},
        // One entry number sequence for all banks.
        {"ix_bstat_nbr", "BStat", "nbr", true},
        {"ix_expenses_dat", "Expenses", "dat"},
        {"ix_remprint_sno", "RemPrint", "sno"},
        {"ix_lastinv_compn", "LastInv", "CompN"},
        {"ix_printinv_compn", "PrintInv", "CompN"},
        {"ix_chngstock_compn", "ChngStock", "CompN"},
        {"ix_tempacc_compn", "TempAcc", "CompN"},
        {"ix_tempsupp_compn", "TempSupp", "CompN"},
        {"ix_general1_compn", "General1", "CompN"},
        {"ix_summary_compn", "Summary", "CompN"},
        {"ix_grp_compn", "GRP", "CompN"},
        {"ix_arsale_compn", "ArSale", "CompN"},
        {"ix_temparsale_compn", "TempArSale", "CompN"},
        {"ix_yearsale_compn", "YearSale", "CompN"},
        {"ix_salesummary_compn", "SaleSummary", "CompN"},
    };
}

} // namespace

const std::vector<TableDef>& schemaTables()
{
    static const std::vector<TableDef> tables = buildTables();
    return tables;
}

const std::vector<IndexDef>& schemaIndexes()
{
    static const std::vector<IndexDef> indexes = buildIndexes();
    return indexes;
}

const QStringList& tablesKeptOutOfArchive()
{
    static const QStringList names = [] {
        QStringList list;
        for (auto group : {settingsAndQueueTables, workTables, scratchTables}) {
            for (const TableDef& t : group())
                list << t.name;
        }
        return list;
    }();
    return names;
}

} // namespace vz
