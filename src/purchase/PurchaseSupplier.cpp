// The supplier of the card: the search in the supplier box `Text1`, the pick list `List2` and
// the figures that follow a choice.

#include "purchase/PurchaseEntry.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/Money.h"
#include "data/TextNumber.h"
#include "purchase/PurchaseText.h"

#include <limits>

namespace vz::purchase {

namespace {

// Resolves the text typed in Text1 to a supplier by searching Topay for a name prefix or an
// account number. One match fills the box and the balance labels at once. Several matches go to
// List2, and supplierListKey finishes the choice there; m_supplierItems and m_supplierRow carry
// the list between the two steps. CardSupplierNo follows the choice only while no saved card is
// open.
struct Supplier {
    qint32 accNo = 0;
    QString name;
    QString address;
    double amt = 0;
};

// The condition becomes part of the SQL text, so callers pass fixed column tests there and put
// typed values in params. A query that fails yields an empty list, which callers can't tell from
// no match.
QList<Supplier> readSuppliers(Database& db, const QString& condition, const Params& params)
{
    QList<Supplier> found;
    ignoringErrors(db, [&] {
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT AccNo, Name, Address, AMT FROM Topay WHERE %1 ORDER BY Name")
                .arg(condition),
            params);
        while (q.next()) {
            found.push_back({qint32(db.read(q, 0).toLong()), db.read(q, 1).textOr(QString()),
                             db.read(q, 2).textOr(QString()), db.read(q, 3).numberOr(0)});
        }
    });
    return found;
}

} // namespace

void PurchaseEntry::supplierEnter()
{
    const QString text = m_screen.text(QStringLiteral("Text1"));
    if (text.isEmpty())
        return;
    const double n = num(text);
    // A prefix search: a typed % or _ stays a wildcard, as the clerk may use it.
    QString pattern = text;
    // Doubled so that a typed backslash is matched as itself instead of escaping the character
    // after it, or the % appended below.
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    const QList<Supplier> found = readSuppliers(
        db(),
        db().dialect().likeIgnoringCase(QStringLiteral("Name")) + QStringLiteral(" OR AccNo = ?"),
        {Value(pattern + QLatin1Char('%')), Value(n)});
    if (found.size() == 1) {
        const Supplier& s = found.first();
        // The number replaces the typed name before recordSupplierFromBox reads the box at the
        // end: a name that finds only account 12 is recorded as 12.
        m_screen.setText(QStringLiteral("Text1"), QString::number(s.accNo));
        setFocus(cellName(PCell::Code, m_state.ScreenRow));
        showSupplierFigures(s.accNo, s.name, s.address, s.amt);
    } else if (found.size() > 1) {
        // Each entry starts with the account number because supplierListKey reads the choice back
        // from the entry's text.
        for (const Supplier& s : found)
            m_supplierItems << QString::number(s.accNo) + QStringLiteral("      ") + s.name;
        m_supplierRow = 0;
        m_screen.setText(QStringLiteral("List2"), m_supplierItems.join(QLatin1Char('\n')));
        m_screen.setVisible(QStringLiteral("List2"), true);
        setFocus(QStringLiteral("List2"));
    } else if (n == 0) {
        // Reached only without a match. The count is taken again before the insert, so an existing
        // account 0 gets no second row.
        if (m_profile.createsGeneralSupplier) {
            ignoringErrors(db(), [&] {
                if (CountRecords(db(), QStringLiteral("Topay"), QStringLiteral("AccNo=0"))
                        .numberOr(0) == 0)
                    db().exec(QStringLiteral("INSERT INTO Topay (AccNo, Name, Address, AMT) "
                                             "VALUES (0, 'General', 'ABC', 0)"));
            });
        }
        setFocus(cellName(PCell::Code, m_state.ScreenRow));
    }
    // With several matches this records the number of the typed text for the time being; Enter in
    // the list then overwrites it with the chosen account.
    recordSupplierFromBox();
}

void PurchaseEntry::recordSupplierFromBox()
{
    if (m_state.CardLoaded)
        return;
    // The range is tested before the cast because converting a double outside qint32 is undefined.
    // A fraction is cut off: 12.7 records 12.
    const double n = num(m_screen.text(QStringLiteral("Text1")));
    // An account beyond 32 bits keeps the supplier recorded before.
    if (n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
        m_state.CardSupplierNo = static_cast<qint32>(n);
}

void PurchaseEntry::showSupplierFigures(qint32 accNo, const QString& name, const QString& address,
                                        double amt)
{
    m_screen.setText(QStringLiteral("Label13"),
                     name + QStringLiteral(" ( ") + address + QStringLiteral(" )"));
    showSupplierBalances(accNo, amt);
}

void PurchaseEntry::showSupplierBalances(qint32 accNo, double amt)
{
    showBalanceWithOpening(accNo, amt);
    m_screen.setText(sb1(7), shortCentsText(amt));
}

void PurchaseEntry::showBalanceWithOpening(qint32 accNo, double amt)
{
    // Stays 0 without a PartyNet row up to today. Rows come in date order and each overwrites the
    // last: with Op 100, then 250, and an amt of 40, Label8 shows 290.
    double opening = 0;
    ignoringErrors(db(), [&] {
        QSqlQuery q = db().exec(QStringLiteral("SELECT Op FROM PartyNet WHERE AccNo = ? AND "
                                               "Dat <= ? ORDER BY Dat"),
                                {Value(accNo), Value(m_session.services.clock.today())});
        while (q.next())
            opening = db().read(q, 0).numberOr(0); // the latest row's; an empty Op counts 0
    });
    // Worked from the stored figures alone, paisa included, never from a figure on the window.
    m_screen.setText(QStringLiteral("Label8"), shortCentsText(amt + opening));
}

// Empty when the account has no row or more than one, so a caller never gets a balance picked from
// duplicates. A null AMT counts as 0.
std::optional<double> PurchaseEntry::storedSupplierBalance(qint32 accNo)
{
    std::optional<double> amt;
    ignoringErrors(db(), [&] {
        // Two rows are enough to tell a single account from a duplicated one.
        QSqlQuery q = db().exec(QStringLiteral("SELECT AMT FROM Topay WHERE AccNo = ? LIMIT 2"),
                                {Value(accNo)});
        if (q.next())
            amt = db().read(q, 0).numberOr(0);
        if (q.next())
            amt.reset();
    });
    return amt;
}

void PurchaseEntry::takeSupplier(qint32 accNo)
{
    m_screen.setText(QStringLiteral("Text1"), QString::number(accNo));
    // Text1 keeps the number even when this finds no row or several; the labels then stay as they
    // were.
    const QList<Supplier> found = readSuppliers(db(), QStringLiteral("AccNo = ?"), {Value(accNo)});
    if (found.size() == 1)
        showSupplierFigures(accNo, found.first().name, found.first().address, found.first().amt);
}

void PurchaseEntry::supplierListKey(int ascii)
{
    if (ascii == 13 && m_supplierRow >= 0 && m_supplierRow < m_supplierItems.size()) {
        // Read before the list is cleared, since the number exists only in the entry's text.
        const qint32 accNo = listEntryCode(m_supplierItems.at(m_supplierRow)).value_or(0);
        m_supplierItems.clear();
        m_supplierRow = -1;
        m_screen.setText(QStringLiteral("List2"), QString());
        m_screen.setVisible(QStringLiteral("List2"), false);
        takeSupplier(accNo);
        setFocus(cellName(PCell::Code, 0));
        if (!m_state.CardLoaded)
            m_state.CardSupplierNo = accNo;
        return;
    }
    // Any key but Enter on a valid row closes the list without a choice, and the supplier is
    // recorded again from what Text1 holds.
    setFocus(QStringLiteral("Text1"));
    m_supplierItems.clear();
    m_supplierRow = -1;
    m_screen.setText(QStringLiteral("List2"), QString());
    m_screen.setVisible(QStringLiteral("List2"), false);
    recordSupplierFromBox();
}

} // namespace vz::purchase
