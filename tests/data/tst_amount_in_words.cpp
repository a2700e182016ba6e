/*
 * Checks the wording of amounts of money, from zero up to the first amount that is too large. One
 * table passes each amount as text and compares the whole sentence, blanks included; a second test
 * passes whole and decimal numbers and a text that is no number. The groups are crores, lacs,
 * thousands and hundreds, so 1234567 splits into 12 lacs, 34 thousand and 567.
 */
#include "data/AmountInWords.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;

class AmountInWordsTest : public QObject {
    Q_OBJECT
private slots:
    void words_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("zero") << "0"
                              << "No Rupees";
        // Only the amounts 0 and 1 carry the word for rupees here; 7 is just "Seven".
        QTest::newRow("one") << "1"
                             << "One Rupee";
        QTest::newRow("unit") << "7"
                              << "Seven";
        QTest::newRow("teen") << "13"
                              << "Thirteen";
        // Round tens and hundreds end in a blank that belongs to the result, so trimming it would
        // break these rows.
        QTest::newRow("round ten keeps its blank") << "40"
                                                   << "Forty ";
        QTest::newRow("tens") << "99"
                              << "Ninety Nine";
        QTest::newRow("hundred") << "100"
                                 << "One Hundred ";
        QTest::newRow("hundred five") << "105"
                                      << "One Hundred Five";
        QTest::newRow("hundred ten") << "110"
                                     << "One Hundred Ten";
        QTest::newRow("thousands") << "2500"
                                   << "Two Thousand Five Hundred ";
        QTest::newRow("ten thousand one") << "10001"
                                          << "Ten Thousand One";
        QTest::newRow("one lac") << "100000"
                                 << "One Lacs ";
        QTest::newRow("lacs") << "1234567"
                              << "Twelve Lacs Thirty Four Thousand Five Hundred Sixty Seven";
        QTest::newRow("just under twenty lacs")
            << "1999999"
            << "Nineteen Lacs Ninety Nine Thousand Nine Hundred Ninety Nine";
        QTest::newRow("crores")
            << "123456789"
            << "Twelve Crores Thirty Four Lacs Fifty Six Thousand Seven Hundred Eighty Nine";
        QTest::newRow("blanks around") << "  12  "
                                       << "Twelve";
        QTest::newRow("paisas") << "12.05"
                                << "Twelve and Five Paisas";
        QTest::newRow("one paisa") << "12.01"
                                   << "Twelve and One Paisa";
        // One decimal counts as tens: .5 is fifty paisas, while .05 above is five. The blank after
        // "Fifty" and the one before "Paisas" make two.
        QTest::newRow("fifty paisas") << "12.5"
                                      << "Twelve and Fifty  Paisas";
        QTest::newRow("no rupees some paisas") << "0.75"
                                               << "No Rupees and Seventy Five Paisas";
        // This is 100 crores; the answer is a message in place of words, not an exception.
        QTest::newRow("too large") << "1000000000"
                                   << "Digit excced Maximum limit";
    }
    void words()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QCOMPARE(AmountInWords(Value(amount)), words);
    }

    void numbersAsWellAsTexts()
    {
        QCOMPARE(AmountInWords(Value(2500)), QString("Two Thousand Five Hundred "));
        QCOMPARE(AmountInWords(Value(12.5)), QString("Twelve and Fifty  Paisas"));
        // A text that is no number throws a ValueError, unlike an amount over the limit.
        QVERIFY_THROWS_EXCEPTION(ValueError, AmountInWords(Value("twelve")));
    }
};

VZ_TEST(AmountInWordsTest)
#include "tst_amount_in_words.moc"
