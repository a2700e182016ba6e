#pragma once

#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"

#include <memory>

namespace vz {
struct AppSession;
class Database;
class FlexGrid;
class UiPrompt;
} // namespace vz

namespace vz::distribution {

// The controls of `FrmSaleman`.
namespace SalesmanControls {
inline constexpr const char* Code = "Text1";
inline constexpr const char* Name = "Text2";
inline constexpr const char* Mobile = "Text3";
inline constexpr const char* Save = "Command1";
inline constexpr const char* Clear = "Command5";
inline constexpr const char* Delete = "Command2";
inline constexpr const char* Report = "Command4";
inline constexpr const char* Close = "Command3";
inline constexpr const char* Grid = "MSH";
inline constexpr const char* FromDate = "DTP1";
inline constexpr const char* ToDate = "DTP2";
inline constexpr const char* FromInvoice = "Text4";
inline constexpr const char* ToInvoice = "Text5";
inline constexpr const char* Area = "Combo1";
inline constexpr const char* Company = "Combo2";
inline constexpr const char* FromGroup = "Combo3";
inline constexpr const char* ToGroup = "Combo4";
} // namespace SalesmanControls

// What `FrmSaleman` does: it keeps the salesman master `Saleman` (code, name in upper case,
// mobile number in `Address`), lists every salesman in its grid, and shows the register of the
// salesman whose code stands in the entry box: the items sold on his invoices, limited by the
// filters whose ticks are set (dates, invoice numbers, area, company, item groups).
class SalesmanBook : public forms::WindowLogic {
public:
    SalesmanBook(AppSession& session, forms::WindowHooks hooks);
    ~SalesmanBook() override;

    forms::ScreenState& screen() override { return m_screen; }
    FlexGrid& grid() { return *m_grid; }

    void open();

    int keyPress(const QString& control, int ascii) override;
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    void textTyped(const QString& control, const QString& text) override;
    void clicked(const QString& control) override;
    // A click on a row of the grid takes its salesman into the entry boxes.
    void gridClicked(int row);

private:
    Database& db();
    UiPrompt& prompt();
    void fillGrid();
    void showNextCode();
    void lookUp();
    void save();
    void clear();
    void remove();
    void showRegister();

    AppSession& m_session;
    forms::WindowHooks m_hooks;
    forms::ScreenState m_screen;
    std::unique_ptr<FlexGrid> m_grid;
};

} // namespace vz::distribution
