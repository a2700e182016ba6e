/*
 * Holds the option menus as fixed tables: groups with their captions and items, the invoice print
 * styles with their stored values, and the Security sections with their settings rows and gate
 * codes. Each table is built on the first call of its accessor and handed out by const reference
 * for the rest of the run. The full group list is assembled from literals here and from the print
 * style and Security tables, so those two are maintained in one place. Item names are the keys
 * that join the tables to each other and to the code that handles a choice.
 */
#include "shell/OptionGroups.h"

namespace vz {

namespace {

// Turns the literals of one group into an OptionGroup, keeping the items in the order given.
// Without a name the field keeps the default OptionGroup gives it; here only "mnuInvprt" and
// "mnuPrLc" are passed.
OptionGroup group(const char* caption,
                  std::initializer_list<std::pair<const char*, const char*>> items,
                  const char* name = nullptr)
{
    OptionGroup g;
    g.caption = QString::fromUtf8(caption);
    for (const auto& [itemName, itemCaption] : items)
        g.items.push_back({QString::fromUtf8(itemName), QString::fromUtf8(itemCaption)});
    if (name)
        g.name = QString::fromUtf8(name);
    return g;
}

// The item names here must match those in printStyleItems: this table decides where a style is
// shown, the other what is stored for it. The number in a caption is only a place in the menu: "7.
// Half Paper" is mnuHalfP, whose stored value is 12.
std::vector<OptionGroup> buildPrintStyleMenu()
{
    // The captions number the places: "1. Dot Matrix" is the first entry of "Invoice Printing"
    // beside "2. Laser Printer" and "3. Thermal Printer"; the laser styles count 1 to 9 in their
    // submenu and the thermal ones 1 to 3 in theirs.
    return {
        group("", {{"Drpt", "1. Dot Matrix LPT1 only"}}),
        group("2. Laser Printer (A4 Size Page)",
              {{"RepVw", "1. Report View (Laser on LPT1 or USB)"},
               {"mnuCmpStyl", "2. Company Wise (Laser on LPT1 or USB)"},
               {"mnuBEP", "3. Batch Expiry Distribution (Laser Printer)"},
               {"mnuDistMono", "4. Distribution (with Monogram)"},
               {"mnuMemo", "5. On Official Pad"},
               {"mnuPersonal", "6. Personal"},
               {"mnuHalfP", "7.  Half Paper (L:8 inch, W:5.5 inch)"},
               {"mnuFPShort", "8. Full Page Short"},
               {"mnuSmartInv", "9. Smart Invoice"}}),
        group("3. Thermal Printer", {{"mnuThermal", "1. Thermal Print 1"},
                                     {"mnuTherm2", "2. Thermal Print 2"},
                                     {"mnuThShort", "3. Thermal Short"}}),
    };
}

std::vector<OptionGroup> buildGroups()
{
    std::vector<OptionGroup> groups = {
        group("&Main Password", {{"PWEN", "&Enable"}, {"PWDIS", "&Disable"}}),
        group("Dou&ble Entries", {{"DblEntEnbl", "&Allow"}, {"DblEntDis", "&Do not allow"}}),
        group("Invoice &Headings (Sale Point Name)",
              {{"Cmpprt", "&Print"}, {"cmpNotprt", "&Do not print"}}),
        group("&Negative Stock",
              {{"NegAllow", "Direct Invoiceing"}, {"NegBlock", "On Permission"}}),
        group("Warranty", {{"WarPrint", "Print Warranty 1"},
                           {"WarPrint2", "Print Warranty 2"},
                           {"WarNotPrint", "Do not Print"}}),
        group("Previous Balances", {{"Prp", "Print"}, {"PrD", "Do not Print"}}),
        group("Discount Print", {{"DPer", "In Percentage"}, {"DAm", "In Amount"}}),
    };

    // The styles are flattened into one group although the menu spreads them over submenus,
    // because they are the alternatives of a single setting: 1 + 9 + 3 items become one group of
    // 13.
    OptionGroup styles = group("Invoice Printing", {});
    for (const OptionGroup& submenu : printStyleSubmenus())
        styles.items.insert(styles.items.end(), submenu.items.begin(), submenu.items.end());
    groups.push_back(styles);

    // The temporary vector lives until the loop ends, so each group can be moved out of it.
    for (OptionGroup& g : std::vector<OptionGroup>{
             group("Stock Addition Form", {{"DetForm", "Detailed Form"},
                                           {"shform", "Short Form"},
                                           {"mnuExp", "Batch Expiry Style"}}),
             group("Bonus Transaction", {{"mnuBonB", "Stop"}, {"mnuBonSt", "Start"}}),
             group("Data checking and Backup", {{"mnuCHDT", "Check Data and Bakup on 1st Start"},
                                                {"mnuCHDF", "Do not check or Backup"}}),
             group("Page Size",
                   {{"mnuFullpage", "Full Page"}, {"mnuInvPage", "Invoice Length Page"}}),
             group("Text Style", {{"mnuTxt1", "Initial capital"},
                                  {"mnuTxt2", "Proper Case"},
                                  {"mnuTxt3", "ALL CAPITAL"}}),
             group("Account Invoice Sale", {{"mnuAlCr", "Always on Credit"},
                                            {"mnuAlDeb", "Always on Debit"},
                                            {"mnuPerm", "On Permission"}}),
             group("Invoice Report (For Laser Only)",
                   {{"mnuPrtD", "Print Directly"}, {"prtMan", "View  (Print manually)"}},
                   "mnuInvprt"),
             group("&Daily Profit", {{"showprof", "Show"}, {"Hideprof", "Hide"}}),
             group("Printing Location",
                   {{"mnuLocalPrt", "Local Printer"}, {"mnuRemotePrt", "Remote Printer"}},
                   "mnuPrLc"),
         })
        groups.push_back(std::move(g));

    // Each section yields its own Enable/Disable pair, so a section added to securitySections
    // appears in the list without a change here.
    for (const SecuritySection& s : securitySections()) {
        OptionGroup g;
        g.caption = s.caption;
        g.items = {{s.enableItem, QStringLiteral("&Enable")},
                   {s.disableItem, QStringLiteral("&Disable")}};
        groups.push_back(std::move(g));
    }
    return groups;
}

} // namespace

const std::vector<OptionGroup>& optionGroups()
{
    // Building this list calls printStyleSubmenus and securitySections, so neither may call
    // optionGroups: the initialisation of this static would then enter itself.
    static const std::vector<OptionGroup> groups = buildGroups();
    return groups;
}

const std::vector<OptionGroup>& printStyleSubmenus()
{
    static const std::vector<OptionGroup> submenus = buildPrintStyleMenu();
    return submenus;
}

// The values are what the settings row holds, so a number must stay with its item or stored
// settings would change their meaning. They do not follow the menu: mnuDistMono is fourth in its
// submenu and stored as 8.
const std::vector<PrintStyleItem>& printStyleItems()
{
    // Value 2 has no item: it ticks no style.
    static const std::vector<PrintStyleItem> styles = {
        {0, "Drpt"},         {1, "RepVw"},       {3, "mnuCmpStyl"},  {4, "mnuBEP"},
        {5, "mnuMemo"},      {6, "mnuPersonal"}, {7, "mnuThermal"},  {8, "mnuDistMono"},
        {9, "mnuTherm2"},    {10, "mnuFPShort"}, {11, "mnuThShort"}, {12, "mnuHalfP"},
        {13, "mnuSmartInv"},
    };
    return styles;
}

// The comparison is exact and case-sensitive. Zero is a real result, that of "Drpt", so a caller
// has to test for a negative value, as OptionsModel::choose does with style >= 0.
int printStyleValue(const QString& itemName)
{
    for (const PrintStyleItem& s : printStyleItems()) {
        if (s.item == itemName)
            return s.value;
    }
    return -1;
}

// The row numbers do not run with the menu: "Addition Section" has row 71 between Ledger's 68 and
// Sale Report's 69. Item names are compared with their case, so irregular spellings such as
// "stch2" and "LGr2" have to be kept letter for letter.
const std::vector<SecuritySection>& securitySections()
{
    // In the order of the Security menu.
    static const std::vector<SecuritySection> sections = {
        {"Stock Addition", "EnbleEnternal", "DisableEnternal", 38, "A"},
        {"Add Stock View", "ADStVw1", "AdStVw2", 61, "B"},
        {"Stock Changes", "StCh1", "stch2", 62, "C"},
        {"Invoice View", "InvVw1", "InvVw2", 63, "D"},
        {"Daily Sale", "DlS1", "DLS2", 64, "E"},
        {"Cash Transaction", "CshTr1", "CshTr2", 65, "F"},
        {"Credit Debit Section", "Crd1", "crd2", 66, "G"},
        {"Bank Statement", "Bnk1", "Bnk2", 67, "H"},
        {"Ledger", "LGR1", "LGr2", 68, "I"},
        {"Addition Section", "addn1", "Addn2", 71, "J"},
        {"Sale Report", "Salrp1", "salrp2", 69, "K"},
        {"Year Report", "YrRp1", "Yrrp2", 70, "L"},
    };
    return sections;
}

} // namespace vz
