#include "accounts/SupplierAccountReport.h"

#include "data/AppSession.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "platform/Twips.h"
#include "report/LayoutLoader.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vz::accounts {

namespace {

const char* const kStatusCaptions[] = {"All",       "Greater than zero", "Less than zero",
                                       "Zero Only", "Non Negative",      "Non Positive"};

QString condition(BalanceStatus status)
{
    switch (status) {
    case BalanceStatus::All:
        return {};
    case BalanceStatus::AboveZero:
        return QStringLiteral(" WHERE Amt > 0");
    case BalanceStatus::BelowZero:
        return QStringLiteral(" WHERE Amt < 0");
    case BalanceStatus::Zero:
        return QStringLiteral(" WHERE Amt = 0");
    case BalanceStatus::NotNegative:
        return QStringLiteral(" WHERE Amt >= 0");
    case BalanceStatus::NotPositive:
        return QStringLiteral(" WHERE Amt <= 0");
    }
    return {};
}

} // namespace

void showSupplierBalances(AppSession& session, ReportPresenter& presenter, BalanceStatus status)
{
    try {
        ReportLayout layout = LayoutLoader::load(QStringLiteral("rptPay"));
        FillReportHeader(layout, session.globals);
        ShowReport(session.db(), std::move(layout),
                   QStringLiteral("SELECT AccNo, Name, Address, Amt FROM Topay%1 ORDER BY Name")
                       .arg(condition(status)),
                   {}, session.services.clock.today(), presenter);
    } catch (const std::exception& error) {
        showReportFailure(session.services.prompt, error);
    }
}

frmSuppAccRep::frmSuppAccRep(AppSession& session, ReportPresenter& presenter, QWidget* parent)
    : QWidget(parent), m_session(session), m_presenter(presenter)
{
    setObjectName(QStringLiteral("frmSuppAccRep"));
    setWindowTitle(QStringLiteral("Supplier Account Reports"));
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twipsToPixels(600), twipsToPixels(600), twipsToPixels(4200),
                       twipsToPixels(4200));
    auto* title = new QLabel(QStringLiteral("Balance Status"), frame);
    title->setObjectName(QStringLiteral("Label1"));
    title->setGeometry(twipsToPixels(200), twipsToPixels(200), twipsToPixels(3000),
                       twipsToPixels(300));
    for (int k = 0; k < 6; ++k) {
        auto* option = new QRadioButton(QLatin1String(kStatusCaptions[k]), frame);
        option->setObjectName(QStringLiteral("Option%1").arg(k + 1));
        option->setGeometry(twipsToPixels(300), twipsToPixels(600 + 400 * k), twipsToPixels(3000),
                            twipsToPixels(350));
        option->setChecked(k == 1);
    }
    auto* report = new QPushButton(QStringLiteral("Report"), frame);
    report->setObjectName(QStringLiteral("Command1"));
    report->setGeometry(twipsToPixels(300), twipsToPixels(3200), twipsToPixels(1500),
                        twipsToPixels(450));
    connect(report, &QPushButton::clicked, this,
            [this] { showSupplierBalances(m_session, m_presenter, chosen()); });
    auto* close = new QPushButton(QStringLiteral("Close"), frame);
    close->setObjectName(QStringLiteral("Command2"));
    close->setGeometry(twipsToPixels(2000), twipsToPixels(3200), twipsToPixels(1500),
                       twipsToPixels(450));
    connect(close, &QPushButton::clicked, this, [this] {
        QWidget* frameWindow = parentWidget() ? parentWidget() : this;
        frameWindow->close();
    });
}

BalanceStatus frmSuppAccRep::chosen() const
{
    for (int k = 0; k < 6; ++k) {
        const auto* option = findChild<QRadioButton*>(QStringLiteral("Option%1").arg(k + 1));
        if (option && option->isChecked())
            return static_cast<BalanceStatus>(k);
    }
    return BalanceStatus::All;
}

} // namespace vz::accounts
