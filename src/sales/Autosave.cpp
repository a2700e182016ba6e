// The autosave of the committed lines of an unsaved invoice, and their recovery into the window.

#include "sales/InvoiceEntry.h"
#include "sales/StoredCells.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/Money.h"
#include "data/ProgressDisplay.h"
#include "data/TextNumber.h"
#include "report/Formatter.h"
#include "sales/AutosaveStore.h"

#include <algorithm>
#include <optional>

namespace vz::sales {

namespace {

const QString kErrorTitle = QStringLiteral("Error Informartion");

constexpr int kInterval = 10000;
constexpr int kLongInterval = 20000; // above kLongInvoice lines: each tick rewrites all lines
constexpr int kLongInvoice = 50;

} // namespace

// ---- the timer ---------------------------------------------------------------------------------

void InvoiceEntry::startAutosave()
{
    m_autosaveRunning = true;
    if (m_hooks.autosaveTimerChanged)
        m_hooks.autosaveTimerChanged();
}

void InvoiceEntry::stopAutosave()
{
    m_autosaveRunning = false;
    if (m_hooks.autosaveTimerChanged)
        m_hooks.autosaveTimerChanged();
}

void InvoiceEntry::setAutosaveInterval(int milliseconds)
{
    if (milliseconds == m_autosaveInterval)
        return;
    m_autosaveInterval = milliseconds;
    if (m_hooks.autosaveTimerChanged)
        m_hooks.autosaveTimerChanged();
}

void InvoiceEntry::autosaveTick()
{
    if (m_state.AutosaveDone)
        return;
    setAutosaveInterval(m_state.LastLine > kLongInvoice ? kLongInterval : kInterval);
    if (writeUnsavedCopy())
        m_state.AutosaveDone = true;
}

void InvoiceEntry::keepUnsavedWork()
{
    if (m_autosaveRunning)
        autosaveTick();
}

bool InvoiceEntry::writeUnsavedCopy()
{
    NoProgress noProgress;
    ProgressDisplay& progress = m_hooks.autosaveProgress ? *m_hooks.autosaveProgress : noProgress;
    try {
        // A saved or still empty invoice leaves the last copy in place.
        if (!m_state.InvSaved && m_state.LastLine > 0) {
            std::vector<AutosaveLine> lines;
            const int count = std::min(m_state.LastLine, kLineRows);
            lines.reserve(size_t(count));
            for (int r = 0; r < count; ++r) {
                AutosaveLine line;
                line.code = m_lines.at(r, ColCode);
                line.name = m_lines.at(r, ColName);
                line.qty = qint32(qRound(Val(m_lines.at(r, ColQty))));
                line.bonus = qint32(qRound(Val(m_lines.at(r, ColBonus))));
                line.price = Val(m_lines.at(r, ColPrice));
                line.net = Val(m_lines.at(r, ColNet));
                line.disc = Val(m_lines.at(r, ColDisc));
                line.profit = Val(m_lines.at(r, ColProfit));
                line.stax = Val(m_lines.at(r, ColSTax));
                line.retail = Val(m_lines.at(r, ColRetail));
                line.batch = m_lines.at(r, ColBatch);
                lines.push_back(line);
            }
            // An account box beyond 32 bits names no customer; the copy keeps no account for
            // it, rather than account 0, and its recovery becomes a counter sale.
            const std::optional<qint32> account =
                WholeInt32(m_screen.text(QStringLiteral("Text8")));
            writeAutosaveCopy(m_session.db(), m_session.globals.workstationKey,
                              account ? Value(*account) : Value::null(), lines, progress);
        }
        return true;
    } catch (const DbError& error) {
        // A database without the table keeps no copy; the next tick tries again either way.
        if (!isMissingTable(error))
            m_session.services.prompt.message(PromptIcon::Critical, kErrorTitle, error.message());
    } catch (const std::exception& error) {
        m_session.services.prompt.message(PromptIcon::Critical, kErrorTitle,
                                          QString::fromUtf8(error.what()));
    }
    return false;
}

// ---- the recovery ------------------------------------------------------------------------------

void InvoiceEntry::loadUnsavedCommand()
{
    // The button takes the focus as it is clicked: the control the clerk leaves runs its
    // lost-focus handler before the window is cleared.
    setFocus(QStringLiteral("Command1"));
    // Without a stored copy there is nothing to bring back: the window keeps what it shows.
    Database& db = m_session.db();
    const bool stored = ignoringErrors(db, false, [&] {
        return RecordExists(db, QStringLiteral("LastInv"), QStringLiteral("CompN"),
                            QStringLiteral("CompN = ?"), {Value(m_session.globals.workstationKey)});
    });
    if (!stored)
        return;
    ClearInvoice();
    LoadUnsavedInv();
}

void InvoiceEntry::LoadUnsavedInv()
{
    Database& db = m_session.db();
    // The array keeps its last row for the entry row: lines past it wait in the copy.
    AutosaveTakeUp taken;
    ignoringErrors(db, [&] {
        taken = takeUpAutosaveCopy(db, m_session.globals.workstationKey, kMaxCommittedLines);
    });
    const std::vector<AutosaveRow>& rows = taken.rows;
    m_state.CurVisRow = 0;
    m_state.CurRow = 0;
    if (rows.empty())
        return;

    const int count = int(rows.size());
    const int shown = std::min(count, kLastVisibleRow);
    const bool bonusEntry = bonusEntryOn();
    for (int row = 0; row <= shown; ++row) {
        enableVisibleRow(row);
        for (Cell cell : {Cell::Code, Cell::Name, Cell::Price, Cell::Qty, Cell::Disc})
            m_screen.setLocked(cellName(cell, row), false);
        if (bonusEntry)
            m_screen.setLocked(cellName(Cell::Bonus, row), false);
    }
    m_state.CurVisRow = shown;

    recoverCustomer(rows.front().accNo);

    m_lines.clear();
    m_state.TotalNet = 0;
    m_state.TotalProfit = 0;
    const QString money = QStringLiteral("0.00");
    for (int i = 0; i < count; ++i) {
        const AutosaveRow& r = rows[size_t(i)];
        m_lines.set(i, ColIndex, QString::number(i));
        m_lines.set(i, ColCode, storedText(r.code));
        m_lines.set(i, ColName, storedText(r.name));
        m_lines.set(i, ColQty, storedText(r.qty));
        m_lines.set(i, ColBonus, storedText(r.bonus));
        m_lines.set(i, ColPrice, storedNumber(r.price, money));
        m_lines.set(i, ColNet, storedText(r.net));
        m_lines.set(i, ColDisc, storedNumber(r.disc, money));
        m_lines.set(i, ColProfit, storedText(r.profit));
        m_lines.set(i, ColSTax, storedNumber(r.stax, money));
        m_lines.set(i, ColRetail, storedNumber(r.retail, money));
        m_lines.set(i, ColBatch, storedText(r.batch));
        m_lines.set(i, ColExpiry, storedDate(r.expiry));
        m_state.TotalNet += r.net.numberOr(0);
        m_state.TotalProfit = roundToCents(m_state.TotalProfit + r.profit.numberOr(0));
        ++m_state.LineCount;
    }

    // The last ten lines above the entry row, or every line when there are fewer.
    const int first = count - shown;
    for (int row = 0; row <= shown; ++row) {
        showLine(row, first + row);
        const QString batch = cellName(Cell::Batch, row);
        if (row < shown && m_screen.isEmpty(batch))
            m_screen.setText(batch, QStringLiteral(" "));
    }

    m_state.LastLine = count;
    m_state.CurRow = count;
    m_state.InvSaved = false;
    const QString status = QStringLiteral("Label40");
    m_screen.setText(status, QStringLiteral("Not Saved"));
    m_screen.setColours(status, m_screen.control(status).back, VbColour::Red);
    m_screen.setText(QStringLiteral("Label12"), Formatter::formatNumber(m_state.TotalNet, money));
    showBalanceWithInvoice();
    m_screen.setText(sbg1(12), Formatter::formatNumber(m_state.TotalProfit, QStringLiteral("0")));
    // As after the commit of the last of these lines.
    showItemsCount();
    if (taken.leftWaiting > 0)
        m_session.services.prompt.message(
            PromptIcon::Information, QStringLiteral("UPPER LIMIT=500"),
            QStringLiteral("The unsaved invoice has %1 lines; an invoice takes %2. The first %3 "
                           "are loaded. The other %4 wait: save this invoice, then press \"Load "
                           "Unsaved Inv\" again.")
                .arg(count + taken.leftWaiting)
                .arg(kMaxCommittedLines)
                .arg(count)
                .arg(taken.leftWaiting));
    // The code cell's got-focus handler sees the reloaded lines.
    setFocus(cellName(Cell::Code, shown));
}

// The customer of the copy's account; an account that is gone makes the invoice a counter sale.
void InvoiceEntry::recoverCustomer(const Value& accNo)
{
    struct Customer {
        Value accNo, name, address, city, balance, phone;
    };
    std::optional<Customer> found;
    Database& db = m_session.db();
    ignoringErrors(db, [&] {
        QSqlQuery q = db.exec(QStringLiteral("SELECT AccNo, Name, Address, City, BALANCE, PhNo "
                                             "FROM customer WHERE AccNo = ?"),
                              {accNo});
        if (q.next())
            found = Customer{db.read(q, 0), db.read(q, 1), db.read(q, 2),
                             db.read(q, 3), db.read(q, 4), db.read(q, 5)};
    });

    const QString address = indexed(QStringLiteral("Label4"), 1);
    if (found) {
        m_screen.setText(QStringLiteral("Text8"), storedText(found->accNo));
        m_screen.setText(QStringLiteral("Text10"), storedText(found->name));
        m_screen.setText(address, storedText(found->address) + QStringLiteral("  ") +
                                      storedText(found->city));
        // The phone number, as the account box's lookup shows it.
        m_screen.setText(QStringLiteral("Label5"), storedText(found->phone));
        m_screen.setText(QStringLiteral("Label27"),
                         storedNumber(found->balance, QStringLiteral("0.00")));
        m_screen.setText(QStringLiteral("Label26"), QStringLiteral("Prev Balance:"));
        m_screen.setVisible(QStringLiteral("Label26"), true);
    } else {
        m_screen.setText(QStringLiteral("Text8"), QStringLiteral("1"));
        m_screen.setText(QStringLiteral("Text10"), QStringLiteral("COUNTER SALE"));
        m_screen.setText(address, QStringLiteral("XYZ"));
        m_screen.setText(QStringLiteral("Label26"), QString());
        m_screen.setText(QStringLiteral("Label27"), QString());
        m_screen.setText(sbg1(16), QStringLiteral("0"));
    }
}

} // namespace vz::sales
