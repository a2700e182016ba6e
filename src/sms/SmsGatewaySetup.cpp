/*
 * Holds the logic of the gateway settings window: three options choose mode 0, 1 or 2, and seven
 * boxes hold the details. Settings live in three places that must be kept in step: the screen, the
 * info rows and session.globals.sms, which the sending functions read. open() fills the screen
 * from the rows and then the globals from the screen. Choosing an option stores the mode row and
 * updates the globals at once, while the details reach the database through save(). Connection
 * checks and test messages work from the globals, not from the boxes.
 */
#include "sms/SmsGatewaySetup.h"

#include "data/AppSession.h"
#include "data/InfoStore.h"
#include "data/Transaction.h"
#include "platform/HttpClient.h"
#include "sms/SmsGateway.h"

#include <vector>

namespace vz {

namespace {

const QString kBlocked = QStringLiteral("Option1");
const QString kPhone = QStringLiteral("Option2");
const QString kProvider = QStringLiteral("Option3");
const QString kStatus = QStringLiteral("Label1");
const QString kCheck = QStringLiteral("Command3");
const QString kSave = QStringLiteral("Command2");
const QString kClose = QStringLiteral("Command1");
const QString kMessage = QStringLiteral("Text4");
const QString kMobile = QStringLiteral("Text5");
const QString kSend = QStringLiteral("Command7");

// The mode's row; the detail rows 15 to 21 follow it directly.
constexpr int kModeRow = 14;
constexpr int kMessageLimit = 150;
// Red sits in the lowest byte of these values: in 0x0040C0 the C0 is red 192 and the 40 is green
// 64.
constexpr int kConnectedBack = 0x00C000;    // RGB(0, 192, 0)
constexpr int kNotConnectedBack = 0x0040C0; // RGB(192, 64, 0)

struct DetailBox {
    const char* name;
    int row;
};

// The detail boxes with their settings rows (column Vallu4), in row order.
const std::vector<DetailBox>& detailBoxes()
{
    // Built on the first call and kept, so the returned reference stays valid. Rows 15 to 17
    // belong to the phone gateway and 18 to 21 to the provider, a split that save() relies on.
    static const std::vector<DetailBox> boxes = {
        {"Text3", 15},  {"Text10", 16}, {"Text11", 17}, {"Text12", 18},
        {"Text13", 19}, {"Text14", 20}, {"Text15", 21},
    };
    return boxes;
}

// A box that must not be blank before saving, with its message.
struct Required {
    const char* box;
    const char* title;
    const char* text;
};

} // namespace

SmsGatewaySetup::SmsGatewaySetup(AppSession& session, std::unique_ptr<HttpClient> http,
                                 std::function<void()> close)
    : m_session(session), m_http(std::move(http)), m_close(std::move(close))
{
}

// Defined here, where HttpClient is a complete type, as deleting it through the unique_ptr
// requires.
SmsGatewaySetup::~SmsGatewaySetup() = default;

void SmsGatewaySetup::open()
{
    showMode(0);
    m_screen.setText(kMessage, QStringLiteral("This is a test message\nfor GSM port testing\n"));
    // The mode tested is the one already in the globals, not the stored one, which is read below.
    checkConnection(); // before loading: no error box
    InfoStore info(m_session.db());
    const Value mode = info.read(kModeRow, InfoColumn::Vallu4);
    // A stored value that is not a number counts as 0, and a number other than 1 or 2 leaves the
    // blocked option chosen.
    const int number = mode.readsAsNumber() ? int(mode.numberOr(0)) : 0;
    if (number == 1)
        choosePhone();
    else if (number == 2)
        chooseProvider();
    // The boxes are filled whatever the mode is. The choose functions above copied them into the
    // globals before they held the stored values, so the globals have to be taken again after this
    // loop.
    for (const DetailBox& d : detailBoxes())
        m_screen.setText(QLatin1String(d.name),
                         info.read(d.row, InfoColumn::Vallu4).textOr(QString()));
    const int chosen = chosenMode();
    if (chosen != 0) {
        // Takes the stored text as it is, without trimming, unlike the calls made when an option
        // is chosen or the settings are saved.
        takeGlobalsFromBoxes(chosen, false);
    } else {
        // With sending blocked, the text settings hold "0" rather than being empty.
        const QString none = QStringLiteral("0");
        m_session.globals.sms = SmsSettings{0, none, none, none, none};
        setButtonsEnabled(false);
        enableBoxes(false, false);
    }
    // Set last, so that the check made while opening stays silent and later ones from the button
    // show their errors.
    m_loaded = true;
}

// Reads the choice back from the screen, where a chosen option has the text "1". If neither
// gateway is chosen the answer is 0, whatever the blocked option shows.
int SmsGatewaySetup::chosenMode() const
{
    if (m_screen.text(kPhone) == QLatin1String("1"))
        return 1;
    if (m_screen.text(kProvider) == QLatin1String("1"))
        return 2;
    return 0;
}

// mode is used as an index into the three options, so it must be 0, 1 or 2. For 2, Option3 is set
// to "1" first, then Option1 and Option2 to "0".
void SmsGatewaySetup::showMode(int mode)
{
    // The chosen option first: the window lets an option go only by choosing another.
    const QString options[] = {kBlocked, kPhone, kProvider};
    m_screen.setText(options[mode], QStringLiteral("1"));
    for (int other = 0; other < 3; ++other) {
        if (other != mode)
            m_screen.setText(options[other], QStringLiteral("0"));
    }
}

void SmsGatewaySetup::textTyped(const QString& control, const QString& text)
{
    m_screen.textTyped(control, text);
    // The typed text is recorded first and then cut back, so a message of 151 characters keeps its
    // first 150.
    if (control == kMessage && text.size() > kMessageLimit)
        m_screen.setText(kMessage, text.left(kMessageLimit));
}

void SmsGatewaySetup::focusArrived(const QString& control)
{
    // Known as the logic's focus, so that Enter goes on into the message and to a button.
    m_screen.placeFocus(control);
}

// Names that match no branch are ignored, as is the close button when no callback was given.
void SmsGatewaySetup::clicked(const QString& control)
{
    if (control == kBlocked)
        chooseBlocked();
    else if (control == kPhone)
        choosePhone();
    else if (control == kProvider)
        chooseProvider();
    else if (control == kCheck)
        checkConnection();
    else if (control == kSave)
        save();
    else if (control == kSend)
        sendTestMessage();
    else if (control == kClose && m_close)
        m_close();
}

// Errors are shown and not passed on, so the choose functions still update the screen and the
// globals when the row could not be written.
void SmsGatewaySetup::writeMode(const char* mode)
{
    try {
        InfoStore(m_session.db()).write(kModeRow, InfoColumn::Vallu4, Value(mode));
    } catch (const std::exception& e) {
        m_session.services.prompt.message(PromptIcon::Critical,
                                          QStringLiteral("Error Informartion"),
                                          QString::fromUtf8(e.what()));
    }
}

void SmsGatewaySetup::enableBoxes(bool phone, bool provider)
{
    for (const char* name : {"Text3", "Text10", "Text11"})
        m_screen.setEnabled(QLatin1String(name), phone);
    for (const char* name : {"Text12", "Text13", "Text14"})
        m_screen.setEnabled(QLatin1String(name), provider);
}

void SmsGatewaySetup::setButtonsEnabled(bool enabled)
{
    m_screen.setEnabled(kCheck, enabled);
    m_screen.setEnabled(kSend, enabled);
}

void SmsGatewaySetup::takeGlobalsFromBoxes(int mode, bool trimmed)
{
    // Reads one box, with surrounding blanks removed if the caller asked for it.
    const auto text = [&](const char* name) {
        const QString typed = m_screen.text(QLatin1String(name));
        return trimmed ? typed.trimmed() : typed;
    };
    SmsSettings& sms = m_session.globals.sms;
    sms.mode = mode;
    // Mode 1 leaves apiUrl as it was, which does no harm because the phone request does not read
    // it. Other modes take the provider's boxes, so callers must not pass 0.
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

// Takes effect at once, without a save. The boxes keep their text, so choosing a gateway again
// picks up the same values.
void SmsGatewaySetup::chooseBlocked()
{
    showMode(0);
    writeMode("0");
    enableBoxes(false, false);
    SmsSettings& sms = m_session.globals.sms;
    sms.mode = 0;
    sms.user = sms.password = sms.address = QStringLiteral("0");
    setButtonsEnabled(false);
}

// The globals take what the boxes hold at this moment, saved or not. Text typed afterwards reaches
// them when the option is chosen again or the settings are saved.
void SmsGatewaySetup::choosePhone()
{
    showMode(1);
    writeMode("1");
    enableBoxes(true, false);
    takeGlobalsFromBoxes(1, true);
    setButtonsEnabled(true);
}

// The counterpart of choosePhone for mode 2, with the same order: screen, stored mode, boxes,
// globals, buttons.
void SmsGatewaySetup::chooseProvider()
{
    showMode(2);
    writeMode("2");
    enableBoxes(false, true);
    takeGlobalsFromBoxes(2, true);
    setButtonsEnabled(true);
}

void SmsGatewaySetup::checkConnection()
{
    const bool connected =
        CheckSmsConnection(m_session, *m_http, m_session.globals.sms.mode, m_loaded ? 1 : 0);
    m_screen.setText(kStatus, connected ? QStringLiteral("Server Connected")
                                        : QStringLiteral("Server Not Connected"));
    // The present text colour is passed back in, so only the background changes.
    m_screen.setColours(kStatus, connected ? kConnectedBack : kNotConnectedBack,
                        m_screen.control(kStatus).fore);
}

// Works in three stages: check the boxes, write the rows, then update the globals. Leaving at an
// early stage keeps the later ones from running.
void SmsGatewaySetup::save()
{
    UiPrompt& prompt = m_session.services.prompt;
    // Stops at the first blank box, shows its message and puts the focus there; true tells save()
    // to give up.
    const auto missing = [&](std::initializer_list<Required> required) {
        for (const Required& r : required) {
            const QString box = QLatin1String(r.box);
            if (m_screen.isEmpty(box)) {
                prompt.message(PromptIcon::Critical, QString::fromLatin1(r.title),
                               QString::fromLatin1(r.text));
                m_screen.placeFocus(box);
                return true;
            }
        }
        return false;
    };
    const int mode = chosenMode();
    // Stays empty in mode 0, so just the mode row is written and the stored details of both
    // gateways remain.
    QList<int> rows;
    if (mode == 1) {
        if (missing({{"Text3", "User Name", "Enter User Name please."},
                     {"Text10", "User Password", "Enter User Password please."},
                     {"Text11", "API/ Port", "Enter Mobile API/Port please."}}))
            return;
        rows = {15, 16, 17};
    } else if (mode == 2) {
        if (missing({{"Text12", "Brand Name", "Enter Brand Name please."},
                     {"Text13", "User Password", "Enter User Password please."},
                     {"Text14", "API Text", "Enter Mobile API text please."}}))
            return;
        rows = {18, 19, 20, 21};
    }
    try {
        Database& db = m_session.db();
        // The mode and its details are written in one transaction, so that a stored mode goes with
        // its own values.
        Transaction transaction(db);
        InfoStore info(db);
        info.write(kModeRow, InfoColumn::Vallu4, Value(QString::number(mode)));
        for (const DetailBox& d : detailBoxes()) {
            // Mode 1 writes rows 15 to 17 and leaves 18 to 21 alone, so the provider's stored
            // details survive a change of gateway.
            if (rows.contains(d.row))
                info.write(d.row, InfoColumn::Vallu4,
                           Value(m_screen.trimmed(QLatin1String(d.name))));
        }
        transaction.commit();
    } catch (const std::exception& e) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                       QString::fromUtf8(e.what()));
        // Leaves before the globals change, so the session goes on with its earlier settings and
        // no "Saved" message appears.
        return;
    }
    // Reached after the commit, so the running session takes over values that are already stored.
    if (mode == 0) {
        const QString none = QStringLiteral("0");
        m_session.globals.sms = SmsSettings{0, none, none, none, none};
    } else {
        takeGlobalsFromBoxes(mode, true);
    }
    prompt.message(PromptIcon::Information, QStringLiteral("Saved"),
                   QStringLiteral("API information Saved"));
}

// Checks the message and the number here, with the focus put on the box at fault; SendTestSms then
// checks the settings themselves.
void SmsGatewaySetup::sendTestMessage()
{
    UiPrompt& prompt = m_session.services.prompt;
    const QString message = m_screen.text(kMessage);
    const QString mobile = m_screen.text(kMobile);
    try {
        if (message.trimmed().isEmpty()) {
            prompt.message(PromptIcon::Critical, QStringLiteral("Message"),
                           QStringLiteral("Enter messgae to send."));
            m_screen.placeFocus(kMessage);
            return;
        }
        // SendTestSms does not look at the number's form, so it has to be tested before the call.
        if (!isLocalMobileNumber(mobile)) {
            prompt.message(PromptIcon::Critical, QStringLiteral("Mobile No"),
                           QStringLiteral("Enter Mobile Number in it proper format."));
            m_screen.placeFocus(kMobile);
            return;
        }
        // A message that did not go out has been reported; it must not be called sent.
        if (SendTestSms(m_session, *m_http, message, mobile))
            prompt.message(PromptIcon::Information, QStringLiteral("SMS Sent"),
                           QStringLiteral("SMS Sent."));
    } catch (const std::exception& e) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Connection Error"),
                       QString::fromUtf8(e.what()));
    }
}

} // namespace vz
