#include "sales/frmPostInv.h"

#include "data/AppSession.h"
#include "data/DbError.h"
#include "data/KeyFilters.h"
#include "data/LedgerRepair.h"
#include "data/TextNumber.h"
#include "data/Transaction.h"
#include "data/Value.h"
#include "platform/FlexGrid.h"
#include "platform/KeyFilterInstaller.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace vz {

namespace {

const QString kDateFormat = QStringLiteral("dd-MMM-yyyy");

QString cellText(const Value& v)
{
    return v.isNull() ? QStringLiteral("0") : v.toText();
}

QString dateText(const Value& v)
{
    if (v.isNull())
        return QStringLiteral("0");
    const QDate date = v.toDate();
    return date.isValid() ? QLocale::c().toString(date, kDateFormat) : v.toText();
}

} // namespace

frmPostInv::frmPostInv(AppSession& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmPostInv"));
    setWindowTitle(QStringLiteral("Invoice Posting"));

    auto* frame = new QGroupBox(QStringLiteral("Posting of Invoice Accounts"), this);
    frame->setObjectName(QStringLiteral("frmMn"));
    auto* frameLayout = new QVBoxLayout(frame);

    m_grid = new FlexGrid(frame);
    m_grid->setObjectName(QStringLiteral("MSR"));
    frameLayout->addWidget(m_grid, 1);
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { rowClicked(row); });

    static const char* const labels[6] = {"Inv #", "C. Code",    "Customer Name",
                                          "Date",  "Inv Amount", "Received"};
    auto* boxes = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        auto* box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        box->setReadOnly(i < 5);
        boxes->addWidget(new QLabel(QString::fromLatin1(labels[i]), frame), 0, i);
        boxes->addWidget(box, 1, i);
        m_boxes[i] = box;
    }
    boxes->setColumnStretch(2, 2);
    frameLayout->addLayout(boxes);
    installKeyFilter(m_boxes[5], DigitsOnly);
    m_boxes[5]->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    auto* saveButton = new QPushButton(QStringLiteral("Save"), frame);
    saveButton->setObjectName(QStringLiteral("Command1"));
    auto* closeButton = new QPushButton(QStringLiteral("Close"), frame);
    closeButton->setObjectName(QStringLiteral("Command2"));
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    frameLayout->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &frmPostInv::save);
    connect(closeButton, &QPushButton::clicked, this, &frmPostInv::closeWindow);

    // The frame stands in the middle of the window's width.
    auto* outer = new QHBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(frame, 8);
    outer->addStretch(1);

    ClearAll();
    try {
        FillUnposted();
    } catch (const std::exception& e) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("ErrorInformation"),
                                          QString::fromLocal8Bit(e.what()));
    }
}

void frmPostInv::FillUnposted()
{
    m_grid->clear();
    m_grid->setRows(2);
    m_grid->setCols(2);

    const std::vector<UnpostedInvoice> invoices = unpostedInvoices(m_session.db());

    static const char* const headers[8] = {"S.NO",  "InvNo", "CustAccNo", "Name",
                                           "Dated", "AccNo", "Amount",    "Rec"};
    m_grid->setCols(8);
    for (int c = 0; c < 8; ++c) {
        m_grid->setText(0, c, QString::fromLatin1(headers[c]));
        if (c > 0) {
            m_grid->setCellBold(0, c, true);
            m_grid->setColWidth(c, twipsToPixels(c >= 5 ? 800 : 1500));
        }
    }
    m_grid->setRows(int(invoices.size()) + 1);
    for (int r = 1; r <= int(invoices.size()); ++r) {
        const UnpostedInvoice& invoice = invoices.at(size_t(r - 1));
        m_grid->setText(r, 0, QString::number(r));
        m_grid->setText(r, 1, QString::number(invoice.invNo));
        m_grid->setText(r, 2, QString::number(invoice.accountNo));
        m_grid->setText(r, 3, cellText(invoice.name));
        m_grid->setText(r, 4, dateText(invoice.date));
        // The ledger's account, which no listed invoice has.
        m_grid->setText(r, 5, QStringLiteral("0"));
        m_grid->setText(r, 6, QString::number(qint64(invoice.amount)));
        m_grid->setText(r, 7, Value(invoice.received).toText());
    }
}

void frmPostInv::ClearAll()
{
    for (QLineEdit* box : m_boxes)
        box->clear();
    m_boxes[5]->setStyleSheet(QString());
}

void frmPostInv::rowClicked(int row)
{
    if (row < 1 || row >= m_grid->rows())
        return;
    static const int columns[6] = {1, 2, 3, 4, 6, 7};
    for (int i = 0; i < 6; ++i)
        m_boxes[i]->setText(m_grid->text(row, columns[i]));
}

void frmPostInv::receivedLostFocus()
{
    if (Val(m_boxes[5]->text()) > Val(m_boxes[4]->text())) {
        m_session.services.prompt.message(
            PromptIcon::Critical, QStringLiteral("Amount Access"),
            QStringLiteral("Received Amount is greater than due amount."));
        m_boxes[5]->setStyleSheet(QStringLiteral("QLineEdit { background: yellow; }"));
    } else {
        m_boxes[5]->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    }
}

void frmPostInv::save()
{
    if (!(Val(m_boxes[1]->text()) > 0))
        return;
    try {
        post();
    } catch (const std::exception& e) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("ErrorInformation"),
                                          QString::fromLocal8Bit(e.what()));
        return;
    }
    ClearAll();
    FillUnposted();
}

void frmPostInv::post()
{
    UnpostedInvoice invoice;
    invoice.invNo = static_cast<qint64>(Val(m_boxes[0]->text()));
    invoice.accountNo = static_cast<qint32>(Val(m_boxes[1]->text()));
    const QDate date = QLocale::c().toDate(m_boxes[3]->text(), kDateFormat);
    invoice.date = date.isValid() ? Value(date) : Value::null();
    invoice.amount = Val(m_boxes[4]->text());
    invoice.received = Val(m_boxes[5]->text());

    Database& db = m_session.db();
    Transaction tx(db);
    postToLedger(db, invoice);
    tx.commit();
}

bool frmPostInv::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_boxes[5] && event->type() == QEvent::FocusOut) {
        // Switching to another program or opening a menu does not leave the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            receivedLostFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void frmPostInv::closeWindow()
{
    if (parentWidget())
        parentWidget()->close();
    else
        close();
}

} // namespace vz
