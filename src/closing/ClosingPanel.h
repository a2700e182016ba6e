#pragma once

#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"

#include <functional>

namespace vz {
struct AppSession;
class Database;
class UiPrompt;
} // namespace vz

namespace vz::closing {

// The controls of `Clos`.
namespace ClosControls {
inline constexpr const char* Banner = "Label3";
inline constexpr const char* Password = "Text1";
inline constexpr const char* Days = "Label2(0)";
inline constexpr const char* SaleCaption = "Label2(1)";
inline constexpr const char* ProfitCaption = "Label2(2)";
inline constexpr const char* Items = "Label2(3)";
inline constexpr const char* Customers = "Label2(4)";
inline constexpr const char* Liabilities = "Label2(6)";
inline constexpr const char* Invoices = "Label2(8)";
inline constexpr const char* Sale = "Label5";
inline constexpr const char* Profit = "Label6";
inline constexpr const char* ZeroStock = "Check1";
inline constexpr const char* CloseData = "Command3";
inline constexpr const char* SetZero = "Command5";
inline constexpr const char* Periods = "Combo1";
inline constexpr const char* ConnectClosing = "Command1";
inline constexpr const char* ConnectCurrent = "Command4";
inline constexpr const char* Exit = "Command2";
} // namespace ClosControls

// What `Clos` asks of the program around it beyond a window's hooks.
struct ClosHooks : forms::WindowHooks {
    // The connections now reach a closed period's archive (true) or the current data again: the
    // main window closes, locks and shows what goes with that.
    std::function<void(bool closedData)> dataSwitched;
    // Shows the login screen again after an archive was connected.
    std::function<void()> showLogin;
    // Runs after each numbered step of a closing (tests inject faults there).
    std::function<void(int step)> afterClosingStep;
};

// What `Clos` does: it shows the open period's figures, closes the period after the
// administrator password once ten days have passed, sets every stock quantity to zero, and
// switches both connections to a closed period's archive or back to the current data.
struct OpenPeriodCounts;

class ClosingPanel : public forms::WindowLogic {
public:
    ClosingPanel(AppSession& session, ClosHooks hooks);

    forms::ScreenState& screen() override { return m_screen; }

    void open();

    int keyPress(const QString& control, int ascii) override;
    UiPrompt* refusalPrompt() override;
    void focusArrived(const QString& control) override;
    void clicked(const QString& control) override;

private:
    Database& db();
    UiPrompt& prompt();
    void showFigures(const OpenPeriodCounts& counts);
    void fillPeriods();
    void checkPassword();
    void closeData();
    void setQuantityToZero();
    void connectClosing();
    void connectCurrent();

    AppSession& m_session;
    ClosHooks m_hooks;
    forms::ScreenState m_screen;
    double m_sale = 0.0;
    double m_profit = 0.0;
};

} // namespace vz::closing
