// The start window's logic driven by its timer's ticks, without its window.

#include "data/AppSession.h"
#include "shell/BusyDatabase.h"
#include "shell/StartSequence.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;

namespace {

// The sequence with its hooks recorded: the timer's runs, the window's closing and the main
// window's openings.
struct SequenceFixture {
    test::TestEnv env;
    AppSession session{env.services()};
    QList<bool> timerRuns;
    int closed = 0;
    int opened = 0;
    // Stands for an opening that succeeds. The hook looks it up at call time, so a test can swap
    // in a throwing one after the sequence is built.
    std::function<void()> openMain = [] {
    };
    // Declared last because it is built from the session and its hooks write to the members above.
    // The hooks capture this, so the fixture must not be copied or moved.
    StartSequence sequence{session, hooks()};

    StartHooks hooks()
    {
        StartHooks h;
        h.openMain = [this](AppSession&) {
            // Counted before the call, so an opening that throws still counts as one.
            ++opened;
            openMain();
        };
        h.runTimer = [this](bool running) {
            timerRuns << running;
        };
        h.close = [this] {
            ++closed;
        };
        return h;
    }
    QString text(const char* label) { return sequence.screen().text(label); }
};

} // namespace

class StartSequenceTest : public QObject {
    Q_OBJECT
private slots:
    void ticksAnimateThenHandOverOnce()
    {
        SequenceFixture f;
        QVERIFY(f.sequence.load());
        QCOMPARE(f.timerRuns, QList<bool>{true});
        QCOMPARE(f.text("Label5"), QString("Distribution Setup"));
        QCOMPARE(f.text("Label1"), QString("Loading."));

        f.sequence.timerTick("Timer1");
        QCOMPARE(f.text("Label1"), QString("Loading ")); // the first tick empties the row
        QCOMPARE(f.text("Label2"), QString());
        // Seven ticks with the one above. They are numbered from 0, so the seventh is tick 6, and
        // six dots have followed the emptied row.
        for (int i = 1; i < 7; ++i)
            f.sequence.timerTick("Timer1");
        QCOMPARE(f.text("Label2"), QString("......"));
        QCOMPARE(f.text("Label3"), QString("--")); // the spinner of tick 6
        f.sequence.timerTick("Timer2");            // not this window's timer
        QCOMPARE(f.sequence.tickCount(), 7);

        // Calls tick() directly, without a timer name. After 30 ticks the closing text stands but
        // nothing is opened yet.
        while (f.sequence.tickCount() < 30)
            f.sequence.tick();
        QCOMPARE(f.text("Label1"), QString("Complete"));
        QVERIFY(!f.sequence.screen().control("Label3").visible);
        QCOMPARE(f.opened, 0);
        // One tick more than the hand-over needs, so a second opening or closing would show in the
        // counts.
        f.sequence.tick();
        f.sequence.tick();
        QCOMPARE(f.opened, 1);
        QCOMPARE(f.closed, 1);
        QCOMPARE(f.timerRuns, (QList<bool>{true, false}));
        QVERIFY(!f.env.appExit.requested());
    }

    void failedHandOverEndsTheProgram_data()
    {
        QTest::addColumn<bool>("givenUp");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("main window fails") << false << 1;
        QTest::newRow("start given up") << true << 0;
    }
    void failedHandOverEndsTheProgram()
    {
        QFETCH(bool, givenUp);
        QFETCH(int, exitCode);
        SequenceFixture f;
        QVERIFY(f.sequence.load());
        // Set beforehand so that the check below proves a failed hand-over does not clear it.
        f.session.globals.closingDataOpen = true;
        f.openMain = [givenUp] {
            if (givenUp)
                throw StartAbandoned();
            throw std::runtime_error("Menu could not be made");
        };
        // The exception's text follows a "0" and two spaces. Giving up has no message to expect.
        if (!givenUp)
            f.env.prompt.expectMessage("Data Validation", "0  Menu could not be made");
        f.sequence.OpenMainWindow();
        // The code is optional, so an exit with 0 still differs from no exit asked for.
        QCOMPARE(f.env.appExit.code(), std::optional<int>(exitCode));
        QCOMPARE(f.timerRuns, (QList<bool>{true, false}));
        QCOMPARE(f.closed, 1);
        QVERIFY(f.session.globals.closingDataOpen);
        f.sequence.OpenMainWindow(); // once only
        QCOMPARE(f.opened, 1);
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(StartSequenceTest)
#include "tst_start_sequence.moc"
