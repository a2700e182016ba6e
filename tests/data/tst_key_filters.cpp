/*
 * Checks the key filters, which take a character code and answer with the same code to keep the
 * key or 0 to swallow it. They are called directly through applyFilter first, then installed on a
 * line edit and driven with simulated typing. A last test covers SelectPrinter, which changes the
 * printer only when the name matches exactly.
 */
#include "data/KeyFilters.h"
#include "data/Printers.h"
#include "platform/KeyFilterInstaller.h"
#include "support/FakePrinterCatalog.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QTest>

using namespace vz;

namespace {

// Turns the filter name of a data row into a call, so one test body serves every filter.
// SafeTextKey answers with the code as text, which toInt makes comparable with the others.
int applyFilter(const QString& name, int key)
{
    if (name == "DigitsOnly")
        return DigitsOnly(key);
    if (name == "DecimalKey")
        return DecimalKey(key);
    if (name == "SignedDecimalKey")
        return SignedDecimalKey(key);
    if (name == "DateKey")
        return DateKey(key);
    if (name == "QtyKey")
        return QtyKey(key);
    if (name == "LettersOnly")
        return LettersOnly(key);
    if (name == "SafeTextKey")
        return SafeTextKey(key).toInt();
    // Ends the run on a misspelt name. Returning 0 instead would look like a swallowed key and let
    // half of the checks pass.
    qFatal("unknown filter");
}

} // namespace

class KeyFiltersTest : public QObject {
    Q_OBJECT
private slots:
    // Each filter against the codes at the edges of what it keeps.
    void filterKeepsOrSwallows_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("swallowed");
        // Backspace and Enter as strings of one character, so they can be joined to the visible
        // ones.
        const QString bs(QChar(8)), cr(QChar(13));
        // '/' and ':' are the codes just below '0' and just above '9', so a range that is off by
        // one would be caught.
        QTest::newRow("DigitsOnly") << "DigitsOnly" << bs + cr + "09"
                                    << "/:.-aK ";
        QTest::newRow("DecimalKey") << "DecimalKey" << bs + cr + ".09"
                                    << "-/,:a";
        QTest::newRow("SignedDecimalKey") << "SignedDecimalKey" << bs + cr + "-.09"
                                          << ",/:+a";
        QTest::newRow("DateKey") << "DateKey" << bs + cr + "-./09"
                                 << ",:aK ";
        // Only the small k is kept; the capital K and the neighbouring j are swallowed.
        QTest::newRow("QtyKey") << "QtyKey" << bs + cr + "-./09k"
                                << "K,:j ";
        // '@', '[', '`' and '{' lie directly outside A-Z and a-z. Unlike the other filters this
        // one swallows Enter, while it keeps backspace and space.
        QTest::newRow("LettersOnly") << "LettersOnly" << bs + " AZaz" << cr + "@[`{09-'";
        QTest::newRow("SafeTextKey") << "SafeTextKey" << bs + cr + "-+.!#%()<>?@[]{}aZ09é "
                                     << "\"&'*,/:;";
    }
    void filterKeepsOrSwallows()
    {
        QFETCH(QString, filter);
        QFETCH(QString, kept);
        QFETCH(QString, swallowed);
        for (const QChar c : kept)
            QVERIFY2(applyFilter(filter, c.unicode()) == c.unicode(),
                     qPrintable(QString("%1 swallows code %2").arg(filter).arg(c.unicode())));
        for (const QChar c : swallowed)
            QVERIFY2(applyFilter(filter, c.unicode()) == 0,
                     qPrintable(QString("%1 keeps code %2").arg(filter).arg(c.unicode())));
    }

    void safeTextKeyAnswersInText()
    {
        QCOMPARE(SafeTextKey('-'), QString("45"));
        QCOMPARE(SafeTextKey('\''), QString("0"));
    }

    void installedFilterActsOnTypedKeys()
    {
        QLineEdit box;
        installKeyFilter(&box, DecimalKey);
        // The a, the minus and the x are swallowed, which leaves "12.5". Backspace sends code 8,
        // which the filter keeps, so it still deletes.
        QTest::keyClicks(&box, "1a2.5-x");
        QCOMPARE(box.text(), QString("12.5"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QString("12."));
        QTest::keyClick(&box, Qt::Key_Left); // types nothing: never filtered
        // The cursor now stands between the 2 and the point, so the 7 lands there and gives
        // "127.".
        QTest::keyClicks(&box, "7");
        QCOMPARE(box.text(), QString("127."));
    }

    void installedFilterDecidesOnEnter()
    {
        // The two filters return different types, int and QString, so they cannot share one
        // conditional expression and each gets its own installKeyFilter call.
        for (const bool letters : {true, false}) {
            QLineEdit box;
            if (letters)
                installKeyFilter(&box, LettersOnly);
            else
                installKeyFilter(&box, SafeTextKey);
            int entered = 0;
            QObject::connect(&box, &QLineEdit::returnPressed, [&] { ++entered; });
            QTest::keyClicks(&box, "O'Ne,il 2");
            QTest::keyClick(&box, Qt::Key_Return);
            // LettersOnly drops the apostrophe, the comma and the 2 but keeps the space, hence the
            // blank at the end. SafeTextKey keeps the 2 as well.
            QCOMPARE(box.text(), letters ? QString("ONeil ") : QString("ONeil 2"));
            // A swallowed Enter never reaches the line edit, so returnPressed is not emitted.
            QCOMPARE(entered, letters ? 0 : 1);
        }
    }

    void selectPrinterTakesAnExactName()
    {
        test::FakePrinterCatalog printers({"HP LaserJet", "Epson LX-300", "Epson LX-300+"},
                                          "HP LaserJet");
        // Neither a different letter case nor the beginning of a name may select a printer, and a
        // name that is not found leaves the current one in place.
        SelectPrinter(printers, "epson lx-300");
        SelectPrinter(printers, "Epson");
        QCOMPARE(printers.changes, QStringList());
        QCOMPARE(printers.currentPrinter(), QString("HP LaserJet"));

        SelectPrinter(printers, "Epson LX-300");
        QCOMPARE(printers.changes, QStringList{"Epson LX-300"});
        QCOMPARE(printers.currentPrinter(), QString("Epson LX-300"));
    }
};

VZ_TEST(KeyFiltersTest)
#include "tst_key_filters.moc"
