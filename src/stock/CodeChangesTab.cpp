/*
 * Shows the master counts and the companies with their items, and leads the user through giving an
 * item or a company a new code. Both changes follow one path: Enter in the old box looks the code
 * up and fills in the name, Enter in the new box checks that the code is free and enables the save
 * button, and the save goes out through m_hooks. The screen state carries everything between these
 * steps; the tab keeps no record of what was tested. A successful save reads the counts and the
 * list again.
 */
#include "stock/CodeChangesTab.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/WorkerRun.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "stock/ItemMasterStore.h"

namespace vz::stock {

namespace {

// Control names as the screen state knows them. The handlers compare the incoming name with these
// to tell the item's boxes from the company's.
const QString kChangeOldItem = QStringLiteral("Text6");
const QString kChangeNewItem = QStringLiteral("Text7");
const QString kChangeItemName = QStringLiteral("Text8");
const QString kChangeOldCompany = QStringLiteral("Text9");
const QString kChangeNewCompany = QStringLiteral("Text10");
const QString kChangeCompanyName = QStringLiteral("Text11");
const QString kChangeSaveItem = QStringLiteral("Command7");
const QString kChangeSaveCompany = QStringLiteral("Command8");
const QString kChangeAppTitle = QStringLiteral("VazaDaro");

// The rows under a code: how many, and the name of the first.
struct ChangeCodeRows {
    qint64 count = 0;
    QString name;
};

// Walks all matching rows instead of stopping at the first, because callers need the exact number
// for their messages. No match gives count 0 and an empty name. The code is compared as passed, so
// callers trim it first.
ChangeCodeRows changeItemRows(Database& db, const QString& code)
{
    ChangeCodeRows rows;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT ItemCode, ItemName FROM stock WHERE ItemCode = ?"), {code});
    while (q.next()) {
        if (rows.count++ == 0)
            rows.name = db.read(q, 1).textOr(QString());
    }
    return rows;
}

// The same walk over the company table. A count of 0 means the code is free, 1 that it can serve
// as an old code, and more that it is ambiguous and refused.
ChangeCodeRows changeCompanyRows(Database& db, qint32 code)
{
    ChangeCodeRows rows;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT SNO, Name FROM company WHERE SNO = ?"), {Value(code)});
    while (q.next()) {
        if (rows.count++ == 0)
            rows.name = db.read(q, 1).textOr(QString());
    }
    return rows;
}

// A company code as typed: digits only, within 32 bits.
std::optional<qint32> strictCompanyCode(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (const QChar c : trimmed) {
        // QChar::isDigit also accepts the digits of other scripts, so the 127 limit narrows it to
        // 0 to 9. A sign fails here too: "-5" and "+5" are both refused.
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    }
    bool ok = false;
    // Digits alone do not guarantee a fit: 2147483647 is accepted, while 2147483648 overflows,
    // leaves ok false and gives none. Leading zeros are dropped, so "007" becomes 7.
    const qint32 code = trimmed.toInt(&ok);
    return ok ? std::optional<qint32>(code) : std::nullopt;
}

} // namespace

// The session, screen and hooks are kept as references, so they must outlive the tab. The grid is
// created without a parent and belongs to m_companies.
CodeChangesTab::CodeChangesTab(AppSession& session, forms::ScreenState& screen,
                               const ItemMasterHooks& hooks)
    : m_session(session), m_screen(screen), m_hooks(hooks),
      m_companies(std::make_unique<FlexGrid>())
{
    m_companies->setObjectName(QStringLiteral("MSCS"));
}

// Defined here because the header only forward declares FlexGrid, and unique_ptr needs the
// complete type to delete it.
CodeChangesTab::~CodeChangesTab() = default;

void CodeChangesTab::refresh()
{
    // Labels, captions and the numbers from masterCounts are matched by position, so a change of
    // order in one must be made in all three.
    const QStringList labels = {QStringLiteral("Label3"), QStringLiteral("Label6"),
                                QStringLiteral("Label7"), QStringLiteral("Label8"),
                                QStringLiteral("Label10")};
    const QStringList captions = {
        QStringLiteral("Total Stock Items :   "), QStringLiteral("Total Customers  :   "),
        QStringLiteral("Total Companies :   "), QStringLiteral("Total Parties         :   "),
        QStringLiteral("Sale Tax Items     :   ")};
    // The counts and the companies' items go through every item: they are read beside the
    // window. What cannot be read shows as a failing read did: the captions alone, an empty grid.
    std::optional<QList<qint64>> counts;
    // The worker's function fills counts and companies by reference, and they are read after
    // runOnWorker has returned. An optional still empty by then marks a read that failed or never
    // ran.
    std::optional<GridTexts> companies;
    try {
        runOnWorker(m_session, QStringLiteral("Code Changes"),
                    QStringLiteral("The items are being counted."),
                    [&](Database& own, WorkerProgress&) {
                        // Each read has its own try, so a failed count still lets the company list
                        // load, and a failed list leaves the counts in place.
                        try {
                            counts = masterCounts(own);
                        } catch (const DbError&) {
                        }
                        try {
                            companies = ReadGridTexts(own, companiesWithItemsSql());
                        } catch (const DbError&) {
                        }
                    });
    } catch (const std::exception&) {
    }
    // QList::value gives 0 for an index past the end, so a list shorter than the five labels shows
    // zeros instead of reading out of range.
    for (int k = 0; k < labels.size(); ++k)
        m_screen.setText(labels[k],
                         captions[k] + (counts ? QString::number(counts->value(k)) : QString()));
    if (companies)
        ShowGridTexts(*m_companies, *companies);
    else
        EmptyGrid(*m_companies);
    // Set again after each fill, in twips. The loop is also bounded by the grid's own column
    // count, which may be below four.
    const int widths[] = {600, 600, 3500, 1000};
    for (int col = 0; col < 4 && col < m_companies->cols(); ++col)
        m_companies->setColWidth(col, twipsToPixels(widths[col]));
}

// Switching the button off is what makes the user pass the new code's test again: within this tab,
// newItemEntered and newCompanyEntered are the places that switch it on.
void CodeChangesTab::backTo(const QString& box, const QString& button)
{
    m_screen.setEnabled(button, false);
    m_screen.placeFocus(box);
    m_screen.selectAll(box);
}

// Reacts to the two old code boxes alone. The new code and name boxes also give false, since
// arriving there changes nothing.
bool CodeChangesTab::focusArrived(const QString& control)
{
    if (control == kChangeOldItem)
        backTo(kChangeOldItem, kChangeSaveItem);
    else if (control == kChangeOldCompany)
        backTo(kChangeOldCompany, kChangeSaveCompany);
    else
        return false;
    return true;
}

// Enter in a code box runs that box's lookup, and in a name box it moves on to the save button if
// that is enabled. With the button disabled, the last branch still reports the key as handled for
// a name box, though the focus stays where it is.
bool CodeChangesTab::enterPressed(const QString& control)
{
    if (control == kChangeOldItem)
        oldItemEntered();
    else if (control == kChangeNewItem)
        newItemEntered();
    else if (control == kChangeOldCompany)
        oldCompanyEntered();
    else if (control == kChangeNewCompany)
        newCompanyEntered();
    else if (control == kChangeItemName && m_screen.control(kChangeSaveItem).enabled)
        m_screen.placeFocus(kChangeSaveItem);
    else if (control == kChangeCompanyName && m_screen.control(kChangeSaveCompany).enabled)
        m_screen.placeFocus(kChangeSaveCompany);
    else
        return control == kChangeItemName || control == kChangeCompanyName;
    return true;
}

// Left and Right walk along old code, new code, name and button. Right in Text7 goes to Text8, and
// from there to Command7 if it is enabled. Left in the old box matches no branch and gives false,
// so the caller can treat the key as unhandled.
bool CodeChangesTab::arrowPressed(const QString& control, int key)
{
    const bool right = key == Qt::Key_Right;
    const bool left = key == Qt::Key_Left;
    if (!right && !left)
        return false;
    // Holds references, not copies; they bind to the constants above, which live as long as the
    // program.
    struct Row {
        const QString& old;
        const QString& fresh;
        const QString& name;
        const QString& button;
    };
    for (const Row& row :
         {Row{kChangeOldItem, kChangeNewItem, kChangeItemName, kChangeSaveItem},
          Row{kChangeOldCompany, kChangeNewCompany, kChangeCompanyName, kChangeSaveCompany}}) {
        // Moves on without the lookup that Enter does, so the name box keeps what it held.
        if (control == row.old && right) {
            m_screen.placeFocus(row.fresh);
        } else if (control == row.fresh) {
            // Going left needs more than the focus move: backTo also disables the row's button and
            // selects the old code, as any return to that box does.
            m_screen.placeFocus(right ? row.name : row.old);
            if (left)
                backTo(row.old, row.button);
        } else if (control == row.name) {
            if (left)
                m_screen.placeFocus(row.fresh);
            else if (m_screen.control(row.button).enabled)
                m_screen.placeFocus(row.button);
        } else {
            continue;
        }
        return true;
    }
    return false;
}

bool CodeChangesTab::clicked(const QString& control)
{
    if (control == kChangeSaveItem)
        saveItemCode();
    else if (control == kChangeSaveCompany)
        saveCompanyCode();
    else
        return false;
    return true;
}

// Exactly one row lets the user go on. The save button is not touched on that path, since the new
// code has yet to be tested. A blank code has no test of its own and goes through the same lookup.
void CodeChangesTab::oldItemEntered()
{
    UiPrompt& prompt = m_session.services.prompt;
    const QString code = m_screen.trimmed(kChangeOldItem);
    const ChangeCodeRows rows = changeItemRows(m_session.db(), code);
    if (rows.count == 1) {
        m_screen.setText(kChangeItemName, rows.name);
        m_screen.placeFocus(kChangeNewItem);
        return;
    }
    if (rows.count > 1)
        prompt.message(PromptIcon::Critical, QStringLiteral("More than one items"),
                       QString::number(rows.count) + QStringLiteral(" Items with the code : ") +
                           m_screen.text(kChangeOldItem) +
                           QStringLiteral(" exist. Can not change"));
    else
        prompt.message(PromptIcon::Warning, QStringLiteral("Item Not Found"),
                       QStringLiteral("Item with code ") + m_screen.text(kChangeOldItem) +
                           QStringLiteral(" does not exist"));
    backTo(kChangeOldItem, kChangeSaveItem);
}

// The code is free only when no item row carries it. Typing an existing item's own code again
// therefore finds that item and is refused as in use.
void CodeChangesTab::newItemEntered()
{
    UiPrompt& prompt = m_session.services.prompt;
    const QString code = m_screen.trimmed(kChangeNewItem);
    if (code.isEmpty()) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Item Code"),
                       QStringLiteral("Enter the new item code please."));
    } else {
        const ChangeCodeRows rows = changeItemRows(m_session.db(), code);
        if (rows.count == 0) {
            m_screen.setEnabled(kChangeSaveItem, true);
            m_screen.placeFocus(kChangeItemName);
            return;
        }
        if (rows.count == 1)
            prompt.message(PromptIcon::Critical, QStringLiteral("Item Code in Use"),
                           QStringLiteral("The Code is already in use for item with Name : ") +
                               rows.name);
        else
            prompt.message(PromptIcon::Critical, QStringLiteral("More than one items"),
                           QString::number(rows.count) + QStringLiteral(" Items with the code : ") +
                               m_screen.text(kChangeNewItem) +
                               QStringLiteral(" exist. Can not change"));
    }
    // The blank, used and repeated codes all end here. The button may still be on from an earlier
    // Enter with a free code, so it is switched off before the user tries again.
    m_screen.setEnabled(kChangeSaveItem, false);
    m_screen.placeFocus(kChangeNewItem);
    m_screen.selectAll(kChangeNewItem);
}

// Shows the refusal itself but leaves the focus alone, so a caller that gets none must not show a
// second message and decides for itself where the user goes next.
std::optional<qint32> CodeChangesTab::companyCode(const QString& box)
{
    const std::optional<qint32> code = strictCompanyCode(m_screen.text(box));
    if (!code) {
        const QString text = m_screen.trimmed(box);
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Company Code"),
                                          text.isEmpty()
                                              ? QStringLiteral("Enter the company code please.")
                                              : QStringLiteral("Company code : ") + text +
                                                    QStringLiteral(" is not a whole number."));
    }
    return code;
}

// A code that cannot be read, one that is unknown and one held by several companies all end in
// backTo; just a single match fills the name and moves on.
void CodeChangesTab::oldCompanyEntered()
{
    const std::optional<qint32> code = companyCode(kChangeOldCompany);
    if (code) {
        UiPrompt& prompt = m_session.services.prompt;
        const ChangeCodeRows rows = changeCompanyRows(m_session.db(), *code);
        if (rows.count == 1) {
            m_screen.setText(kChangeCompanyName, rows.name);
            m_screen.placeFocus(kChangeNewCompany);
            return;
        }
        if (rows.count > 1)
            prompt.message(
                PromptIcon::Critical, QStringLiteral("More than one company"),
                QString::number(rows.count) + QStringLiteral(" Company with the code : ") +
                    m_screen.text(kChangeOldCompany) + QStringLiteral(" exist. Can not change"));
        else
            prompt.message(PromptIcon::Warning, QStringLiteral("Comapny Not Found"),
                           QStringLiteral("Company with code ") + m_screen.text(kChangeOldCompany) +
                               QStringLiteral(" does not exist"));
    }
    backTo(kChangeOldCompany, kChangeSaveCompany);
}

void CodeChangesTab::newCompanyEntered()
{
    UiPrompt& prompt = m_session.services.prompt;
    const std::optional<qint32> code = companyCode(kChangeNewCompany);
    if (code) {
        const ChangeCodeRows rows = changeCompanyRows(m_session.db(), *code);
        if (rows.count == 0) {
            // The question is asked once the code is known to be free. Any answer but Yes leaves
            // the button and the focus as they were.
            if (prompt.ask(PromptIcon::Warning, kChangeAppTitle,
                           QStringLiteral("Stock related to this company will be associated to "
                                          "the new code automatically. Do you want to continue?"),
                           PromptAnswer::Yes) == PromptAnswer::Yes) {
                m_screen.setEnabled(kChangeSaveCompany, true);
                m_screen.placeFocus(kChangeCompanyName);
            }
            return;
        }
        if (rows.count == 1)
            prompt.message(PromptIcon::Critical, QStringLiteral("Company Code in Use"),
                           QStringLiteral("The Code is already in use for company with Name : ") +
                               rows.name);
        else
            prompt.message(
                PromptIcon::Critical, QStringLiteral("More than one company"),
                QString::number(rows.count) + QStringLiteral(" Companies with the code : ") +
                    m_screen.text(kChangeNewCompany) + QStringLiteral(" exist. Can not change"));
    }
    m_screen.setEnabled(kChangeSaveCompany, false);
    m_screen.placeFocus(kChangeNewCompany);
    m_screen.selectAll(kChangeNewCompany);
}

// Hands over the two trimmed codes and not the name box, so this changes the item's code alone,
// whereas the company's change also takes a name. After a refusal or an error the boxes keep their
// text for another try.
void CodeChangesTab::saveItemCode()
{
    UiPrompt& prompt = m_session.services.prompt;
    // CodeChangeRefused derives from std::runtime_error, so its handler must come first; in the
    // other order the general one would catch it and its own icon and title would be lost.
    try {
        m_hooks.changeItemCode(m_session.db(), m_screen.trimmed(kChangeOldItem),
                               m_screen.trimmed(kChangeNewItem), m_hooks.beforeCommit);
    } catch (const CodeChangeRefused& refused) {
        prompt.message(refused.icon, refused.title, refused.text);
        return;
    } catch (const std::exception& error) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Code Change"),
                       QString::fromUtf8(error.what()));
        return;
    }
    prompt.message(PromptIcon::Information, QStringLiteral("Code Change"),
                   QStringLiteral("Item code changed."));
    refresh();
}

// An enabled button only shows that some earlier Enter passed, so both boxes are read and looked
// up again here. The old code is tested before the new one, so when both are wrong the user sees
// the old one's message.
void CodeChangesTab::saveCompanyCode()
{
    UiPrompt& prompt = m_session.services.prompt;
    const std::optional<qint32> oldCode = companyCode(kChangeOldCompany);
    if (!oldCode)
        return;
    const std::optional<qint32> newCode = companyCode(kChangeNewCompany);
    if (!newCode)
        return;
    Database& db = m_session.db();
    const ChangeCodeRows old = changeCompanyRows(db, *oldCode);
    if (old.count == 0) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Company not found"),
                       QStringLiteral("Company with code : ") + m_screen.text(kChangeOldCompany) +
                           QStringLiteral(" does not exist"));
        backTo(kChangeOldCompany, kChangeSaveCompany);
        return;
    }
    if (old.count > 1) {
        prompt.message(PromptIcon::Critical, QStringLiteral("More than one company"),
                       QString::number(old.count) + QStringLiteral(" Companies with the code : ") +
                           m_screen.text(kChangeOldCompany) +
                           QStringLiteral(" exist. Can not change"));
        return;
    }
    // This also covers an unchanged code: with 12 in both boxes, the old lookup finds one company
    // and so does this one, and the change is refused as already existing.
    const ChangeCodeRows fresh = changeCompanyRows(db, *newCode);
    if (fresh.count == 1) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Company code exist"),
                       QStringLiteral("Company with code : ") + m_screen.text(kChangeNewCompany) +
                           QStringLiteral(" already exist. Can not change"));
        m_screen.placeFocus(kChangeNewCompany);
        return;
    }
    if (fresh.count > 1) {
        prompt.message(
            PromptIcon::Critical, QStringLiteral("More than one Company"),
            QString::number(fresh.count) + QStringLiteral(" Companies with the code : ") +
                m_screen.text(kChangeNewCompany) + QStringLiteral(" exist. Can not change"));
        return;
    }
    try {
        // The name goes as it stands in the box, untrimmed: oldCompanyEntered filled it from the
        // company row, and an edit made since then becomes the new name.
        m_hooks.changeCompanyCode(db, *oldCode, *newCode, m_screen.text(kChangeCompanyName),
                                  m_hooks.beforeCommit);
    } catch (const CodeChangeRefused& refused) {
        prompt.message(refused.icon, refused.title, refused.text);
        return;
    } catch (const std::exception& error) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Code Change"),
                       QString::fromUtf8(error.what()));
        return;
    }
    refresh();
    // No message here, unlike the item code's change: the focus back in the old code's box, its
    // button disabled, ends the change.
    backTo(kChangeOldCompany, kChangeSaveCompany);
}

} // namespace vz::stock
