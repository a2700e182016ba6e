/*
 * Holds the menu bar and the toolbar as plain data, built once and then only read. Small builder
 * functions fill the entries, one function per menu lists its rows in display order, and
 * buildMenus joins them. Item names tie everything together: commands and toolbar buttons find an
 * entry by name, and what the entry holds, open steps or a handler name, decides how it runs.
 * Pointers handed out by the search point into the static table and stay valid while it exists.
 */
#include "shell/MainMenuTable.h"

namespace vz {

namespace {

using K = MenuEntry::Kind;

// Builder of the open steps, so that each row of the table reads like the command it is.
struct Open {
    // The chained calls only fill in these fields. Their order in a row is free: the sequence in
    // which the steps run is fixed by MainCommands::runOpenSteps.
    OpenSteps steps;
    explicit Open(const QString& target, ShowMode show = ShowMode::Plain)
    {
        steps.target = target;
        steps.show = show;
    }
    // The second line is optional: refuse() alone still turns the refusal on, and the box then
    // shows just its standard sentence.
    Open refuse(const QString& secondLine = {}) &&
    {
        steps.refuseOldData = true;
        steps.oldDataLine = secondLine;
        // Inside the method *this is an lvalue, so without std::move the steps would be copied.
        // Returning by value gives the next call in the chain an object of its own rather than a
        // reference to a temporary.
        return std::move(*this);
    }
    // Unloads the common windows before the gate is considered, so they are gone even if the user
    // never gets past the password. close() waits until no gate is needed.
    Open closeFirst() &&
    {
        steps.closeFirst = true;
        return std::move(*this);
    }
    // The tick decides whether the gate appears, the code tells it which section was asked for,
    // and the caption is its text. whileAdministratorSet keeps its default of false, so an
    // administrator password alone does not bring up this gate.
    Open gate(const QString& tick, const QString& code, const QString& caption) &&
    {
        steps.gate = GateStep{tick, code, caption};
        return std::move(*this);
    }
    // Items that can rewrite any table ask for the administrator password whenever one is set.
    Open gateWhileAdministratorSet(const QString& code, const QString& caption) &&
    {
        // No tick is named here; the last field makes a non-empty administrator password enough to
        // bring up the gate.
        steps.gate = GateStep{{}, code, caption, true};
        return std::move(*this);
    }
    // Can be combined with closeFirst(), as "Stccard" does: the common windows are then closed on
    // both sides of the gate test.
    Open close() &&
    {
        steps.close = true;
        return std::move(*this);
    }
    // Tabs count from 0. A row without this call keeps -1, and the window opens on whatever tab it
    // chooses itself.
    Open tab(int index) &&
    {
        steps.tab = index;
        return std::move(*this);
    }
};

// Filling e.open is what makes run take the open steps. The handler name stays empty, since run
// returns before it would look at one.
MenuEntry opens(const QString& name, const QString& caption, const QString& key, Open open)
{
    MenuEntry e;
    e.name = name;
    e.caption = caption;
    e.shortcut = key;
    e.open = std::move(open.steps);
    return e;
}

// With open left unset, the command has to come from a handler set under this name or from a
// built-in branch of MainCommands::run. Without either, the user is told that the item is not
// available.
MenuEntry runs(const QString& name, const QString& caption, const QString& key = {})
{
    MenuEntry e;
    e.name = name;
    e.caption = caption;
    e.shortcut = key;
    e.handler = name;
    return e;
}

// The kind keeps a separator out of findMenuEntry, so a name such as "hss" can never be run as a
// command.
MenuEntry separator(const QString& name)
{
    MenuEntry e;
    e.kind = K::Separator;
    e.name = name;
    e.caption = QStringLiteral("-");
    return e;
}

// The submenu itself cannot be run, because the search accepts only entries of kind Item, but its
// children are searched like any other rows.
MenuEntry submenu(const QString& name, const QString& caption, std::vector<MenuEntry> children)
{
    MenuEntry e;
    e.kind = K::Submenu;
    e.name = name;
    e.caption = caption;
    e.children = std::move(children);
    return e;
}

// A submenu of option ticks; its items come from the options model's group of that caption.
MenuEntry optionGroup(const QString& caption, const QString& name = {})
{
    // Most groups are given no name. That is harmless to the search, which skips this kind
    // whatever the name is.
    MenuEntry e;
    e.kind = K::OptionGroup;
    e.name = name;
    e.caption = caption;
    return e;
}

constexpr ShowMode Max = ShowMode::Maximised;
constexpr ShowMode Front = ShowMode::Front;
constexpr ShowMode Modal = ShowMode::Modal;

// Several rows share a tick but not a target: "DSRep" and "Daily" both depend on DlS1 yet pass the
// codes DSale and DLREP, so the gate can tell them apart. "Crdt" and "mnuAccpay" share even the
// code crd2 and differ only in caption. Names are compared exactly as spelt, "InvoiveView"
// included, so a name changed here must change in toolbarTable and in MainCommands::run as well.
std::vector<MenuEntry> openMenu()
{
    return {
        opens("TrdMK", "Business Point Information", "Ctrl+J", Open("STR", Max).close()),
        opens("mnuAPI", "SMS API Settings", {}, Open("frmAPICon", Modal)),
        runs("mnuMPW", "Mian Password"),
        opens("Adm", "Administrator", {}, Open("FrmAdmn", Modal)),
        opens("inv1", "Sale Invoice-&1", "Ctrl+I",
              Open("frmInv1", Max).refuse("Use Invoice View to see old Invoices")),
        opens("DSRep", "Daily Sale Report (Short)", {},
              Open("DSale").gate("DlS1", "DSale", "Daily Sale")),
        separator("hss"),
        opens("CashTr", "Cash Transactions", {},
              Open("CashnHand").gate("CshTr1", "CashT", "Cash Transactions")),
        opens("AddSaleman", "Salesman", {}, Open("FrmSaleman")),
        opens("itemEntry", "Cha&nge Stock", "Ctrl+S",
              Open("StockChng", Max).refuse().gate("StCh1", "STOCKCHNG", "Stock Change").close()),
        opens("Stccard", "Purchase View", "Ctrl+A",
              Open(kPurchaseViewer, Max)
                  .closeFirst()
                  .gate("ADStVw1", "STcard", "Stock View")
                  .close()),
        opens("InvoiveView", "Sale Invoice &View", "Ctrl+W",
              Open("frmInvVw1", Front).closeFirst().gate("InvVw1", "Inv1", "Invoice View")),
        opens("Legr", "Led&ger", "Ctrl+G", Open("LGR").gate("LGR1", "LGR", "Ledger")),
        runs("Menue", "&Main Menue", "Ctrl+M"),
        opens("Bnk", "Bank Ledger", "Ctrl+N", Open("BankSt").gate("Bnk1", "Bank", "Bank Details")),
        separator("ee"),
        opens("Daily", "Daily Sale &Report", "Ctrl+R",
              Open("DLREP").gate("DlS1", "DLREP", "Daily Sale")),
        opens("Crdt", "Accout Receivable", "Ctrl+B",
              Open("frmCRDN", Front).gate("Crd1", "crd2", "Acc Receivable").close()),
        opens("mnuAccpay", "Account Payable", "Ctrl+L",
              Open("frmCRDNSup", Front).gate("Crd1", "crd2", "Acc Payable").close()),
        opens("mnuBalSht", "Balance Sheet", {},
              Open("CRD", Max).gate("Crd1", "crd", "Balance Sheet").close()),
        opens("mnuBarcode", "Barcode Printing", {}, Open(kLabelWindow, Front)),
        opens("mnuBCD", "Bar Code Dynamic", {}, Open("frmBarcode", Front)),
        opens("Listmak", "Purchase Order", {}, Open("frmList", Max).close()),
        separator("fd"),
        runs("calc", "&Calculator", "Ctrl+T"),
        runs("Ext", "&Exit", "Ctrl+X"),
    };
}

// Four rows open the same window, FrmAdd, on tabs 0 to 3, with one tick and one code between them.
// Only the captions, "Addition Section1" to "Addition Section4", carry the chosen tab to the gate.
// "cust" also closes first, and since FrmAdd is among the common windows, an open copy is unloaded
// before the gate or the customer tab appears.
std::vector<MenuEntry> addMenu()
{
    return {
        opens("Addcomp", "Company", {},
              Open("FrmAdd").gate("addn1", "Add", "Addition Section1").tab(0)),
        opens("Addparty", "&Supplier", {},
              Open("FrmAdd")
                  .refuse("Use Reports to View old Inforrmation")
                  .gate("addn1", "Add", "Addition Section2")
                  .tab(1)),
        opens("Fresh", "Stock Purchase", "Ctrl+K",
              Open(kPurchaseEntry, Max)
                  .refuse("Use Add Stock View to see old Stock Added")
                  .gate("EnbleEnternal", "Stock", "Add Stock")
                  .close()),
        opens("mnuArea", "Area", {},
              Open("FrmAdd").gate("addn1", "Add", "Addition Section3").tab(2)),
        opens("cust", "Custom&er", "Ctrl+H",
              Open("FrmAdd", Max)
                  .refuse("Use Customer Report to view customers")
                  .closeFirst()
                  .gate("addn1", "Add", "Addition Section4")
                  .tab(3)),
        opens("AdExp", "&Expenses", {},
              Open("frmExpenses").gate("Crd1", "Exp", "Expenses").close()),
    };
}

// Apart from "Yest", which run accepts and does nothing for, the rows made with runs need a
// handler set from outside. "mnuPurch" depends on the same tick, ADStVw1, as the purchase view in
// the first menu, so one tick protects both.
std::vector<MenuEntry> reportMenu()
{
    return {
        opens("mnusalerep", "Sale Reports", {},
              Open("frmSale").gate("Salrp1", "SalR", "Sale Report")),
        opens("mnuPurch", "Purchase Report", {},
              Open("frmPRC").gate("ADStVw1", "PurchRep", "Purchase Report")),
        separator("nuytd"),
        runs("mnuDailySale", "Daily Sale"),
        runs("CompRep", "Company &Wise Report"),
        runs("mnuCstock", "To Excell (Cstock)"),
        opens("Cst", "&Customer Details", "Ctrl+D", Open("FrmCust", Modal)),
        runs("AreaCustomer", "&Area wise Customers"),
        opens("CustDet", "Customer Statement", {}, Open("AccStatment")),
        opens("mnuParty", "Supplier Statement", {}, Open("frmPartyDet")),
        runs("CompLst", "Company List"),
        separator("gr"),
        runs("ShortList", "&Short Listed", "Ctrl+Z"),
        runs("Stk", "Stock &Amount Details", "Ctrl+U"),
        runs("mnuStockEx", "To Excell (Stock)"),
        runs("TotStock", "&Total Stock", "Ctrl+O"),
        separator("fggss"),
        submenu("StkSumm", "Stock Summary",
                {opens("AllStck", "Company Wise General", {}, Open("frmStockSummary", Modal)),
                 opens("mnuCompStock", "Company Wise Stock", {}, Open("frmCompStock", Front))}),
        separator("hrwq"),
        runs("Yest", "Stock &Before Today", "Ctrl+F"),
        runs("YearRepo", "&Year Report"),
        runs("CloseRpt", "Cl&osing Report"),
        separator("jda"),
        opens("payable", "&Supplier Accounts Details", {}, Open("frmSuppAccRep", Front)),
    };
}

std::vector<MenuEntry> distributionMenu()
{
    // The shared marker replaces the item's own name as handler, so one branch of run serves all
    // these rows. The item name then goes to findDistPanel: "salSum" must be known there, or
    // choosing it does nothing. A handler set under the item name still comes before the marker.
    const auto panel = [](const QString& name, const QString& caption) {
        MenuEntry e = runs(name, caption);
        e.handler = QStringLiteral("@DistPanel");
        return e;
    };
    return {
        panel("salSum", "Sale Summary"),
        panel("cusComsal", "Customer Company Sale"),
        panel("DisClmRep", "Discount Claim Report"),
        panel("mnuBonCl", "Bonus Claim"),
        panel("mnuCustBased", "Customer Based Sale Report"),
        panel("mnuTPC", "TP Claim (Cut Rate Claim)"),
        panel("ArSaldet", "Areawise Sale Detail"),
        panel("UntComSal", "Unit Wise Company Sale"),
        panel("mnuSMInv", "Salesman Invoices"),
        panel("SalStk", "Sale Stock"),
        panel("mnuSaleRET", "Sale and Return Details"),
        opens("mnuGenComp", "DRS Reports + KEB Report", {}, Open("frmDist2")),
        opens("mnuExpiry", "Expiry Report", {}, Open("frmExp")),
        panel("mnuSupll", "Supplier Stock Position"),
        panel("mnuPartSal", "Sale of a Party"),
        panel("StkInvSum", "Stock Invoice Summary"),
        panel("conInvList", "Continuous Invoices List"),
        panel("invSumr", "Invoices Summary"),
        panel("custRecSl", "Customer Recovery Slip"),
        panel("DatSalRep", "DateWsie Sale Report"),
        panel("custComp", "Customer of a company"),
        panel("YrSalSum", "Yearly Sale Summary"),
        panel("TodArInv", "Today's Area Invoice"),
        separator("m87adf"),
        panel("ArDuAmt", "Area Wise Due Amounts"),
        panel("ArDebLst", "Area Wise Debiter List"),
        panel("areRecSlip", "AreaWise Recovery Slips"),
    };
}

// There is no entry of kind Item here, so findMenuEntry finds nothing in this menu and
// MainCommands::run cannot reach it. The ticks are read elsewhere through OptionsModel::isTicked.
std::vector<MenuEntry> securityMenu()
{
    return {
        optionGroup("&Main Password"),
        optionGroup("Stock Addition"),
        optionGroup("Add Stock View"),
        optionGroup("Stock Changes"),
        optionGroup("Invoice View"),
        separator("hy5"),
        optionGroup("Daily Sale"),
        optionGroup("Cash Transaction"),
        optionGroup("Credit Debit Section"),
        optionGroup("Bank Statement"),
        optionGroup("Ledger"),
        optionGroup("Addition Section"),
        separator("ju98"),
        optionGroup("Sale Report"),
        optionGroup("Year Report"),
    };
}

// Ticks and commands are mixed here. "prt" sits one level down in a submenu and is still found by
// name, because the search goes into children.
std::vector<MenuEntry> optionsMenu()
{
    return {
        runs("mnuChDef", "Change Default Printer", "F6"),
        optionGroup("Text Style"),
        optionGroup("Dou&ble Entries"),
        optionGroup("Bonus Transaction"),
        optionGroup("Data checking and Backup"),
        optionGroup("Invoice &Headings (Sale Point Name)"),
        optionGroup("Warranty"),
        optionGroup("Stock Addition Form"),
        optionGroup("Account Invoice Sale"),
        optionGroup("&Daily Profit"),
        optionGroup("&Negative Stock"),
        optionGroup("Previous Balances"),
        optionGroup("Discount Print"),
        optionGroup("Invoice Printing"),
        optionGroup("Printing Location", "mnuPrLc"),
        optionGroup("Invoice Report (For Laser Only)", "mnuInvprt"),
        submenu("mnuprinter", "Printer",
                {opens("prt", "Printer Settings", "Ctrl+P", Open("PrinterProp")),
                 optionGroup("Page Size")}),
    };
}

// The four submenus repeat nearly the same captions, "Grid Line" in each of them, so the item name
// alone tells which colour is meant. Handlers must be set under these names.
std::vector<MenuEntry> colourMenu()
{
    return {
        submenu("Colr", "Sale Invoice",
                {runs("NewColor", "Main  Background"), runs("InvChartBack", "Grid  Background"),
                 runs("InvTextClr", "Grid Text"), runs("InvLnCol", "Grid Line")}),
        submenu("InvView", "Sale Invoice &View",
                {runs("InvShowBack", "Main Background"), runs("MainBack", "Grid Backgound"),
                 runs("ShTxtColr", "Grid Text"), runs("ShLnColr", "Grid Line")}),
        submenu("StkAddFrm", "Stock &Purchase",
                {runs("Stkbackclr", "Main Background"), runs("EntryForm", "Grid  Background"),
                 runs("TxtColr", "Grid Text"), runs("Lilncol", "Grid Line")}),
        submenu("Stkcolour", "Purchase View",
                {runs("STCardBack", "Main Background"), runs("StcardListBack", "Grid  Background"),
                 runs("StcardTextCol", "Grid  Text"), runs("StcardLn", "Grid Line")}),
    };
}

// The rows gated by the administrator password carry a code each, DATACHNG, DATASET and TABVW, so
// the gate knows which window was asked for.
std::vector<MenuEntry> dataMenu()
{
    return {
        opens("STKTab", "Edit Database", {},
              Open("DataChng").gateWhileAdministratorSet("DATACHNG", "Data base Changes")),
        opens("Edt", "&DataBase Settings", {},
              Open("DataSet").gateWhileAdministratorSet("DATASET", "DataBase Settings")),
        runs("mnuDU", "Data Base Update (All Updates)"),
        opens("mnuTabVw", "Table View", {},
              Open("frmTable").gateWhileAdministratorSet("TABVW", "Table View")),
        runs("mnuFixQty", "Fix Stock Quantity"),
        runs("CopyData", "Dat Backup Location:"),
        runs("mnuCheckData", "Check Database for Errors"),
        separator("hbtrs"),
        opens("mnuDataImport", "Data Import", {}, Open("frmDataImport", Front)),
        opens("Closing", "Closing", {}, Open("Clos", Modal)),
    };
}

std::vector<TopMenu> buildMenus()
{
    // The names in this list belong to the top menus and are not searched: findMenuEntry looks
    // only at their entries, so "mnuOpen" gives null.
    return {
        {"mnuOpen", "&Open", openMenu()},
        {"mnuAdd", "&Add", addMenu()},
        {"mnuRep", "&Report", reportMenu()},
        {"mnuDist", "&Distribution", distributionMenu()},
        {"mnuSec", "&Security", securityMenu()},
        {"mnuOpt", "O&ptions", optionsMenu()},
        {"mnuColor", "&Color", colourMenu()},
        {"mnuAbout", "&Help", {runs("Desg", "&Designer Inf", "Ctrl+F1")}},
        {"mnuData", "&Data", dataMenu()},
    };
}

// Searches depth first and returns the first match. For "mnuCompStock" it passes "StkSumm", which
// is no Item, goes into its children and returns the second one. Entries without children cost one
// empty call.
const MenuEntry* findIn(const std::vector<MenuEntry>& entries, const QString& name)
{
    for (const MenuEntry& e : entries) {
        if (e.name == name && e.kind == K::Item)
            return &e;
        if (const MenuEntry* inner = findIn(e.children, name))
            return inner;
    }
    return nullptr;
}

} // namespace

const std::vector<TopMenu>& mainMenuTable()
{
    // Built at the first call; C++ guarantees that this happens once even if several threads call
    // at the same time. Nothing may change the vectors later, since callers keep pointers to their
    // elements.
    static const std::vector<TopMenu> menus = buildMenus();
    return menus;
}

// Menus are searched from left to right, so if two items had the same name, only the one further
// left could be reached. Callers must test for null, which means that no item has this name.
const MenuEntry* findMenuEntry(const QString& name)
{
    for (const TopMenu& menu : mainMenuTable()) {
        if (const MenuEntry* e = findIn(menu.entries, name))
            return e;
    }
    return nullptr;
}

// The last field decides what a button does. Names with '@' are handled by runToolbarButton
// itself; others are item names and take the full menu path, so "7a" runs "Fresh" with its
// old-data refusal, its gate and the choice of purchase form. Rows with an empty last field do
// nothing. Keys are plain labels and need not be in order: "12c" stands before "10a", and the
// position in the list is what counts.
const std::vector<ToolbarButton>& toolbarTable()
{
    static const std::vector<ToolbarButton> buttons = {
        {"1a", "Main", "New", "@MainScreen"},
        {"4a", {}, {}, {}},
        {"5a", "Invoice", "Invoice", "inv1"},
        {"6a", "Inv View", "Invoice View", "InvoiveView"},
        {"7a", "Ad Stk", "Stock Purchase", "Fresh"},
        {"8a", "Stk View", "Purchase View", "Stccard"},
        {"9a", {}, {}, {}},
        {"12c", "Crd Dbt", "Credit Debit", "@CreditDebit"},
        {"10a", "Search", "Item, Customer, Party", "Legr"},
        {"11a", "Cust", "Customer", "cust"},
        {"12a", "D. Sale", "Daily Sale", "DSRep"},
        {"13a", "Bank", "Bank Statement", "Bnk"},
        {"14a", "Changes", "Stock Change", "itemEntry"},
        {"16a", "Bar.C", "Close Program", "mnuBarcode"},
        {"", {}, {}, {}},
        {"19a", "Close", "Telephone Directory", "@CloseProgram"},
    };
    return buttons;
}

} // namespace vz
