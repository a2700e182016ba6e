/*
 * Runs the item form of a stock editor and passes keys, clicks, typed text and focus moves on to
 * the picker, the grid tab and the codes part. Box contents, locks and focus all live in one
 * m_screen, which the picker, grid and codes parts work on too. A code typed in the form goes
 * through search, which loads a single match or opens the picker on several, and both roads end in
 * loadItem. Edit mode decides which boxes accept typing, and save checks the figures before it
 * hands the form to the store. Call open first, since it sets the starting locks, tab stops and
 * listings.
 */
#include "stock/ItemMasterEditor.h"

#include "data/AppSession.h"
#include "data/KeyFilters.h"
#include "data/Money.h"
#include "data/TextNumber.h"
#include "forms/ControlNames.h"
#include "forms/KeyCodes.h"
#include "platform/RawPort.h"
#include "printing/TextPorts.h"
#include "printing/TextWriter.h"
#include "report/Formatter.h"
#include "stock/ItemMasterStore.h"
#include "stock/StockDetailsPrintout.h"

#include <vector>

namespace vz::stock {

namespace {

// These names are the keys under which m_screen holds each control, so they must match the form's
// controls and differ from the grid tab's names, which live in the same m_screen. Their numbers do
// not give the Enter order: Txt16 comes between Txt11 and Txt12 in formFieldChain.
const QString kFormCode = QStringLiteral("Txt1");
const QString kFormName = QStringLiteral("Txt2");
const QString kFormBatch = QStringLiteral("Txt3");
const QString kFormExpiry = QStringLiteral("Txt4");
const QString kFormStock = QStringLiteral("Txt5");
const QString kFormBonus = QStringLiteral("Txt6");
const QString kFormCompany = QStringLiteral("Txt7");
const QString kFormCompanyName = QStringLiteral("Txt8");
const QString kFormRetail = QStringLiteral("Txt9");
const QString kFormCompDisc = QStringLiteral("Txt10");
const QString kFormTradePrice = QStringLiteral("Txt11");
const QString kFormBonusPrice = QStringLiteral("Txt12");
const QString kFormCost = QStringLiteral("Txt13");
const QString kFormSaleTax = QStringLiteral("Txt14");
const QString kFormSalePrice = QStringLiteral("Txt15");
const QString kFormDiscount = QStringLiteral("Txt16");
const QString kFormGroup = QStringLiteral("Txt17");
const QString kFormPack = QStringLiteral("Text2");
const QString kFormSave = QStringLiteral("Command1");
const QString kFormClear = QStringLiteral("Command3");
const QString kFormEditMode = QStringLiteral("Command5");
const QString kFormGridEdit = QStringLiteral("Command6");
const QString kFormPrint = QStringLiteral("Command4");
const QString kFormClose = QStringLiteral("CloseButton");

using forms::kEnter;

// The Enter order of the form's boxes after the code.
const QStringList& formFieldChain()
{
    // Both directions of movement read this list, and save checks the boxes in the same order, so
    // moving an entry changes the Enter order and also which bad figure is reported first. The
    // company name is absent because it is filled by lookup.
    static const QStringList chain = {
        kFormName,    kFormBatch,     kFormExpiry,     kFormStock,    kFormBonus,      kFormCompany,
        kFormRetail,  kFormCompDisc,  kFormTradePrice, kFormDiscount, kFormBonusPrice, kFormCost,
        kFormSaleTax, kFormSalePrice, kFormGroup,      kFormPack};
    return chain;
}

// Every box of the form but the code.
const QStringList& formTableBoxes()
{
    // open and toggleEditMode lock by this list and clearFields empties by it, so a box added to
    // the chain is covered by all three. The code is left out because it has to be handled
    // separately from the item's data.
    static const QStringList boxes = formFieldChain() + QStringList{kFormCompanyName};
    return boxes;
}

// The form's figures with the captions their labels give them, in the Enter order; all but the
// discount are stored by the save.
struct FormFigureBox {
    // The control name, matched exactly by formFigureBox.
    QString box;
    QString caption;
    // False means save skips the box when it checks figures, so a text left there cannot hold up a
    // save.
    bool saved;
};
const std::vector<FormFigureBox>& formFigureBoxes()
{
    static const std::vector<FormFigureBox> boxes = {
        {kFormRetail, QStringLiteral("Retail"), true},
        {kFormCompDisc, QStringLiteral("Comp Disc"), true},
        {kFormTradePrice, QStringLiteral("Trade Price"), true},
        {kFormDiscount, QStringLiteral("Discount"), false},
        {kFormBonusPrice, QStringLiteral("Bonus Price"), true},
        {kFormCost, QStringLiteral("Cost Price"), true},
        {kFormSaleTax, QStringLiteral("Sale Tax"), true},
        {kFormSalePrice, QStringLiteral("Sale Price"), true}};
    return boxes;
}

// Gives the entry for a figure box, or null for any other control; callers use the null as the
// test for "not a figure". The pointer leads into the static list, so it stays valid and must not
// be deleted.
const FormFigureBox* formFigureBox(const QString& control)
{
    for (const FormFigureBox& figure : formFigureBoxes())
        if (figure.box == control)
            return &figure;
    return nullptr;
}

bool isFormDecimalBox(const QString& control)
{
    return formFigureBox(control) != nullptr;
}

QString formMoney(const Value& value)
{
    return Formatter::format(value.toVariant(), QStringLiteral("0.00"));
}

// A null database value becomes an empty text, so the box shows blank.
QString formPlain(const Value& value)
{
    return value.textOr(QString());
}

} // namespace

// The text of this control is the number of the tab in front, so writing ItemChange into it brings
// the item form forward.
const QString ItemMasterEditor::kTabs = QStringLiteral("StockTabs");

// m_codes is given the member m_hooks, not the parameter, which has been moved from by then.
// Members are built in the order the class declares them, whatever the order here, so m_screen and
// m_hooks should stay declared ahead of the parts that receive them.
ItemMasterEditor::ItemMasterEditor(AppSession& session, ItemMasterHooks hooks)
    : m_session(session), m_hooks(std::move(hooks)), m_picker(m_screen), m_grid(session, m_screen),
      m_codes(session, m_screen, m_hooks)
{
}

ItemMasterEditor::~ItemMasterEditor() = default;

// Puts the editor in its locked state: only the code accepts typing and Save is off. The other
// boxes also leave the tab order until loadItem puts the chain's boxes back. The focus is placed
// last, after the grid and codes parts have done their own setup on the same screen.
void ItemMasterEditor::open()
{
    m_editMode = false;
    m_screen.setText(kFormEditMode, QStringLiteral("&Edit Stock"));
    m_screen.setEnabled(kFormSave, false);
    m_screen.setLocked(kFormCode, false);
    for (const QString& box : formTableBoxes()) {
        m_screen.setLocked(box, true);
        m_screen.setTabStop(box, false);
    }
    m_picker.close();
    m_grid.open();
    m_codes.refresh();
    m_screen.setEnabled(QStringLiteral("Command7"), false);
    m_screen.setEnabled(QStringLiteral("Command8"), false);
    m_screen.setText(kTabs, QString::number(ItemChange));
    focusBox(kFormCode);
}

void ItemMasterEditor::focusBox(const QString& box)
{
    m_screen.placeFocus(box);
    m_screen.selectAll(box);
}

// A box missing from the chain has index -1, so the next index is 0 and the focus goes to the
// name. From the last box, the pack, it goes to Save, or to Clear while Save is disabled.
void ItemMasterEditor::focusNext(const QString& box)
{
    const int at = formFieldChain().indexOf(box);
    if (at + 1 < formFieldChain().size())
        focusBox(formFieldChain().at(at + 1));
    else
        m_screen.placeFocus(m_screen.control(kFormSave).enabled ? kFormSave : kFormClear);
}

// The name has index 0 and an absent box -1; both fail the test and lead back to the code.
void ItemMasterEditor::focusPrevious(const QString& box)
{
    const int at = formFieldChain().indexOf(box);
    focusBox(at > 0 ? formFieldChain().at(at - 1) : kFormCode);
}

void ItemMasterEditor::clearFields()
{
    for (const QString& box : formTableBoxes())
        m_screen.setText(box, QString());
}

// Empties texts only: edit mode, locks and tab stops stay as they were, so another item can be
// looked up in the same mode.
void ItemMasterEditor::clearForm()
{
    m_screen.setText(kFormCode, QString());
    clearFields();
    focusBox(kFormCode);
}

// Enables Save and opens the boxes that may be changed. Stock, bonus and the company name are
// never in the list, so they stay locked in edit mode. The company joins only on request:
// toggleEditMode passes false and loadItem passes true, so the company box opens once an item is
// loaded while edit mode is on.
void ItemMasterEditor::unlockForEditing(bool withCompany)
{
    m_screen.setEnabled(kFormSave, true);
    QStringList boxes = {kFormCode,      kFormName,       kFormBatch,    kFormExpiry,
                         kFormPack,      kFormRetail,     kFormCompDisc, kFormTradePrice,
                         kFormDiscount,  kFormBonusPrice, kFormCost,     kFormSaleTax,
                         kFormSalePrice, kFormGroup};
    if (withCompany)
        boxes << kFormCompany;
    for (const QString& box : boxes)
        m_screen.setLocked(box, false);
}

// An empty code does nothing, and a failed read leaves the form as it was without a message. One
// match loads directly, two or more are offered in the picker, and none is reported with the code
// as typed.
void ItemMasterEditor::search()
{
    if (m_screen.isEmpty(kFormCode))
        return;
    const QString typed = m_screen.text(kFormCode);
    std::vector<ItemRecord> found;
    try {
        found = findItems(m_session.db(), typed);
    } catch (const DbError&) {
        return;
    }
    if (found.size() == 1) {
        loadItem(found.front());
        return;
    }
    if (found.size() > 1) {
        std::vector<PickerEntry> entries;
        entries.reserve(found.size());
        for (const ItemRecord& item : found)
            entries.push_back({item.code, formPlain(item.name), item.tradePrice.numberOr(0),
                               formPlain(item.stock)});
        m_picker.open(std::move(entries));
        return;
    }
    m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Item not found"),
                                      QStringLiteral("Item with code ") + typed +
                                          QStringLiteral(" does not exist"));
}

// Clears first so that nothing of the previous item remains in a box this method does not fill.
// The focus moves to the name only after the tab stops and locks are set.
void ItemMasterEditor::loadItem(const ItemRecord& item)
{
    clearFields();
    m_screen.setText(kFormCode, item.code);
    m_screen.setText(kFormName, formPlain(item.name));
    m_screen.setText(kFormBatch, formPlain(item.batch));
    m_screen.setText(kFormPack, formPlain(item.pack));
    m_screen.setText(kFormStock, formPlain(item.stock));
    m_screen.setText(kFormBonus, formPlain(item.bonus));
    m_screen.setText(kFormCompany, formPlain(item.company));
    // Stays empty when the company is not found or the read fails, and both cases show "No
    // Company"; neither prevents the rest of the item from loading.
    std::optional<QString> company;
    try {
        company = companyName(m_session.db(), ValInt32(formPlain(item.company)));
    } catch (const DbError&) {
    }
    m_screen.setText(kFormCompanyName, company.value_or(QStringLiteral("No Company")));
    m_screen.setText(kFormRetail, formMoney(item.retail));
    m_screen.setText(kFormCompDisc, formMoney(item.compDisc));
    m_screen.setText(kFormTradePrice, formMoney(item.tradePrice));
    m_screen.setText(kFormBonusPrice, formMoney(item.bonusPrice));
    m_screen.setText(kFormCost, formMoney(item.cost));
    m_screen.setText(kFormSaleTax, formMoney(item.saleTax));
    m_screen.setText(kFormSalePrice, formMoney(item.salePrice));
    m_screen.setText(kFormDiscount, formMoney(item.discount));
    m_screen.setText(kFormGroup, formPlain(item.group));
    for (const QString& box : formFieldChain())
        m_screen.setTabStop(box, true);
    if (m_editMode)
        unlockForEditing(true);
    focusBox(kFormName);
}

// Runs on Enter in the company box. With two or more companies under the code the focus returns to
// the box and the name shown is left alone. With one, its name is shown; with none, "No company",
// and the focus still moves on to the retail price. A failed read also moves on, keeping the old
// name.
void ItemMasterEditor::lookUpCompany()
{
    Database& db = m_session.db();
    const qint32 code = ValInt32(m_screen.text(kFormCompany));
    try {
        const qint64 count = companiesWithCode(db, code);
        if (count > 1) {
            m_session.services.prompt.message(
                PromptIcon::Critical, QStringLiteral("Duplicate Company"),
                QStringLiteral("There are %1 companies with the code : %2").arg(count).arg(code));
            m_screen.placeFocus(kFormCompany);
            return;
        }
        m_screen.setText(kFormCompanyName, count == 1 ? companyName(db, code).value_or(QString())
                                                      : QStringLiteral("No company"));
    } catch (const DbError&) {
    }
    focusBox(kFormRetail);
}

// Switching on unlocks whatever the form already shows, but not the company box. Switching off
// restores the locks and disables Save without undoing texts already typed.
void ItemMasterEditor::toggleEditMode()
{
    m_editMode = !m_editMode;
    if (m_editMode) {
        m_screen.setText(kFormEditMode, QStringLiteral("&Lock Edit"));
        unlockForEditing(false);
    } else {
        m_screen.setText(kFormEditMode, QStringLiteral("Edit Stock"));
        m_screen.setEnabled(kFormSave, false);
        m_screen.setLocked(kFormCode, true);
        for (const QString& box : formTableBoxes())
            m_screen.setLocked(box, true);
    }
    focusBox(kFormCode);
}

// Gathers the texts, checks the figures, stores them and reports the outcome. Each failure returns
// early with the typed texts still in their boxes, so the user can correct them and save again.
void ItemMasterEditor::save()
{
    if (m_screen.text(kFormCode).isEmpty())
        return;
    ItemForm form;
    form.code = m_screen.text(kFormCode);
    form.name = m_screen.text(kFormName);
    form.batch = m_screen.text(kFormBatch);
    form.company = m_screen.text(kFormCompany);
    form.retail = m_screen.text(kFormRetail);
    form.compDisc = m_screen.text(kFormCompDisc);
    form.tradePrice = m_screen.text(kFormTradePrice);
    form.bonusPrice = m_screen.text(kFormBonusPrice);
    form.cost = m_screen.text(kFormCost);
    form.saleTax = m_screen.text(kFormSaleTax);
    form.salePrice = m_screen.text(kFormSalePrice);
    form.group = m_screen.text(kFormGroup);
    form.pack = m_screen.text(kFormPack);
    UiPrompt& prompt = m_session.services.prompt;
    // Every figure the save stores is read by its box's form, in the order the boxes are
    // reached: the prices as every money box reads them, the company and the pack as whole
    // numbers. The first box that holds a text its form refuses, typed or stored before and
    // shown, is refused by name.
    for (const QString& box : formFieldChain()) {
        const FormFigureBox* figure = formFigureBox(box);
        // A figure box follows its saved flag; of the remaining boxes only company and pack count.
        // So a refused text in the discount passes, while the same text in the cost stops the save
        // and gets the focus.
        const bool stored = figure ? figure->saved : box == kFormCompany || box == kFormPack;
        if (stored && !forms::readBoxFigure(prompt, boxForm(box), m_screen.text(box))) {
            focusBox(box);
            return;
        }
    }
    ItemSaveResult result;
    // The hook beforeCommit is handed through to the store. The catch takes every standard
    // exception, not only database errors, so one thrown by the hook and passed on by saveItem
    // would be shown here too.
    try {
        result = saveItem(m_session.db(), form, m_hooks.beforeCommit);
    } catch (const std::exception& error) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Sorry !"),
                       QString::fromUtf8(error.what()));
        return;
    }
    if (result == ItemSaveResult::UnknownCode) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Sorry !"),
                       QStringLiteral("Item with the code : ") + form.code +
                           QStringLiteral(" does not exist."));
        focusBox(kFormCode);
        return;
    }
    // The form was sent with an empty group; the box is then given "A" so that it does not stay
    // blank after the save.
    if (form.group.isEmpty())
        m_screen.setText(kFormGroup, QStringLiteral("A"));
    prompt.message(PromptIcon::Information, QStringLiteral("Saved.."),
                   QStringLiteral("Changes Saved successfully !"));
    m_screen.placeFocus(kFormClear);
}

// Reads the item afresh by its code, since the picker's entries carry only code, name, trade price
// and stock. If it is gone or cannot be read, the picker just closes and the form keeps its
// contents. loadItem has already placed the focus on the name, so this calls the picker's own
// close and not closePicker, which would move it.
void ItemMasterEditor::pickHighlighted()
{
    const QString code = m_picker.highlightedCode();
    std::optional<ItemRecord> item;
    try {
        item = readItem(m_session.db(), code);
    } catch (const DbError&) {
    }
    if (item)
        loadItem(*item);
    m_picker.close();
}

void ItemMasterEditor::closePicker(const QString& focus)
{
    m_picker.close();
    focusBox(focus);
}

// Without a current grid row the code is empty: the form's code box is blanked, the item tab comes
// forward and search returns at once. Otherwise the code goes through the same search as a typed
// one, picker included.
void ItemMasterEditor::editFromGrid()
{
    m_screen.setText(kFormCode, m_grid.currentCode());
    m_screen.setText(kTabs, QString::number(ItemChange));
    search();
}

// Does nothing when the hooks hold no port. The company heading is the text shown on the grid tab,
// so it follows that tab's last lookup. The lambda borrows printout by reference, so it may be
// used only until this method returns.
void ItemMasterEditor::printStockDetails()
{
    if (!m_hooks.port)
        return;
    const RunGlobals& globals = m_session.globals;
    StockDetailsPrintout printout;
    printout.today = m_session.services.clock.today();
    printout.companyLine = m_screen.text(ItemGridTab::kCompanyLine);
    printout.lines = m_grid.listedLines();
    printout.feedLinesAfter = globals.feedLinesAfterBill;
    // A line for every item listed: written beside the window.
    printOnTextPortBeside(m_session, QStringLiteral("Stock Change Form"), *m_hooks.port,
                          dotMatrixPortName(globals),
                          [&](TextWriter& writer) { writeStockDetails(writer, printout); });
}

// Returns true when the key has been dealt with and false to let it take its normal course. The
// picker's boxes are tested first, so its arrows, Enter and Escape never reach the form's own
// movement.
bool ItemMasterEditor::keyDown(const QString& control, int key, Qt::KeyboardModifiers)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (ItemPicker::isCodeBox(control)) {
        if (key == Qt::Key_Down)
            m_picker.down();
        else if (key == Qt::Key_Up)
            m_picker.up();
        else if (enter)
            pickHighlighted();
        else if (key == Qt::Key_Escape)
            closePicker(kFormCode);
        else
            return false;
        return true;
    }
    // Delete passes the current row even when there is none; that row is -1, which deleteRequested
    // ignores.
    if (control == ItemGridTab::kGrid) {
        if (enter)
            m_grid.stepCell();
        else if (key == Qt::Key_Delete)
            m_grid.deleteRequested(m_grid.grid().currentIndex().row());
        else
            return false;
        return true;
    }
    if (m_codes.arrowPressed(control, key))
        return true;
    // Right moves to Save only while it is enabled, but the key counts as handled either way, so
    // the cursor does not move within the box.
    if (control == kFormPack && (key == Qt::Key_Right || key == Qt::Key_Left)) {
        if (key == Qt::Key_Left)
            focusBox(kFormGroup);
        else if (m_screen.control(kFormSave).enabled)
            m_screen.placeFocus(kFormSave);
        return true;
    }
    if (formFieldChain().contains(control)) {
        if (key == Qt::Key_Down) {
            // Down from the sale price goes round to the code, whereas Enter there carries on to
            // the group.
            if (control == kFormSalePrice)
                focusBox(kFormCode);
            else
                focusNext(control);
            return true;
        }
        if (key == Qt::Key_Up) {
            focusPrevious(control);
            return true;
        }
    }
    return false;
}

UiPrompt* ItemMasterEditor::refusalPrompt()
{
    return &m_session.services.prompt;
}

// Returns the character to enter in the box, possibly changed, or 0 to swallow it. Enter is
// settled before the filters, which decide only about typed characters.
int ItemMasterEditor::keyPress(const QString& control, int ascii)
{
    if (ItemPicker::isCodeBox(control)) {
        // Any other character closes the picker without loading.
        closePicker(kFormCode);
        return 0;
    }
    if (ascii == kEnter) {
        if (control == kFormCode) {
            search();
        } else if (control == kFormCompany) {
            // The company must be tested ahead of the chain, to which it also belongs; otherwise
            // Enter would move on without looking up the name.
            lookUpCompany();
        } else if (formFieldChain().contains(control)) {
            focusNext(control);
        } else if (control == ItemGridTab::kCompany || control == ItemGridTab::kCeiling) {
            m_grid.filterEntered();
        } else if (!m_codes.enterPressed(control)) {
            return ascii;
        }
        return 0;
    }
    // The box's form takes one decimal point: a second one typed is refused there.
    if (isFormDecimalBox(control))
        return DecimalKey(ascii);
    if (control == kFormStock || control == kFormBonus || control == kFormPack ||
        control == ItemGridTab::kCompany)
        return DigitsOnly(ascii);
    if (control == kFormGroup) {
        const int kept = LettersOnly(ascii);
        // Lower case letters are raised to capitals: 'c' is 99, and 99 - 97 + 65 gives 67, 'C'.
        // Whatever else the filter returns passes unchanged.
        return kept >= 'a' && kept <= 'z' ? kept - 'a' + 'A' : kept;
    }
    if (control == ItemGridTab::kSearch || control == ItemGridTab::kGrid)
        return ItemGridTab::gridKey(ascii);
    return ascii;
}

// Gives what a box accepts and the caption used when it refuses. save reads its figures through
// these same forms, so a change here alters the check at saving as well. A control without a rule
// gets an empty form.
forms::BoxForm ItemMasterEditor::boxForm(const QString& control)
{
    if (const FormFigureBox* figure = formFigureBox(control))
        return forms::BoxForm::onePointAmount(figure->caption);
    if (control == kFormStock)
        return forms::BoxForm::whole(QStringLiteral("Stock"));
    if (control == kFormBonus)
        return forms::BoxForm::whole(QStringLiteral("Bonus"));
    if (control == kFormPack)
        return forms::BoxForm::whole(QStringLiteral("Pieces in Pack"));
    if (control == kFormCompany)
        return forms::BoxForm::whole(QStringLiteral("Company Code"));
    if (control == ItemGridTab::kCompany)
        return forms::BoxForm::whole(QStringLiteral("Company Code"));
    if (control == ItemGridTab::kCeiling)
        return forms::BoxForm::whole(QStringLiteral("Max Qty"));
    return {};
}

// The text is recorded first because searchChanged reads the prefix back from m_screen; in the
// other order the grid would be filtered by the previous text.
void ItemMasterEditor::textTyped(const QString& control, const QString& text)
{
    m_screen.textTyped(control, text);
    if (control == ItemGridTab::kSearch)
        m_grid.searchChanged();
}

void ItemMasterEditor::focusArrived(const QString& control)
{
    if (ItemPicker::isCodeBox(control)) {
        // The focus stays on the highlighted row.
        if (control != ItemPicker::codeBox(m_picker.row()))
            m_screen.placeFocus(ItemPicker::codeBox(m_picker.row()));
        return;
    }
    if (m_codes.focusArrived(control))
        return;
    if (control == kFormCode || formTableBoxes().contains(control))
        m_screen.selectAll(control);
}

// The form's buttons are tested before the picker, so they work while it is open. A click on the
// picker's panel, or on a control whose array name starts with L, returns the focus to the
// highlighted row, but only while the picker is open. Whatever is left goes to m_codes, including
// the close button when no close hook is set.
void ItemMasterEditor::clicked(const QString& control)
{
    if (control == kFormEditMode)
        toggleEditMode();
    else if (control == kFormSave)
        save();
    else if (control == kFormClear)
        clearForm();
    else if (control == kFormGridEdit)
        editFromGrid();
    else if (control == kFormPrint)
        printStockDetails();
    else if (control == kFormClose && m_hooks.close)
        m_hooks.close();
    else if (m_picker.isOpen() && (control == ItemPicker::kPanel ||
                                   forms::ControlName::parse(control).array.startsWith('L')))
        m_screen.placeFocus(ItemPicker::codeBox(m_picker.row()));
    else
        m_codes.clicked(control);
}

} // namespace vz::stock
