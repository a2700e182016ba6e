#include "accounts/FrmCust.h"

#include "accounts/CashShared.h"
#include "accounts/CustomerReportQuery.h"
#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "data/TextNumber.h"
#include "report/LayoutLoader.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vz::accounts {

namespace {

const QString kAllAreas = QStringLiteral("-1     All Areas");

// Typed characters choose nothing in the area box.
class PickOnlyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress &&
               !static_cast<QKeyEvent*>(event)->text().isEmpty();
    }
};

} // namespace

FrmCust::FrmCust(AppSession& session, ReportPresenter* reports, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_session(session), m_reports(reports)
{
    setObjectName(QStringLiteral("FrmCust"));
    setWindowTitle(QStringLiteral("Customer Report"));
    m_area = named(new QComboBox(this), "Combo1");
    m_area->installEventFilter(new PickOnlyFilter(m_area));

    auto* order = new QGroupBox(QStringLiteral("Order by"), this);
    m_byName = named(new QRadioButton(QStringLiteral("Name"), order), "Option1");
    m_byCode = named(new QRadioButton(QStringLiteral("Code"), order), "Option2");
    auto* byAddress = named(new QRadioButton(QStringLiteral("Address"), order), "Option6");
    m_byName->setChecked(true);
    auto* orderLayout = new QVBoxLayout(order);
    for (QRadioButton* b : {m_byName, m_byCode, byAddress})
        orderLayout->addWidget(b);

    auto* status = new QGroupBox(QStringLiteral("Balance Status"), this);
    m_all = named(new QRadioButton(QStringLiteral("All"), status), "Option3");
    m_positive = named(new QRadioButton(QStringLiteral("Positive Balance"), status), "Option4");
    auto* negative = named(new QRadioButton(QStringLiteral("Neagative Bal"), status), "Option5");
    m_all->setChecked(true);
    auto* statusLayout = new QVBoxLayout(status);
    for (QRadioButton* b : {m_all, m_positive, negative})
        statusLayout->addWidget(b);

    auto* general = named(new QPushButton(QStringLiteral("General Report"), this), "Command1");
    auto* recovery =
        named(new QPushButton(QStringLiteral("Area Wise Recovery Sheet"), this), "Command3");
    auto* close = named(new QPushButton(QStringLiteral("Close"), this), "Command2");
    connect(general, &QPushButton::clicked, this, [this] { runReport(GeneralReport); });
    connect(recovery, &QPushButton::clicked, this, [this] { runReport(AreaRecoverySheet); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Area Name"), this), 0, 0);
    layout->addWidget(m_area, 0, 1, 1, 2);
    layout->addWidget(order, 1, 0);
    layout->addWidget(status, 1, 1);
    layout->addWidget(general, 2, 0);
    layout->addWidget(recovery, 2, 1);
    layout->addWidget(close, 2, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const BoundQuery areas = customerAreaList();
    FillList(session.db(), areas.sql, areas.params, m_area, true);
    m_area->addItem(kAllAreas);
    m_area->setCurrentIndex(m_area->count() - 1);
}

void FrmCust::runReport(Report report)
{
    using Balances = CustomerReportChoice::Balances;
    using Order = CustomerReportChoice::Order;
    CustomerReportChoice choice;
    QString caption = QStringLiteral("All Areas");
    if (m_positive->isChecked()) {
        choice.balances = Balances::Positive;
        caption += QStringLiteral(",      Balace >");
    } else if (!m_all->isChecked()) {
        choice.balances = Balances::NotPositive;
        caption += QStringLiteral(",      Balace <=0");
    }
    if (m_area->currentIndex() != m_area->count() - 1) {
        caption.replace(0, 9, QStringLiteral("Area Allocation : ") + m_area->currentText());
        choice.area = qint64(Val(m_area->currentText().left(5)));
    }
    choice.order = m_byName->isChecked()   ? Order::Name
                   : m_byCode->isChecked() ? Order::Code
                                           : Order::Address;
    const bool general = report == GeneralReport;
    choice.general = general;
    const BoundQuery customers = customerReportQuery(choice);
    // The dialog goes first; the report is shown after it.
    close();
    try {
        ReportLayout layout =
            LayoutLoader::load(general ? QStringLiteral("CustRep") : QStringLiteral("CustAreaRep"));
        FillReportHeader(layout, m_session.globals);
        layout.setCaption(QStringLiteral("Label9"), caption);
        if (m_reports)
            ShowReport(m_session.db(), std::move(layout), customers.sql, customers.params,
                       m_session.services.clock.today(), *m_reports);
    } catch (const std::exception& e) {
        showReportFailure(m_session.services.prompt, e);
    }
}

} // namespace vz::accounts
