// What the one door of a box lets stand in it, form by form: an amount box takes digits with a
// point (one at most where it says so) and a minus only in front and only where it takes one; a
// whole box takes digits only. Texts the reader still refuses stand as not yet finished.

#include "forms/BoxForm.h"
#include "support/ScriptedPrompt.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QTest>

using namespace vz;
using vz::forms::BoxForm;

Q_DECLARE_METATYPE(QValidator::State)

namespace {

BoxForm formNamed(const QString& name)
{
    if (name == "amount")
        return BoxForm::amount("The amount");
    if (name == "one point")
        return BoxForm::onePointAmount("The price");
    if (name == "signed")
        return BoxForm::onePointAmount("Disc", AmountSign::MayBeNegative);
    if (name == "whole")
        return BoxForm::whole("Quantity");
    return {};
}

} // namespace

class BoxFormTest : public QObject {
    Q_OBJECT
private slots:
    void textStandsAsItsFormAllows_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QValidator::State>("state");
        const auto row = [](const char* form, const QString& text, QValidator::State state) {
            QTest::addRow("%s: \"%s\"", form, qPrintable(text)) << QString(form) << text << state;
        };
        row("amount", "1500.50", QValidator::Acceptable);
        row("amount", "", QValidator::Acceptable);
        row("amount", "1.2.3", QValidator::Intermediate);
        row("amount", "100.505", QValidator::Intermediate);
        row("amount", QString(20, '9'), QValidator::Intermediate);
        row("amount", "-5000", QValidator::Invalid);
        row("amount", "1e3", QValidator::Invalid);
        row("amount", "1,500", QValidator::Invalid);
        row("amount", " 5", QValidator::Invalid);
        row("one point", "2.50", QValidator::Acceptable);
        row("one point", "2.5.", QValidator::Invalid);
        row("one point", "-5", QValidator::Invalid);
        row("signed", "-5", QValidator::Acceptable);
        row("signed", "-", QValidator::Intermediate);
        row("signed", "5-", QValidator::Invalid);
        row("signed", "--5", QValidator::Invalid);
        row("whole", "1250", QValidator::Acceptable);
        row("whole", "12.50", QValidator::Invalid);
        row("whole", "-5", QValidator::Invalid);
        row("text", "-5,000.5e3", QValidator::Acceptable);
    }
    void textStandsAsItsFormAllows()
    {
        QFETCH(QString, form);
        QFETCH(QString, text);
        QFETCH(QValidator::State, state);
        QCOMPARE(forms::boxTextState(formNamed(form), text), state);
    }

    // The door stands on roads no key or paste filter sees: a text inserted by the box itself
    // (as its menu's Paste and a drop do) is refused whole and the box keeps its text.
    void insertedTextMeetsTheDoor()
    {
        QLineEdit box;
        box.setValidator(
            new forms::BoxValidator(&box, [] { return BoxForm::amount("The amount"); }));
        box.insert("12.5");
        QCOMPARE(box.text(), QString("12.5"));
        box.selectAll();
        box.insert("-5000");
        QCOMPARE(box.text(), QString("12.5"));
        box.selectAll();
        box.insert("0");
        QCOMPARE(box.text(), QString("0"));
    }

    // A text the program put in a box that its form refuses (a figure stored before) stands until
    // it is edited, and every edit of it meets the form as an edit of any text does: a 7 typed
    // after a stored -3 is refused (it once made -37), a 7 typed over it is taken.
    void editOfAProgramsTextMeetsTheDoor()
    {
        QLineEdit box;
        box.setValidator(new forms::BoxValidator(&box, [] { return BoxForm::whole("Pack"); }));
        box.setText("-3");
        QCOMPARE(box.text(), QString("-3"));
        box.end(false);
        box.insert("7");
        QCOMPARE(box.text(), QString("-3"));
        box.home(false);
        box.insert("7");
        QCOMPARE(box.text(), QString("-3"));
        box.end(false);
        box.backspace();
        QCOMPARE(box.text(), QString("-3"));
        box.selectAll();
        box.insert("7");
        QCOMPARE(box.text(), QString("7"));
    }

    // The reader of a box's figure refuses what the form refuses, whatever road the text came
    // by, in the box's name; a whole box's number beyond 32 bits too.
    void readerRefusesWhatTheFormRefuses_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("figure");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("whole") << "whole"
                               << "1250" << 1250.0 << "";
        QTest::newRow("whole, blank") << "whole"
                                      << "" << 0.0 << "";
        QTest::newRow("whole, blanks around") << "whole"
                                              << " 7 " << 7.0 << "";
        QTest::newRow("whole, point")
            << "whole"
            << "12.50" << -1.0 << "Quantity is a whole number: it takes no decimal point.";
        QTest::newRow("whole, minus") << "whole"
                                      << "-37" << -1.0 << "Quantity can not be less than 0.";
        QTest::newRow("whole, letters")
            << "whole"
            << "12abc" << -1.0 << "Quantity must be a whole number, such as 12.";
        QTest::newRow("whole, exponent")
            << "whole"
            << "1e3" << -1.0 << "Quantity must be a whole number, such as 12.";
        QTest::newRow("whole, lone point")
            << "whole"
            << "." << -1.0 << "Quantity must be a whole number, such as 12.";
        QTest::newRow("whole, beyond 32 bits")
            << "whole"
            << "2147483648" << -1.0 << "Quantity must be a whole number no larger than 2147483647";
        QTest::newRow("amount") << "amount"
                                << "12.50" << 12.5 << "";
        QTest::newRow("amount, minus") << "amount"
                                       << "-5" << -1.0 << "The amount can not be less than 0.";
        QTest::newRow("signed, minus") << "signed"
                                       << "-5" << -5.0 << "";
    }
    void readerRefusesWhatTheFormRefuses()
    {
        QFETCH(QString, form);
        QFETCH(QString, text);
        QFETCH(double, figure);
        QFETCH(QString, refusal);
        test::ScriptedPrompt prompt;
        if (!refusal.isEmpty())
            prompt.expectMessage(form == "whole" ? "Number ?" : "Amount ?", refusal);
        const std::optional<double> read = forms::readBoxFigure(prompt, formNamed(form), text);
        QVERIFY2(prompt.problems().isEmpty(), qPrintable(prompt.problems().join("\n")));
        QCOMPARE(read.has_value(), refusal.isEmpty());
        if (read)
            QCOMPARE(*read, figure);
    }
};

VZ_TEST(BoxFormTest)
#include "tst_box_form.moc"
