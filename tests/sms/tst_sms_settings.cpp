/*
 * Drives the SMS settings form through its own widgets and checks what it leaves behind: the
 * settings rows in the database, the session's copy in `globals.sms`, and the requests that reach
 * an HTTP server on this machine. A test seeds its rows before opening the form, because the form
 * fills its boxes from them as it is built. Expected prompts are queued ahead of the action that
 * raises them, and VZ_VERIFY_PROMPT ends each test.
 */
#include "data/InfoStore.h"
#include "platform/HttpClient.h"
#include "sms/frmAPICon.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vz;

namespace {

// The form from open() works on this fixture's session, so a test declares it after the fixture
// and it is destroyed first.
struct SettingsFixture {
    test::TestEnv env;
    test::LoopbackHttpServer server;

    SettingsFixture() { env.session(); }
    void store(int row, const Value& value)
    {
        InfoStore(env.db()).write(row, InfoColumn::Vallu4, value);
    }
    // "<null>" keeps a Null row apart from an empty text, which the saving test relies on when it
    // expects "" for an empty URL.
    QString stored(int row)
    {
        return InfoStore(env.db()).read(row, InfoColumn::Vallu4).textOr("<null>");
    }
    std::unique_ptr<frmAPICon> open()
    {
        return std::make_unique<frmAPICon>(env.session(), std::make_unique<QtHttpClient>(5000));
    }
};

// findChild returns null unless a child has both this name and this type, so controls other than
// line edits need the type spelled out.
template <typename T = QLineEdit> T* control(QWidget* w, const char* name)
{
    return w->findChild<T*>(name);
}

} // namespace

class SmsSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void storedPhoneModeOpensFilled()
    {
        SettingsFixture f;
        // Row 14 holds the mode, one less than the number of its option button: "0" is Option1,
        // "1" is Option2, "2" is Option3.
        f.store(14, Value("1"));
        f.store(15, Value("shop"));
        f.store(16, Value("secret"));
        f.store(17, Value(f.server.base()));
        f.store(21, Value::null());
        auto w = f.open();
        QVERIFY(control<QRadioButton>(w.get(), "Option2")->isChecked());
        QCOMPARE(control(w.get(), "Text3")->text(), QString("shop"));
        QVERIFY(control(w.get(), "Text3")->isEnabled());
        QVERIFY(!control(w.get(), "Text12")->isEnabled());
        QCOMPARE(control(w.get(), "Text15")->text(), QString("")); // a Null shows empty
        for (const char* secret : {"Text10", "Text13", "Text14"})
            QCOMPARE(control(w.get(), secret)->echoMode(), QLineEdit::Password);
        // Only the rows were seeded, so these values show that opening the form also copies them
        // into the session.
        const SmsSettings& sms = f.env.session().globals.sms;
        QCOMPARE(sms.mode, 1);
        QCOMPARE(sms.password, QString("secret"));
        QCOMPARE(f.server.received().size(), 0); // the check at start ran before loading

        // The session now holds the loaded mode and address, so the button's check makes the first
        // request.
        control<QPushButton>(w.get(), "Command3")->click();
        QCOMPARE(f.server.received().size(), 1);
        QCOMPARE(control<QLabel>(w.get(), "Label1")->text(), QString("Server Connected"));
        VZ_VERIFY_PROMPT(f.env);
    }

    void checkAtStartShowsNoErrorButLaterDoes()
    {
        SettingsFixture f;
        f.store(14, Value("2"));
        f.store(18, Value("Brand"));
        f.store(19, Value("s"));
        f.store(20, Value("t"));
        // Nothing listens on this port, so the check fails without leaving the machine.
        f.store(21,
                Value(QString("http://127.0.0.1:%1/").arg(test::LoopbackHttpServer::closedPort())));
        // The check at start works from the session and not from the rows, so the session needs
        // the mode and dead address before the form is built.
        f.env.session().globals.sms = {2, "Brand", "s", "t", f.stored(21)};
        auto w = f.open();
        QCOMPARE(control<QLabel>(w.get(), "Label1")->text(), QString("Server Not Connected"));
        QVERIFY(f.env.prompt.transcript().isEmpty());
        // The same failure that only changed the label at start must raise a prompt when the check
        // is called afterwards.
        f.env.prompt.expectMessage("SMS Error");
        w->checkConnection();
        VZ_VERIFY_PROMPT(f.env);
    }

    void savingChecksTheBoxesOfTheMode()
    {
        SettingsFixture f;
        auto w = f.open();
        QVERIFY(!control<QPushButton>(w.get(), "Command7")->isEnabled());
        control<QRadioButton>(w.get(), "Option2")->click();
        QCOMPARE(f.stored(14), QString("1")); // at once, before "Save"
        control(w.get(), "Text3")->setText("shop");
        control(w.get(), "Text11")->setText("http://10.0.0.5:8080");
        const QString before = f.stored(15);
        // Text10 is still empty, so save() stops at the password, and the name already typed in
        // Text3 must not reach row 15.
        f.env.prompt.expectMessage("User Password", "Enter User Password please.");
        w->save();
        QCOMPARE(f.stored(15), before); // nothing written

        control<QRadioButton>(w.get(), "Option3")->click();
        // The outer spaces are trimmed on saving: " Brand " is stored, and put in the session, as
        // "Brand".
        control(w.get(), "Text12")->setText(" Brand ");
        // The quote and the ampersand must come back unchanged, which a value pasted into SQL or
        // escaped for a URL would not do.
        control(w.get(), "Text13")->setText("it's & secret");
        control(w.get(), "Text14")->setText("token");
        f.env.prompt.expectMessage("Saved", "API information Saved");
        w->save(); // an empty URL is accepted
        QCOMPARE(f.stored(14), QString("2"));
        QCOMPARE(f.stored(18), QString("Brand"));
        QCOMPARE(f.stored(19), QString("it's & secret"));
        QCOMPARE(f.stored(21), QString(""));
        QCOMPARE(f.env.session().globals.sms.user, QString("Brand"));

        control<QRadioButton>(w.get(), "Option1")->click();
        QCOMPARE(f.stored(14), QString("0"));
        QCOMPARE(f.env.session().globals.sms.mode, 0);
        QCOMPARE(f.stored(18), QString("Brand")); // details are kept
        VZ_VERIFY_PROMPT(f.env);
    }

    // The mode follows the option however it is chosen: Space on it, or a caller (an
    // accessibility client) setting it.
    void modeFollowsTheOptionWhateverChoosesIt_data()
    {
        QTest::addColumn<bool>("bySpace");
        QTest::newRow("Space") << true;
        QTest::newRow("set by a caller") << false;
    }
    void modeFollowsTheOptionWhateverChoosesIt()
    {
        QFETCH(bool, bySpace);
        SettingsFixture f;
        auto w = f.open();
        // Space reaches the button only if it has the keyboard focus, and that needs a shown,
        // active window.
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto* provider = control<QRadioButton>(w.get(), "Option3");
        if (bySpace) {
            provider->setFocus();
            QTest::keyClick(provider, Qt::Key_Space);
        } else {
            // setChecked() emits toggled but not clicked, so a form that listened to clicks alone
            // would miss this change.
            provider->setChecked(true);
        }
        QCOMPARE(f.stored(14), QString("2"));
        QVERIFY(control(w.get(), "Text12")->isEnabled());
        QVERIFY(!control(w.get(), "Text3")->isEnabled());
        control<QRadioButton>(w.get(), "Option1")->setChecked(true);
        QCOMPARE(f.stored(14), QString("0"));
        QVERIFY(!control(w.get(), "Text12")->isEnabled());
        VZ_VERIFY_PROMPT(f.env);
    }

    void testMessage()
    {
        SettingsFixture f;
        auto w = f.open();
        control<QRadioButton>(w.get(), "Option2")->click();
        control(w.get(), "Text3")->setText("shop");
        control(w.get(), "Text10")->setText("pw");
        control(w.get(), "Text11")->setText(f.server.base());
        // Option2 is already chosen, so this click emits clicked without toggled; the form has to
        // act on it for the typed boxes to count.
        control<QRadioButton>(w.get(), "Option2")->click(); // takes the boxes into the settings
        QLineEdit* number = control(w.get(), "Text5");

        // Ten digits are refused before anything is sent; the eleven digits below are accepted.
        // The single request counted afterwards covers both attempts.
        number->setText("0300123456");
        f.env.prompt.expectMessage("Mobile No", "Enter Mobile Number in it proper format.");
        w->sendTestMessage();
        number->setText("03001234567");
        f.env.prompt.expectMessage("SMS Sent", "SMS Sent.");
        w->sendTestMessage();
        QCOMPARE(f.server.received().size(), 1);
        // Text4 was not touched, so this is the text the form starts with, its spaces encoded as
        // %20.
        QVERIFY(f.server.received().first().target.contains("message=This%20is%20a%20test"));

        control(w.get(), "Text11")
            ->setText(QString("http://127.0.0.1:%1").arg(test::LoopbackHttpServer::closedPort()));
        control<QRadioButton>(w.get(), "Option2")->click();
        f.env.prompt.expectMessage("Server Error"); // and no "SMS Sent."
        w->sendTestMessage();

        // A message of spaces counts as empty. The address is still the dead one, so getting this
        // prompt and no server error shows that the message is checked before sending.
        control<QPlainTextEdit>(w.get(), "Text4")->setPlainText("  ");
        f.env.prompt.expectMessage("Message", "Enter messgae to send.");
        w->sendTestMessage();
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(SmsSettingsTest)
#include "tst_sms_settings.moc"
