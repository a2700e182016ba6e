/*
 * Runs the company, supplier, area and customer cards: control names and typed text come in,
 * database reads and writes follow, and results go to the screen state, the grids and the two
 * combos. Company, supplier and area share one set of methods, steered by a `SimpleCard`, and
 * `cardOf` leads from a control name back to its card. Those methods tell the cards apart by
 * address, so pass the three static objects by reference and never a copy. Saving, deleting and
 * rebuilding stop first when closed data is open, and refill the affected list once they succeed.
 */
#include "accounts/PartyCards.h"

#include "accounts/SupplierRebuild.h"
#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "data/KeyFilters.h"
#include "data/LikePattern.h"
#include "data/Passwords.h"
#include "data/SupplierRebuildCode.h"
#include "data/TextNumber.h"
#include "forms/ClosedDataRefusal.h"
#include "forms/KeyCodes.h"
#include "forms/ReportRun.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

namespace vz::accounts {

namespace {

using forms::kEnter;

// The customer grid belongs to no `SimpleCard`, so `gridDoubleClicked` tests for this name before
// it asks `cardOf`.
const QString kCustomerGrid = QStringLiteral("MSC");
const QString kCustomerSearch = QStringLiteral("Text4");
// The Close buttons of the four cards.
const QStringList kCloseButtons{"Bx", "Command14", "Command15", "Command16"};

} // namespace

// The values stand in the member order of `SimpleCard`, so a member added or moved there must be
// matched in all three cards. The empty strings switch the address handling off. The report's join
// lists only companies that have stock rows, with the number of those rows.
const SimpleCard& companyCard()
{
    static const SimpleCard card{
        "company",
        "SNO",
        "Name",
        "",
        "cText1",
        "cText2",
        "",
        "cCommand5",
        "cCommand1",
        "cCommand2",
        "cCommand3",
        "Command9",
        "cText4",
        "cMSC",
        "Company",
        "Company Exists",
        "Company Code is invalid",
        "Company name is invalid",
        "",
        "cCommand3",
        "cText1",
        "There are some records attached to the company. Can not delete",
        "Are you sure to delete the company?",
        "ComR",
        "SELECT company.SNO, company.Name AS Name, COUNT(stock.Cmp) AS Items FROM company, stock "
        "WHERE company.SNO = stock.Cmp GROUP BY company.Name, company.SNO",
        {800, 3700},
        "Company Code"};
    return card;
}

// The one simple card with an address, hence three widths for the three columns `fillList`
// selects. After a clear the focus goes to the name box, as `nextCode` has already filled in the
// number.
const SimpleCard& supplierCard()
{
    static const SimpleCard card{
        "Topay",
        "AccNo",
        "Name",
        "Address",
        "Text7",
        "Text8",
        "Text9",
        "Command5",
        "Command6",
        "Command7",
        "Command8",
        "Command10",
        "Text13",
        "PMSC",
        "Party",
        "",
        "Party Code is invalid",
        "Supplier name is invalid",
        "Supplier Address is invalid",
        "Command8",
        "Text8",
        "There are some purchase invoices attached to the Party. Can not delete",
        "Are you sure to delete the Party?",
        "rptPay",
        "SELECT AccNo, Name, Address, Amt FROM Topay ORDER BY Name",
        {800, 3000, 3000},
        "Supplier Code"};
    return card;
}

// Here the name column is itself called `Area`. Customers point to `SNO` through `customer.Terr`,
// which is what `deleteRefused` looks for.
const SimpleCard& areaCard()
{
    static const SimpleCard card{"Terr",
                                 "SNO",
                                 "Area",
                                 "",
                                 "Text5",
                                 "Text6",
                                 "",
                                 "Command1",
                                 "Command2",
                                 "Command3",
                                 "Command4",
                                 "Command11",
                                 "Text14",
                                 "AMSC",
                                 "Area",
                                 "Area Exists",
                                 "Area Code is invalid",
                                 "Area name is invalid",
                                 "",
                                 "Command4",
                                 "Text5",
                                 "There are some Customers attached to the Area. Can not delete",
                                 "Are you sure to delete the Area?",
                                 "rptArea",
                                 "SELECT SNO, Area FROM Terr ORDER BY Area",
                                 {800, 3700},
                                 "Area Code"};
    return card;
}

namespace {

// Finds the card that owns a control: `AMSC` gives the area card, `Text7` the supplier card. Empty
// names are skipped, otherwise an empty control name would match a card without an address box.
// Customer controls such as `Text1` give null, so callers must test the result.
const SimpleCard* cardOf(const QString& control)
{
    for (const SimpleCard* card : {&companyCard(), &supplierCard(), &areaCard()}) {
        for (const QString& name :
             {card->codeBox, card->nameBox, card->addressBox, card->nextButton, card->saveButton,
              card->deleteButton, card->clearButton, card->printButton, card->searchBox,
              card->grid})
            if (!name.isEmpty() && name == control)
                return card;
    }
    return nullptr;
}

} // namespace

PartyCards::PartyCards(AppSession& session, PartyCardsHooks hooks)
    : m_session(session), m_hooks(std::move(hooks)), m_areas(std::make_unique<QComboBox>()),
      m_types(std::make_unique<QComboBox>())
{
    // `m_ownedGrids` owns the grids and `m_grids` only points to them; growing the vector moves
    // the owning pointers, not the grids. The names must equal the `grid` fields of the cards,
    // because `fillList` looks its grid up by that field.
    for (const QString& name :
         {QStringLiteral("cMSC"), QStringLiteral("PMSC"), QStringLiteral("AMSC"), kCustomerGrid}) {
        m_ownedGrids.push_back(std::make_unique<FlexGrid>());
        m_ownedGrids.back()->setObjectName(name);
        m_grids.insert(name, m_ownedGrids.back().get());
    }
    m_areas->setObjectName(QStringLiteral("Combo1"));
    m_types->setObjectName(QStringLiteral("Combo2"));
}

// Defined here because the header only declares `FlexGrid`, and destroying the owned grids needs
// the full type.
PartyCards::~PartyCards() = default;

Database& PartyCards::db()
{
    return m_session.db();
}

UiPrompt& PartyCards::prompt()
{
    return m_session.services.prompt;
}

// `name` must be one of the four names registered in the constructor; any other gives a null
// pointer, which is dereferenced here.
FlexGrid& PartyCards::grid(const QString& name)
{
    return *m_grids.value(name);
}

void PartyCards::open()
{
    // Each step of the opening goes on when the one before it failed.
    fillCustomerList(0);
    fillAreaChoice();
    for (const SimpleCard* card : {&companyCard(), &areaCard(), &supplierCard()}) {
        fillList(*card, QString());
        nextCode(*card);
    }
    // Emptied first, so opening again does not list the two types twice.
    m_types->clear();
    m_types->addItems({QStringLiteral("W"), QStringLiteral("R")});
    customerNextCode();
}

// Table and column names are set into the text because placeholders can stand only for values;
// they come from the fixed cards. The typed prefix travels as a parameter. For the area card
// without a prefix the statement is `SELECT SNO, Area FROM Terr ORDER BY SNO`.
void PartyCards::fillList(const SimpleCard& card, const QString& prefix)
{
    QStringList columns{card.key, card.nameColumn};
    if (!card.addressColumn.isEmpty())
        columns << card.addressColumn;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(", "), card.table);
    Params params;
    if (!prefix.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + db().dialect().likeIgnoringCase(card.nameColumn);
        params << Value(startsWithPattern(prefix));
    }
    // Only the company list has a choice of order; supplier and area lists are sorted by their
    // key.
    const bool byName = &card == &companyCard() && m_companiesByName;
    sql += QStringLiteral(" ORDER BY ") + (byName ? card.nameColumn : card.key);
    FlexGrid& list = grid(card.grid);
    try {
        FillGrid(db(), sql, params, list);
    } catch (const std::exception&) {
    }
    // The grid's running number is hidden: the code is the first column a double-click reads.
    list.setColWidth(0, 0);
    // Widths start at grid column 1, because column 0 is the hidden running number: the company's
    // 800 goes to column 1 and 3700 to column 2. The second test matters when a failed read leaves
    // fewer columns.
    for (int c = 0; c < card.widths.size() && c + 1 < list.cols(); ++c)
        list.setColWidth(c + 1, twipsToPixels(card.widths[c]));
}

// No value means the box gave no usable number. The focus is then back in that box, and the caller
// must stop without reading or writing a record.
std::optional<qint32> PartyCards::typedCode(const QString& box, const QString& caption)
{
    const std::optional<qint32> code = boxWholeNumber(prompt(), caption, m_screen.text(box));
    if (!code)
        moveFocus(box);
    return code;
}

// Shows the record stored under the typed code. An unknown code leaves the name and address as
// they are and still moves on to the name box, so a new record can be entered under that number.
void PartyCards::lookup(const SimpleCard& card)
{
    const std::optional<qint32> typed = typedCode(card.codeBox, card.codeCaption);
    if (!typed)
        return;
    const Value code(*typed);
    const QString where = card.key + QStringLiteral(" = ?");
    // A count without a number is taken as 0, that is, as no record. A code stored twice still
    // passes the test and shows a name.
    if (CountRecords(db(), card.table, where, {code}).numberOr(0) >= 1) {
        m_screen.setText(card.codeBox, code.toText());
        m_screen.setText(
            card.nameBox,
            GetFieldValue(db(), card.table, card.nameColumn, where, {code}).textOr(QString()));
        if (!card.addressBox.isEmpty())
            m_screen.setText(card.addressBox,
                             GetFieldValue(db(), card.table, card.addressColumn, where, {code})
                                 .textOr(QString()));
    }
    moveFocus(card.nameBox);
}

// When the next number cannot be read, the code box keeps its text and the name is still handled
// below.
void PartyCards::nextCode(const SimpleCard& card)
{
    try {
        m_screen.setText(card.codeBox, QString::number(NextNumber(db(), card.table, card.key)));
    } catch (const std::exception&) {
    }
    // The area card keeps its name; the others start a clean record.
    if (&card != &areaCard())
        m_screen.setText(card.nameBox, QString());
}

// The boxes are emptied before `nextCode` runs; if that finds no number, the code box stays empty
// and a later `save` asks for the code. The focus moves last.
void PartyCards::clear(const SimpleCard& card)
{
    for (const QString& box : {card.codeBox, card.nameBox, card.addressBox})
        if (!box.isEmpty())
            m_screen.setText(box, QString());
    nextCode(card);
    moveFocus(card.focusAfterClear);
}

// Settles whether the typed code means a new row or a replacement, then leaves the remaining
// checks and the writing to `saveRecord`.
void PartyCards::save(const SimpleCard& card)
{
    if (forms::refusedForClosedData(m_session))
        return;
    if (m_screen.isEmpty(card.codeBox)) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Code"), card.codeMessage);
        moveFocus(card.codeBox);
        return;
    }
    const std::optional<qint32> typed = typedCode(card.codeBox, card.codeCaption);
    if (!typed)
        return;
    std::vector<QString> stored;
    try {
        stored = storedNames(card.table, card.key, card.nameColumn, *typed);
    } catch (const std::exception&) {
    }
    // A code stored twice (by changes made outside) is no one record: a further row is added.
    bool replace = false;
    // No name under the code leads to an insert, and exactly one leads to an update once the user
    // has agreed. Any answer other than Yes ends the save with nothing written.
    if (stored.size() == 1) {
        if (!replaceConfirmed(card.replaceNoun, card.replaceTitle, stored.front()))
            return;
        replace = true;
    }
    saveRecord(card, *typed, replace);
}

// The size of the result is the number of rows under the code, which `save` relies on: a row whose
// name holds no text still adds an empty entry.
std::vector<QString> PartyCards::storedNames(const QString& table, const QString& key,
                                             const QString& nameColumn, qint32 code)
{
    std::vector<QString> stored;
    QSqlQuery q =
        db().exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(nameColumn, table, key),
                  {Value(code)});
    while (q.next())
        stored.push_back(db().read(q, 0).textOr(QString()));
    return stored;
}

// For the noun `Area` and the stored name `North` the question reads "Area exists with the name
// NORTH. Do you want to replace?". The capitals are for display only.
bool PartyCards::replaceConfirmed(const QString& noun, const QString& title,
                                  const QString& storedName)
{
    const QString question = noun + QStringLiteral(" exists with the name ") +
                             storedName.toUpper() + QStringLiteral(". Do you want to replace?");
    return prompt().ask(PromptIcon::Information, title, question, PromptAnswer::No) ==
           PromptAnswer::Yes;
}

// Checks the boxes, writes the row, reports it and refreshes the lists. `replace` must be settled
// by the caller, because the stored rows are not looked at again here. True is returned only after
// the row was written.
bool PartyCards::saveRecord(const SimpleCard& card, qint32 codeNumber, bool replace)
{
    const QList<std::pair<QString, QString>> checks = {{card.codeBox, card.codeMessage},
                                                       {card.nameBox, card.nameMessage},
                                                       {card.addressBox, card.addressMessage}};
    const QStringList titles{QStringLiteral("Code"), QStringLiteral("Name"),
                             QStringLiteral("Address")};
    // `checks` and `titles` run in step, so index 2 is the address in both. The first empty box
    // gets the message and the focus, and nothing is written. A card without an address box has an
    // empty name there and passes.
    for (int k = 0; k < checks.size(); ++k) {
        const auto& [box, message] = checks[k];
        if (!box.isEmpty() && m_screen.isEmpty(box)) {
            prompt().message(PromptIcon::Critical, titles[k], message);
            moveFocus(box);
            return false;
        }
    }
    const Value code(codeNumber);
    const Value name(m_screen.trimmed(card.nameBox));
    const Value address(m_screen.trimmed(card.addressBox));
    const bool hasAddress = !card.addressColumn.isEmpty();
    try {
        // The update sets the name and, where there is one, the address. A supplier's `AMT` is not
        // among the columns, so replacing the record leaves the amount owed untouched.
        if (replace) {
            if (hasAddress)
                db().exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                              .arg(card.table, card.nameColumn, card.addressColumn, card.key),
                          {name, address, code});
            else
                db().exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                              .arg(card.table, card.nameColumn, card.key),
                          {name, code});
        } else if (hasAddress) {
            // A new supplier owes nothing yet.
            db().exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, AMT) VALUES (?, ?, ?, 0)")
                          .arg(card.table, card.key, card.nameColumn, card.addressColumn),
                      {code, name, address});
        } else {
            db().exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                          .arg(card.table, card.key, card.nameColumn),
                      {code, name});
        }
    } catch (const std::exception& error) {
        // Leaving here skips the success message and the refill, so the typed values stay in the
        // boxes for another try.
        prompt().message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                         QString::fromUtf8(error.what()));
        return false;
    }
    if (replace)
        prompt().message(PromptIcon::Information, QStringLiteral("Update Record"),
                         QStringLiteral("Record updated "));
    else
        prompt().message(PromptIcon::Information, QStringLiteral("New Record"),
                         QStringLiteral("Record Added"));
    if (&card == &areaCard())
        fillAreaChoice();
    // The empty prefix lists the whole table whatever the search box holds, so the saved record is
    // sure to be in the list.
    fillList(card, QString());
    moveFocus(card.focusAfterSave);
    return true;
}

// Tells whether other tables still name the code, which would be left pointing at nothing after a
// delete. The area is the case that falls through to the last line, so a further card would need a
// branch of its own.
bool PartyCards::deleteRefused(const SimpleCard& card, qint32 code)
{
    const Params params{Value(code)};
    // The column serves both as the field read and as the condition: `used("stock", "Cmp")` looks
    // in `stock` for a row where `Cmp = ?`.
    const auto used = [&](const char* table, const char* column) {
        return RecordExists(db(), QLatin1String(table), QLatin1String(column),
                            QLatin1String(column) + QStringLiteral(" = ?"), params);
    };
    if (&card == &companyCard())
        return used("stcard", "Cmp") || used("stock", "Cmp");
    if (&card == &supplierCard())
        // Its purchase cards, or a ledger whose payable would vanish with it.
        return used("stcard", "Party") || used("PartyDet", "AccNo");
    return used("customer", "Terr");
}

// An empty code box ends the call without a message. The references are checked before the
// question, so the user is not asked about a delete that would be refused anyway.
void PartyCards::remove(const SimpleCard& card)
{
    if (m_screen.isEmpty(card.codeBox) || forms::refusedForClosedData(m_session))
        return;
    const std::optional<qint32> typed = typedCode(card.codeBox, card.codeCaption);
    if (!typed)
        return;
    const qint32 code = *typed;
    // The reference check stands inside the `try` too: if it fails, the error is shown and the
    // delete is never reached.
    try {
        if (deleteRefused(card, code)) {
            prompt().message(PromptIcon::Critical, QStringLiteral("Delete"), card.deleteRefusal);
            return;
        }
        if (prompt().ask(PromptIcon::Warning, QStringLiteral("Delete"), card.deleteQuestion,
                         PromptAnswer::Yes) == PromptAnswer::No)
            return;
        db().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(card.table, card.key),
                  {Value(code)});
    } catch (const std::exception& error) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                         QString::fromUtf8(error.what()));
        return;
    }
    fillList(card, QString());
    prompt().message(PromptIcon::Information, QStringLiteral("Delete"),
                     QStringLiteral("Record Deleted"));
    clear(card);
}

// Does nothing when the window supplied no `reports` hook. The statement runs without parameters,
// so it must be complete as passed.
void PartyCards::print(const QString& report, const QString& sql)
{
    if (m_hooks.reports)
        forms::runReport(m_session, m_hooks.reports, {report, {sql, {}}});
}

// The customer card picks its area from this combo, so it is filled at opening and again after an
// area is saved, when a name may be new or changed.
void PartyCards::fillAreaChoice()
{
    FillList(db(), QStringLiteral("SELECT SNO, Area FROM Terr ORDER BY SNO"), {}, m_areas.get(),
             true, false);
}

// Builds the supplier list anew from the companies, after a code has been entered. Suppliers
// without a company are named to the user first, and only a Yes puts their codes on the list of
// those that may be dropped.
void PartyCards::rebuildSuppliers()
{
    const std::optional<QString> typed =
        prompt().input(QStringLiteral("Code"), QStringLiteral("Enter Code Please"),
                       QStringLiteral("000"), PromptEcho::Password);
    const Value stored = InfoStore(db()).read(InfoRow::SupplierRebuildCode);
    // A cancelled input, a stored value that is not text and a code that does not match all end
    // here without a message.
    if (!typed || !stored.isText() || !Passwords::matches(stored.toText(), *typed))
        return;
    if (forms::refusedForClosedData(m_session))
        return;
    SupplierRebuildResult result;
    try {
        // The suppliers the books still name are dropped only when the user says so, by name.
        QList<qint32> mayDrop;
        const std::vector<SupplierWithoutCompany> named = suppliersWithoutCompany(db());
        // Any answer but Yes does not cancel the rebuild; it runs with an empty `mayDrop`.
        if (!named.empty() &&
            prompt().ask(PromptIcon::Warning, QStringLiteral("Suppliers Without Company"),
                         dropSuppliersQuestion(named), PromptAnswer::No) == PromptAnswer::Yes) {
            for (const SupplierWithoutCompany& supplier : named)
                mayDrop << supplier.code;
        }
        result = rebuildSuppliersFromCompanies(db(), mayDrop, m_hooks.beforeCommit);
    } catch (const std::exception& error) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                         QString::fromUtf8(error.what()));
        return;
    }
    // With both counts at 0 there is no new list to show, so neither the refill nor the message
    // follows.
    if (result.rebuilt == 0 && result.kept == 0)
        return;
    fillList(supplierCard(), QString());
    prompt().message(PromptIcon::None, QString(), QStringLiteral("Completed"));
}

// Copies the current row of a search list into the boxes of its card. Row 0 and a row past the end
// are ignored, so a double click with no record under it changes nothing.
void PartyCards::gridDoubleClicked(const QString& name)
{
    FlexGrid& list = grid(name);
    const int row = list.currentRow();
    if (row < 1 || row >= list.rows())
        return;
    // A column the grid does not have reads as empty text, so its box is emptied and does not keep
    // the previous record's value.
    const auto cell = [&](int column) {
        return column < list.cols() ? list.text(row, column) : QString();
    };
    if (name == kCustomerGrid) {
        // Position k takes grid column k + 1: `Text1` is column 1 and `Text10`, at position 4, is
        // column 5. The gaps at positions 3 and 6 are columns 4 and 7, the area and the type,
        // which go to the combos below.
        const QStringList boxes{"Text1", "Text2", "Text3", "", "Text10", "Text11", "", "Text12"};
        for (int k = 0; k < boxes.size(); ++k)
            if (!boxes[k].isEmpty())
                m_screen.setText(boxes[k], cell(k + 1));
        chooseArea(ValInt32(cell(4)));
        m_types->setCurrentText(cell(7));
        return;
    }
    const SimpleCard* card = cardOf(name);
    if (!card)
        return;
    m_screen.setText(card->codeBox, cell(1));
    m_screen.setText(card->nameBox, cell(2));
    if (!card->addressBox.isEmpty())
        m_screen.setText(card->addressBox, cell(3));
    moveFocus(card == &companyCard() ? card->codeBox : card->nameBox);
}

// Controls with a task of their own are matched first by exact name; what remains is looked up
// through `cardOf`. A name that fits nowhere does nothing.
void PartyCards::clicked(const QString& control)
{
    if (control == QLatin1String("Command13")) {
        rebuildSuppliers();
    } else if (control == QLatin1String("cxpOption1") || control == QLatin1String("cxpOption2")) {
        m_companiesByName = control == QLatin1String("cxpOption1");
        // The text in the search box is passed on, so changing the order keeps the current filter.
        fillList(companyCard(), m_screen.text(companyCard().searchBox));
    } else if (control == QLatin1String("xpOption1") || control == QLatin1String("xpOption2")) {
        m_customersByName = control == QLatin1String("xpOption1");
        fillCustomerList(0);
    } else if (control == QLatin1String("Option3(0)") || control == QLatin1String("Option3(1)")) {
        m_customerSearchMode = control == QLatin1String("Option3(1)") ? 1 : 0;
        // Emptied before the refill, so text typed for one kind of search is not carried over to
        // the other.
        m_screen.setText(kCustomerSearch, QString());
        moveFocus(kCustomerSearch);
        fillCustomerList(m_customerSearchMode);
    } else if (control == QLatin1String("C5")) {
        customerNextCode();
    } else if (control == QLatin1String("B1")) {
        customerSave();
    } else if (control == QLatin1String("B2")) {
        customerDelete();
    } else if (control == QLatin1String("B3")) {
        customerClear();
    } else if (control == QLatin1String("Command12")) {
        // The join with `Terr` leaves out a customer whose area number has no row there, and
        // accounts numbered 3 or lower are not printed.
        print(QStringLiteral("rptCust"),
              QStringLiteral("SELECT AccNo, Name, Address, CellNo, LIC, customer.Terr, Area, Type "
                             "FROM customer, Terr WHERE customer.Terr = Terr.SNO AND AccNo > 3 "
                             "ORDER BY AccNo"));
    } else if (kCloseButtons.contains(control)) {
        if (m_hooks.close)
            m_hooks.close();
    } else if (const SimpleCard* card = cardOf(control)) {
        // `cardOf` also finds a card by its boxes and its grid; clicks on those match no button
        // here and have no effect.
        if (control == card->nextButton)
            nextCode(*card);
        else if (control == card->saveButton)
            save(*card);
        else if (control == card->deleteButton)
            remove(*card);
        else if (control == card->clearButton)
            clear(*card);
        else if (control == card->printButton)
            print(card->report, card->reportSql);
    }
}

// Up walks back from `Text11` to `Text10` and on to `Text3`, the reverse of what Enter does in
// `keyPress`. True is returned only when the focus was moved.
bool PartyCards::keyDown(const QString& control, int key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Up)
        return false;
    if (control == QLatin1String("Text10"))
        moveFocus(QStringLiteral("Text3"));
    else if (control == QLatin1String("Text11"))
        moveFocus(QStringLiteral("Text10"));
    else
        return false;
    return true;
}

UiPrompt* PartyCards::refusalPrompt()
{
    return &m_session.services.prompt;
}

// The code box of each card takes the card's number, read whole, by every road.
forms::BoxForm PartyCards::boxForm(const QString& control)
{
    // `Text1` is tested by name because the customer card has no `SimpleCard`. For `cText1` the
    // second test gives a whole number captioned "Company Code"; other controls get the default
    // form.
    if (control == QLatin1String("Text1"))
        return forms::BoxForm::whole(QStringLiteral("Customer Code"));
    if (const SimpleCard* card = cardOf(control); card && control == card->codeBox)
        return forms::BoxForm::whole(card->codeCaption);
    return {};
}

// Returns the character the box should receive, or 0 when the key is used up. Enter in a code box
// looks the record up, and in the boxes listed in `moves` it goes on to the next control.
int PartyCards::keyPress(const QString& control, int ascii)
{
    const SimpleCard* card = cardOf(control);
    const bool codeBox = (card && control == card->codeBox) || control == QLatin1String("Text1");
    // This filter runs before the test for Enter, so the lookup depends on `DigitsOnly` letting
    // Enter through.
    if (codeBox || control == QLatin1String("Text10"))
        ascii = DigitsOnly(ascii);
    // The two combos take no typed characters; only Enter is passed on.
    if (control == QLatin1String("Combo1") || control == QLatin1String("Combo2"))
        return ascii == kEnter ? ascii : 0;
    if (ascii != kEnter)
        return ascii;
    // Enter leads through the customer boxes as `Text2`, `Text3`, `Text10`, `Text11`, `Combo2`. On
    // the simple cards it ends at the save button, for the supplier by way of `Text9`.
    static const QHash<QString, QString> moves = {
        {"cText2", "cCommand1"}, {"Text8", "Text9"},  {"Text9", "Command6"}, {"Text6", "Command2"},
        {"Text2", "Text3"},      {"Text3", "Text10"}, {"Text10", "Text11"},  {"Text11", "Combo2"},
    };
    if (control == QLatin1String("Text1"))
        customerLookup();
    else if (card && control == card->codeBox)
        lookup(*card);
    else if (moves.contains(control))
        moveFocus(moves.value(control));
    else
        return ascii;
    return 0;
}

void PartyCards::textTyped(const QString& control, const QString& text)
{
    // The screen state is updated before any list is refilled, because `fillCustomerList` is
    // handed only the mode and not the new text.
    m_screen.textTyped(control, text);
    if (control == kCustomerSearch) {
        fillCustomerList(m_customerSearchMode);
        return;
    }
    const SimpleCard* card = cardOf(control);
    if (card && control == card->searchBox)
        fillList(*card, text);
}

// The focus is placed first and the arrival handled after it, so the text is selected in the box
// that now has the focus.
void PartyCards::moveFocus(const QString& control)
{
    m_screen.placeFocus(control);
    focusArrived(control);
}

// Only the customer card's `Text2` and `Text3` are selected on arrival; boxes of the simple cards
// are left as they are.
void PartyCards::focusArrived(const QString& control)
{
    if (control == QLatin1String("Text2") || control == QLatin1String("Text3"))
        m_screen.selectAll(control);
}

} // namespace vz::accounts
