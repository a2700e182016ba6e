#pragma once

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace vz {
struct AppSession;
class ReportPresenter;
} // namespace vz

namespace vz::accounts {

// "Customer Report" (`FrmCust`): the customer list with balances (`CustRep`) and the area-wise
// recovery sheet (`CustAreaRep`) for one area or all, filtered by balance and sorted. Each run
// closes the dialog and shows the report.
class FrmCust : public QDialog {
    Q_OBJECT
public:
    enum Report { GeneralReport, AreaRecoverySheet };

    FrmCust(AppSession& session, ReportPresenter* reports, QWidget* parent = nullptr);

    // "General Report" and "Area Wise Recovery Sheet".
    void runReport(Report report);

private:
    AppSession& m_session;
    ReportPresenter* m_reports;
    QComboBox* m_area = nullptr;
    QRadioButton* m_byName = nullptr;
    QRadioButton* m_byCode = nullptr;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_positive = nullptr;
};

} // namespace vz::accounts
