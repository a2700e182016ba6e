/*
 * Runs the colour items of the main menu and follows a chosen colour to its settings row, to the
 * session's colours and to the controls of an invoice window. ColourFixture starts a main window,
 * and its choose() queues the dialog's answer before running the item. Whether an open invoice is
 * repainted depends on which window is active, so the painting tests arrange their windows before
 * they choose.
 */
#include "data/ColourSettings.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "forms/WindowRegistry.h"
#include "sales/frmInv1.h"
#include "shell/MainCommands.h"
#include "shell/frmMD.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace vz;

namespace {

// The main window after the login; no window open.
struct ColourFixture {
    test::TestEnv env;
    // Declared after env and so destroyed before it: the main window is built on env's session and
    // must not outlive it.
    std::unique_ptr<frmMD> md;

    ColourFixture()
    {
        env.session();
        // Written before the main window is created, so its start already finds today's key, taken
        // from the test clock and not from the real date.
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        md = std::make_unique<frmMD>(env.session());
        md->load();
        md->Tru();
    }
    // Chooses a colour for a menu item (nullopt: Cancel).
    void choose(const QString& item, std::optional<int> colour)
    {
        // The answer has to be waiting before the item runs. The number carries red in its low
        // byte, so 0x8080FF becomes red 255, green 128, blue 128.
        env.prompt.expectColour(colour ? std::optional<QColor>(toQColor(*colour)) : std::nullopt);
        md->commands().run(item);
    }
    // A null reads as "<null>", which keeps it apart from an empty text in comparisons.
    QString stored(int nbr) { return InfoStore(env.db()).read(nbr).textOr("<null>"); }
    sales::frmInv1* openInvoice()
    {
        return static_cast<sales::frmInv1*>(md->windows().loadNew("frmInv1"));
    }
    // Gives null when the invoice did not become the active window. Callers check this, because
    // the grid colours are painted on the active invoice alone.
    sales::frmInv1* showInvoice()
    {
        auto* invoice =
            static_cast<sales::frmInv1*>(md->windows().show("frmInv1", ShowMode::Maximised));
        return md->windows().activeWindow() == invoice ? invoice : nullptr;
    }
    static const sales::ScreenState::Control& control(sales::frmInv1* w, const QString& name)
    {
        return w->entry().screen().control(name);
    }
};

constexpr int kPink = 0x8080FF; // red in the low byte

} // namespace

class ColourMenuTest : public QObject {
    Q_OBJECT
private slots:
    // Every item keeps its colour in its settings row and its run global, whatever is open.
    void eachItemStoresItsRow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("nbr");
        // NewColor stands apart in row 11, while the other fifteen items fill rows 18 to 32
        // without a gap.
        const QList<QPair<const char*, int>> items = {
            {"NewColor", 11},       {"InvChartBack", 18},  {"InvTextClr", 19},
            {"InvLnCol", 20},       {"Stkbackclr", 21},    {"EntryForm", 22},
            {"TxtColr", 23},        {"Lilncol", 24},       {"InvShowBack", 25},
            {"MainBack", 26},       {"ShTxtColr", 27},     {"ShLnColr", 28},
            {"STCardBack", 29},     {"StcardListBack", 30}, {"StcardTextCol", 31},
            {"StcardLn", 32}};
        for (const auto& [item, nbr] : items)
            QTest::newRow(item) << QString(item) << nbr;
    }
    void eachItemStoresItsRow()
    {
        QFETCH(QString, item);
        QFETCH(int, nbr);
        ColourFixture f;
        f.choose(item, kPink);
        VZ_VERIFY_PROMPT(f.env);
        // The row holds the colour as decimal text, here 8421631 for 0x8080FF. The session is
        // compared as well, since windows opened later in the run need the new value too.
        QCOMPARE(f.stored(nbr), QString::number(kPink));
        QCOMPARE(f.env.session().colours.of(nbr), kPink);
    }

    void mainBackgroundOpensAndPaintsAnInvoiceWindow()
    {
        ColourFixture f;
        QCOMPARE(f.md->windows().count("frmInv1"), 0);
        // No invoice is open at this point: the item opens one itself and paints the form and its
        // surrounding controls.
        f.choose("NewColor", kPink);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.md->windows().count("frmInv1"), 1);
        auto* invoice = static_cast<sales::frmInv1*>(f.md->windows().find("frmInv1"));
        for (const char* name : {"frmInv1", "Frm3", "Frame2", "Text10", "Text11", "Check2"})
            QCOMPARE(ColourFixture::control(invoice, name).back, kPink);
        // The grid keeps its own colours.
        QCOMPARE(ColourFixture::control(invoice, "Text1(0)").back, 12640511);
        QCOMPARE(f.stored(InfoRow::InvoiceBackColor), QString::number(kPink));
    }

    void gridColoursRepaintOnlyTheActiveInvoiceWindow()
    {
        ColourFixture f;
        sales::frmInv1* invoice = f.showInvoice();
        QVERIFY(invoice);
        f.choose("InvChartBack", kPink);
        f.choose("InvTextClr", 0x00FF00);
        f.choose("InvLnCol", 0xFF0000);
        VZ_VERIFY_PROMPT(f.env);
        for (const QString& name : {QString("Text1(0)"), QString("Text6(10)"), QString("Label22(5)")}) {
            QCOMPARE(ColourFixture::control(invoice, name).back, kPink);
            QCOMPARE(ColourFixture::control(invoice, name).fore, 0x00FF00);
        }
        // The line colour is the background of Frm. The form's own background keeps 32768, as
        // these three items do not touch it.
        QCOMPARE(ColourFixture::control(invoice, "Frm").back, 0xFF0000);
        QCOMPARE(ColourFixture::control(invoice, "frmInv1").back, 32768);

        // With another window active the colour is only stored; the next invoice window shows it.
        f.md->windows().show("frmTable", ShowMode::Front);
        QCOMPARE(f.md->windows().activeClass(), QString("frmTable"));
        f.choose("InvChartBack", 0x123456);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(ColourFixture::control(invoice, "Text1(0)").back, kPink);
        QCOMPARE(f.stored(InfoRow::InvoiceGridBackColor), QString::number(0x123456));
        // The new invoice takes its colours from the settings: the background chosen while the
        // table window was active, and the text colour from before. The older invoice still shows
        // pink.
        sales::frmInv1* next = f.openInvoice();
        QCOMPARE(ColourFixture::control(next, "Text1(0)").back, 0x123456);
        QCOMPARE(ColourFixture::control(next, "Text1(0)").fore, 0x00FF00);
    }

    // Black cannot be chosen; Cancel changes nothing, also after a colour was chosen in the
    // dialog this run.
    void blackAndCancel()
    {
        ColourFixture f;
        const QString before = f.stored(InfoRow::InvoiceGridTextColor);
        f.choose("InvTextClr", std::nullopt);
        // 0 is black and is turned down just like Cancel, so the row keeps its earlier value.
        f.choose("InvTextClr", 0);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.stored(InfoRow::InvoiceGridTextColor), before);

        const QString lines = f.stored(InfoRow::PurchaseGridLineColor);
        // A colour is accepted for one item and the next item is cancelled. If the dialog's last
        // colour were taken without regard to Cancel, pink would also land in the row of Lilncol.
        f.choose("StcardLn", kPink);
        f.choose("Lilncol", std::nullopt);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.stored(InfoRow::PurchaseViewGridLineColor), QString::number(kPink));
        QCOMPARE(f.stored(InfoRow::PurchaseGridLineColor), lines);
    }
};

VZ_TEST(ColourMenuTest)
#include "tst_colour_menu.moc"
