#pragma once

#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"

#include <QStringList>

#include <optional>

namespace vz {
struct AppSession;
class Database;
} // namespace vz

namespace vz::stock {

// Writes the lines of the company-wise stock report under the workstation's key in General1,
// after removing that workstation's earlier lines (other workstations' rows stay): items of
// companies that exist, in company code and item name order, up to three of one company a line
// (A1 company code, A2 its name; B2 C2 B1, D2 E2 C1, F2 G2 D1 code, name and stock of the first,
// second and third item), SNO numbering the lines from 1. All companies, or only `company`. One
// transaction. Returns the number of lines. Throws DbError.
int writeCompanyStockLines(Database& db, const QString& workstationKey,
                           std::optional<qint32> company);

// What the window `frmCompStock` does: "All Companies" or "Selected Company" (the company chosen
// in `Combo1`, shown only for that choice), and "Show Report", which writes the lines and shows
// them by company through `rptCompStock3C`.
class CompanyStockReport : public forms::WindowLogic {
public:
    CompanyStockReport(AppSession& session, forms::WindowHooks hooks);

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }

    // Fills the company list (name, six blanks, code, by name) and chooses its first entry;
    // "Selected Company" is the choice. A failing read is raised.
    void open();
    void clicked(const QString& control) override;

    void showReport();

private:
    // The company chosen in the list; none when nothing is chosen.
    std::optional<qint32> chosenCompany() const;

    AppSession& m_session;
    forms::WindowHooks m_hooks;
    forms::ScreenState m_screen;
};

} // namespace vz::stock
