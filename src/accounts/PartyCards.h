#pragma once

#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"
#include "platform/UiPrompt.h"

#include <QComboBox>
#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vz {
struct AppSession;
class Database;
class FlexGrid;
class ReportPresenter;
} // namespace vz

namespace vz::accounts {

// One of the three simple cards of `FrmAdd` (company, supplier, area): its table, its boxes and
// buttons by control name, and its texts.
struct SimpleCard {
    QString table;
    QString key;
    QString nameColumn;
    QString addressColumn; // empty: the card has no address
    QString codeBox, nameBox, addressBox;
    QString nextButton, saveButton, deleteButton, clearButton, printButton;
    QString searchBox, grid;
    QString replaceNoun;  // "Company exists with the name ..."
    QString replaceTitle; // the replace question's title
    QString codeMessage, nameMessage, addressMessage;
    QString focusAfterSave, focusAfterClear;
    QString deleteRefusal, deleteQuestion;
    QString report, reportSql;
    QList<int> widths;
    QString codeCaption; // the code box's label, named when its number is refused
};

const SimpleCard& companyCard();
const SimpleCard& supplierCard();
const SimpleCard& areaCard();

// `beforeCommit` runs just before the supplier rebuild commits.
using PartyCardsHooks = forms::WindowHooks;

// The logic of the master data window `FrmAdd`: the company, supplier, area and customer cards.
// It keeps the screen state by control name; the window shows it and forwards keys and clicks.
class PartyCards : public forms::WindowLogic {
public:
    PartyCards(AppSession& session, PartyCardsHooks hooks = {});
    ~PartyCards() override;

    forms::ScreenState& screen() override { return m_screen; }
    FlexGrid& grid(const QString& name);
    QComboBox& areas() { return *m_areas; }        // `Combo1`
    QComboBox& customerType() { return *m_types; } // `Combo2`

    void open();

    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers = {}) override;
    int keyPress(const QString& control, int ascii) override;
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    void textTyped(const QString& control, const QString& text) override;
    void clicked(const QString& control) override;
    // A double click on a search list takes its row.
    void doubleClicked(const QString& control) override { gridDoubleClicked(control); }
    void gridDoubleClicked(const QString& grid);
    // The name and address boxes select their text whenever they take the focus, also when the
    // logic moved it.
    void focusArrived(const QString& control) override;

private:
    // Moves the focus as the user's move would.
    void moveFocus(const QString& control);
    Database& db();
    UiPrompt& prompt();

    // The simple cards.
    void fillList(const SimpleCard& card, const QString& prefix);
    void lookup(const SimpleCard& card);
    void nextCode(const SimpleCard& card);
    void clear(const SimpleCard& card);
    void save(const SimpleCard& card);
    bool saveRecord(const SimpleCard& card, qint32 code, bool replace);
    // The names stored under a code, one a row.
    std::vector<QString> storedNames(const QString& table, const QString& key,
                                     const QString& nameColumn, qint32 code);
    // "<noun> exists with the name <NAME>. Do you want to replace?"; true on Yes.
    bool replaceConfirmed(const QString& noun, const QString& title, const QString& storedName);
    std::optional<qint32> typedCode(const QString& box, const QString& caption);
    void remove(const SimpleCard& card);
    bool deleteRefused(const SimpleCard& card, qint32 code);
    void print(const QString& report, const QString& sql);
    void fillAreaChoice();
    void rebuildSuppliers();

    // The customer card.
    void fillCustomerList(int mode);
    void customerLookup();
    void customerNextCode();
    void customerClear();
    void customerSave();
    void customerDelete();
    bool requireText(const QString& box);
    bool refusedCounterAccount(qint32 code);
    void chooseArea(qint32 code);

    AppSession& m_session;
    PartyCardsHooks m_hooks;
    forms::ScreenState m_screen;
    QHash<QString, FlexGrid*> m_grids;
    std::vector<std::unique_ptr<FlexGrid>> m_ownedGrids;
    std::unique_ptr<QComboBox> m_areas;
    std::unique_ptr<QComboBox> m_types;
    bool m_companiesByName = true; // cxpOption1
    bool m_customersByName = true; // xpOption1
    int m_customerSearchMode = 0;  // CustomerSearchMode: 0 by name, 1 by area
};

} // namespace vz::accounts
