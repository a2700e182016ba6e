#pragma once

#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"

#include <functional>
#include <memory>

namespace vz {
struct AppSession;
class Database;
class FlexGrid;
} // namespace vz

namespace vz::closing {

struct DuplicateKeys;

// What the window `frmDataImport` does: after the administrator's password it opens one of this
// program's databases as the source (read only), checks its pages, its numbers and the keys of
// its masters, and replaces the present data by the source's settings and masters.
class DataImport : public forms::WindowLogic {
public:
    // `hooks.beforeCommit` runs just before the import commits.
    DataImport(AppSession& session, forms::WindowHooks hooks);
    ~DataImport() override;

    forms::ScreenState& screen() override { return m_screen; }
    FlexGrid& duplicatesGrid() { return *m_grid; } // `MSD`
    // The open source, or none.
    Database* source() const { return m_source.get(); }

    void open();

    int keyPress(const QString& control, int ascii) override;
    UiPrompt* refusalPrompt() override;
    void clicked(const QString& control) override;

    void login();        // "Login"
    void browse();       // "Browse"
    void checkRecords(); // "Check Data Record"
    void importData();   // "Import Data"

private:
    // False when the source was refused and the reason shown: with `wholeSource` its pages and
    // numbers (checkImportSource), then its keys, the duplicates shown in the grid.
    bool sourcePasses(bool wholeSource);
    void showDuplicates(const DuplicateKeys& duplicates);
    void closeSource();

    AppSession& m_session;
    forms::WindowHooks m_hooks;
    forms::ScreenState m_screen;
    std::unique_ptr<FlexGrid> m_grid;
    std::unique_ptr<Database> m_source;
    QString m_lastChosen; // the file the dialog returned last
};

} // namespace vz::closing
