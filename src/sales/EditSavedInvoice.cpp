// The End box `Text9`: reopening a saved sale invoice for editing, browsing the invoice numbers,
// and the save and new-invoice commands it carries.

#include "sales/InvoiceEntry.h"
#include "sales/SaleInvoiceStore.h"
#include "sales/StoredCells.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/KeyFilters.h"
#include "data/Money.h"
#include "data/TextNumber.h"
#include "report/Formatter.h"

#include <algorithm>
#include <optional>

namespace vz::sales {

namespace {

const QString kEndBox = QStringLiteral("Text9");

// The header columns the load shows.
struct LoadedHeader {
    Value dat, accNo, name, address, sid;
};

// One stored line that is still open after its returns.
struct LoadedLine {
    Value code, name, qty, bonus, ret, bonRet, price, net, disc, profit, stax, retail, batch,
        expiry;
};

} // namespace

// ---- the End box's handlers --------------------------------------------------------------------

void InvoiceEntry::endBoxGotFocus()
{
    m_screen.setText(kEndBox, QString());
}

void InvoiceEntry::endBoxLostFocus()
{
    m_screen.setText(kEndBox, QStringLiteral("End"));
}

int InvoiceEntry::endBoxKeyPress(int ascii)
{
    const int key = DigitsOnly(ascii);
    if (key == 13) {
        if (lookUpConfirmed())
            LoadSavedInvoice();
        return 0;
    }
    return key;
}

bool InvoiceEntry::endBoxKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        setFocus(cellName(Cell::Code, m_state.CurVisRow));
        return true;
    case Qt::Key_Up:
        if (!lookUpConfirmed())
            return true;
        if (m_state.BrowseInvNo > 0) {
            --m_state.BrowseInvNo;
            m_screen.setText(kEndBox, QString::number(m_state.BrowseInvNo));
        }
        LoadSavedInvoice();
        return true;
    case Qt::Key_Down:
        if (!lookUpConfirmed())
            return true;
        if (m_state.BrowseLimit > m_state.BrowseInvNo) {
            ++m_state.BrowseInvNo;
            m_screen.setText(kEndBox, QString::number(m_state.BrowseInvNo));
        }
        LoadSavedInvoice();
        return true;
    case Qt::Key_F5:
        endBoxSave();
        return true;
    case Qt::Key_F12:
        endBoxNewInvoice();
        return true;
    default:
        return false;
    }
}

bool InvoiceEntry::lookUpConfirmed()
{
    // The load drops the lines on the window: unsaved ones only when the clerk says so.
    return m_state.ShowsStoredInvoice || refreshConfirmed();
}

void InvoiceEntry::endBoxSave()
{
    if (saveConfirmed(QStringLiteral("Invoice already Saved. Can not again")))
        saveCommittedLines(false);
}

void InvoiceEntry::endBoxNewInvoice()
{
    if (!refreshConfirmed())
        return;
    NewInv();
    setFocus(QStringLiteral("Text8"));
}

// ---- the load ----------------------------------------------------------------------------------

// Each step that reads the database stands on its own: a failing one is passed over and the load
// goes on with what it has.
void InvoiceEntry::LoadSavedInvoice()
{
    // The key handlers have asked before unsaved lines go.
    NewInv();

    Database& db = m_session.db();
    const qint64 typed = qint64(Val(m_screen.text(kEndBox)));
    const qint32 invNo = qint32(std::clamp<qint64>(typed, 0, 2147483647));
    m_state.ShowsStoredInvoice = loadSavedInvoiceSteps(db, invNo);
    // A looked-up invoice is stored already: the autosave copy keeps the last unsaved list, for
    // "Load Unsaved Inv", until a line is committed here.
    m_state.AutosaveDone = true;
}

bool InvoiceEntry::loadSavedInvoiceSteps(Database& db, qint32 invNo)
{
    std::optional<LoadedHeader> header;
    const bool headerRead = ignoringErrors(db, [&] {
        QSqlQuery q = db.exec(QStringLiteral("SELECT dat, AccNo, Name, Address, SID FROM InvPar "
                                             "WHERE InvNo = ?"),
                              {Value(invNo)});
        int count = 0;
        while (q.next()) {
            if (count++ == 0)
                header = LoadedHeader{db.read(q, 0), db.read(q, 1), db.read(q, 2), db.read(q, 3),
                                      db.read(q, 4)};
        }
        m_state.OldHeaderCount = count;
    });
    if (headerRead && !header) {
        m_session.services.prompt.message(PromptIcon::Information, QStringLiteral("Search Fail"),
                                          QStringLiteral("Invoce not found."));
        m_screen.selectAll(kEndBox);
        setFocus(kEndBox);
        return false;
    }
    const LoadedHeader head = header.value_or(LoadedHeader{});

    // Read before the lines: a return made in between makes the re-save refuse, never pass.
    m_state.ReturnedAtLoad.reset();
    ignoringErrors(db, [&] { m_state.ReturnedAtLoad = returnedPieces(db, invNo); });
    std::vector<LoadedLine> lines;
    ignoringErrors(db, [&] {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT ItemCode, ItemName, Qty, Bonus, Ret, BonRet, Tradeprice, Net, "
                           "Disc, profit, Stax, retail, Batch, Expiry FROM Invoice WHERE InvNo = "
                           "? AND Qty + Bonus - Ret - BonRet > 0 ORDER BY nbr"),
            {Value(invNo)});
        while (q.next()) {
            LoadedLine l;
            Value* cols[] = {&l.code,   &l.name,   &l.qty,   &l.bonus, &l.ret,
                             &l.bonRet, &l.price,  &l.net,   &l.disc,  &l.profit,
                             &l.stax,   &l.retail, &l.batch, &l.expiry};
            for (int c = 0; c < 14; ++c)
                *cols[c] = db.read(q, c);
            lines.push_back(l);
        }
    });
    // An invoice returned in full has nothing to edit: the window stays new.
    if (lines.empty())
        return false;
    // The array keeps its last row for the entry row. An invoice with more lines than the array
    // holds (one brought in from elsewhere) is not loaded: its lines past the array's would be
    // dropped from it at the next save.
    if (lines.size() > size_t(kMaxCommittedLines)) {
        m_session.services.prompt.message(
            PromptIcon::Information, QStringLiteral("Too Many Lines"),
            QStringLiteral("Invoice %1 has %2 lines; this window holds %3. Open it in Invoice "
                           "View, please.")
                .arg(invNo)
                .arg(lines.size())
                .arg(kMaxCommittedLines));
        m_screen.selectAll(kEndBox);
        setFocus(kEndBox);
        return false;
    }
    const int count = int(lines.size());

    // The ledger row keeps the invoice's own date. Only a loaded invoice takes it: a window left
    // new posts its next invoice on today.
    if (head.dat.toDate().isValid())
        m_state.PostingDate = head.dat.toDate();

    showLoadedHeader(db, invNo, head.accNo, head.dat, head.name, head.address, head.sid);

    // The rows that show lines, and the entry row below them.
    const int shown = std::min(count, kLastVisibleRow);
    openLoadedRows(shown);
    m_state.CurVisRow = shown;
    setFocus(kEndBox);

    const QString money = QStringLiteral("0.00");
    m_state.OldLines.assign(size_t(count), QStringList());
    QStringList codes;
    double net = 0;
    for (int i = 0; i < count; ++i) {
        const LoadedLine& l = lines[size_t(i)];
        const qint64 qty = l.qty.toLong() - l.ret.toLong();
        const qint64 bonus = l.bonus.toLong() - l.bonRet.toLong();
        const QString code = storedText(l.code);
        m_lines.set(i, ColIndex, QString::number(i));
        m_lines.set(i, ColCode, code);
        m_lines.set(i, ColName, storedText(l.name));
        m_lines.set(i, ColQty, QString::number(qty));
        m_lines.set(i, ColBonus, QString::number(bonus));
        m_lines.set(i, ColPrice, storedNumber(l.price, money));
        m_lines.set(i, ColNet, storedText(l.net));
        m_lines.set(i, ColDisc, storedNumber(l.disc, money));
        m_lines.set(i, ColProfit, storedText(l.profit));
        m_lines.set(i, ColSTax, storedNumber(l.stax, money));
        m_lines.set(i, ColRetail, storedNumber(l.retail, money));
        m_lines.set(i, ColBatch, storedText(l.batch));
        m_lines.set(i, ColExpiry, storedDate(l.expiry));
        m_state.OldLines[size_t(i)] =
            QStringList{code, QString::number(qty), QString::number(bonus),
                        QString::number(l.ret.toLong()), QString::number(l.bonRet.toLong())};
        codes << QLatin1Char('\'') + code + QLatin1Char('\'');
        net += l.net.numberOr(0);
        m_state.OldProfit = roundToCents(m_state.OldProfit + l.profit.numberOr(0));
        ++m_state.LineCount;
    }
    m_state.OldItemCodes = codes.join(QLatin1Char(','));

    showLoadedLines(count, shown);
    const int first = count - shown;
    for (int row = 0; row < shown; ++row) {
        if (lines[size_t(first + row)].batch.isNull())
            m_screen.setText(cellName(Cell::Batch, row), QStringLiteral(" "));
    }

    m_state.LastLine = count;
    m_state.CurRow = count;
    m_state.TotalNet = net;
    m_state.TotalProfit = m_state.OldProfit;

    showLoadedAmounts(db, invNo);
    return true;
}

void InvoiceEntry::showLoadedHeader(Database& db, qint32 invNo, const Value& accNo,
                                    const Value& dat, const Value& name, const Value& address,
                                    const Value& sid)
{
    m_state.OldAccNo = int(accNo.numberOr(0));
    m_state.EditingOldInv = true;
    m_state.InvoiceStored = true;
    m_state.OldProfit = 0;
    m_state.CurInvNo = invNo;
    const QDate date = dat.toDate();
    m_screen.setText(QStringLiteral("Label14"),
                     date.isValid() ? Formatter::formatDate(date, QStringLiteral("dd - mm - yyyy"))
                                    : QString());
    m_screen.setText(QStringLiteral("Text8"), storedText(accNo));
    m_screen.setText(QStringLiteral("Text10"), storedText(name));
    m_screen.setText(indexed(QStringLiteral("Label4"), 1), storedText(address));
    const Value salesman = GetFieldValue(db, QStringLiteral("Saleman"), QStringLiteral("Name"),
                                         QStringLiteral("SID = ?"), {sid});
    m_screen.setText(QStringLiteral("Combo1"),
                     storedText(sid) + QStringLiteral("     ") + storedText(salesman));
}

// The customer's balance before the invoice and the amount received on it, then the totals and
// the unsaved status.
void InvoiceEntry::showLoadedAmounts(Database& db, qint32 invNo)
{
    std::vector<Value> debits;
    ignoringErrors(db, [&] {
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT Debit FROM AccDet WHERE Invno = ?"), {Value(invNo)});
        while (q.next())
            debits.push_back(db.read(q, 0));
    });
    const Value customers = CountRecords(db, QStringLiteral("customer"),
                                         QStringLiteral("AccNo = ?"), {Value(m_state.OldAccNo)});
    if (customers.numberOr(0) == 1) {
        const Value balance = GetFieldValue(db, QStringLiteral("InvPar"), QStringLiteral("BALANCE"),
                                            QStringLiteral("InvNo = ?"), {Value(invNo)});
        m_screen.setText(QStringLiteral("Label27"), storedNumber(balance, QStringLiteral("0.00")));
        if (debits.size() == 1)
            m_screen.setText(QStringLiteral("Text11"), storedText(debits.front()));
        m_screen.setText(QStringLiteral("Label26"), QStringLiteral("Prev Balance:"));
        m_screen.setVisible(QStringLiteral("Label26"), true);
    }

    m_screen.setText(QStringLiteral("Label12"),
                     Formatter::formatNumber(m_state.TotalNet, QStringLiteral("0.00")));
    showBalanceWithInvoice();
    m_screen.setText(sbg1(12), Formatter::formatNumber(m_state.OldProfit, QStringLiteral("0")));
    showItemsCount();
    receivedChanged();
    m_screen.setText(QStringLiteral("Label16"),
                     QStringLiteral("Inv # :") + QString::number(m_state.CurInvNo));
    m_state.InvSaved = false;
    m_state.LinesLocked = false;
    const QString status = QStringLiteral("Label40");
    m_screen.setText(status, QStringLiteral("Not Saved"));
    m_screen.setColours(status, m_screen.control(status).back, VbColour::Red);
    m_screen.setText(kEndBox, QString());
}

void InvoiceEntry::openLoadedRows(int shown)
{
    const bool bonusEntry = bonusEntryOn();
    for (int row = 0; row <= shown; ++row) {
        for (Cell c : {Cell::Code, Cell::Name, Cell::Qty, Cell::Bonus, Cell::Price, Cell::Net,
                       Cell::Disc, Cell::STax, Cell::Batch})
            m_screen.setEnabled(cellName(c, row), true);
        for (Cell c :
             {Cell::Code, Cell::Name, Cell::Qty, Cell::Price, Cell::Disc, Cell::STax, Cell::Batch})
            m_screen.setTabStop(cellName(c, row), true);
        m_screen.setTabStop(cellName(Cell::Bonus, row), bonusEntry);
        for (Cell c : {Cell::Code, Cell::Name, Cell::Qty, Cell::Price, Cell::Disc, Cell::Batch})
            m_screen.setLocked(cellName(c, row), false);
        m_screen.setLocked(cellName(Cell::Bonus, row), !bonusEntry);
    }
}

void InvoiceEntry::showLoadedLines(int count, int shown)
{
    // The last ten lines above the entry row, or every line when there are fewer.
    const int first = count - shown;
    for (int row = 0; row <= shown; ++row)
        showLine(row, first + row);
}

} // namespace vz::sales
