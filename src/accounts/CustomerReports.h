#pragma once

#include "forms/WindowLogic.h"

#include <QStringList>
#include <functional>

namespace vz {
struct AppSession;
class ReportPresenter;
} // namespace vz

namespace vz::accounts {

// What the dialog `FrmCust` does: the customer list with balances (`CustRep`) or the area-wise
// recovery sheet (`CustAreaRep`) for the area chosen in `Combo1` or all of them, filtered by
// balance and sorted as the option buttons say. Each run closes the dialog first.
class CustomerReports : public forms::WindowLogic {
public:
    enum Report { GeneralReport, AreaRecoverySheet };

    // Reads the areas of the choice (the dialog's load); a failure is raised.
    CustomerReports(AppSession& session, ReportPresenter* reports, std::function<void()> close);

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    // The entries of `Combo1`: every area, then "All Areas".
    const QStringList& areaEntries() const { return m_areas; }

    // Typed characters choose nothing in the area box.
    int keyPress(const QString& control, int ascii) override;
    UiPrompt* refusalPrompt() override;
    // Escape closes the dialog.
    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers = {}) override;
    void clicked(const QString& control) override;

    // "General Report" and "Area Wise Recovery Sheet".
    void runReport(Report report);

private:
    AppSession& m_session;
    ReportPresenter* m_reports;
    std::function<void()> m_close;
    forms::ScreenState m_screen;
    QStringList m_areas;
};

} // namespace vz::accounts
