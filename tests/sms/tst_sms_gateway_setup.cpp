// The SMS settings: the logic without widgets, and the window driven by its widgets.

#include "data/InfoStore.h"
#include "platform/HttpClient.h"
#include "sms/SmsGatewaySetup.h"
#include "sms/frmAPICon.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

using namespace vz;
namespace keys = vz::test::keys;

namespace {

// Answers every request as the test says and counts them.
class ScriptedHttp final : public HttpClient {
public:
    explicit ScriptedHttp(int& sent, bool answers) : m_sent(sent), m_answers(answers) {}
    HttpResult send(const HttpRequest&) override
    {
        ++m_sent;
        if (m_answers)
            return {};
        return {HttpFailure::ConnectionRefused, QStringLiteral("refused")};
    }

private:
    int& m_sent;
    bool m_answers;
};

struct SetupFixture {
    test::TestEnv env;
    int sent = 0;

    SetupFixture() { env.session(); }
    void store(int row, const QString& value)
    {
        InfoStore(env.db()).write(row, InfoColumn::Vallu4, Value(value));
    }
    QString stored(int row)
    {
        return InfoStore(env.db()).read(row, InfoColumn::Vallu4).textOr("<null>");
    }
    std::unique_ptr<SmsGatewaySetup> open(bool answers = true)
    {
        auto setup = std::make_unique<SmsGatewaySetup>(
            env.session(), std::make_unique<ScriptedHttp>(sent, answers), [] {});
        setup->open();
        return setup;
    }
};

bool enabled(const forms::ScreenState& screen, const char* control)
{
    return screen.control(control).enabled;
}

} // namespace

class SmsGatewaySetupTest : public QObject {
    Q_OBJECT
private slots:
    // A mode chosen is stored at once; its boxes and the two test buttons open, the other
    // mode's boxes close, and the run's settings follow the boxes without blanks.
    void choosingAModeStoresItAtOnce()
    {
        SetupFixture f;
        auto setup = f.open();
        const forms::ScreenState& screen = setup->screen();
        QCOMPARE(screen.text("Option1"), QString("1"));
        QVERIFY(!enabled(screen, "Command3"));
        QVERIFY(!enabled(screen, "Text3"));

        setup->textTyped("Text12", " Brand ");
        setup->textTyped("Option3", "1");
        setup->clicked("Option3");
        QCOMPARE(f.stored(14), QString("2"));
        QCOMPARE(screen.text("Option1") + screen.text("Option2") + screen.text("Option3"),
                 QString("001"));
        QVERIFY(enabled(screen, "Text12") && enabled(screen, "Command3"));
        QVERIFY(enabled(screen, "Command7"));
        QVERIFY(!enabled(screen, "Text3"));
        QVERIFY(enabled(screen, "Text15"));
        QCOMPARE(f.env.session().globals.sms.mode, 2);
        QCOMPARE(f.env.session().globals.sms.user, QString("Brand"));

        setup->textTyped("Option1", "1");
        setup->clicked("Option1");
        QCOMPARE(f.stored(14), QString("0"));
        QVERIFY(!enabled(screen, "Text12") && !enabled(screen, "Command7"));
        QCOMPARE(f.env.session().globals.sms.user, QString("0"));
        QCOMPARE(f.sent, 0);
        VZ_VERIFY_PROMPT(f.env);
    }

    // The stored mode and details fill the window; the check made as it opens shows its
    // outcome without a box, a later one shows the box.
    void opensOnTheStoredModeWithTheCheckShown()
    {
        SetupFixture f;
        f.store(14, "1");
        f.store(15, "shop");
        f.store(16, "pw");
        f.store(17, "http://127.0.0.1:1");
        f.env.session().globals.sms = {1, "shop", "pw", "http://127.0.0.1:1", {}};
        auto setup = f.open(false);
        const forms::ScreenState& screen = setup->screen();
        QCOMPARE(f.sent, 1);
        QCOMPARE(screen.text("Label1"), QString("Server Not Connected"));
        QCOMPARE(screen.control("Label1").back, 0x0040C0);
        QCOMPARE(screen.text("Option2"), QString("1"));
        QCOMPARE(screen.text("Text3"), QString("shop"));
        QVERIFY(enabled(screen, "Text3") && !enabled(screen, "Text12"));
        QVERIFY(f.env.prompt.transcript().isEmpty());
        f.env.prompt.expectMessage("");
        setup->clicked("Command3");
        QCOMPARE(f.sent, 2);
        VZ_VERIFY_PROMPT(f.env);
    }

    // Saving stops at the first blank box of the mode, with the focus in it and nothing written.
    void saveStopsAtTheFirstBlankBox()
    {
        SetupFixture f;
        auto setup = f.open();
        const QString before = f.stored(15);
        setup->clicked("Option2");
        setup->textTyped("Text3", "shop");
        setup->textTyped("Text10", "   ");
        setup->textTyped("Text11", "http://10.0.0.5:8080");
        f.env.prompt.expectMessage("User Password", "Enter User Password please.");
        setup->clicked("Command2");
        QCOMPARE(setup->screen().focus(), QString("Text10"));
        QCOMPARE(f.stored(15), before);
        setup->textTyped("Text10", " pw ");
        f.env.prompt.expectMessage("Saved", "API information Saved");
        setup->clicked("Command2");
        QCOMPARE(f.stored(16), QString("pw"));
        QCOMPARE(f.env.session().globals.sms.password, QString("pw"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // The test message keeps its first 150 characters; a blank one or a malformed number is
    // refused with the focus in its box.
    void testMessageIsCheckedFirst()
    {
        SetupFixture f;
        auto setup = f.open();
        forms::ScreenState& screen = setup->screen();
        setup->textTyped("Text4", QString(200, 'x'));
        QCOMPARE(screen.text("Text4"), QString(150, 'x'));
        setup->textTyped("Text4", " \n ");
        f.env.prompt.expectMessage("Message", "Enter messgae to send.");
        setup->clicked("Command7");
        QCOMPARE(screen.focus(), QString("Text4"));
        setup->textTyped("Text4", "hello");
        setup->textTyped("Text5", "0300123456");
        f.env.prompt.expectMessage("Mobile No", "Enter Mobile Number in it proper format.");
        setup->clicked("Command7");
        QCOMPARE(screen.focus(), QString("Text5"));
        QCOMPARE(f.sent, 0);
        VZ_VERIFY_PROMPT(f.env);
    }

    // The window along its main road: the phone gateway clicked, its details typed box after
    // box, a two-line test message typed, and saved with the box answered.
    void windowRoad()
    {
        test::TestEnv env;
        env.useRealBoxes();
        env.session();
        test::BoxAnswerer boxes;
        int sent = 0;
        frmAPICon window(env.session(), std::make_unique<ScriptedHttp>(sent, true));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(window.control("Option2"), Qt::LeftButton);
        QVERIFY(qobject_cast<QRadioButton*>(window.control("Option2"))->isChecked());
        QVERIFY(window.control("Text3")->isEnabled());
        QTest::mouseClick(window.control("Text3"), Qt::LeftButton);
        QCOMPARE(keys::focusName(), QString("Text3"));
        keys::type("shop");
        keys::press(Qt::Key_Tab);
        keys::type("pw");
        keys::press(Qt::Key_Tab);
        keys::type("http://10.0.0.5:8080");
        QCOMPARE(keys::focusName(), QString("Text11"));

        QTest::mouseClick(window.control("Text4"), Qt::LeftButton);
        QCOMPARE(keys::focusName(), QString("Text4"));
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type("Hi");
        keys::enter();
        keys::type("there");
        QCOMPARE(window.setup().screen().text("Text4"), QString("Hi\nthere"));

        boxes.expect("Saved", "OK", "API information Saved");
        QTest::mouseClick(window.control("Command2"), Qt::LeftButton);
        QVERIFY(boxes.allShown());
        InfoStore info(env.db());
        QCOMPARE(info.read(14, InfoColumn::Vallu4).toText(), QString("1"));
        QCOMPARE(info.read(15, InfoColumn::Vallu4).toText(), QString("shop"));
        QCOMPARE(info.read(16, InfoColumn::Vallu4).toText(), QString("pw"));
        QCOMPARE(info.read(17, InfoColumn::Vallu4).toText(), QString("http://10.0.0.5:8080"));
        QCOMPARE(env.session().globals.sms.address, QString("http://10.0.0.5:8080"));
        VZ_VERIFY_BOXES(boxes);
    }
};

VZ_TEST(SmsGatewaySetupTest)
#include "tst_sms_gateway_setup.moc"
