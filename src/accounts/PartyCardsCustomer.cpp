// The customer card of `FrmAdd`.

#include "accounts/PartyCards.h"

#include "data/AppSession.h"
#include "data/CounterAccounts.h"
#include "data/DbHelpers.h"
#include "data/LikePattern.h"
#include "data/TextNumber.h"
#include "data/Transaction.h"
#include "forms/ClosedDataRefusal.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

namespace vz::accounts {

namespace {

const QString kCustomerCode = QStringLiteral("Text1");
const QString kCodeCaption = QStringLiteral("Customer Code");
const QString kCustomerName = QStringLiteral("Text2");
const QString kAddress = QStringLiteral("Text3");
const QString kMobile = QStringLiteral("Text10");
const QString kLicence = QStringLiteral("Text11");
const QString kCnic = QStringLiteral("Text12");

} // namespace

// An empty search lists the whole table in mode 0; mode 1 then keeps only rows whose Terr is 0 or
// more, so a NULL Terr drops out too. With a search text, mode 0 matches the start of the name and
// another mode takes the text as an area code: "12" lists the customers with Terr 12.
void PartyCards::fillCustomerList(int mode)
{
    const QString search = m_screen.trimmed(QStringLiteral("Text4"));
    QString filter;
    Params params;
    if (search.isEmpty()) {
        if (mode == 1)
            filter = QStringLiteral(" WHERE Terr >= 0");
    } else if (mode == 0) {
        filter =
            QStringLiteral(" WHERE ") + db().dialect().likeIgnoringCase(QStringLiteral("Name"));
        params << Value(startsWithPattern(m_screen.text(QStringLiteral("Text4"))));
    } else {
        // An area code is a whole number; any other search text lists no customer.
        bool whole = false;
        const int area = search.toInt(&whole);
        // WHERE 1 = 0 still runs the query, so a search such as "12a" empties the list. It has no
        // placeholder, so the parameter is added only for a whole number.
        filter = whole ? QStringLiteral(" WHERE Terr = ?") : QStringLiteral(" WHERE 1 = 0");
        if (whole)
            params << Value(area);
    }
    FlexGrid& list = grid(QStringLiteral("MSC"));
    // The filter and the sort column go into the SQL together in one arg call; what the clerk
    // typed travels in params only. A failed query is dropped, and the widths below are still set.
    try {
        FillGrid(
            db(),
            QStringLiteral("SELECT AccNo, Name, Address, Terr, CellNo, LIC, Type, CNIC FROM "
                           "customer%1 ORDER BY %2")
                .arg(filter, m_customersByName ? QStringLiteral("Name") : QStringLiteral("AccNo")),
            params, list);
    } catch (const std::exception&) {
    }
    // Column 0 is hidden and the widths start at column 1, so 800 goes to AccNo and 400 to Type in
    // column 7; CNIC in column 8 gets no width here. The bound on cols() covers a grid with fewer
    // columns.
    list.setColWidth(0, 0);
    const QList<int> widths{800, 1700, 2000, 700, 800, 1000, 400};
    for (int c = 0; c < widths.size() && c + 1 < list.cols(); ++c)
        list.setColWidth(c + 1, twipsToPixels(widths[c]));
}

void PartyCards::chooseArea(qint32 code)
{
    for (int i = 0; i < m_areas->count(); ++i) {
        if (listEntryCode(m_areas->itemText(i)) == code) {
            m_areas->setCurrentIndex(i);
            return;
        }
    }
}

// The lookup runs only when typedCode gives a number. An unknown code leaves the other boxes alone
// and goes on to the name, so a new customer is entered the same way.
void PartyCards::customerLookup()
{
    const std::optional<qint32> typed = typedCode(kCustomerCode, kCodeCaption);
    if (!typed)
        return;
    const Value code(*typed);
    const QString where = QStringLiteral("AccNo = ?");
    if (CountRecords(db(), QStringLiteral("customer"), where, {code}).numberOr(0) >= 1) {
        // Runs one query per column, all on the same AccNo. The textOr fallbacks decide what a
        // missing value shows: "00" for CellNo and LIC, as customerSave fills them, and an empty
        // text for the other text columns.
        const auto field = [&](const char* column) {
            return GetFieldValue(db(), QStringLiteral("customer"), QLatin1String(column), where,
                                 {code});
        };
        m_screen.setText(kCustomerCode, code.toText());
        m_screen.setText(kCustomerName, field("Name").textOr(QString()));
        m_screen.setText(kAddress, field("Address").textOr(QString()));
        m_screen.setText(kMobile, field("CellNo").textOr(QStringLiteral("00")));
        m_screen.setText(kLicence, field("LIC").textOr(QStringLiteral("00")));
        m_types->setCurrentText(field("Type").textOr(QString()));
        chooseArea(qint32(field("Terr").numberOr(0)));
        m_screen.setText(kCnic, field("CNIC").textOr(QString()));
    }
    moveFocus(kCustomerName);
}

// Only proposes a number: nothing is reserved, so two workstations may show the same one, which
// customerSave settles. If the query fails, the box keeps its text.
void PartyCards::customerNextCode()
{
    try {
        m_screen.setText(kCustomerCode, QString::number(NextNumber(db(), QStringLiteral("customer"),
                                                                   QStringLiteral("AccNo"))));
    } catch (const std::exception&) {
    }
    moveFocus(kCustomerCode);
}

// Empties the card for a new customer. The type stays as chosen, and customerNextCode comes last
// because it also puts the focus on the code box.
void PartyCards::customerClear()
{
    for (const QString& box : {kCustomerName, kAddress, kMobile, kLicence, kCnic})
        m_screen.setText(box, QString());
    if (m_areas->count() > 0)
        m_areas->setCurrentIndex(0);
    customerNextCode();
}

// Returns false with the focus on the empty box, so the caller only has to stop. customerSave
// joins the calls with ||, so just one message appears.
bool PartyCards::requireText(const QString& box)
{
    if (!m_screen.isEmpty(box))
        return true;
    prompt().message(PromptIcon::Critical, QStringLiteral("Invalid"),
                     QStringLiteral("Entry is Invalid"));
    moveFocus(box);
    return false;
}

// The counter-sale accounts are kept by the program: a customer saved under one of them would
// have his sales taken as paid at the counter, without ledger rows.
bool PartyCards::refusedCounterAccount(qint32 code)
{
    if (!isCounterAccount(code))
        return false;
    prompt().message(PromptIcon::Critical, QStringLiteral("Code"),
                     QStringLiteral("Customer Code %1 is a counter-sale account (codes %2 to %3 "
                                    "are kept for counter sales). Use another code; \">>\" gives "
                                    "the next free one.")
                         .arg(code)
                         .arg(kFirstCounterAccount)
                         .arg(kLastCounterAccount));
    m_screen.selectAll(kCustomerCode);
    moveFocus(kCustomerCode);
    return true;
}

// The checks run before anything is written: closed data, the three required boxes, a numeric
// code, then the counter accounts. The write itself is one transaction inside a loop that repeats
// while the stored customer differs from what the clerk was asked about.
void PartyCards::customerSave()
{
    if (forms::refusedForClosedData(m_session))
        return;
    if (!requireText(kCustomerCode) || !requireText(kCustomerName) || !requireText(kAddress))
        return;
    const std::optional<qint32> typed = typedCode(kCustomerCode, kCodeCaption);
    if (!typed || refusedCounterAccount(*typed))
        return;
    const QList<std::pair<QString, QString>> blanks = {
        {kMobile, "00"}, {kLicence, "00"}, {kCnic, "000"}};
    for (const auto& [box, fill] : blanks)
        if (m_screen.isEmpty(box))
            m_screen.setText(box, fill);
    const Value code(*typed);
    // No area chosen stores area 0 without a name.
    const QString area = m_areas->currentText();
    const Value mobile(m_screen.trimmed(kMobile));
    // The order must match the placeholders of the UPDATE below. The mobile number stands twice,
    // for PhNo and CellNo, and the code comes last, for the WHERE.
    const QList<Value> values{Value(m_screen.trimmed(kCustomerName)),
                              Value(m_screen.trimmed(kAddress)),
                              Value(listEntryName(area)),
                              Value(listEntryCode(area).value_or(0)),
                              mobile,
                              mobile,
                              Value(m_screen.trimmed(kLicence)),
                              Value(m_types->currentText()),
                              Value(m_screen.trimmed(kCnic)),
                              code};
    // A stored account is replaced only after the question. The row is read again under the
    // write lock: when another workstation saved under the code meanwhile (two clerks who both
    // took the next free code), the question is asked about what it stored.
    const auto storedCustomers = [&] {
        return storedNames(QStringLiteral("customer"), QStringLiteral("AccNo"),
                           QStringLiteral("Name"), *typed);
    };
    // Holds the names the clerk has already agreed to replace. It starts empty, so a free code
    // asks nothing. Example: code 57 is free and asked is empty; another workstation stores a
    // customer under 57; the read in the transaction differs, continue starts the next round, and
    // now the question names that customer.
    std::vector<QString> asked;
    for (bool settled = false; !settled;) {
        try {
            const std::vector<QString> stored = storedCustomers();
            if (!stored.empty() && stored != asked &&
                !replaceConfirmed(QStringLiteral("Customer"), QStringLiteral("Customer Exists"),
                                  stored.front()))
                return;
            asked = stored;
            Transaction transaction(db());
            if (storedCustomers() != asked)
                continue;
            // A new code first gets a bare row with balance 0, then the UPDATE fills it like an
            // existing one. The UPDATE leaves BALANCE out, so replacing a customer keeps the
            // stored balance.
            if (asked.empty())
                db().exec(QStringLiteral("INSERT INTO customer (AccNo, BALANCE) VALUES (?, 0)"),
                          {code});
            db().exec(QStringLiteral("UPDATE customer SET Name = ?, Address = ?, City = ?, "
                                     "Terr = ?, PhNo = ?, CellNo = ?, LIC = ?, Type = ?, CNIC = ? "
                                     "WHERE AccNo = ?"),
                      values);
            if (m_hooks.beforeCommit)
                m_hooks.beforeCommit();
            transaction.commit();
            settled = true;
        } catch (const std::exception& error) {
            prompt().message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                             QString::fromUtf8(error.what()));
            return;
        }
    }
    fillCustomerList(0);
    prompt().message(PromptIcon::Information, QStringLiteral("Save"),
                     QStringLiteral("Recode Saved"));
    moveFocus(QStringLiteral("B3"));
}

void PartyCards::customerDelete()
{
    if (forms::refusedForClosedData(m_session))
        return;
    const std::optional<qint32> code = typedCode(kCustomerCode, kCodeCaption);
    if (!code)
        return;
    const Params params{Value(*code)};
    try {
        // Rows in InvPar or AccDet under this code would lose their customer, so one found in
        // either table stops the delete before the question is asked.
        if (RecordExists(db(), QStringLiteral("InvPar"), QStringLiteral("AccNo"),
                         QStringLiteral("AccNo = ?"), params) ||
            RecordExists(db(), QStringLiteral("AccDet"), QStringLiteral("AccNo"),
                         QStringLiteral("AccNo = ?"), params)) {
            prompt().message(PromptIcon::Critical, QStringLiteral("Delete"),
                             QStringLiteral("There are some records attached to the customer. "
                                            "Can not delete"));
            return;
        }
        if (prompt().ask(PromptIcon::Warning, QStringLiteral("Delete"),
                         QStringLiteral("Are you sure to delete the customer?"),
                         PromptAnswer::Yes) == PromptAnswer::No)
            return;
        db().exec(QStringLiteral("DELETE FROM customer WHERE AccNo = ?"), params);
    } catch (const std::exception& error) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                         QString::fromUtf8(error.what()));
        return;
    }
    fillCustomerList(0);
    customerClear();
    prompt().message(PromptIcon::Information, QStringLiteral("Delete"),
                     QStringLiteral("Record Deleted"));
}

} // namespace vz::accounts
