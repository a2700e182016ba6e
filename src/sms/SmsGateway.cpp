/*
 * Turns a notice into one HTTP request for the gateway in session.globals.sms, sends it and words
 * a failure for the user. Both request builders encode their fields with formOf; one puts the
 * result in the URL's query, the other in the body. The public functions differ in what they check
 * first and in how they treat the number: SendSms filters and converts it, SendTestSms passes it
 * as given, and CheckSmsConnection supplies its own. Failures are worded in reportFailure, by kind
 * of failure and mode.
 */
#include "sms/SmsGateway.h"

#include "data/AppSession.h"
#include "platform/HttpClient.h"

namespace vz {

namespace {

// Encodes the UTF-8 form of the text. An "&" in a value becomes %26 and "=" becomes %3D, so a
// message cannot break the field list apart.
QByteArray encoded(const QString& value)
{
    return QUrl::toPercentEncoding(value);
}

// name=value pairs joined by "&", every part percent-encoded.
QByteArray formOf(const QList<QPair<const char*, QString>>& fields)
{
    QByteArray out;
    for (const auto& [name, value] : fields) {
        if (!out.isEmpty())
            out += '&';
        // The name goes in as it stands, so field names must be plain ASCII without "&" or "=".
        out += QByteArray(name) + '=' + encoded(value);
    }
    return out;
}

HttpRequest phoneGatewayRequest(const SmsSettings& sms, const QString& number,
                                const QString& message)
{
    HttpRequest request;
    // The address has no scheme when it was typed without one; the client then refuses the URL
    // as unusable, which the user is told as "not configured".
    request.url = QUrl(sms.address + QStringLiteral("/SendSMS"));
    // formOf returns pure ASCII, so fromLatin1 loses nothing. The text is already encoded, and
    // strict mode takes it without the repairs that tolerant parsing makes to stray percent signs.
    request.url.setQuery(QString::fromLatin1(formOf({{"username", sms.user},
                                                     {"password", sms.password},
                                                     {"phone", number},
                                                     {"message", message}})),
                         QUrl::StrictMode);
    return request;
}

HttpRequest providerRequest(const SmsSettings& sms, const QString& to, const QString& message,
                            bool unicode = false)
{
    HttpRequest request;
    request.url = QUrl(sms.apiUrl);
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    // The settings fields serve both modes but mean different things here: address is sent as the
    // token, password as the secret and user as the sender.
    QList<QPair<const char*, QString>> fields = {{"api_token", sms.address},
                                                 {"api_secret", sms.password},
                                                 {"message", message},
                                                 {"to", to},
                                                 {"from", sms.user}};
    if (unicode)
        fields.append({"type", QStringLiteral("unicode")});
    request.body = formOf(fields);
    return request;
}

// The provider takes a local number as "92" and its last ten digits.
QString internationalNumber(const QString& mobile)
{
    // Trimming comes first, or a trailing blank would take one of the ten places. "03000000000"
    // gives "3000000000" and so "923000000000".
    return QStringLiteral("92") + mobile.trimmed().right(10);
}

// Shows the message for a failed request. `serverRow`: a refused connection has a message of
// its own; otherwise it is shown like any other error.
void reportFailure(UiPrompt& prompt, int mode, const HttpResult& result, bool serverRow)
{
    const auto show = [&](const QString& title, const QString& text) {
        prompt.message(PromptIcon::Critical, title, text);
    };
    // Success returns at once, so callers may pass a result without testing it. Cases that break
    // out of the switch end in the general message with the client's own description.
    switch (result.failure) {
    case HttpFailure::None:
        return;
    case HttpFailure::UnusableUrl:
        // The wording depends on the mode; a mode other than 1 or 2 shows nothing here.
        if (mode == 1)
            show(QStringLiteral("Settings?"), QStringLiteral("SMS settings not configured"));
        else if (mode == 2)
            show(QStringLiteral("Settings?"),
                 QStringLiteral("This option needs internet connection or SMS settings not "
                                "configured properly"));
        return;
    case HttpFailure::HostNotFound:
        show(QStringLiteral("Internet???"),
             QStringLiteral("SMS needs internet connection. Your Computer is not connected to "
                            "Internet. Please check internet connection for SMS"));
        return;
    case HttpFailure::ConnectionRefused:
        if (serverRow) {
            show(QStringLiteral("Server Error"),
                 QStringLiteral("Server or Mobile is not connected."));
            return;
        }
        break;
    case HttpFailure::Other:
        break;
    }
    show(QStringLiteral("SMS Error"), result.description);
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

bool isLocalMobileNumber(const QString& mobile)
{
    return mobile.startsWith(QStringLiteral("03")) && mobile.trimmed().size() == 11;
}

void SendSms(AppSession& session, HttpClient& http, qint32 accountNo, const QString& mobile,
             const QString& message)
{
    Q_UNUSED(accountNo);
    // Checked before the settings are read, so a number of another form causes no request and no
    // message box.
    if (!isLocalMobileNumber(mobile))
        return;
    const SmsSettings& sms = session.globals.sms;
    HttpResult result;
    // The phone gateway gets the number as it was passed in, while the provider gets the
    // international form.
    if (sms.mode == 1)
        result = http.send(phoneGatewayRequest(sms, mobile, message));
    else if (sms.mode == 2)
        result = http.send(providerRequest(sms, internationalNumber(mobile), message));
    else
        return;
    reportFailure(session.services.prompt, sms.mode, result, true);
}

// The mode comes from the caller, but the address and login come from the session's settings, so
// the two should belong together.
bool CheckSmsConnection(AppSession& session, HttpClient& http, int mode, int showErrors)
{
    const SmsSettings& sms = session.globals.sms;
    HttpResult result;
    // The phone gateway is tried with an empty number and message. The provider gets a complete
    // request with a fixed number and text, marked as unicode.
    if (mode == 1)
        result = http.send(phoneGatewayRequest(sms, QString(), QString()));
    else if (mode == 2)
        result = http.send(providerRequest(sms, internationalNumber(QStringLiteral("03000000000")),
                                           QStringLiteral("This is an API test SMS"), true));
    else
        return false;
    if (result.ok())
        return true;
    // Passing false for serverRow gives a refused connection the general error text instead of the
    // server message.
    if (showErrors == 1)
        reportFailure(session.services.prompt, mode, result, false);
    return false;
}

bool SendTestSms(AppSession& session, HttpClient& http, const QString& message,
                 const QString& mobile)
{
    const SmsSettings& sms = session.globals.sms;
    UiPrompt& prompt = session.services.prompt;
    // Shows the message and returns false, so each check below can report and leave in one
    // statement. The first blank setting ends the run, and later ones are not reported.
    const auto refuse = [&](const QString& title, const QString& text) {
        prompt.message(PromptIcon::Critical, title, text);
        return false;
    };
    if (isBlank(sms.user))
        return refuse(QStringLiteral("User Name"), QStringLiteral("User Name is not specified."));
    if (isBlank(sms.password))
        return refuse(QStringLiteral("User Password"),
                      QStringLiteral("User password is not specified."));
    if (isBlank(sms.address))
        return refuse(QStringLiteral("API/Port"), QStringLiteral("Enter API/Port."));
    // The URL matters in mode 2 alone; the phone request is built from the address instead.
    if (sms.mode == 2 && isBlank(sms.apiUrl))
        return refuse(QStringLiteral("API URL"), QStringLiteral("Enter API URL."));
    HttpResult result;
    if (sms.mode == 1)
        result = http.send(phoneGatewayRequest(sms, mobile, message));
    else if (sms.mode == 2)
        result = http.send(providerRequest(sms, mobile, message));
    else
        return false;
    // Called for success too, where it shows nothing.
    reportFailure(prompt, sms.mode, result, true);
    return result.ok();
}

} // namespace vz
