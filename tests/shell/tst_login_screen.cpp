/*
 * Runs the login and keyboard menu screen as real widgets inside a loaded main window, from the
 * password through the item choices to the exit and its evening copy of the database. A fixture
 * prepares the database row and the password file, replaces modal windows and gates with
 * recorders, and then loads the main window, which opens the screen. The tests press keys or
 * click, and read the outcome from the widgets, the window registry, the database, the backup
 * folder and the prompts. An expected prompt has to be announced before the action that raises it.
 */
#include "closing/ClosedDataSwitch.h"
#include "data/InfoStore.h"
#include "data/Passwords.h"
#include "data/WorkstationFiles.h"
#include "forms/WindowRegistry.h"
#include "shell/Check.h"
#include "shell/MainCommands.h"
#include "shell/OptionsModel.h"
#include "shell/PWRD.h"
#include "shell/frmMD.h"
#include "support/DamagedPages.h"
#include "support/LinkedArchives.h"
#include "support/SecondProgramCopy.h"
#include "support/TestDatabases.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cmath>

using namespace vz;

namespace {

// A main window after its start-up, with the login screen open. Gates are recorded unless
// `adminPassword` is given, in which case the real gate runs and is answered with it.
struct LoginFixture {
    // Destroyed after the main window, which is declared below it and works on its session.
    test::TestEnv env;
    std::unique_ptr<frmMD> md;
    // The gates asked for, as "code/caption". It stays empty when an admin password is given,
    // because the real gate then runs.
    QStringList gates;
    // Object names of the windows that were run modally, in order.
    QStringList modal;

    // By default no login is asked and the items can be used at once. An `adminPassword` that
    // holds a value, even an empty one, selects the real gate.
    explicit LoginFixture(bool loginAsked = false, const QString& loginPassword = {},
                          std::optional<QString> adminPassword = std::nullopt)
    {
        env.session();
        InfoStore info(env.db());
        info.write(InfoRow::LoginPasswordOn, Value(loginAsked ? "1" : "0"));
        QVERIFY(WorkstationFiles::createMissing(env.paths()));
        // The password file and the rows above are written before load(), since the main window's
        // start-up reads them.
        WorkstationFiles::writeLine(env.paths().path(AppPaths::Path::LoginPasswordFile),
                                    loginPassword);
        if (adminPassword)
            info.write(InfoRow::AdminPassword, Value(*adminPassword));
        md = std::make_unique<frmMD>(env.session());
        // Stands in for a modal loop, which would wait for a user. It notes the window, answers a
        // Check with the password and presses its OK, then deletes the window, so nothing may use
        // it afterwards. The password is captured by value because the runner is called long after
        // the constructor has returned.
        md->windows().setModalRunner([this, adminPassword](QWidget* w) {
            modal << w->objectName();
            if (auto* gate = qobject_cast<Check*>(w)) {
                gate->findChild<QLineEdit*>("Text1")->setText(adminPassword.value_or(""));
                gate->ok();
            }
            delete w;
        });
        if (!adminPassword)
            md->commands().setGateOpener([this](const QString& code, const QString& caption) {
                gates << code + "/" + caption;
            });
        // Comes last: the runner and the gate recorder must be in place before the start-up opens
        // any window.
        md->load();
    }
    // Null once the screen has closed itself, so ask again after an item has been chosen and do
    // not keep the old pointer.
    PWRD* screen() { return qobject_cast<PWRD*>(md->windows().find("PWRD")); }
    // The screen must be open, as its pointer is used unchecked. The result is null when no child
    // has both this name and this type; without a type a QLineEdit is looked for.
    template <typename T = QLineEdit> T* control(const char* name)
    {
        return screen()->findChild<T*>(name);
    }
    int open(const QString& cls) { return md->windows().count(cls); }
    void settle() { QCoreApplication::processEvents(); }
};

// Replaces what the box holds and then presses Return, which submits it; setText alone would start
// nothing.
void typeInto(QLineEdit* box, const QString& text)
{
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Relative luminance and contrast ratio as the accessibility guidelines define them: 1 for the
// same colour, 21 for black on white; 4.5 is the least for ordinary text.
double luminance(QRgb rgb)
{
    // Turns a channel of 0 to 255 into linear light: 0 gives 0, and 255 gives (1.055 / 1.055) to
    // the power 2.4, which is 1. The three weights below add up to 1, so white has luminance 1 and
    // black 0.
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}
// The lighter colour goes on top, so the order of the arguments does not matter. White and black
// give 1.05 / 0.05 = 21.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every visible text of the screen that lies on what is behind it (not on a caption of its own
// colours) against that background, as drawn: the background is the commonest colour of the
// label's place, the text the colour that stands out most from it. Lines "name: ratio" for
// those under 4.5.
QStringList unreadableTexts(PWRD& screen)
{
    // The screen is drawn as a whole, so a label without a fill is judged against whatever really
    // lies behind it.
    const QImage shot = screen.grab().toImage();
    QStringList faults;
    for (QLabel* label : screen.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&screen) || label->text().trimmed().isEmpty() ||
            label->autoFillBackground())
            continue;
        // The label's place is moved into the screen's coordinates and cut to the image, because
        // pixel() must not be asked for a point outside it.
        const QRect place =
            QRect(label->mapTo(&screen, QPoint()), label->size()).intersected(shot.rect());
        QHash<QRgb, int> counts;
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x)
                ++counts[shot.pixel(x, y)];
        }
        // The start value needs no special case: a colour that was not counted has the count 0, so
        // the first counted one replaces it.
        QRgb back = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > counts.value(back))
                back = it.key();
        }
        // 1 is the ratio of a colour to itself. A label whose text left no mark stays at 1.00 and
        // is reported too. Grey 119,119,119 on white reaches about 4.48 and is also a fault; black
        // on white reaches 21.
        double best = 1.0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            best = std::max(best, contrast(it.key(), back));
        if (best < 4.5)
            faults << QString("%1 \"%2\": %3")
                          .arg(label->objectName(), label->text())
                          .arg(best, 0, 'f', 2);
    }
    return faults;
}

} // namespace

class LoginScreenTest : public QObject {
    Q_OBJECT
private slots:
    // The rows cover both forms the file may hold, plain and hashed, and show that case is ignored
    // in both. An empty password is accepted when the stored one is empty as well, and refused
    // when there is one.
    void login_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty file, empty box") << ""
                                               << "" << true;
        QTest::newRow("any case") << "SHOP"
                                  << "shop" << true;
        QTest::newRow("hashed, mixed case") << Passwords::hash("SHOP") << "sHoP" << true;
        QTest::newRow("wrong") << "SHOP"
                               << "shoe" << false;
        QTest::newRow("empty box, a password") << "SHOP"
                                               << "" << false;
    }
    // Checks the locked state first, so that the later checks prove a change. The row's `accepted`
    // then decides all of them together: login frame gone, items and main menus enabled, welcome
    // shown.
    void login()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        LoginFixture f(true, stored);
        PWRD* screen = f.screen();
        QVERIFY(screen);
        QVERIFY(f.control<QWidget>("Frame3")->isVisibleTo(screen));
        QVERIFY(!screen->itemBox(1)->isEnabled());
        QVERIFY(!f.md->menusEnabled());
        QCOMPARE(f.control("Text1")->echoMode(), QLineEdit::Password);
        if (!accepted)
            f.env.prompt.expectMessage("Invalid PassWord", "PassWord is invalid. Can not Login");

        typeInto(f.control("Text1"), typed);

        QCOMPARE(f.control<QWidget>("Frame3")->isVisibleTo(screen), !accepted);
        QCOMPARE(screen->itemBox(9)->isEnabled(), accepted);
        QCOMPARE(f.md->menusEnabled(), accepted);
        QCOMPARE(f.control<QLabel>("Label11")->isVisibleTo(screen), accepted);
        if (!accepted)
            QCOMPARE(f.env.prompt.transcript().last().icon, PromptIcon::Critical);
        VZ_VERIFY_PROMPT(f.env);
    }

    void doNotUsePasswordSwitchesTheLoginOff()
    {
        LoginFixture f(true, "SHOP");
        // Ticked before the password is typed, because Return completes the login and the tick is
        // acted on there.
        f.control<QCheckBox>("Check1")->setChecked(true);
        typeInto(f.control("Text1"), "shop");
        QCOMPARE(InfoStore(f.env.db()).read(InfoRow::LoginPasswordOn).toText(), QString("0"));
        // The options menu has to follow the stored row: the two ticks are opposites, and both are
        // checked so that they cannot end up set together.
        QVERIFY(f.md->options().isTicked("PWDIS"));
        QVERIFY(!f.md->options().isTicked("PWEN"));
    }

    // Three attempts in a row on the same face: a wrong old password, two new ones that differ,
    // and then a pair differing in case alone, which counts as equal. The first two leave the face
    // open for the next try.
    void passwordChange()
    {
        LoginFixture f(true, "SHOP");
        PWRD* screen = f.screen();
        screen->showChangeFace();
        QVERIFY(!f.control("Text1")->isVisibleTo(screen));
        QVERIFY(f.control("Text4")->isVisibleTo(screen));
        // Fills all three boxes anew each time, so nothing depends on what a refused attempt left
        // in them. Return in the last box submits the change.
        const auto change = [&](const QString& old, const QString& fresh, const QString& again) {
            f.control("Text2")->setText(old);
            f.control("Text3")->setText(fresh);
            typeInto(f.control("Text4"), again);
        };
        f.env.prompt.expectMessage("PassWord Invalid", "PassWord is incorrect. Can not change");
        change("shoe", "till", "till");
        f.env.prompt.expectMessage("PassWord Unmatched",
                                   "Conferm PassWord is different from New PassWord. write again");
        change("shop", "till", "tell");
        f.env.prompt.expectMessage("Password", "PassWord Changed");
        change("shop", "till", "TILL");
        QVERIFY(f.control("Text1")->isVisibleTo(screen)); // back to the login face
        const QString file = f.env.paths().path(AppPaths::Path::LoginPasswordFile);
        // The file began with the plain "SHOP"; after the change it must hold a hash and not the
        // text typed.
        QVERIFY(Passwords::isHashed(*WorkstationFiles::readLine(file)));

        // The old password is now refused and the new one works in a third spelling, "Till", so
        // the change holds for the running session too.
        f.env.prompt.expectMessage("Invalid PassWord");
        typeInto(f.control("Text1"), "shop");
        typeInto(f.control("Text1"), "Till");
        QVERIFY(f.md->menusEnabled());
        VZ_VERIFY_PROMPT(f.env);
    }

    // Makes the write fail by putting a folder at the file's path. The change must then report
    // something other than success, and the old password must still open the menu.
    void failedPasswordChangeKeepsTheOldPassword()
    {
        LoginFixture f(true, "SHOP");
        const QString file = f.env.paths().path(AppPaths::Path::LoginPasswordFile);
        QFile::remove(file);
        QVERIFY(QDir().mkpath(file)); // a folder where the file should be: it cannot be written
        f.screen()->showChangeFace();
        f.control("Text2")->setText("shop");
        f.control("Text3")->setText("till");
        f.control("Text4")->setText("till");
        // Just the title is expected, as success and failure share it; the text is told apart
        // after the call.
        f.env.prompt.expectMessage("Password");
        f.screen()->changePassword();
        QVERIFY(f.env.prompt.transcript().last().text != "PassWord Changed");
        typeInto(f.control("Text1"), "shop");
        QVERIFY(f.md->menusEnabled());
        VZ_VERIFY_PROMPT(f.env);
    }

    // Most items come in two rows, one with the protection off, which opens the window, and one
    // with it on, which asks the gate. Item 1 has just the window and item 6 just the gate,
    // although its row ticks an option too.
    void itemsOpenTheirTargets_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("tick");  // protection ticked, "" for none
        QTest::addColumn<QString>("opens"); // window class, or the gate as code/caption
        QTest::newRow("1 invoice") << 1 << ""
                                   << "frmInv1";
        QTest::newRow("2 purchase") << 2 << "DisableEnternal"
                                    << "StockEx";
        QTest::newRow("2 protected") << 2 << "EnbleEnternal"
                                     << "Stock/Add Stock";
        QTest::newRow("3 change stock") << 3 << "stch2"
                                        << "StockChng";
        QTest::newRow("3 protected") << 3 << "StCh1"
                                     << "STOCKCHNG/Change Stock";
        QTest::newRow("4 invoice view") << 4 << "InvVw2"
                                        << "frmInvVw1";
        QTest::newRow("4 protected") << 4 << "InvVw1"
                                     << "Inv1/Invoice View";
        QTest::newRow("5 purchase view") << 5 << "AdStVw2"
                                         << "StCardEx";
        QTest::newRow("5 protected") << 5 << "ADStVw1"
                                     << "Stcard/Stock View";
        QTest::newRow("6 always the gate") << 6 << "DLS2"
                                           << "dlrep/Daily Report";
        QTest::newRow("7 customer acc") << 7 << "crd2"
                                        << "frmCRDN";
        QTest::newRow("7 protected") << 7 << "Crd1"
                                     << "CRD2/Acc Receivable";
        QTest::newRow("8 ledger") << 8 << "LGr2"
                                  << "LGR";
        QTest::newRow("8 protected") << 8 << "LGR1"
                                     << "LGR/Ledger";
    }
    void itemsOpenTheirTargets()
    {
        QFETCH(int, item);
        QFETCH(QString, tick);
        QFETCH(QString, opens);
        // A slash marks a gate, since the recorder joins code and caption with one; the window
        // class names in the rows have none.
        const bool gate = opens.contains('/');
        // By click, by Enter, by the top-row digit and by the keypad digit.
        for (int way = 0; way < 4; ++way) {
            // A new fixture for each way, because choosing an item closes the screen and leaves a
            // window or a recorded gate behind.
            LoginFixture f;
            f.md->options().setTicked("mnuExp");
            if (!tick.isEmpty())
                f.md->options().setTicked(tick);
            PWRD* screen = f.screen();
            // For the digits the focus is put on another item's box, so the digit and not the box
            // must decide: item 1 is typed in box 2, item 7 in box 8, and item 8 in box 1.
            QLineEdit* box = screen->itemBox(way < 2 ? item : 1 + (item % 8));
            if (way == 0)
                QTest::mouseClick(screen->itemLabel(item), Qt::LeftButton);
            else if (way == 1)
                QTest::keyClick(box, Qt::Key_Return);
            else
                QTest::keyClick(box, Qt::Key(Qt::Key_0 + item),
                                way == 3 ? Qt::KeypadModifier : Qt::NoModifier);
            // Lets posted work finish before the windows are counted.
            f.settle();
            if (gate)
                QCOMPARE(f.gates, QStringList{opens});
            else
                QCOMPARE(f.open(opens), 1);
            QCOMPARE(f.open("PWRD"), 0); // closed itself
            QVERIFY(!f.env.appExit.requested());
        }
    }

    void otherKeysDoNothingAndArrowsMove()
    {
        LoginFixture f;
        PWRD* screen = f.screen();
        // The window must really be on the screen here: the highlight follows the keyboard focus,
        // and a hidden window cannot give it to a box.
        f.md->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.md.get()));
        screen->itemBox(1)->setFocus();
        QTest::keyClick(screen->itemBox(1), Qt::Key_0);
        QTest::keyClick(screen->itemBox(1), Qt::Key_A);
        QTest::keyClick(screen->itemBox(1), Qt::Key_Up); // nothing above item 1
        f.settle();
        QCOMPARE(f.open("PWRD"), 1);
        QCOMPARE(screen->highlightedItem(), 1);
        QTest::keyClick(screen->itemBox(1), Qt::Key_Down);
        QCOMPARE(screen->highlightedItem(), 2);
        // Colours are compared after the move from item 1 to item 2, so this shows that the old
        // item was put back as well as the new one lit.
        const QPalette normal = screen->itemLabel(1)->palette();
        QCOMPARE(normal.color(QPalette::Window), QColor(0, 128, 128));
        QCOMPARE(normal.color(QPalette::WindowText), QColor(Qt::yellow));
        const QPalette lit = screen->itemLabel(2)->palette();
        QCOMPARE(lit.color(QPalette::Window), QColor(128, 128, 255));
        QCOMPARE(lit.color(QPalette::WindowText), QColor(Qt::cyan));
        QVERIFY(f.gates.isEmpty());
    }

    void oldDataRefusesAndCloses()
    {
        LoginFixture f;
        // Set after the start-up, so the flag has to be looked at when an item is chosen and not
        // when the screen opens.
        f.env.session().globals.closingDataOpen = true;
        f.env.prompt.expectMessage("Old Data", "You are working in an old Data. You can not make "
                                               "chandges to it\nUse Add Stock View to see old "
                                               "Stock Addition");
        // choose() counts from 0, unlike clickItem() and itemBox(): 1 is item 2, the purchase,
        // which is why the stock windows are looked for below.
        f.screen()->choose(1);
        QCOMPARE(f.open("PWRD"), 0);
        QCOMPARE(f.open("StockEx") + f.open("Stock") + f.open("shStock"), 0);
        QCOMPARE(f.env.prompt.transcript().last().icon, PromptIcon::Warning);
        VZ_VERIFY_PROMPT(f.env);
    }

    void throughTheRealGate()
    {
        // The gate is answered with this same password, so it lets the choice through and the
        // window behind it opens.
        LoginFixture f(false, {}, QString("Shop"));
        f.md->options().setTicked("Crd1");
        // Counted from 0, so this is item 7, the customer accounts, which the tick above protects.
        f.screen()->choose(6);
        QCOMPARE(f.modal, QStringList{"Check"});
        QCOMPARE(f.open("frmCRDN"), 1);

        // The choice closed the keyboard menu, so it has to be opened again before another item
        // can be chosen.
        f.md->commands().run("Menue");
        QVERIFY(f.screen());
        f.screen()->choose(5); // the daily report closes the keyboard menu first
        QCOMPARE(f.open("DLREP"), 1);
        QCOMPARE(f.open("PWRD"), 0);
    }

    void newBackgroundPicture()
    {
        LoginFixture f;
        const QString picture = f.env.paths().dataRoot() + "/Pictures/shop.bmp";
        QVERIFY(QDir().mkpath(QFileInfo(picture).path()));
        QImage(4, 4, QImage::Format_RGB32).save(picture, "BMP");
        // No file stands for a dialog that was cancelled; the screen must take that without
        // trouble.
        f.env.prompt.expectOpenFile(std::nullopt);
        f.screen()->chooseNewPicture(); // nothing chosen
        f.env.prompt.expectOpenFile(picture);
        QTest::mouseDClick(f.control<QLabel>("Image1"), Qt::LeftButton);
        QCOMPARE(InfoStore(f.env.db()).read(InfoRow::LoginPicturePath).toText(),
                 QString("Pictures/shop.bmp")); // kept relative to the data folder
        QVERIFY(!f.control<QLabel>("Image1")->pixmap().isNull());
        // No dialog is announced for this call, because with old data open the request must end
        // before asking for a file.
        f.env.session().globals.closingDataOpen = true;
        f.screen()->chooseNewPicture(); // no dialog with old data
        VZ_VERIFY_PROMPT(f.env);
    }

    // Three ways to have no picture: no path stored, a path with no file behind it, and a file
    // that cannot be read as an image. All must end in the same plain, readable background.
    void textsReadOnTheScreenWithoutAPicture_data()
    {
        QTest::addColumn<QString>("picture"); // the stored picture path, "" for none
        QTest::newRow("none chosen") << "";
        QTest::newRow("file gone") << "Pictures/gone.bmp";
        QTest::newRow("file no picture") << "Pictures/broken.jpg";
    }
    void textsReadOnTheScreenWithoutAPicture()
    {
        QFETCH(QString, picture);
        LoginFixture f(true, "SHOP");
        InfoStore info(f.env.db());
        info.write(InfoRow::BusinessName, Value("Al-Noor Traders"));
        info.write(InfoRow::LoginPicturePath, picture.isEmpty() ? Value::null() : Value(picture));
        // Just the .jpg row gets a file, with text in place of image data; the .bmp row needs its
        // file to stay missing.
        if (picture.endsWith(".jpg")) {
            const QString file = f.env.paths().dataRoot() + "/" + picture;
            QVERIFY(QDir().mkpath(QFileInfo(file).path()));
            QFile broken(file);
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("not a picture");
            broken.close();
        }
        // The screen is opened again to read the name and the picture.
        f.md->windows().close("PWRD");
        f.md->commands().run("mnuMPW");
        PWRD* screen = f.screen();
        QVERIFY(screen);
        // isVisible(), used below, is true only when the parents are shown too, so the main window
        // has to be up first.
        f.md->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.md.get()));
        QVERIFY(f.control<QLabel>("Image1")->pixmap().isNull());
        QVERIFY(f.control<QWidget>("Frame3")->isVisible());
        // The name was stored in mixed case and is shown in capitals.
        QCOMPARE(f.control<QLabel>("Label13")->text(), QString("AL-NOOR TRADERS"));
        QVERIFY(f.control<QLabel>("Label13")->isVisible());
        QStringList faults = unreadableTexts(*screen);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));

        // The menu face after the login, with the welcome and the backup notice.
        typeInto(f.control("Text1"), "shop");
        // The backup notice is switched on by hand, so that its text is measured as well without
        // setting up a reason for it.
        screen->menu().screen().setVisible("Label14", true);
        QVERIFY(f.control<QLabel>("Label11")->isVisible());
        QVERIFY(f.control<QLabel>("Label14")->isVisible());
        faults = unreadableTexts(*screen);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));

        // A picture chosen takes the place of the plain background.
        const QString file = f.env.paths().dataRoot() + "/Pictures/shop.bmp";
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        // Filled, because a new QImage holds undefined pixels.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QVERIFY(image.save(file, "BMP"));
        f.env.prompt.expectOpenFile(file);
        QTest::mouseDClick(f.control<QLabel>("Image1"), Qt::LeftButton);
        QVERIFY(!f.control<QLabel>("Image1")->pixmap().isNull());
        // With a picture in place the label must stop painting its own fill, which served as the
        // plain background.
        QVERIFY(!f.control<QLabel>("Image1")->autoFillBackground());
        VZ_VERIFY_PROMPT(f.env);
    }

    // A click on the exit brings the month's row up to date but makes no copy, even at eight in
    // the evening; the copy belongs to the exit by key.
    void clickOnExitUpdatesTheMonthAndEnds()
    {
        LoginFixture f;
        f.env.clock.set(QDateTime(QDate(2026, 3, 14), QTime(20, 0)));
        f.screen()->clickItem(9);
        // The exit is looked for after the pending events have run.
        f.settle();
        QVERIFY(f.env.appExit.requested());
        QCOMPARE(
            f.env.db().scalar("select count(*) from YearRep where Yr = 2026 and mont = 3").toLong(),
            qint64(1));
        QVERIFY(!QFile::exists(f.env.paths().path(AppPaths::Path::BackupFolder) + "/QData.db"));
    }

    // The rows sit around the limit: 18:00 itself is not yet late enough and 18:01 is. The keypad
    // column varies so that both kinds of the digit 9 are used for the exit.
    void exitByKeyCopiesAfterSixInTheEvening_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<bool>("copied");
        QTest::newRow("5:59 pm") << QTime(17, 59) << false << false;
        QTest::newRow("6:00 pm") << QTime(18, 0) << true << false;
        QTest::newRow("6:01 pm") << QTime(18, 1) << true << true;
        QTest::newRow("late, top row") << QTime(23, 0) << false << true;
    }
    void exitByKeyCopiesAfterSixInTheEvening()
    {
        QFETCH(QTime, time);
        QFETCH(bool, keypad);
        QFETCH(bool, copied);
        LoginFixture f;
        f.env.clock.set(QDateTime(QDate(2026, 3, 14), time));
        const QString copy = f.env.paths().path(AppPaths::Path::BackupFolder) + "/QData.db";
        QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
        // Its three bytes serve as a mark: a size above 3 later means that the file was replaced,
        // and exactly 3 that it was left alone.
        QFile old(copy); // an earlier copy is replaced
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // A database on a server is not copied by the program; the exit says so.
        if (copied && test::testBackend() != Backend::Sqlite) {
            f.env.prompt.expectMessage("Data Backup",
                                       "The data base is kept on the database server. Its copies "
                                       "are made by the server's own backup.");
            // From here on the row counts as not copied, so the old three bytes are expected to
            // remain.
            copied = false;
        }
        // Typed in the box of item 4, so the digit must lead to the exit from any item's box and
        // not just its own.
        QTest::keyClick(f.screen()->itemBox(4), Qt::Key_9,
                        keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QVERIFY(f.env.appExit.requested());
        QCOMPARE(QFileInfo(copy).size() > 3, copied);
        if (copied) {
            // Opening the file and finding a table in it shows that the copy is a usable database
            // and not merely a longer file.
            auto db = Database::open(test::sqliteFileAsItIs(copy));
            QVERIFY(db->tableExists("InvPar"));
        }
        VZ_VERIFY_PROMPT(f.env);
    }

    // The evening copy is a copy of the current data, also while a closed period's archive is
    // open, and never of the archive. Another copy of the program that stops after it leaves
    // the program's later writes in the file.
    // The delivered backup folder is a link to the closed periods' archives, or to one of them:
    // the evening copy refuses it, as the Data menu's backup does, and the program still ends.
    void eveningCopyRefusesALinkToTheArchives_data()
    {
        // The enum travels as an int, as a plain test column, and is cast back when the links are
        // made.
        QTest::addColumn<int>("link");
        QTest::newRow("DataBase a link to Closing") << int(test::BackupLink::ToClosing);
        QTest::newRow("DataBase a link to an archive") << int(test::BackupLink::ToArchiveDay);
    }
    void eveningCopyRefusesALinkToTheArchives()
    {
        QFETCH(int, link);
        LoginFixture f;
        // Past six, so that the exit by key does try to copy; earlier there would be nothing to
        // refuse.
        f.env.clock.set(QDateTime(QDate(2026, 3, 14), QTime(20, 0)));
        // The links must exist before the key is pressed. linked() is checked first, since without
        // a link the test would prove nothing.
        const test::LinkedArchives archives(f.env.paths(), f.env.clock.today(),
                                            test::BackupLink(link));
        QVERIFY(archives.linked());
        // A server database stops at its own notice, so the folder is named just in the SQLite
        // message.
        if (test::testBackend() == Backend::Sqlite)
            f.env.prompt.expectMessage("Error Informartion",
                                       "The folder is among the closed periods' archives: " +
                                           f.env.paths().path(AppPaths::Path::BackupFolder) +
                                           ". Choose a backup folder outside them.");
        else
            f.env.prompt.expectMessage("Data Backup");
        QTest::keyClick(f.screen()->itemBox(4), Qt::Key_9);
        QVERIFY(f.env.appExit.requested());
        VZ_VERIFY_PROMPT(f.env);
        // The refusal has to come before anything is written: the archives must be as they were.
        QVERIFY(archives.untouched());
    }

    void eveningCopyIsOfTheCurrentData_data()
    {
        QTest::addColumn<bool>("closedPeriodOpen");
        QTest::newRow("current data") << false;
        QTest::newRow("a closed period open") << true;
    }
    // The archive is made between two added customers, so the two databases can be told apart: 12
    // is in both, 13 in the current data alone.
    void eveningCopyIsOfTheCurrentData()
    {
        QFETCH(bool, closedPeriodOpen);
        // The test depends on a database file, on VACUUM INTO and on comparing bytes, none of
        // which fits a database server.
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("a database on a server is backed up by the server");
        LoginFixture f;
        AppSession& session = f.env.session();
        session.db().exec("INSERT INTO customer (AccNo, Name) VALUES (12, 'BEFORE CLOSING')");
        const QString archiveFolder = f.env.paths().dataRoot() + "/Closing/30-Nov-2026";
        const QString archive = archiveFolder + "/QData.db";
        QVERIFY(QDir().mkpath(archiveFolder));
        // Writes a complete copy of the database as it stands now. SQLite refuses a target that
        // already has content, so just the folder is made beforehand.
        session.db().exec("VACUUM INTO ?", {Value(archive)});
        // The archive is read-only from here on, so the session has to be able to open it without
        // writing.
        QVERIFY(QFile::setPermissions(archive, QFile::ReadOwner));
        session.db().exec("INSERT INTO customer (AccNo, Name) VALUES (13, 'AFTER CLOSING')");
        test::makeVisitsTable(session.db()); // in the current data only
        if (closedPeriodOpen) {
            const auto target =
                closing::archiveTarget(session.db(), f.env.paths(), "Closing/30-Nov-2026/QData.db");
            QVERIFY(target);
            // Moves the session's connections to the archive. The flag is set separately below, as
            // the switch and what the screens believe are two things here.
            closing::switchConnections(session, *target);
            session.globals.closingDataOpen = true;
            // Proves that the switch took place: the archive has one customer above number 3,
            // which is 12, while the current data has two, 12 and 13.
            QCOMPARE(session.db().scalar("SELECT COUNT(*) FROM customer WHERE AccNo > 3").toLong(),
                     qint64(1));
        }
        // Read after the switch and just before the exit, so that the later comparison covers what
        // the evening copy does and nothing else.
        const QByteArray archived = test::fileBytes(archive);

        f.env.clock.set(QDateTime(QDate(2026, 3, 14), QTime(20, 0)));
        QTest::keyClick(f.screen()->itemBox(4), Qt::Key_9);
        QVERIFY(f.env.appExit.requested());
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(test::fileBytes(archive) == archived);
        {
            // The block closes the copy's connection before the locks of the session's own
            // database are checked.
            const QString copy = f.env.paths().path(AppPaths::Path::BackupFolder) + "/QData.db";
            auto db = Database::open(test::sqliteFileAsItIs(copy));
            // Customer 13 was added after the archive was made, so finding it shows that the copy
            // came from the current data even while the archive was open.
            QCOMPARE(db->scalar("SELECT Name FROM customer WHERE AccNo = 13").toText(),
                     QString("AFTER CLOSING"));
        }
        VZ_VERIFY_LOCKS_KEPT(session.db());
    }
};

VZ_TEST(LoginScreenTest)
#include "tst_login_screen.moc"
