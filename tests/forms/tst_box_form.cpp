// What the one door of a box lets stand in it, form by form: an amount box takes digits with a
// point (one at most where it says so) and a minus only in front and only where it takes one; a
// whole box takes digits only. Texts the reader still refuses stand as not yet finished.

#include "forms/BoxForm.h"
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
};

VZ_TEST(BoxFormTest)
#include "tst_box_form.moc"
