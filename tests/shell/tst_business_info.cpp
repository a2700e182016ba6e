/*
 * Exercises the business information window at two levels: most tests drive BusinessInfo directly
 * by control name, and the later ones open the STR widget and send it real keys and clicks. A test
 * that needs a window builds its own TestEnv, seeds rows of the info table where the starting
 * value matters, calls load() or opens the widget, acts, and then compares the boxes with the
 * table. Texts, options and pictures share that one table, told apart by row number and column.
 * Answers to file choosers and messages are queued on env.prompt before the action that raises
 * them.
 */
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "data/ReportFilling.h"
#include "forms/WindowRegistry.h"
#include "report/LayoutLoader.h"
#include "report/ReportEngine.h"
#include "shell/BusinessInfo.h"
#include "shell/MainCommands.h"
#include "shell/OptionsModel.h"
#include "shell/STR.h"
#include "shell/frmMD.h"
#include "support/DocumentWindowRoad.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace vz;

namespace {

// A column name cannot be a bound parameter, so it is pasted into the SQL, while the value and the
// row number are bound. An update of an absent row changes nothing and gives no sign of it, so the
// row must already be in the table.
void setInfo(Database& db, int nbr, const QString& column, const Value& value)
{
    db.exec(QStringLiteral("update info set %1=? where nbr=?").arg(column), {value, Value(nbr)});
}

// Reads one cell: with the default column, info(db, 14) runs "select Vallu0 from info where
// nbr=14". Row 14 also keeps the cost option in Vallu2, which is why some checks name the column.
Value info(Database& db, int nbr, const QString& column = QStringLiteral("Vallu0"))
{
    return db.scalar(QStringLiteral("select %1 from info where nbr=?").arg(column), {Value(nbr)});
}

// Gives back the path so that a caller can pass it on directly, or an empty string when the file
// cannot be opened or is written short.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    // Opening for writing creates a file but not its folder, so the folder has to be made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// A missing file and an empty one both come back as an empty array. Tests that need to know a file
// is absent ask QFile::exists instead.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The values run from 0 to 250 and start over, so byte 251 is 0 again. As 251 is prime, the
// pattern does not line up with blocks of a power of two: byte 4096 holds 80, not 0, so a lost or
// swapped block shows up in a comparison.
QByteArray patterned(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i % 251);
    return bytes;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is no test itself: it supplies
// the rows for the slot of the same name, which then runs once for each row.
class BusinessInfoTest : public QObject {
    Q_OBJECT
private slots:
    // One save writes the business name in two forms: "  o'neil traders " goes to row 1 as "O'NEIL
    // TRADERS" and to row 46 with its outer blanks kept. The four business texts are raised to
    // upper case, the warranty texts are not.
    void savedTextsAreTrimmedUpperCaseAndHeadTheNextReport()
    {
        test::TestEnv env;
        BusinessInfo window(env.session());
        window.load();
        window.setText("Text3", "  o'neil traders ");
        window.setText("Text2", " ali khan ");
        window.setText("Text4", " main road, lahore");
        window.setText("Text5", "042-111 ");
        window.setText("Text6", "  line one  ");
        window.setText("Text9", " body text\nsecond line ");
        window.setText("Text10", "  warranty two body ");
        window.save();

        Database& db = env.db();
        QCOMPARE(info(db, 1).toText(), QString("O'NEIL TRADERS"));
        QCOMPARE(info(db, 14).toText(), QString("ALI KHAN"));
        QCOMPARE(info(db, 15).toText(), QString("MAIN ROAD, LAHORE"));
        QCOMPARE(info(db, 16).toText(), QString("042-111"));
        // The upper-case copy keeps the blanks; a quote in the name is stored like any letter.
        QCOMPARE(info(db, 46).toText(), QString("  O'NEIL TRADERS "));
        // Warranty texts lose their outer blanks but keep their letter case, and a line break
        // inside the body survives.
        QCOMPARE(info(db, 43).toText(), QString("line one"));
        QCOMPARE(info(db, 47).toText(), QString("body text\nsecond line"));
        QCOMPARE(info(db, 87).toText(), QString("warranty two body"));
        // After the save the boxes show the upper-case text with the blanks as typed, so what the
        // user sees differs from the trimmed value in row 1.
        QCOMPARE(window.text("Text3"), QString("  O'NEIL TRADERS "));
        QCOMPARE(window.text("Text2"), QString(" ALI KHAN "));

        ReportLayout layout = LayoutLoader::load("ComR");
        // The header is filled from the session globals, not from the table. save() therefore has
        // to refresh the globals too, or the next report would still carry the old name, address
        // and number.
        FillReportHeader(layout, env.session().globals);
        const RenderedReport report = renderReport(layout, {}, QDate(2024, 3, 5));
        QCOMPARE(report.texts("Lbcomp"), QStringList{"O'NEIL TRADERS"});
        QCOMPARE(report.texts("Lbadd"), QStringList{"MAIN ROAD, LAHORE"});
        QCOMPARE(report.texts("LbTel"), QStringList{"042-111"});
        VZ_VERIFY_PROMPT(env);
    }

    void rowsAreFoundByNumberWhenOneIsMissing()
    {
        test::TestEnv env;
        Database& db = env.db();
        // Text7, Text8 and Text9 belong to rows 44, 45 and 47. With row 44 gone, code that went by
        // position would show "third" in Text7 and shift the boxes after it.
        db.exec("delete from info where nbr=44");
        setInfo(db, 45, "Vallu0", "third");
        setInfo(db, 47, "Vallu0", "body");
        BusinessInfo window(env.session());
        window.load();
        QCOMPARE(window.text("Text7"), QString());
        QCOMPARE(window.text("Text8"), QString("third"));
        QCOMPARE(window.text("Text9"), QString("body"));

        // A text whose row is missing is dropped on save: no row 44 is added, and the neighbours
        // still get their own values. Pictures behave differently, as their row is added when it
        // is absent.
        window.setText("Text7", "lost");
        window.setText("Text8", "new third");
        window.save();
        QCOMPARE(info(db, 45).toText(), QString("new third"));
        QCOMPARE(info(db, 47).toText(), QString("body"));
        QCOMPARE(db.scalar("select count(*) from info where nbr=44").toLong(), 0);
    }

    // A null and a blank text are treated differently on opening. A null becomes ".." both in the
    // box and in the table, while a blank one makes the box show its default.
    void openingFillsTheShownRows()
    {
        test::TestEnv env;
        Database& db = env.db();
        setInfo(db, 1, "Vallu0", Value::null()); // Null: shows ".." rather than the default
        setInfo(db, 14, "Vallu0", "   ");        // blank: the default
        setInfo(db, 43, "Vallu0", Value::null());
        setInfo(db, 81, "Vallu0", Value::null()); // a row this window does not show
        setInfo(db, 83, "Vallu0", "kept");
        setInfo(db, 12, "Vallu2", "77");
        // Row 14 holds two separate things: the name in Vallu0, set above, and the cost option in
        // Vallu2, set here.
        setInfo(db, 14, "Vallu2", Value::null());
        QStringList captions;
        BusinessInfo window(env.session(), [&](const QString& c) { captions << c; });
        window.load();

        QCOMPARE(window.text("Text3"), QString(".."));
        QCOMPARE(window.text("Text2"), QString("Mardell"));
        QCOMPARE(window.text("Text4"), QString("Address"));
        QCOMPARE(window.text("Text5"), QString("Contact Number"));
        QCOMPARE(window.text("Text6"), QString(".."));
        QCOMPARE(window.text("Text13"), QString("kept"));
        // load() writes as well as reads: the nulls in rows 1 and 43 have been replaced in the
        // table before any save. Row 81 stays null because the window has no box for it.
        QCOMPARE(info(db, 1).toText(), QString(".."));
        QCOMPARE(info(db, 43).toText(), QString(".."));
        QVERIFY(info(db, 81).isNull());
        QCOMPARE(captions, QStringList{"INVOICE DESIGNER"});
        // The user code box always opens with 0; the stored code stays.
        QCOMPARE(window.text("Text15"), QString("0"));
        QCOMPARE(info(db, 12, "Vallu2").toText(), QString("77"));
        // A missing cost option becomes the average cost.
        QCOMPARE(info(db, 14, "Vallu2").toText(), QString("1"));
        QVERIFY(window.averageCost());
    }

    // A null user code is stored as 0 during load(), whereas a default business name stays out of
    // the table until a save. The stored option "0" has to be read as manual cost and not be
    // mistaken for a missing value, which would become "1".
    void fullDefaultsOnABlankDatabase()
    {
        test::TestEnv env;
        setInfo(env.db(), 12, "Vallu2", Value::null());
        setInfo(env.db(), 14, "Vallu2", "0");
        BusinessInfo window(env.session());
        window.load();
        QCOMPARE(window.text("Text3"), QString("Mardell AND CO"));
        QCOMPARE(info(env.db(), 1).toText(), QString()); // the default is shown, not stored
        QCOMPARE(info(env.db(), 12, "Vallu2").toText(), QString("0"));
        QVERIFY(!window.averageCost());
    }

    // Choosing a cost option writes row 14 straight away, "1" for average and "0" for manual, with
    // no call to save(). A second window on the same session then reads the choice back.
    void costOptionIsStoredAtOnce()
    {
        test::TestEnv env;
        BusinessInfo window(env.session());
        window.load();
        window.chooseManualCost();
        QCOMPARE(info(env.db(), 14, "Vallu2").toText(), QString("0"));
        QVERIFY(!window.averageCost());
        window.chooseAverageCost();
        QCOMPARE(info(env.db(), 14, "Vallu2").toText(), QString("1"));

        BusinessInfo reopened(env.session());
        reopened.load();
        QVERIFY(reopened.averageCost());
    }

    void userCodeIsStoredWhenLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("blank") << "   "
                               << "0";
        QTest::newRow("digits") << "4521"
                                << "4521";
    }
    // The stored code starts as 9, so a 0 found afterwards must have been written by the focus
    // loss and cannot be a leftover. Blank input is normalised in the box as well as in the table.
    void userCodeIsStoredWhenLeft()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        test::TestEnv env;
        setInfo(env.db(), 12, "Vallu2", "9");
        BusinessInfo window(env.session());
        window.load();
        window.setText("Text15", typed);
        window.userCodeLostFocus();
        QCOMPARE(window.text("Text15"), stored);
        QCOMPARE(info(env.db(), 12, "Vallu2").toText(), stored);
    }

    void warrantyUpdateAndClear_data()
    {
        QTest::addColumn<int>("which");
        // The order matters to the test below, which works by index: 0 and 1 are the lines an
        // update writes, 2 to 4 must survive it. For warranty 2 the box numbers do not rise with
        // the lines: Text13 is the first line and Text14 the fourth.
        QTest::addColumn<QStringList>("boxes"); // four lines, then the body
        QTest::newRow("warranty 1")
            << 1 << QStringList{"Text6", "Text7", "Text8", "Text1", "Text9"};
        QTest::newRow("warranty 2")
            << 2 << QStringList{"Text13", "Text12", "Text11", "Text14", "Text10"};
    }
    void warrantyUpdateAndClear()
    {
        QFETCH(int, which);
        QFETCH(QStringList, boxes);
        test::TestEnv env;
        BusinessInfo window(env.session());
        window.load();
        window.setText("Text2", "Ali");
        window.setText("Text3", "Vaza Traders");
        window.setText("Text4", "Mall Road");
        // With the same text in each of the five boxes, a box the update has written can be told
        // from one it has left alone.
        for (const QString& box : boxes)
            window.setText(box, "old");

        // The sentence is built from what the boxes hold now, not from the table: the name and
        // address go into the first line, the business name into the second. The double space
        // after "under the name of" is part of the expected text.
        window.updateWarranty(which);
        QCOMPARE(window.text(boxes[0]),
                 QString("I, Ali, being a person resident of Pakistan carrying on business at "
                         "Mall Road"));
        QCOMPARE(window.text(boxes[1]),
                 QString("under the name of  Vaza Traders and being an authorized agent of the "
                         "drug described as"));
        QCOMPARE(window.text(boxes[2]), QString("old"));
        QCOMPARE(window.text(boxes[4]), QString("old"));
        QCOMPARE(info(env.db(), which == 1 ? 43 : 83).toText(), QString()); // not saved

        // The first line of the other warranty is filled so that a clear reaching too far would be
        // noticed. Clearing also has to leave the business boxes alone, hence the check on Text2.
        const QString otherWarranty = which == 1 ? "Text13" : "Text6";
        window.setText(otherWarranty, "kept");
        window.clearWarranty(which);
        for (const QString& box : boxes)
            QCOMPARE(window.text(box), QString());
        QCOMPARE(window.text(otherWarranty), QString("kept"));
        QCOMPARE(window.text("Text2"), QString("Ali"));
    }

    // The picture ends up in two places: its bytes and length in row 1, and a working copy under
    // the fixed name Monogram.jpg in the Mono folder. The chosen file has to stay where it was,
    // under its own name.
    void pictureIsStoredAndCopied()
    {
        test::TestEnv env;
        Database& db = env.db();
        const QString mono = env.paths().dataRoot() + "/Mono";
        // A file of the folder whose name holds the chosen name must keep its name.
        const QString unrelated = writeFile(mono + "/shop-2.jpg", "other");
        // These bytes are not an image, yet they are stored and copied in full. Whether a picture
        // can be shown is a separate question, answered by picture(), which gives an empty path
        // here.
        const QByteArray bytes = patterned(25000);
        const QString chosen = writeFile(env.paths().dataRoot() + "/pics/shop.jpg", bytes);
        QVERIFY(!chosen.isEmpty() && !unrelated.isEmpty());

        BusinessInfo window(env.session());
        window.load();
        env.prompt.expectOpenFile(chosen);
        window.StoreBusinessPicture(BusinessInfo::Monogram);
        QCOMPARE(info(db, 1, "Picture").toBytes(), bytes);
        QCOMPARE(info(db, 1, "FileLength").toText(), QString("25000"));
        QCOMPARE(readFile(mono + "/Monogram.jpg"), bytes);
        QCOMPARE(readFile(unrelated), QByteArray("other"));
        QVERIFY(readFile(chosen) == bytes);
        QVERIFY(!QFile::exists(mono + "/shop.jpg"));
        // Not a readable picture: nothing is shown.
        QCOMPARE(window.picture(BusinessInfo::Monogram), QString());

        // Choosing the working copy itself stores it again and keeps it.
        env.prompt.expectOpenFile(mono + "/Monogram.jpg");
        // Source and target are now the same file. A copy that deleted or emptied the target
        // before reading the source would lose the picture, so the bytes are compared once more.
        window.StoreBusinessPicture(BusinessInfo::Monogram);
        QCOMPARE(readFile(mono + "/Monogram.jpg"), bytes);
        QCOMPARE(info(db, 1, "FileLength").toText(), QString("25000"));
        // Storing a second time has to update row 1, not add another one.
        QCOMPARE(db.scalar("select count(*) from info where nbr=1").toLong(), 1);
        VZ_VERIFY_PROMPT(env);
    }

    // Row 2 is deleted first, so storing the signature has to insert it. An update alone would
    // change no row and the picture would be lost without a sign.
    void signatureRowIsAddedWhenMissingAndShown()
    {
        test::TestEnv env;
        Database& db = env.db();
        db.exec("delete from info where nbr=2");
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString chosen = env.paths().dataRoot() + "/pics/sign.jpg";
        QDir().mkpath(QFileInfo(chosen).absolutePath());
        // The file holds PNG data under a .jpg name. It is still shown later on, so the ending of
        // the name does not decide whether a picture counts as readable.
        QVERIFY(image.save(chosen, "PNG"));
        const QByteArray bytes = readFile(chosen);

        BusinessInfo window(env.session());
        window.load();
        QCOMPARE(window.picture(BusinessInfo::Signature), QString());
        env.prompt.expectOpenFile(chosen);
        window.StoreBusinessPicture(BusinessInfo::Signature);
        QCOMPARE(db.scalar("select count(*) from info where nbr=2").toLong(), 1);
        QCOMPARE(info(db, 2, "Picture").toBytes(), bytes);
        QCOMPARE(info(db, 2, "FileLength").toText(), QString::number(bytes.size()));
        // The path shown is that of the working copy and not of the chosen file, so the picture
        // stays visible even if the chosen file is later moved.
        const QString copy = env.paths().dataRoot() + "/Mono/Sign.jpg";
        QCOMPARE(window.picture(BusinessInfo::Signature), copy);
        QCOMPARE(window.picture(BusinessInfo::Monogram), QString());

        // A new window finds the signature through load() alone, with no file chosen again.
        BusinessInfo reopened(env.session());
        reopened.load();
        QCOMPARE(reopened.picture(BusinessInfo::Signature), copy);
        VZ_VERIFY_PROMPT(env);
    }

    // A file of no bytes and a cancelled dialog are treated alike: both columns stay null, no copy
    // appears and no message is expected. An unreadable file stores nothing either, but does raise
    // a message.
    void emptyOrCancelledPictureStoresNothing()
    {
        test::TestEnv env;
        Database& db = env.db();
        // Writing nothing counts as success in writeFile, since 0 bytes written equals a size of
        // 0, so a usable path comes back.
        const QString empty = writeFile(env.paths().dataRoot() + "/pics/empty.jpg", {});
        BusinessInfo window(env.session());
        window.load();

        env.prompt.expectOpenFile(empty);
        window.StoreBusinessPicture(BusinessInfo::Monogram);
        env.prompt.expectOpenFile(std::nullopt);
        window.StoreBusinessPicture(BusinessInfo::Monogram);
        QVERIFY(info(db, 1, "Picture").isNull());
        QVERIFY(info(db, 1, "FileLength").isNull());
        QVERIFY(!QFile::exists(env.paths().dataRoot() + "/Mono/Monogram.jpg"));

        // A file that cannot be read shows why.
        env.prompt.expectOpenFile(env.paths().dataRoot() + "/pics/gone.jpg");
        // The call asks for the file and reports the failure in one go, so both expectations have
        // to be queued before it. gone.jpg was never written, which makes the read fail.
        env.prompt.expectMessage("");
        window.StoreBusinessPicture(BusinessInfo::Monogram);
        QVERIFY(info(db, 1, "Picture").isNull());
        VZ_VERIFY_PROMPT(env);
    }

    // Enter walks from Text2 through Text3 and Text4 to Text5 and then to the save button. Down
    // follows the same boxes but stops at Text5, and Up goes back as far as Text2. The target's
    // text is selected in just one case, Enter from Text2.
    void keysMoveBetweenTheBusinessBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("target"); // "" = the key does not move
        QTest::addColumn<bool>("selectAll");
        QTest::newRow("enter name") << "Text2" << int(Qt::Key_Return) << "Text3" << true;
        // The keypad key, Key_Enter, is a different code from Key_Return, so one row uses it to
        // show that both count as Enter.
        QTest::newRow("enter business name") << "Text3" << int(Qt::Key_Enter) << "Text4" << false;
        QTest::newRow("enter address") << "Text4" << int(Qt::Key_Return) << "Text5" << false;
        QTest::newRow("enter contact") << "Text5" << int(Qt::Key_Return) << "Command1" << false;
        QTest::newRow("down name") << "Text2" << int(Qt::Key_Down) << "Text3" << false;
        QTest::newRow("down contact") << "Text5" << int(Qt::Key_Down) << "" << false;
        QTest::newRow("up contact") << "Text5" << int(Qt::Key_Up) << "Text4" << false;
        QTest::newRow("up business name") << "Text3" << int(Qt::Key_Up) << "Text2" << false;
        QTest::newRow("up name") << "Text2" << int(Qt::Key_Up) << "" << false;
        QTest::newRow("warranty box") << "Text6" << int(Qt::Key_Return) << "" << false;
        QTest::newRow("other key") << "Text2" << int(Qt::Key_Tab) << "" << false;
    }
    void keysMoveBetweenTheBusinessBoxes()
    {
        QFETCH(QString, box);
        QFETCH(int, key);
        QFETCH(QString, target);
        QFETCH(bool, selectAll);
        // The rule is a static function of box and key, so it can be tested without a window or a
        // database. It returns no value when the focus stays, and that is compared first because
        // reading the target of an empty result would be undefined.
        const auto move = BusinessInfo::focusMove(box, key);
        QCOMPARE(move.has_value(), !target.isEmpty());
        if (move) {
            QCOMPARE(move->target, target);
            QCOMPARE(move->selectAll, selectAll);
        }
    }

    // The window learns that a box was left only when the focus arrives somewhere else. Each
    // focusArrived call here stands for such an arrival.
    void userCodeTakesDigitsAndIsStoredWhenTheFocusMovesOn()
    {
        test::TestEnv env;
        setInfo(env.db(), 12, "Vallu2", "9");
        BusinessInfo window(env.session());
        window.load();
        window.focusArrived("Text15");
        // keyPress returns the character to insert, and 0 swallows it. The digit filter belongs to
        // Text15: the same letter passes in Text2.
        QCOMPARE(window.keyPress("Text15", 'a'), 0);
        QCOMPARE(window.keyPress("Text15", '5'), int('5'));
        QCOMPARE(window.keyPress("Text2", 'a'), int('a'));
        window.textTyped("Text15", "  ");
        window.focusArrived("Text15"); // staying in the box stores nothing
        QCOMPARE(info(env.db(), 12, "Vallu2").toText(), QString("9"));
        // The arrival at another control stores the code, and the blanks typed before become 0 in
        // the box and in the table.
        window.focusArrived("Command2");
        QCOMPARE(window.text("Text15"), QString("0"));
        QCOMPARE(info(env.db(), 12, "Vallu2").toText(), QString("0"));

        // The business boxes' keys move the focus; to the save button only while it is enabled.
        QVERIFY(window.keyDown("Text2", Qt::Key_Return, {}));
        QCOMPARE(window.screen().focus(), QString("Text3"));
        QVERIFY(window.keyDown("Text5", Qt::Key_Return, {}));
        QCOMPARE(window.screen().focus(), QString("Command1"));
        window.screen().setEnabled("Command1", false);
        // The focus is put back first, since the Enter above left it on Command1. With that button
        // disabled, Enter still counts as handled but the focus stays in Text5.
        window.focusArrived("Text5");
        QVERIFY(window.keyDown("Text5", Qt::Key_Return, {}));
        QCOMPARE(window.screen().focus(), QString("Text5"));
        // False means the key was not taken: Down has no target from the last business box.
        QVERIFY(!window.keyDown("Text5", Qt::Key_Down, {}));
    }

    // Clicks are passed in by control name. The option boxes hold "1" or "0" as text, and choosing
    // one has to reset the other as well as store the value.
    void clicksReachTheirHandlers()
    {
        test::TestEnv env;
        setInfo(env.db(), 14, "Vallu2", "1");
        int closed = 0;
        BusinessInfo window(env.session(), {}, [&closed] { ++closed; });
        window.load();
        QCOMPARE(window.screen().text("Option1"), QString("1"));
        QCOMPARE(window.screen().text("Option2"), QString("0"));

        window.clicked("Option2");
        QCOMPARE(info(env.db(), 14, "Vallu2").toText(), QString("0"));
        QCOMPARE(window.screen().text("Option1"), QString("0"));
        QCOMPARE(window.screen().text("Option2"), QString("1"));

        window.textTyped("Text3", "vaza traders");
        // Label10 fills warranty 2 and Label9 clears it. The name appears in small letters because
        // the upper-casing happens in the save, which has not run yet.
        window.clicked("Label10");
        QVERIFY(window.text("Text12").contains("vaza traders"));
        window.clicked("Label9");
        QCOMPARE(window.text("Text12"), QString());
        window.clicked("Command1");
        QCOMPARE(info(env.db(), 1).toText(), QString("VAZA TRADERS"));
        QCOMPARE(closed, 0);
        // Closing goes through the callback given to the constructor, so the same object can take
        // three close clicks in a row. The save button above must not call it, hence the count of
        // 0 before this loop.
        for (const char* close : {"Command6", "Command4", "Command2"})
            window.clicked(close);
        QCOMPARE(closed, 3);
    }

    void windowOpensWithItsNamedControls()
    {
        test::TestEnv env;
        setInfo(env.db(), 14, "Vallu2", "0");
        setInfo(env.db(), 1, "Vallu0", "VAZA TRADERS");
        QMdiArea area;
        WindowRegistry windows(&area, env.session());
        QString caption;
        // The registry creates a window from its class name, so the name has to be registered
        // before show("STR") can find it.
        registerBusinessInfoWindow(windows, [&](const QString& c) { caption = c; });
        auto* window = qobject_cast<STR*>(windows.show("STR", ShowMode::Maximised));
        QVERIFY(window);
        QCOMPARE(caption, QString("INVOICE DESIGNER"));

        auto* tabs = window->findChild<QTabWidget*>("SST");
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QString("&General Information"));
        QCOMPARE(tabs->tabText(1), QString("Images"));
        QCOMPARE(tabs->tabText(2), QString("General"));
        // Text9 and Text10 are missing from this list because they hold the warranty bodies with
        // several lines and are plain text editors, checked in the next loop.
        for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7",
                                 "Text8", "Text11", "Text12", "Text13", "Text14", "Text15"})
            QVERIFY2(window->findChild<QLineEdit*>(name), name);
        for (const char* name : {"Text9", "Text10"})
            QVERIFY2(window->findChild<QPlainTextEdit*>(name), name);
        for (const char* name : {"Label4", "Label5", "Label9", "Label10", "ImgMono", "ImgSign"})
            QVERIFY2(window->findChild<QLabel*>(name), name);
        for (const char* name :
             {"Command1", "Command2", "Command3", "Command4", "Command6", "Command9"})
            QVERIFY2(window->findChild<QPushButton*>(name), name);
        QCOMPARE(window->findChild<QLineEdit*>("Text3")->maxLength(), 150);
        QCOMPARE(window->findChild<QLineEdit*>("Text2")->maxLength(), 100);
        QCOMPARE(window->findChild<QLineEdit*>("Text4")->maxLength(), 200);
        QCOMPARE(window->findChild<QLineEdit*>("Text5")->maxLength(), 200);
        QCOMPARE(window->findChild<QLineEdit*>("Text3")->text(), QString("VAZA TRADERS"));
        QCOMPARE(window->findChild<QLineEdit*>("Text15")->text(), QString("0"));
        QVERIFY(window->findChild<QRadioButton*>("Option2")->isChecked());

        // Typed texts reach the save; a click on "Update" fills the warranty box.
        window->findChild<QLineEdit*>("Text3")->setText("new name");
        // Label4 does for warranty 1 what Label10 does for warranty 2. The sentence carries "new
        // name" as typed, which shows that setText on the widget reaches the logic before any
        // save.
        QTest::mouseClick(window->findChild<QLabel*>("Label4"), Qt::LeftButton);
        QCOMPARE(window->findChild<QLineEdit*>("Text7")->text(),
                 QString("under the name of  new name and being an authorized agent of the drug "
                         "described as"));
        window->findChild<QPushButton*>("Command1")->click();
        QCOMPARE(window->findChild<QLineEdit*>("Text3")->text(), QString("NEW NAME"));
        QCOMPARE(info(env.db(), 1).toText(), QString("NEW NAME"));

        window->findChild<QRadioButton*>("Option1")->click();
        QCOMPARE(info(env.db(), 14, "Vallu2").toText(), QString("1"));

        window->findChild<QPushButton*>("Command6")->click();
        // A deferred delete waits for the event loop, which is not running here. Without this line
        // the closed window could still be counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(windows.count("STR"), 0);
    }

    // Goes the way of a user through the shown window, so focus changes and key filters come from
    // real events and not from direct calls to the logic.
    void windowRoadByKeysAndClicks()
    {
        test::TestEnv env;
        setInfo(env.db(), 14, "Vallu0", "ali");
        setInfo(env.db(), 14, "Vallu2", "1");
        auto* window = new STR(env.session(), {});
        auto main = test::showInDocumentArea(window);
        const auto box = [window](const char* name) {
            return window->findChild<QWidget*>(name);
        };
        box("Text2")->setFocus();
        // End puts the cursor behind "ali", so the typed text is appended and gives "ali khan"
        // whatever the focus change did to cursor and selection.
        test::keys::press(Qt::Key_End);
        test::keys::type(" khan");
        test::keys::enter();
        QCOMPARE(test::keys::focusName(), QString("Text3"));
        QVERIFY(window->findChild<QLineEdit*>("Text3")->hasSelectedText());
        QTest::mouseClick(box("Label10"), Qt::LeftButton);
        QVERIFY(window->logic().text("Text13").startsWith("I, ali khan, "));
        // Compares the widgets with the state kept by the logic. An empty list means that no
        // control differs after the typing and the warranty update.
        QCOMPARE(test::controlsOutOfStep(*window, window->logic().screen()), QStringList());

        // The user code box on the third tab takes digits only and is stored once left.
        window->findChild<QTabWidget*>("SST")->setCurrentIndex(2);
        // A widget on a hidden tab page cannot take the focus, so the third tab has to be in front
        // first.
        box("Text15")->setFocus();
        // The box opens with 0. Backspace removes it, and the letter is refused, so "12a" leaves
        // 12 and not 012.
        test::keys::press(Qt::Key_Backspace);
        test::keys::type("12a");
        // This one click does two things: it takes the focus from the code box, which stores 12,
        // and it chooses manual cost, which stores 0 in row 14.
        QTest::mouseClick(box("Option2"), Qt::LeftButton);
        QCOMPARE(info(env.db(), 12, "Vallu2").toText(), QString("12"));
        QCOMPARE(info(env.db(), 14, "Vallu2").toText(), QString("0"));
        VZ_VERIFY_PROMPT(env);
    }

    // The cost rule follows its option however the option is chosen.
    void costRuleFollowsTheOptionWhateverChoosesIt_data()
    {
        QTest::addColumn<bool>("bySpace");
        QTest::newRow("Space") << true;
        QTest::newRow("set by a caller") << false;
    }
    // Both rows start from manual cost, so that choosing average is a real change. Afterwards the
    // table and both option texts in the logic have to agree.
    void costRuleFollowsTheOptionWhateverChoosesIt()
    {
        QFETCH(bool, bySpace);
        test::TestEnv env;
        setInfo(env.db(), 14, "Vallu2", "0");
        auto* window = new STR(env.session(), {});
        auto main = test::showInDocumentArea(window);
        window->findChild<QTabWidget*>("SST")->setCurrentIndex(2);
        auto* average = window->findChild<QRadioButton*>("Option1");
        QVERIFY(!average->isChecked());
        if (bySpace) {
            average->setFocus();
            test::keys::press(Qt::Key_Space);
        } else {
            // Setting a radio button from code emits toggled but not clicked. A rule tied to the
            // click alone would pass the Space row and miss this one.
            average->setChecked(true);
        }
        QCOMPARE(info(env.db(), 14, "Vallu2").toText(), QString("1"));
        QCOMPARE(window->logic().text("Option1"), QString("1"));
        QCOMPARE(window->logic().text("Option2"), QString("0"));
        // The way back is tested too. Checking Option2 unchecks Option1, and the value left in the
        // table must be that of the button now chosen.
        window->findChild<QRadioButton*>("Option2")->setChecked(true);
        QCOMPARE(info(env.db(), 14, "Vallu2").toText(), QString("0"));
        VZ_VERIFY_PROMPT(env);
    }

    // The menu item opens the window; the main window keeps its caption after later option changes.
    void menuItemOpensTheWindowAndSetsTheCaption()
    {
        test::TestEnv env;
        env.session();
        frmMD md(env.session());
        md.load();
        md.Tru();
        // The command goes through the main window, which opens STR in its own registry. The
        // window is therefore looked up there by class name.
        md.commands().run("TrdMK");
        QVERIFY(qobject_cast<STR*>(md.windows().find("STR")));
        // A maximised child window adds its own caption after the main window's.
        QVERIFY2(md.windowTitle().startsWith("INVOICE DESIGNER"), qPrintable(md.windowTitle()));
        md.options().setTicked("Hideprof");
        QVERIFY2(md.windowTitle().startsWith("INVOICE DESIGNER"), qPrintable(md.windowTitle()));
    }
};

// The class with Q_OBJECT is declared in this .cpp file, so its moc output is included below,
// after the class. Without that include its meta-object code would be missing when linking.
VZ_TEST(BusinessInfoTest)
#include "tst_business_info.moc"
