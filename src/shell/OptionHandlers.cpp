/*
 * Carries out the choice of an option item: it stores the setting and then moves the tick. Plain
 * choices are looked up in two tables that differ in what a failed write does, while the login
 * password, the text style, the printing location, the daily profit and the Security sections have
 * paths of their own. Where administrator consent is needed, nothing is stored here; the choice is
 * passed to a gate hook that finishes the work. Most settings go to shared rows through writeRows,
 * the printing location to a workstation file, and the text style together with the rewritten item
 * names on a worker.
 */
#include "shell/OptionsModel.h"

#include "data/AppSession.h"
#include "data/InfoStore.h"
#include "data/ItemNameCase.h"
#include "data/Passwords.h"
#include "data/Transaction.h"
#include "data/WorkerRun.h"
#include "data/WorkstationFiles.h"
#include "shell/OptionGroups.h"

#include <QDir>

namespace vz {

namespace {

using RowValues = QList<QPair<int, QString>>;

// One item and the settings rows it writes. The first row also identifies the setting: choose
// looks at it to recognise the warranty items.
struct RowChoice {
    const char* item;
    RowValues rows;
};

// Items whose write went through an error-ignoring recordset: when it fails the ticks move all
// the same and nothing is shown.
const std::vector<RowChoice>& quietChoices()
{
    // The three stock form items write two rows each, so that the batch expiry flag always agrees
    // with the form style: "mnuExp" stores "2" and "1", while "shform" stores "1" and puts the
    // flag back to "0".
    static const std::vector<RowChoice> choices = {
        {"PWEN", {{InfoRow::LoginPasswordOn, "1"}}},
        {"DblEntEnbl", {{InfoRow::AllowDoubleEntries, "Y"}}},
        {"DblEntDis", {{InfoRow::AllowDoubleEntries, "N"}}},
        {"Cmpprt", {{InfoRow::PrintHeadings, "1"}}},
        {"cmpNotprt", {{InfoRow::PrintHeadings, "0"}}},
        {"NegAllow", {{InfoRow::NegativeStockDirect, "1"}}},
        {"NegBlock", {{InfoRow::NegativeStockDirect, "0"}}},
        {"WarPrint", {{InfoRow::WarrantyPrint, "1"}}},
        {"WarPrint2", {{InfoRow::WarrantyPrint, "2"}}},
        {"WarNotPrint", {{InfoRow::WarrantyPrint, "0"}}},
        {"DetForm", {{InfoRow::StockFormStyle, "0"}, {InfoRow::BatchExpiryFlag, "0"}}},
        {"shform", {{InfoRow::StockFormStyle, "1"}, {InfoRow::BatchExpiryFlag, "0"}}},
        {"mnuExp", {{InfoRow::StockFormStyle, "2"}, {InfoRow::BatchExpiryFlag, "1"}}},
        {"mnuAlCr", {{InfoRow::AccountInvoiceSale, "1"}}},
        {"mnuAlDeb", {{InfoRow::AccountInvoiceSale, "2"}}},
        {"mnuPerm", {{InfoRow::AccountInvoiceSale, "3"}}},
        {"Hideprof", {{InfoRow::ShowDailyProfit, "0"}}},
    };
    return choices;
}

// Items whose failing write is reported; the ticks then stay where they were.
const std::vector<RowChoice>& reportedChoices()
{
    // An item belongs in this table or in the quiet one, not in both: choose searches this one
    // first and would never reach the second entry.
    static const std::vector<RowChoice> choices = {
        {"Prp", {{InfoRow::PrintPreviousBalance, "1"}}},
        {"PrD", {{InfoRow::PrintPreviousBalance, "0"}}},
        {"DPer", {{InfoRow::DiscountPrintMode, "0"}}},
        {"DAm", {{InfoRow::DiscountPrintMode, "1"}}},
        {"mnuBonB", {{InfoRow::BonusEntry, "0"}}},
        {"mnuBonSt", {{InfoRow::BonusEntry, "1"}}},
        {"mnuCHDT", {{InfoRow::DailyCheckBackup, "1"}}},
        {"mnuCHDF", {{InfoRow::DailyCheckBackup, "0"}}},
        {"mnuFullpage", {{InfoRow::InvoicePageSize, "0"}}},
        {"mnuInvPage", {{InfoRow::InvoicePageSize, "1"}}},
        {"mnuPrtD", {{InfoRow::InvoiceReportView, "0"}}},
        {"prtMan", {{InfoRow::InvoiceReportView, "1"}}},
    };
    return choices;
}

// The pointer leads into one of the static tables and so stays valid; null means that the table
// does not know the item.
const RowChoice* findChoice(const std::vector<RowChoice>& choices, const QString& itemName)
{
    for (const RowChoice& c : choices) {
        if (itemName == QLatin1String(c.item))
            return &c;
    }
    return nullptr;
}

// Must agree with the values the quiet table stores for the same items: 1, 2, and 0 for
// "WarNotPrint". Any other name also gives 0, so it is to be asked only for a warranty item.
int warrantyOf(const QString& itemName)
{
    if (itemName == QLatin1String("WarPrint"))
        return 1;
    if (itemName == QLatin1String("WarPrint2"))
        return 2;
    return 0;
}

// What the wait box of a text style says while the names are rewritten.
QString textStyleProgress(const QString& table, int done, int tables)
{
    // An empty table name gives the general sentence used before the first table is reported.
    // `done` counts finished tables, so the one in work is done + 1: with done = 1 and tables = 4
    // the text ends in "(table 2 of 4).".
    QString text = QStringLiteral("The item names are being rewritten");
    if (!table.isEmpty())
        text += QStringLiteral(": %1 (table %2 of %3)").arg(table).arg(done + 1).arg(tables);
    return text + QStringLiteral(".");
}

} // namespace

// Returns whether the caller may go on to move the ticks: true after a successful write and also
// after an ignored failure, false only when the failure has been shown to the user.
bool OptionsModel::writeRows(const QList<QPair<int, QString>>& rows, bool ignoreErrors)
{
    try {
        Database& db = m_session.db();
        InfoStore info(db);
        if (rows.size() == 1) {
            info.write(rows.first().first, Value(rows.first().second));
            return true;
        }
        // Several rows form one setting, so they are committed together; an exception from any
        // write skips the commit.
        Transaction transaction(db);
        for (const auto& [row, value] : rows)
            info.write(row, Value(value));
        transaction.commit();
        return true;
    } catch (const std::exception& e) {
        if (!ignoreErrors)
            reportError(e);
        return ignoreErrors;
    }
}

void OptionsModel::reportError(const std::exception& e)
{
    m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                                      QString::fromUtf8(e.what()));
}

// Tries the special items first, then the print styles, the Security sections, the reported
// choices and the quiet ones; the first match ends the search. A name that none of them knows
// changes nothing.
void OptionsModel::choose(const QString& itemName)
{
    if (itemName == QLatin1String("PWDIS")) {
        disablePassword();
        return;
    }
    // True means the item was a text style, even if the rewrite failed, so the tables below are
    // not searched for it.
    if (chooseTextStyle(itemName))
        return;
    if (itemName == QLatin1String("mnuLocalPrt") || itemName == QLatin1String("mnuRemotePrt")) {
        choosePrintLocation(itemName);
        return;
    }
    if (itemName == QLatin1String("showprof")) {
        // The row and the tick change only when the gate lets the administrator through; it
        // calls confirmShowProfit.
        if (m_hooks.showSectionGate)
            m_hooks.showSectionGate(QStringLiteral("QPYATD8"), QStringLiteral("Show Profit"));
        return;
    }
    // The style's number is the stored value, so "mnuThermal" writes "7". The tick moves only
    // after the row is written.
    if (const int style = printStyleValue(itemName); style >= 0) {
        if (writeRows({{InfoRow::InvoicePrintStyle, QString::number(style)}}, false))
            TickPrintStyle(style);
        return;
    }
    // The two directions differ: protecting a section is done at once, while opening it is left to
    // the gate.
    for (const SecuritySection& s : securitySections()) {
        if (itemName == s.enableItem) {
            writeRows({{s.row, QStringLiteral("1")}}, true);
            setTicked(itemName);
            return;
        }
        if (itemName == s.disableItem) {
            // Opening a section needs the administrator password: the gate writes the row and
            // moves the ticks when it is given.
            if (m_hooks.showSectionGate)
                m_hooks.showSectionGate(s.gateCode, QStringLiteral(" "));
            return;
        }
    }
    if (const RowChoice* c = findChoice(reportedChoices(), itemName)) {
        if (writeRows(c->rows, false))
            setTicked(itemName);
        return;
    }
    if (const RowChoice* c = findChoice(quietChoices(), itemName)) {
        writeRows(c->rows, true);
        setTicked(itemName);
        // The hooks are optional, so each is tested before it is called. This one receives the new
        // warranty number after the row and tick have been dealt with.
        if (c->rows.first().first == InfoRow::WarrantyPrint && m_hooks.warrantyChanged)
            m_hooks.warrantyChanged(warrantyOf(itemName));
        if (itemName == QLatin1String("Hideprof") && m_hooks.hideProfitPanels)
            m_hooks.hideProfitPanels();
    }
}

void OptionsModel::choosePrintLocation(const QString& itemName)
{
    // Kept per workstation in PL.sys, not in the shared settings rows.
    const QString file = m_session.services.paths.path(AppPaths::Path::PrintLocationFile);
    // The line is "1" for remote and "0" for local. At start-up a number other than zero ticks the
    // remote item, and a missing or unreadable line counts as local.
    const bool remote = itemName == QLatin1String("mnuRemotePrt");
    // Leaving before setTicked keeps the tick on the location that was in force.
    if (!WorkstationFiles::writeLine(file, remote ? QStringLiteral("1") : QStringLiteral("0"))) {
        m_session.services.prompt.message(
            PromptIcon::Critical, QStringLiteral("Printing Location"),
            QStringLiteral("The printing location cannot be saved: %1 cannot be written.")
                .arg(QDir::toNativeSeparators(file)));
        return;
    }
    setTicked(itemName);
}

// Turning the password on needs no question and is an entry of the quiet table; turning it off
// comes here because the present password has to be typed first.
void OptionsModel::disablePassword()
{
    UiPrompt& prompt = m_session.services.prompt;
    // A cancelled box gives an empty text, which matches only an empty login password.
    const QString typed =
        prompt
            .input(QStringLiteral("Old Password"), QStringLiteral("Enter Password please"),
                   QStringLiteral("xxxxx"), PromptEcho::Password)
            .value_or(QString());
    // A wrong password ends the method before the row or the ticks are touched.
    if (!checkLoginPassword(m_session, typed)) {
        prompt.message(PromptIcon::Information, QStringLiteral("Invalid Password"),
                       QStringLiteral("Invalid Passward. Can not Disable"));
        return;
    }
    writeRows({{InfoRow::LoginPasswordOn, QStringLiteral("0")}}, true);
    setTicked(QStringLiteral("PWDIS"));
    prompt.message(PromptIcon::Information, QStringLiteral("Password Disabled"),
                   QStringLiteral("Passward Disabled"));
}

// Returns whether the item is a text style, not whether the rewrite succeeded. The tick moves only
// after the worker's run has ended without an exception; otherwise the error is shown and the
// former style stays ticked.
bool OptionsModel::chooseTextStyle(const QString& itemName)
{
    struct TextStyle {
        const char* item;
        ItemNameCase style;
        const char* value;
    };
    static const TextStyle styles[] = {
        {"mnuTxt1", ItemNameCase::InitialCapital, "1"},
        {"mnuTxt2", ItemNameCase::ProperCase, "2"},
        {"mnuTxt3", ItemNameCase::AllCapital, "3"},
    };
    for (const TextStyle& s : styles) {
        if (itemName != QLatin1String(s.item))
            continue;
        try {
            // The stored names and the row change together or not at all, on a worker: the
            // names of every invoice line are rewritten.
            const ItemNameCase style = s.style;
            // The style and its value are captured by copy, and the work uses the database handed
            // to it, not the session's.
            const Value stored(QString::fromLatin1(s.value));
            runOnWorker(m_session, QStringLiteral("Text Style"), textStyleProgress(QString(), 0, 4),
                        [style, stored](Database& db, WorkerProgress& progress) {
                            Transaction transaction(db);
                            rewriteStoredItemNames(
                                db, style, [&](const QString& table, int done, int tables) {
                                    progress.tell(textStyleProgress(table, done, tables), done,
                                                  tables);
                                });
                            // Written through the same database inside the open transaction, so
                            // the row is committed with the names it describes.
                            InfoStore(db).write(InfoRow::ItemNameStyle, stored);
                            transaction.commit();
                        });
        } catch (const std::exception& e) {
            reportError(e);
            return true;
        }
        setTicked(itemName);
        return true;
    }
    return false;
}

} // namespace vz
