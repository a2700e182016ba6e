#include "sms/frmAPICon.h"

#include "data/AppSession.h"
#include "data/InfoStore.h"
#include "data/Transaction.h"
#include "platform/HttpClient.h"
#include "sms/SmsGateway.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vz {

namespace {

constexpr int kModeRow = 14;
constexpr int kMessageLimit = 150;

struct DetailBox {
    const char* name;
    const char* label;
    int row;
    bool secret;
};

// The detail boxes with their settings rows (column Vallu4), in row order.
const std::vector<DetailBox>& detailBoxes()
{
    static const std::vector<DetailBox> boxes = {
        {"Text3", "User Name:", 15, false},   {"Text10", "Password:", 16, true},
        {"Text11", "IP Address:", 17, false}, {"Text12", "Brand Name:", 18, false},
        {"Text13", "Password:", 19, true},    {"Text14", "API Text:", 20, true},
        {"Text15", "API URL:", 21, false},
    };
    return boxes;
}

} // namespace

frmAPICon::frmAPICon(AppSession& session, std::unique_ptr<HttpClient> http, QWidget* parent)
    : QWidget(parent), m_session(session), m_http(std::move(http))
{
    setObjectName(QStringLiteral("frmAPICon"));
    setWindowTitle(QStringLiteral("API Setting"));
    build();
    checkConnection(); // before loading: no error box
    load();
    m_loaded = true;
}

frmAPICon::~frmAPICon() = default;

void frmAPICon::build()
{
    auto* grid = new QGridLayout(this);
    m_blocked = new QRadioButton(QStringLiteral("Block SMS"), this);
    m_blocked->setObjectName(QStringLiteral("Option1"));
    m_blocked->setChecked(true);
    m_phone = new QRadioButton(QStringLiteral("SMART Phone"), this);
    m_phone->setObjectName(QStringLiteral("Option2"));
    m_provider = new QRadioButton(QStringLiteral("Network Provider API"), this);
    m_provider->setObjectName(QStringLiteral("Option3"));
    grid->addWidget(m_blocked, 0, 0);
    grid->addWidget(m_phone, 0, 1);
    grid->addWidget(m_provider, 0, 2);
    int row = 1;
    for (const DetailBox& d : detailBoxes()) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(d.name));
        if (d.secret)
            edit->setEchoMode(QLineEdit::Password);
        grid->addWidget(new QLabel(QString::fromLatin1(d.label), this), row, 0);
        grid->addWidget(edit, row++, 1, 1, 2);
    }
    m_check = new QPushButton(QStringLiteral("Check"), this);
    m_check->setObjectName(QStringLiteral("Command3"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Label1"));
    m_status->setAutoFillBackground(true);
    auto* saveButton = new QPushButton(QStringLiteral("Save"), this);
    saveButton->setObjectName(QStringLiteral("Command2"));
    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("Command1"));
    grid->addWidget(m_check, row, 0);
    grid->addWidget(m_status, row, 1);
    grid->addWidget(saveButton, row, 2);
    grid->addWidget(closeButton, row++, 3);

    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("Text4"));
    m_message->setLayoutDirection(Qt::RightToLeft);
    m_message->setPlainText(QStringLiteral("This is a test message\nfor GSM port testing\n"));
    auto* number = new QLineEdit(this);
    number->setObjectName(QStringLiteral("Text5"));
    number->setMaxLength(11);
    m_send = new QPushButton(QStringLiteral("Send SMS for Testing"), this);
    m_send->setObjectName(QStringLiteral("Command7"));
    grid->addWidget(new QLabel(QStringLiteral("Send Text "), this), row, 0);
    grid->addWidget(m_message, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("To mobile #"), this), row, 0);
    grid->addWidget(number, row, 1);
    grid->addWidget(m_send, row, 2, 1, 2);

    connect(m_message, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_message->toPlainText();
        if (text.size() > kMessageLimit)
            m_message->setPlainText(text.left(kMessageLimit));
    });
    connect(m_blocked, &QRadioButton::clicked, this, &frmAPICon::chooseBlocked);
    connect(m_phone, &QRadioButton::clicked, this, &frmAPICon::choosePhone);
    connect(m_provider, &QRadioButton::clicked, this, &frmAPICon::chooseProvider);
    connect(m_check, &QPushButton::clicked, this, &frmAPICon::checkConnection);
    connect(saveButton, &QPushButton::clicked, this, &frmAPICon::save);
    connect(m_send, &QPushButton::clicked, this, &frmAPICon::sendTestMessage);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

QLineEdit* frmAPICon::box(const char* name) const
{
    return findChild<QLineEdit*>(QString::fromLatin1(name));
}

void frmAPICon::load()
{
    InfoStore info(m_session.db());
    const Value mode = info.read(kModeRow, InfoColumn::Vallu4);
    const int number = mode.readsAsNumber() ? int(mode.numberOr(0)) : 0;
    if (number == 1) {
        m_phone->setChecked(true);
        choosePhone();
    } else if (number == 2) {
        m_provider->setChecked(true);
        chooseProvider();
    }
    for (const DetailBox& d : detailBoxes())
        box(d.name)->setText(info.read(d.row, InfoColumn::Vallu4).textOr(QString()));
    if (m_phone->isChecked()) {
        takeGlobalsFromBoxes(1, false);
    } else if (m_provider->isChecked()) {
        takeGlobalsFromBoxes(2, false);
    } else {
        const QString none = QStringLiteral("0");
        m_session.globals.sms = SmsSettings{0, none, none, none, none};
        setButtonsEnabled(false);
        enableBoxes(false, false);
    }
}

void frmAPICon::writeMode(const char* mode)
{
    try {
        InfoStore(m_session.db()).write(kModeRow, InfoColumn::Vallu4, Value(mode));
    } catch (const std::exception& e) {
        m_session.services.prompt.message(PromptIcon::Critical,
                                          QStringLiteral("Error Informartion"),
                                          QString::fromUtf8(e.what()));
    }
}

void frmAPICon::enableBoxes(bool phone, bool provider)
{
    for (const char* name : {"Text3", "Text10", "Text11"})
        box(name)->setEnabled(phone);
    for (const char* name : {"Text12", "Text13", "Text14"})
        box(name)->setEnabled(provider);
}

void frmAPICon::setButtonsEnabled(bool enabled)
{
    m_check->setEnabled(enabled);
    m_send->setEnabled(enabled);
}

void frmAPICon::takeGlobalsFromBoxes(int mode, bool trimmed)
{
    const auto text = [&](const char* name) {
        return trimmed ? box(name)->text().trimmed() : box(name)->text();
    };
    SmsSettings& sms = m_session.globals.sms;
    sms.mode = mode;
    if (mode == 1) {
        sms.user = text("Text3");
        sms.password = text("Text10");
        sms.address = text("Text11");
    } else {
        sms.user = text("Text12");
        sms.password = text("Text13");
        sms.address = text("Text14");
        sms.apiUrl = text("Text15");
    }
}

void frmAPICon::chooseBlocked()
{
    writeMode("0");
    enableBoxes(false, false);
    SmsSettings& sms = m_session.globals.sms;
    sms.mode = 0;
    sms.user = sms.password = sms.address = QStringLiteral("0");
    setButtonsEnabled(false);
}

void frmAPICon::choosePhone()
{
    writeMode("1");
    enableBoxes(true, false);
    takeGlobalsFromBoxes(1, true);
    setButtonsEnabled(true);
}

void frmAPICon::chooseProvider()
{
    writeMode("2");
    enableBoxes(false, true);
    takeGlobalsFromBoxes(2, true);
    setButtonsEnabled(true);
}

void frmAPICon::checkConnection()
{
    const bool connected =
        CheckSmsConnection(m_session, *m_http, m_session.globals.sms.mode, m_loaded ? 1 : 0);
    m_status->setText(connected ? QStringLiteral("Server Connected")
                                : QStringLiteral("Server Not Connected"));
    QPalette palette = m_status->palette();
    palette.setColor(QPalette::Window, connected ? QColor(0, 192, 0) : QColor(192, 64, 0));
    m_status->setPalette(palette);
}

void frmAPICon::save()
{
    UiPrompt& prompt = m_session.services.prompt;
    struct Required {
        const char* box;
        const char* title;
        const char* text;
    };
    const auto missing = [&](std::initializer_list<Required> required) {
        for (const Required& r : required) {
            if (box(r.box)->text().trimmed().isEmpty()) {
                prompt.message(PromptIcon::Critical, QString::fromLatin1(r.title),
                               QString::fromLatin1(r.text));
                box(r.box)->setFocus();
                return true;
            }
        }
        return false;
    };
    int mode = 0;
    QList<int> rows;
    if (m_phone->isChecked()) {
        if (missing({{"Text3", "User Name", "Enter User Name please."},
                     {"Text10", "User Password", "Enter User Password please."},
                     {"Text11", "API/ Port", "Enter Mobile API/Port please."}}))
            return;
        mode = 1;
        rows = {15, 16, 17};
    } else if (m_provider->isChecked()) {
        if (missing({{"Text12", "Brand Name", "Enter Brand Name please."},
                     {"Text13", "User Password", "Enter User Password please."},
                     {"Text14", "API Text", "Enter Mobile API text please."}}))
            return;
        mode = 2;
        rows = {18, 19, 20, 21};
    }
    try {
        Database& db = m_session.db();
        Transaction transaction(db);
        InfoStore info(db);
        info.write(kModeRow, InfoColumn::Vallu4, Value(QString::number(mode)));
        for (const DetailBox& d : detailBoxes()) {
            if (rows.contains(d.row))
                info.write(d.row, InfoColumn::Vallu4, Value(box(d.name)->text().trimmed()));
        }
        transaction.commit();
    } catch (const std::exception& e) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                       QString::fromUtf8(e.what()));
        return;
    }
    if (mode == 0) {
        const QString none = QStringLiteral("0");
        m_session.globals.sms = SmsSettings{0, none, none, none, none};
    } else {
        takeGlobalsFromBoxes(mode, true);
    }
    prompt.message(PromptIcon::Information, QStringLiteral("Saved"),
                   QStringLiteral("API information Saved"));
}

void frmAPICon::sendTestMessage()
{
    UiPrompt& prompt = m_session.services.prompt;
    QLineEdit* number = box("Text5");
    try {
        if (m_message->toPlainText().trimmed().isEmpty()) {
            prompt.message(PromptIcon::Critical, QStringLiteral("Message"),
                           QStringLiteral("Enter messgae to send."));
            m_message->setFocus();
            return;
        }
        if (!isLocalMobileNumber(number->text())) {
            prompt.message(PromptIcon::Critical, QStringLiteral("Mobile No"),
                           QStringLiteral("Enter Mobile Number in it proper format."));
            number->setFocus();
            return;
        }
        // A message that did not go out has been reported; it must not be called sent.
        if (SendTestSms(m_session, *m_http, m_message->toPlainText(), number->text()))
            prompt.message(PromptIcon::Information, QStringLiteral("SMS Sent"),
                           QStringLiteral("SMS Sent."));
    } catch (const std::exception& e) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Connection Error"),
                       QString::fromUtf8(e.what()));
    }
}

} // namespace vz
