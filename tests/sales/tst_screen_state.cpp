/*
 * Checks that control names split into an array and an index, and that the screen state reports to
 * its observer only values the program really alters. A recorder collects the reported names for
 * comparison with the calls made.
 */
#include "forms/ScreenState.h"
#include "sales/InvoiceControls.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz::sales;

class ScreenStateTest : public QObject {
    Q_OBJECT
private slots:
    void controlNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("array");
        QTest::addColumn<int>("index");
        QTest::newRow("cell") << "Text1(3)"
                              << "Text1" << 3;
        QTest::newRow("panel") << "SBG1(12)"
                               << "SBG1" << 12;
        QTest::newRow("plain") << "Label27"
                               << "Label27" << -1;
        // Brackets that hold no number leave the whole text as the array name, with -1 as for a
        // plain name.
        QTest::newRow("not an index") << "Text(x)"
                                      << "Text(x)" << -1;
    }
    void controlNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, array);
        QFETCH(int, index);
        const ControlName parsed = ControlName::parse(name);
        QCOMPARE(parsed.array, array);
        QCOMPARE(parsed.index, index);
    }

    void observerSeesOnlyRealChanges()
    {
        struct Recorder : ScreenObserver {
            QStringList seen;
            void controlChanged(const QString& control, ControlAspect) override { seen << control; }
        } recorder;
        ScreenState screen;
        screen.setObserver(&recorder);
        screen.setText("Text1(0)", "A1");
        screen.setText("Text1(0)", "A1");
        screen.textTyped("Text1(0)", "A12");  // typed by the user: not echoed back
        screen.setLocked("Text12(0)", false); // unchanged
        // Four calls leave one entry: the repeated text, the typed text and the unchanged lock are
        // silent.
        QCOMPARE(recorder.seen, QStringList{"Text1(0)"});
        QCOMPARE(screen.text("Text1(0)"), QString("A12"));
        // A control that was never set reads as enabled.
        QVERIFY(screen.control("unknown").enabled);
    }
};

VZ_TEST(ScreenStateTest)
#include "tst_screen_state.moc"
