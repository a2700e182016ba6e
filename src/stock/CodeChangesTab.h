#pragma once

#include "forms/ScreenState.h"
#include "stock/ItemMasterHooks.h"

#include <memory>

namespace vz {
struct AppSession;
class FlexGrid;
} // namespace vz

namespace vz::stock {

// The code changes tab of the item master editor: the counts of the master tables, the companies
// with their items (`MSCS`), and the two code changes. Each change tests its previous code and
// then its new code on Enter; only a new code found free enables its button, and going back to
// the previous code disables it again. The change itself is the store's.
class CodeChangesTab {
public:
    CodeChangesTab(AppSession& session, forms::ScreenState& screen, const ItemMasterHooks& hooks);
    ~CodeChangesTab();

    FlexGrid& companies() { return *m_companies; }

    // The counts and the company list, read again.
    void refresh();

    // Handlers of the tab's boxes; false when the control is not the tab's.
    bool focusArrived(const QString& control);
    bool enterPressed(const QString& control);
    bool arrowPressed(const QString& control, int key);
    bool clicked(const QString& control);

    void oldItemEntered();
    void newItemEntered();
    void oldCompanyEntered();
    void newCompanyEntered();
    void saveItemCode();
    void saveCompanyCode();

private:
    // Back in a previous-code box: its text selected, its button off.
    void backTo(const QString& box, const QString& button);
    // A company code box read as a whole number; a refusal is shown and none given.
    std::optional<qint32> companyCode(const QString& box);

    AppSession& m_session;
    forms::ScreenState& m_screen;
    const ItemMasterHooks& m_hooks;
    std::unique_ptr<FlexGrid> m_companies;
};

} // namespace vz::stock
