// The autosave of an unsaved card to this workstation's `ChngStock` rows, and the restore of
// those rows into a new card.

#include "purchase/PurchaseEntry.h"

#include "data/AppSession.h"
#include "data/DbError.h"
#include "data/IgnoringErrors.h"
#include "data/Money.h"
#include "data/ProgressDisplay.h"
#include "data/WorkstationCopy.h"
#include "purchase/PurchaseText.h"

#include <algorithm>
#include <cmath>

namespace vz::purchase {

namespace {

// A whole-number column: the line's text read as a number; Null for one that does not fit.
Value whole(const QString& text)
{
    // The range check comes before the value is built, so a number outside 32 bits reaches the
    // column as Null and cannot make the insert of the whole copy fail.
    const std::optional<qint32> number = whole32(num(text));
    return number ? Value(*number) : Value::null();
}

} // namespace

// Repeating the current state does nothing. On a change the flag is stored before the hook runs,
// so a hook that asks for the state sees the new one.
void PurchaseEntry::setAutosaveRunning(bool running)
{
    if (running == m_autosaveRunning)
        return;
    m_autosaveRunning = running;
    if (m_hooks.autosaveTimerChanged)
        m_hooks.autosaveTimerChanged();
}

// Saves at once instead of waiting for the next tick, but just while the autosave is running;
// otherwise the stored copy stays as it is.
void PurchaseEntry::keepUnsavedWork()
{
    if (m_autosaveRunning)
        autosaveTick();
}

// Writes the card's lines as a complete new set of this workstation's rows rather than as changes,
// so lines altered since the last tick need no tracking.
void PurchaseEntry::autosaveTick()
{
    // Leaving here does not clear the stored copy: an empty, saved or loaded card keeps whatever
    // rows an earlier tick wrote.
    if (m_state.LineCount <= 0 || m_state.CardSaved || m_state.CardLoaded)
        return;
    const bool expiry = m_profile.variant == Variant::BatchExpiry;
    // The order of these names is the order of the values built for each row below, the last being
    // the expiry date or the sale price. Adding or moving a column means changing both places.
    QStringList columns = {"SN",     "Code", "Name", "Stock", "Bon",  "TP",    "Net",  "Disc",
                           "Retail", "Per",  "Cmp",  "Party", "stax", "Batch", "fcst", "fst"};
    columns << (expiry ? QStringLiteral("Exp_Date") : QStringLiteral("STP"));
    // The supplier is read once from its box and repeated in each row, which is where
    // RestoreUnsaved finds it again.
    const Value party = whole(m_screen.text(QStringLiteral("Text1")));
    std::vector<QList<Value>> rows;
    rows.reserve(size_t(m_state.LineCount));
    for (int i = 0; i < m_state.LineCount && i < kMaxLines; ++i) {
        const CardLine& l = m_lines[i];
        const auto at = [&l](int column) {
            return l[size_t(column)];
        };
        // The first value is the line's index from 0. The restore sorts by it, so the lines come
        // back in their old order.
        QList<Value> row = {Value(i),
                            Value(at(Col::Code)),
                            Value(at(Col::Name)),
                            whole(at(Col::Qty)),
                            whole(at(Col::Bonus)),
                            Value(num(at(Col::TP))),
                            Value(num(at(Col::Total))),
                            Value(num(at(Col::Disc))),
                            Value(num(at(Col::Retail))),
                            Value(num(at(Col::CoDisc))),
                            whole(at(Col::Cmp)),
                            party,
                            Value(num(at(Col::Tax))),
                            Value(at(Col::Batch)),
                            Value(num(at(Col::PriorCost))),
                            whole(at(Col::PriorUnits))};
        if (expiry) {
            // The cell holds a month without a day, so the parsed date falls on the first:
            // Mar-2026 becomes 2026-03-01. Text that is no such month is stored as Null.
            const QDate month = QDate::fromString(at(Col::Price), QStringLiteral("MMM-yyyy"));
            row << (month.isValid() ? Value(month) : Value::null());
        } else {
            row << Value(num(at(Col::Price)));
        }
        rows.push_back(std::move(row));
    }
    NoProgress noProgress;
    // The copy routine takes a reference, so without a display from the hooks it gets the local
    // object that shows nothing.
    ProgressDisplay& progress = m_hooks.autosaveProgress ? *m_hooks.autosaveProgress : noProgress;
    try {
        replaceWorkstationCopy(db(), QStringLiteral("ChngStock"), m_session.globals.workstationKey,
                               columns, rows, progress, m_hooks.autosaveBeforeCommit);
    } catch (const DbError&) {
        // The previous copy stays whole; the next tick tries again.
    }
}

void PurchaseEntry::restoreClicked()
{
    // Taken before RefreshInv, which may empty the card. Lines present both before and after the
    // call mean that the card was kept.
    const bool hadUnsavedLines = !m_state.CardSaved && m_state.LineCount > 0;
    RefreshInv();
    // The clerk kept the unsaved card: nothing is restored over it.
    if (hadUnsavedLines && m_state.LineCount > 0)
        return;
    RestoreUnsaved();
}

// Reads the workstation's rows into memory first, then fills the card lines, the supplier, the
// visible rows and the totals from them. The entry cursor ends on the blank line after the last
// restored one.
void PurchaseEntry::RestoreUnsaved()
{
    // Both are built up again by the += and ++ in the loop below, so they have to start at 0.
    m_state.CardTotal = 0;
    m_state.ShownLines = 0;
    const bool expiry = m_profile.variant == Variant::BatchExpiry;
    struct Row {
        Value values[17];
    };
    std::vector<Row> rows;
    ignoringErrors(db(), [&] {
        // The columns are read by position: their order must match the enum further down, which
        // names the same sixteen places. A query that fails outright leaves no rows, and the card
        // gets no lines.
        QSqlQuery q = db().exec(
            QStringLiteral("SELECT Code, Name, TP, Stock, Disc, Net, Bon, %1, Per, Retail, Cmp, "
                           "Batch, stax, fcst, fst, Party FROM ChngStock WHERE CompN = ? "
                           "ORDER BY SN")
                .arg(expiry ? QStringLiteral("Exp_Date") : QStringLiteral("STP")),
            {Value(m_session.globals.workstationKey)});
        while (q.next()) {
            Row r;
            for (int c = 0; c < 16; ++c)
                r.values[c] = db().read(q, c);
            rows.push_back(std::move(r));
        }
    });
    if (rows.empty())
        return;
    // Rows beyond the card's capacity are dropped, as m_lines has no place for them.
    const int n = int(std::min<size_t>(rows.size(), kMaxLines));
    const auto text = [](const Value& v) {
        return v.isNull() ? QString() : v.textOr(QString());
    };
    enum {
        RCode,
        RName,
        RTP,
        RQty,
        RDisc,
        RNet,
        RBon,
        RPrice,
        RPer,
        RRetail,
        RCmp,
        RBatch,
        RTax,
        RCost,
        RUnits,
        RParty
    };
    qint32 party = 0;
    for (int k = 0; k < n; ++k) {
        const Value* v = rows[size_t(k)].values;
        CardLine& l = m_lines[k];
        l[Col::Index] = QString::number(k);
        l[Col::Code] = text(v[RCode]);
        l[Col::Name] =
            m_profile.variant == Variant::Short ? text(v[RName]).toUpper() : text(v[RName]);
        l[Col::TP] = text(v[RTP]);
        l[Col::Qty] = text(v[RQty]);
        l[Col::Disc] = fixed2(text(v[RDisc]));
        l[Col::Total] = text(v[RNet]);
        l[Col::Bonus] = text(v[RBon]);
        if (expiry) {
            const QDate date = v[RPrice].isNull() ? QDate() : v[RPrice].toDate();
            l[Col::Price] =
                date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral(" ");
        } else {
            l[Col::Price] = text(v[RPrice]);
        }
        // Percentage and retail price are copied together; with a retail of 0 or Null neither of
        // the line's two cells is written.
        if (v[RRetail].numberOr(0) != 0) {
            l[Col::CoDisc] = text(v[RPer]);
            l[Col::Retail] = text(v[RRetail]);
        }
        l[Col::Cmp] = text(v[RCmp]);
        const QString batch = text(v[RBatch]);
        // A blank batch becomes two spaces, the same text the Enter step writes for a batch left
        // empty.
        l[Col::Batch] = batch.trimmed().isEmpty() ? QStringLiteral("  ") : batch;
        l[Col::Tax] = fixed2(text(v[RTax]));
        l[Col::PriorCost] = text(v[RCost]);
        l[Col::PriorUnits] = text(v[RUnits]);
        party = qint32(v[RParty].numberOr(0));
        m_state.CardTotal += v[RNet].numberOr(0);
        ++m_state.ShownLines;
    }

    // The rows of one card carry one supplier; it is recorded as the card's supplier too.
    m_screen.setText(QStringLiteral("Text1"), QString::number(party));
    // The name and balances are shown just when exactly one account has this number. With none,
    // several or a database error the restore goes on without them.
    ignoringErrors(db(), [&] {
        QSqlQuery q = db().exec(QStringLiteral("SELECT Name, AMT FROM Topay WHERE AccNo = ?"),
                                {Value(party)});
        QList<QPair<QString, double>> found;
        while (q.next())
            found.append({db().read(q, 0).textOr(QString()), db().read(q, 1).numberOr(0)});
        if (found.size() == 1) {
            m_screen.setText(QStringLiteral("Label13"), found.first().first);
            showSupplierBalances(party, found.first().second);
        }
    });
    m_state.CardSupplierNo = party;

    m_state.LineCount = m_state.CurLine = n;
    // Scrolls so that the blank line is on screen. With n equal to kVisibleRows, FirstShown is 1
    // and the cursor is on the bottom row, kVisibleRows - 1; with fewer lines nothing scrolls and
    // the cursor's row is n itself.
    m_state.FirstShown = n < kVisibleRows ? 0 : n - (kVisibleRows - 1);
    m_state.ScreenRow = n - m_state.FirstShown;
    for (int k = 0; k < kVisibleRows; ++k) {
        const int line = m_state.FirstShown + k;
        // The rows up to and including the blank line are opened; those below it are closed and
        // their cells left alone.
        openRow(k, line <= n);
        if (line > n)
            continue;
        for (const GridColumn& c : m_profile.columns) {
            QString shown = line < n ? m_lines.at(line, cellColumn(c.cell)) : QString();
            if (shownAsAmountWhenLoaded(c.cell) && !shown.isEmpty())
                shown = fixed2(shown);
            m_screen.setText(cellName(c.cell, k), shown);
        }
    }
    m_screen.setText(QStringLiteral("Label6"), money(m_state.CardTotal));
    // Label5 is worked out from the text of Label6, so Label6 has to be written first.
    m_screen.setText(QStringLiteral("Label5"),
                     expiry ? shortCentsText(num(m_screen.text(QStringLiteral("Label6"))))
                            : shortCentsText(num(m_screen.text(sb1(7))) +
                                             num(m_screen.text(QStringLiteral("Label6")))));
    m_screen.setText(QStringLiteral("Label4"), QString::number(n));
    // The focus comes last because gotFocus sends a Code cell outside ScreenRow back to ScreenRow,
    // which must be final by now.
    setFocus(cellName(PCell::Code, m_state.ScreenRow));
}

} // namespace vz::purchase
