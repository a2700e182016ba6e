#include "LabelFixture.h"

#include "data/KeyWidths.h"
#include "labels/frmBC.h"
#include "platform/FlexGrid.h"
#include "report/ReportPainter.h"
#include "support/CutTexts.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"
#include "support/WindowCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

struct LabelWindow {
    LabelWindow(TestEnv& env, const labels::LabelGeneratorVariant& variant)
    {
        forms::WindowHooks hooks;
        hooks.reports = &reports;
        window = std::make_unique<labels::frmBC>(env.session(), std::move(hooks), variant);
        window->open();
        window->resize(1000, 620);
        window->show();
    }
    template <typename W> W* find(const char* name)
    {
        W* w = window->findChild<W*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    void click(const char* name)
    {
        QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton, {}, QPoint(6, 8));
        keys::settle();
    }
    // Selects the box's text from the keyboard and types over it.
    void retype(const char* name, const QString& text)
    {
        find<QLineEdit>(name)->setFocus();
        find<QLineEdit>(name)->selectAll();
        if (text.isEmpty())
            keys::press(Qt::Key_Backspace);
        else
            keys::type(text);
    }
    RecordingPresenter reports;
    std::unique_ptr<labels::frmBC> window;
};

} // namespace

class LabelWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Search, take the second row, 7 copies on layout 1, print; the heading follows Check1 and an
    // emptied heading box prints the business name.
    void labelWindowRoad()
    {
        TestEnv env;
        setBusinessName(env, "City Traders");
        addLabelItem(env.db(), "PANA", "Panadol", 10);
        addLabelItem(env.db(), "PANE", "Panadol Extra", 12.5);
        setLabelSettings(env.db(), InfoColumn::Vallu4,
                         {Value("1"), Value("1"), Value("1"), Value("3"), Value("2"),
                          Value("my shop"), Value("1"), Value("0")});
        LabelWindow w(env, labels::plainLabels());
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        QVERIFY2(checkWindow(w.window.get(), visiblePart(w.window.get())).isEmpty(),
                 qPrintable(checkWindow(w.window.get(), visiblePart(w.window.get())).join('\n')));
        QVERIFY(w.find<QWidget>("Frame6")->isVisible());
        QCOMPARE(w.find<QLineEdit>("Text3")->text(), QStringLiteral("MY SHOP"));

        w.find<QLineEdit>("Text1")->setFocus();
        keys::typeEnter("PAN");
        QVERIFY(w.find<QWidget>("Frame3")->isVisible());
        QCOMPARE(keys::focusName(), QStringLiteral("MSG"));
        QCOMPARE(w.window->labels().grid().rows(), 3);
        keys::press(Qt::Key_Down);
        keys::enter();
        QCOMPARE(w.find<QLineEdit>("Text1")->text(), QStringLiteral("PANE"));
        QCOMPARE(w.find<QLabel>("Label4")->text(), QStringLiteral("Panadol Extra"));
        QCOMPARE(w.find<QLabel>("LBC1")->text(), QStringLiteral("PANE"));
        QCOMPARE(w.find<QLabel>("Label7")->text(), QStringLiteral("PANE  Rs. 12.50"));
        QVERIFY(!w.find<QWidget>("Frame3")->isVisible());
        QCOMPARE(keys::focusName(), QStringLiteral("Text5"));

        w.retype("Text2", "7x");
        QCOMPARE(w.find<QLineEdit>("Text2")->text(), QStringLiteral("7"));
        w.click("Option1");
        QVERIFY(!w.find<QWidget>("Frame6")->isVisible());
        QCOMPARE(labelSetting(env.db(), InfoColumn::Vallu4, 7), QStringLiteral("1"));
        QCOMPARE(labelSetting(env.db(), InfoColumn::Vallu4, 8), QStringLiteral("2"));
        w.click("Command2");
        QCOMPARE(int(w.reports.shown.size()), 1);
        const RenderedReport& first = w.reports.last();
        QCOMPARE(first.name, QStringLiteral("rptBC"));
        const QString label = "*PANE*";
        const QString caption = "PANE  Rs. 12.5";
        // A row of three labels with `filled` of them printed (the band's non-empty texts); a
        // position the row leaves empty prints no heading either.
        const auto row = [&caption](int filled) {
            QStringList items;
            for (int p = 0; p < filled; ++p)
                items << "MY SHOP"
                      << "*PANE*" << caption;
            return items.join(" | ");
        };
        QCOMPARE(first.bandLines("Section1"), (QStringList{row(3), row(3), row(1)}));
        QCOMPARE(labelRows(env.db(), env.session().globals.workstationKey, {"F2"}).size(), 3);

        // The heading labels follow the tick alone.
        w.click("Check1");
        QCOMPARE(labelSetting(env.db(), InfoColumn::Vallu4, 4), QStringLiteral("0"));
        w.click("Command2");
        QVERIFY(w.reports.last().texts("LbName1").isEmpty());
        QCOMPARE(w.reports.last().texts("Text1").size(), 3);

        // An emptied heading box: the business name, upper-cased; the empty heading not stored.
        w.click("Check1");
        w.retype("Text3", "");
        w.find<QLineEdit>("Text5")->setFocus();
        keys::settle();
        QCOMPARE(labelSetting(env.db(), InfoColumn::Vallu4, 9), QStringLiteral("my shop"));
        w.click("Command2");
        QCOMPARE(w.reports.last().texts("LbName1"), QStringList(3, "CITY TRADERS"));
        QCOMPARE(w.reports.last().texts("LbName3"), QStringList(2, "CITY TRADERS"));
        VZ_VERIFY_PROMPT(env);
    }

    // The caption of every label layout holds the item's name and its whole price: the price
    // of a long name shows to its last digit (the check measures the captions as printed), on
    // more lines where one line would take a size below 6 points; a long heading shows whole.
    void captionsShowTheWholePrice_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("name");
        const QString usual = "Panadol 350mg Syp 1448";
        const QString longest = "Augmentin 1g Tablets Extended Release Pack of 14 (Imported)";
        QTest::newRow("full page large fonts") << 1 << 1 << usual;
        QTest::newRow("full page large fonts, a long name") << 1 << 1 << longest;
        QTest::newRow("full page small fonts") << 2 << 1 << usual;
        QTest::newRow("full page small fonts, a long name") << 2 << 1 << longest;
        for (int columns = 1; columns <= 3; ++columns) {
            QTest::addRow("thermal, %d across", columns) << 3 << columns << usual;
            QTest::addRow("thermal, %d across, a long name", columns) << 3 << columns << longest;
        }
    }
    void captionsShowTheWholePrice()
    {
        QFETCH(int, layout);
        QFETCH(int, columns);
        QFETCH(QString, name);
        TestEnv env;
        addLabelItem(env.db(), "PAN350", name, 1933.45);
        setLabelSettings(env.db(), InfoColumn::Vallu4,
                         {Value("1"), Value("1"), Value("1"), Value(QString::number(layout)),
                          Value(QString::number(columns)), Value("al-noor medical distributors"),
                          Value("1"), Value("0")});
        LabelWindow w(env, labels::plainLabels());
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.click("Option8"); // the item's name
        w.retype("Text1", "PAN350");
        keys::enter();
        w.retype("Text2", "4");
        w.click("Command2");
        QCOMPARE(int(w.reports.shown.size()), 1);
        const RenderedReport& report = w.reports.last();
        const QStringList captions = {"Text2", "Text4", "Text6", "Text8"};
        QStringList texts;
        for (const QString& caption : captions)
            for (const QString& text : report.texts(caption))
                if (!text.trimmed().isEmpty())
                    texts << QString(text).replace('\n', ' ').simplified();
        QCOMPARE(texts, QStringList(4, name + " Rs. 1933.45"));
        for (const RenderedItem& item : report.pages().front().items)
            if (captions.contains(item.control))
                QVERIFY2(item.font.pointSize >= 6,
                         qPrintable(item.control + " at " + QString::number(item.font.pointSize)));
        // The heading over each label, a business name wider than its box, is printed whole
        // at a size that fits rather than cut at both ends.
        const QStringList headings = {"LbName", "LbName1", "LbName2", "LbName3", "LbName4"};
        for (const QString& heading : headings)
            for (const QString& text : report.texts(heading))
                if (!text.isEmpty())
                    QCOMPARE(text, QStringLiteral("AL-NOOR MEDICAL DISTRIBUTORS"));
        const QStringList cut = cutTexts(report, captions + headings);
        QVERIFY2(cut.isEmpty(), qPrintable(report.name + ": " + cut.join('\n')));
        VZ_VERIFY_PROMPT(env);
    }

    // Three across on the thermal layout a caption too long for one line is broken between
    // words, but never between "Rs." and its figure, wherever the name's length puts the break.
    void priceMarkStaysWithItsFigure()
    {
        TestEnv env;
        addLabelItem(env.db(), "PAN350", "Panadol", 1933.45);
        setLabelSettings(env.db(), InfoColumn::Vallu4,
                         {Value("1"), Value("1"), Value("1"), Value("3"), Value("3"),
                          Value("my shop"), Value("1"), Value("0")});
        LabelWindow w(env, labels::plainLabels());
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.click("Option8"); // the item's name
        QStringList split;
        for (int letters = 1; letters <= 30; ++letters) {
            const QString name = "Panadol Syp " + QString(letters, QLatin1Char('m'));
            env.db().exec("UPDATE stock SET ItemName = ? WHERE ItemCode = 'PAN350'", {Value(name)});
            w.retype("Text1", "PAN350");
            keys::enter();
            w.retype("Text2", "3");
            w.click("Command2");
            const RenderedReport& report = w.reports.last();
            QCOMPARE(report.name, QStringLiteral("rptTBC3"));
            for (const char* caption : {"Text2", "Text4", "Text6"}) {
                const QStringList texts = report.texts(caption);
                QCOMPARE(texts.size(), 1);
                // Every letter printed; a word wider than the label is broken where it must.
                QCOMPARE(QString(texts.first()).remove('\n').remove(' '),
                         QString(name).remove(' ') + "Rs.1933.45");
                for (const QString& line : texts.first().split('\n'))
                    if (line.trimmed().endsWith("Rs."))
                        split << QString(texts.first()).replace('\n', '|');
            }
        }
        QVERIFY2(split.isEmpty(), qPrintable(split.join('\n')));
        VZ_VERIFY_PROMPT(env);
    }

    // Batch labels two across on the thermal layout: the three caption lines (code, price and
    // batch, dates) print at a size a label printer prints legibly, each line inside its box,
    // and the box stands clear of the bars above it.
    void batchCaptionsPrintLegibleAndClearOfTheBars()
    {
        TestEnv env;
        addLabelItem(env.db(), "8964000123457", "Panadol", 9999999.99);
        setLabelSettings(env.db(), InfoColumn::Vallu2,
                         {Value("1"), Value("1"), Value("1"), Value("3"), Value("2"), Value::null(),
                          Value("1"), Value("0")});
        LabelWindow w(env, labels::batchedLabels());
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.retype("Text1", "8964000123457");
        w.retype("Text2", "2");
        w.retype("Text8", "BN-2025-0731");
        w.retype("Text9", "12/25");
        w.retype("Text10", "12/27");
        w.click("Command2");
        QCOMPARE(int(w.reports.shown.size()), 1);
        const RenderedReport& report = w.reports.last();
        QCOMPARE(report.name, QStringLiteral("rptTBC2"));
        QStringList found;
        int captions = 0;
        const std::vector<RenderedItem>& items = report.pages().front().items;
        for (const RenderedItem& caption : items) {
            if (caption.control != QLatin1String("Text2") &&
                caption.control != QLatin1String("Text4"))
                continue;
            ++captions;
            QCOMPARE(caption.text.split('\n', Qt::SkipEmptyParts),
                     (QStringList{"8964000123457", "Rs. 9999999.99, BTN:BN-2025-0731",
                                  "MFG:12/25, EXP:12/27"}));
            if (caption.font.pointSize < 6)
                found << QString("%1 at %2 pt").arg(caption.control).arg(caption.font.pointSize);
            const QRectF ink =
                QFontMetricsF(ReportPainter::fontOf(caption.font))
                    .boundingRect(QRectF(caption.rect), int(caption.alignment | Qt::AlignTop),
                                  caption.text);
            if (ink.height() > caption.rect.height() + 1 || ink.width() > caption.rect.width() + 1)
                found << QString("%1 needs %2 x %3 twips, its box is %4 x %5")
                             .arg(caption.control)
                             .arg(ink.width())
                             .arg(ink.height())
                             .arg(caption.rect.width())
                             .arg(caption.rect.height());
            const QString barsName = caption.control == QLatin1String("Text2") ? "Text1" : "Text3";
            for (const RenderedItem& bars : items) {
                if (bars.control == barsName && bars.rect.intersects(caption.rect))
                    found << QString("%1 (from %2) lies under the bars of %3 (to %4)")
                                 .arg(caption.control)
                                 .arg(caption.rect.top())
                                 .arg(barsName)
                                 .arg(bars.rect.bottom() + 1);
            }
        }
        QCOMPARE(captions, 2);
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
        VZ_VERIFY_PROMPT(env);
    }

    // The code box takes any code an item can have, typed as a clerk types it: a code longer than
    // twenty characters readies the labels of the item it names, in both windows, and a code that
    // names no item readies none, however much of it another item's code is.
    void codeBoxTakesAWholeItemCode_data()
    {
        QTest::addColumn<bool>("batched");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("names"); // an item has the code typed
        const QString twenty = "ABCDEFGHIJKLMNOPQRST";
        const QString widest = twenty + "UVWXY" + "Z123456789012345678901234";
        QCOMPARE(widest.size(), kItemCodeLength);
        QTest::newRow("25 characters") << false << twenty + "UVWXY" << true;
        QTest::newRow("the widest code") << false << widest << true;
        QTest::newRow("names no item") << false << twenty + "UVWXZ" << false;
        QTest::newRow("batch labels, 25 characters") << true << twenty + "UVWXY" << true;
        QTest::newRow("batch labels, names no item") << true << twenty + "UVWXZ" << false;
    }
    void codeBoxTakesAWholeItemCode()
    {
        QFETCH(bool, batched);
        QFETCH(QString, typed);
        QFETCH(bool, names);
        TestEnv env;
        const QString twenty = "ABCDEFGHIJKLMNOPQRST";
        addLabelItem(env.db(), twenty, "Twenty", 175);
        addLabelItem(env.db(), twenty + "UVWXY", "Longer", 90);
        addLabelItem(env.db(), twenty + "UVWXY" + "Z123456789012345678901234", "Widest", 60);
        // Three labels across on a full page; two across on the thermal printer for batch labels.
        setLabelSettings(env.db(), batched ? InfoColumn::Vallu2 : InfoColumn::Vallu4,
                         {Value("1"), Value("1"), Value("1"), Value(batched ? "3" : "1"),
                          Value("2"), Value("my shop"), Value("1"), Value("0")});
        LabelWindow w(env, batched ? labels::batchedLabels() : labels::plainLabels());
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.find<QLineEdit>("Text1")->setFocus();
        keys::typeEnter(typed);
        QCOMPARE(w.find<QLineEdit>("Text1")->text(), typed);
        QCOMPARE(w.find<QLabel>("LBC1")->text(), typed);
        // The copies the window offers: 30, or 10 for batch labels.
        const int copies = w.find<QLineEdit>("Text2")->text().toInt();
        QCOMPARE(copies, batched ? 10 : 30);

        if (!names)
            env.prompt.expectMessage({}, "No item has the code " + typed + ".");
        w.click("Command2");
        const QStringList barcodeColumns =
            batched ? QStringList{"F2", "B2"} : QStringList{"F2", "B2", "D2"};
        QStringList barcodes;
        for (const QString& row :
             labelRows(env.db(), env.session().globals.workstationKey, barcodeColumns))
            for (const QString& cell : row.section(": ", 1).split('|'))
                if (cell != "-")
                    barcodes << cell;
        if (names) {
            QCOMPARE(int(w.reports.shown.size()), 1);
            QCOMPARE(barcodes, QStringList(copies, "*" + typed + "*"));
        } else {
            QVERIFY(w.reports.shown.empty());
            QVERIFY2(barcodes.isEmpty(), qPrintable(barcodes.join(' ')));
        }
        VZ_VERIFY_PROMPT(env);
    }

    void batchWindowShowsItsBatchBoxesAndPassesTheCheck()
    {
        TestEnv env;
        LabelWindow w(env, labels::batchedLabels());
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        QCOMPARE(w.window->objectName(), QStringLiteral("frmBCDN"));
        QVERIFY(w.find<QLineEdit>("Text16")->isVisible());
        QVERIFY(!w.find<QRadioButton>("Option6")->isVisible());
        QCOMPARE(w.find<QLineEdit>("Text6")->text(), QStringLiteral("10"));
        QVERIFY2(checkWindow(w.window.get(), visiblePart(w.window.get())).isEmpty(),
                 qPrintable(checkWindow(w.window.get(), visiblePart(w.window.get())).join('\n')));
        // The spin button steps the copies box; a number typed moves the spin button.
        w.find<QSpinBox>("UpDown1")->stepUp();
        QCOMPARE(w.find<QLineEdit>("Text2")->text(), QStringLiteral("11"));
        w.retype("Text4", "999");
        QCOMPARE(w.find<QSpinBox>("UpDown2")->value(), 999);
        w.find<QSpinBox>("UpDown2")->stepUp();
        QCOMPARE(w.find<QLineEdit>("Text4")->text(), QStringLiteral("999"));

        w.retype("Text1", "A1");
        w.window->pCopyToClipBoard(w.find<QWidget>("LBC1"));
        QCOMPARE(QApplication::clipboard()->image().size(), w.find<QWidget>("LBC1")->size());
        VZ_VERIFY_PROMPT(env);
    }
};

VZ_TEST(LabelWindowTest)
#include "tst_label_window.moc"
