/*
 * Checks the small text functions on which typed numbers, list entries and file names depend. Most
 * tests are tables of an input and its expected result, with the edge cases named in the rows. The
 * numeric ones build on each other: Val reads a leading number, ValInt32 cuts it to 32 bits, and
 * boxWholeNumber adds a message for numbers that do not fit. The last test works on real files in
 * a temporary folder.
 */
#include "data/DbHelpers.h"
#include "data/TextNumber.h"
#include "support/ScriptedPrompt.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vz;

namespace {

// The file is closed when the function returns, so its content is on disk for the caller. A failed
// QVERIFY leaves only this helper; the test is marked as failed but runs on.
void writeFile(const QString& path, const QByteArray& content = "x")
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TextHelpersTest : public QObject {
    Q_OBJECT
private slots:
    void replaceAll_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::newRow("apostrophes to blanks") << "a'b'c"
                                               << "'"
                                               << " "
                                               << "a b c";
        QTest::newRow("every match") << "abab"
                                     << "ab"
                                     << "x"
                                     << "xx";
        // The search goes on after a match: "aa" at the start becomes "b" and the single "a" that
        // remains no longer matches.
        QTest::newRow("no overlap") << "aaa"
                                    << "aa"
                                    << "b"
                                    << "ba";
        // Text just put in is not searched again; otherwise the new "aa" would match without end.
        QTest::newRow("replacement not rescanned") << "ab"
                                                   << "a"
                                                   << "aa"
                                                   << "aab";
        QTest::newRow("case-sensitive") << "Ab ab"
                                        << "ab"
                                        << "cd"
                                        << "Ab cd";
        QTest::newRow("replacement equals find") << "abab"
                                                 << "ab"
                                                 << "ab"
                                                 << "abab";
        QTest::newRow("empty find") << "abc"
                                    << ""
                                    << "x"
                                    << "abc";
        QTest::newRow("empty source") << ""
                                      << "a"
                                      << "b"
                                      << "";
        QTest::newRow("removal") << "1,234,567"
                                 << ","
                                 << ""
                                 << "1234567";
    }
    void replaceAll()
    {
        QFETCH(QString, source);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        QCOMPARE(ReplaceAll(source, find, replacement), result);
    }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "12" << 12.0;
        QTest::newRow("trailing letters") << "12abc" << 12.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        // Blanks are skipped even between digits, so " 1 5" reads as 15. Code that must stop at a
        // blank cannot use this rule, as the list entries below show.
        QTest::newRow("blanks inside") << " 1 5" << 15.0;
        QTest::newRow("decimal") << "3.25kg" << 3.25;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("lone point") << "." << 0.0;
        QTest::newRow("negative") << "-4" << -4.0;
        QTest::newRow("exponent") << "2e3" << 2000.0;
        // An "e" counts as an exponent only with digits after it; here the number ends before it.
        QTest::newRow("bare exponent") << "7e" << 7.0;
        // A sign is taken only at the front or after an exponent's "e", so this is no subtraction.
        QTest::newRow("sign after digits stops") << "5-3" << 5.0;
    }

    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(Val(text), value);
    }

    // Numbers typed into account and number boxes: a number beyond 32 bits reads as 0 instead of
    // wrapping into some other account.
    void wholeNumber32_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("value");
        QTest::newRow("account") << "12 Star Mart" << 12;
        // The fraction is cut towards zero: -7.9 gives -7, where rounding down would give -8.
        QTest::newRow("fraction cut off") << "-7.9" << -7;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        QTest::newRow("beyond 32 bits") << "99999999999" << 0;
        QTest::newRow("far beyond") << "1e300" << 0;
        // 400 nines lie beyond the largest double, about 1.8e308, so the reading itself overflows
        // before any check for 32 bits.
        QTest::newRow("beyond a double") << QString(400, QLatin1Char('9')) << 0;
        QTest::newRow("no number") << "Ali" << 0;
    }

    void wholeNumber32()
    {
        QFETCH(QString, text);
        QFETCH(qint32, value);
        QCOMPARE(ValInt32(text), value);
    }

    // A box whose number becomes a key, code, quantity or count: the number, or the refusal
    // in the box's name and no number.
    void wholeNumberOfABox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QString>("refusal");
        // Shared by the rows that are too large. The name "Qty" in it is the one handed to
        // boxWholeNumber below.
        const QString larger = "Qty must be a whole number no larger than 2147483647";
        QTest::newRow("largest") << "2147483647" << true << 2147483647 << "";
        QTest::newRow("one past the largest") << "2147483648" << false << 0 << larger;
        // The fraction is cut before the range is checked, so 2147483647.9 still fits.
        QTest::newRow("fraction of the largest cut off")
            << "2147483647.9" << true << 2147483647 << "";
        // Written as a subtraction because 2147483648 does not fit an int: with a plain minus sign
        // in front the literal would have a wider type.
        QTest::newRow("smallest") << "-2147483648" << true << qint32(-2147483647 - 1) << "";
        QTest::newRow("one below the smallest")
            << "-2147483649" << false << 0
            << "Qty must be a whole number no smaller than -2147483648";
        // An empty box counts as 0 and is not refused; the same holds for text without a number.
        // Only the range leads to a refusal.
        QTest::newRow("blank") << "" << true << 0 << "";
        QTest::newRow("blanks") << "   " << true << 0 << "";
        QTest::newRow("plus sign") << "+12" << true << 12 << "";
        QTest::newRow("minus sign after blanks") << "  -7.9" << true << -7 << "";
        QTest::newRow("exponent within") << "1e9" << true << 1000000000 << "";
        QTest::newRow("exponent beyond") << "1e10" << false << 0 << larger;
        QTest::newRow("more digits than a double holds")
            << QString(400, QLatin1Char('9')) << false << 0 << larger;
        QTest::newRow("no number") << "abc" << true << 0 << "";
    }
    void wholeNumberOfABox()
    {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QFETCH(qint32, value);
        QFETCH(QString, refusal);
        test::ScriptedPrompt prompt;
        // The message is announced only for numbers that do not fit. In the other rows the prompt
        // is given nothing to expect.
        if (!fits)
            prompt.expectMessage("Number ?", refusal);
        const std::optional<qint32> number = boxWholeNumber(prompt, "Qty", text);
        QVERIFY2(prompt.problems().isEmpty(), qPrintable(prompt.problems().join('\n')));
        // The missing value is what tells a refusal from a typed 0; the number alone could not.
        QCOMPARE(number.has_value(), fits);
        if (fits)
            QCOMPARE(*number, value);
        // Both functions have to read a text alike. The refused rows carry 0 as their value, which
        // is what ValInt32 gives for a number beyond its range.
        QCOMPARE(ValInt32(text), value);
    }

    // A list entry's code is its whole leading number: a five-digit code is never read as its
    // first four digits, however the entry is spaced.
    void listEntryCodeIsTheWholeLeadingNumber_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("code"); // -1: none
        QTest::addColumn<QString>("name");
        QTest::newRow("four") << "1234      AKRAM" << 1234 << "AKRAM";
        QTest::newRow("five") << "12345      ZAHID" << 12345 << "ZAHID";
        QTest::newRow("seven") << "1234567      SUPPLIER" << 1234567 << "SUPPLIER";
        QTest::newRow("tab") << "123456    \tACME" << 123456 << "ACME";
        // The code ends at the first blank after its digits. Read by the rule of Val, which skips
        // blanks, this entry would give 127 instead of 12.
        QTest::newRow("name with a figure") << "12      7UP BOTTLERS" << 12 << "7UP BOTTLERS";
        QTest::newRow("leading blanks") << "  77  Saddar" << 77 << "Saddar";
        QTest::newRow("no code") << "  " << -1 << "";
        // A number too large for 32 bits yields no code at all, not 0, while the name after it can
        // still be read.
        QTest::newRow("beyond 32 bits") << "30012345678  X" << -1 << "X";
    }
    void listEntryCodeIsTheWholeLeadingNumber()
    {
        QFETCH(QString, entry);
        QFETCH(int, code);
        QFETCH(QString, name);
        // The -1 of the table only stands for "none"; the function itself answers with an empty
        // optional.
        QCOMPARE(listEntryCode(entry), code < 0 ? std::nullopt : std::optional<qint32>(code));
        QCOMPARE(listEntryName(entry), name);
    }

    void toProperCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // A letter after a hyphen or a digit is raised as if it began a word, so "2kg" becomes
        // "2Kg".
        QTest::newRow("hyphen and digit start words") << "SALE-ITEM 2kg"
                                                      << "Sale-Item 2Kg";
        QTest::newRow("apostrophe") << "o'neil"
                                    << "O'Neil";
        QTest::newRow("blanks") << "  two  words "
                                << "  Two  Words ";
        // Accented capitals are lowered, but an accented letter at the start of a word is not
        // raised. It still belongs to the word, so the "m" after it stays small.
        QTest::newRow("accented letter is part of a word") << "JOSÉ éMILE"
                                                           << "José émile";
        QTest::newRow("empty") << ""
                               << "";
    }
    void toProperCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(ToProperCase(text), result);
    }

    // Renames the files whose names begin with the old text, keeps the rest of each name and
    // leaves a folder of a matching name alone.
    void renameInFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.path();
        writeFile(folder + "/logo.jpg", "old logo");
        writeFile(folder + "/logo_small.png");
        writeFile(folder + "/Logo.txt"); // other case: left alone
        writeFile(folder + "/other.jpg");
        writeFile(folder + "/brand.jpg", "stale"); // in the way of the rename: deleted
        // The file in the way is also read-only, which must not stop it from being replaced.
        QFile::setPermissions(folder + "/brand.jpg", QFile::ReadOwner);
        QVERIFY(QDir(folder).mkdir("logo_dir"));

        RenameInFolder(folder, "logo", "brand");

        QDir d(folder);
        // Sorting by name puts capitals first, so "Logo.txt" leads the list. Folders are filtered
        // out here and logo_dir is checked separately.
        QCOMPARE(d.entryList(QDir::Files, QDir::Name),
                 (QStringList{"Logo.txt", "brand.jpg", "brand_small.png", "other.jpg"}));
        QVERIFY(d.exists("logo_dir"));
        QFile renamed(folder + "/brand.jpg");
        QVERIFY(renamed.open(QIODevice::ReadOnly));
        // The name alone would not show which file survived; the content proves that the renamed
        // logo took the place of the stale one.
        QCOMPARE(renamed.readAll(), QByteArray("old logo"));
    }
};

VZ_TEST(TextHelpersTest)
#include "tst_text_helpers.moc"
