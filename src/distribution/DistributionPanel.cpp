/*
 * Runs the logic behind the report window: it fills the inputs, shows the frames of a menu item,
 * steers the keys and starts reports. All input state lives in `m_screen`, which `open` fills with
 * lists and defaults and the report functions read back through readers such as `codeOf`, `date`
 * and `number`. Frame places and widths are kept apart in two hashes that `showPanel` writes.
 * Clicks go from `clicked` to the button table, and focus changes go through `focusArrived`, which
 * keeps the customer name beside its code up to date.
 */
#include "distribution/DistributionPanel.h"

#include "data/AppSession.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/DbHelpers.h"
#include "data/KeyFilters.h"
#include "data/OptionTicks.h"
#include "data/TextNumber.h"
#include "distribution/DistButtons.h"
#include "forms/OptionGroup.h"
#include "platform/RawPort.h"
#include "platform/UiPrompt.h"
#include "printing/TextPorts.h"
#include "printing/TextWriter.h"

#include <QRegularExpression>

namespace vz::distribution {

namespace {

// Twips, like the tops in the panel table; the left edge is the same for every placed frame, so
// the table holds tops alone.
constexpr int kFrameLeft = 3800;
// The height of Frame1 by which the menu items place the frames below it.
constexpr int kFrame1Height = 5055;

// The printer option: straight to the dot-matrix port, or through the system printer.
const forms::OptionGroup& printerChoice()
{
    static const forms::OptionGroup options(
        {QLatin1String(DistControls::DirectPrint), QLatin1String(DistControls::SystemPrinter)});
    return options;
}

// Runs one step of the load; a step that fails is passed over.
template <typename Step> void passingOver(Step&& step)
{
    // Only the two data errors are swallowed; any other exception still ends the load. What a step
    // wrote to the screen before it failed stays there.
    try {
        step();
    } catch (const DbError&) {
    } catch (const ValueError&) {
    }
}

} // namespace

// The session is kept by reference and must outlive the panel; the hooks are moved in and share
// ownership of the port and the page.
DistributionPanel::DistributionPanel(AppSession& session, DistHooks hooks)
    : m_session(session), m_hooks(std::move(hooks))
{
}

DistributionPanel::~DistributionPanel() = default;

Database& DistributionPanel::db()
{
    return m_session.db();
}

// The area query comes first and decides whether the rest runs: if it fails or gives no rows,
// nothing on the screen has been touched yet. The later database steps stand alone, so a failing
// one leaves its own inputs unfilled and the next still runs.
void DistributionPanel::open()
{
    Database& db = this->db();
    QStringList areas;
    try {
        areas = ListItems(db, QStringLiteral("SELECT SNO, Area FROM TERR ORDER BY SNO"), {}, true);
    } catch (const DbError&) {
        return;
    } catch (const ValueError&) {
        return;
    }
    if (areas.isEmpty())
        return; // the load ends with an empty area table
    // Without a source of ticks the system printer is chosen.
    const bool direct = m_hooks.ticks && m_hooks.ticks->isTicked(QStringLiteral("Drpt"));
    printerChoice().choose(
        m_screen, QLatin1String(direct ? DistControls::DirectPrint : DistControls::SystemPrinter));

    // The area list: code, three blanks, the name in upper case.
    QStringList ticked;
    for (const QString& item : areas) {
        // An item is split at its first run of six blanks: "12      North" has its gap at 2, so
        // the code is "12", the name starts at 8, and the entry becomes "12   NORTH". An item
        // without the gap counts as a code with an empty name.
        const qsizetype gap = item.indexOf(QLatin1String("      "));
        const QString code = gap < 0 ? item : item.left(gap);
        const QString name = gap < 0 ? QString() : item.mid(gap + 6);
        ticked << code + QStringLiteral("   ") + name.toUpper();
    }
    m_screen.setEntries(QStringLiteral("List1"), ticked);

    // Shows the first item as the chosen one; `value(0)` gives an empty text for an empty list, so
    // no size check is needed. The query runs before either write, so a failure changes neither
    // the list nor the text.
    const auto fillCombo = [&](const char* control, const QString& statement) {
        passingOver([&] {
            const QStringList items = ListItems(db, statement, {}, true);
            m_screen.setEntries(QLatin1String(control), items);
            m_screen.setText(QLatin1String(control), items.value(0));
        });
    };
    fillCombo("Combo2", QStringLiteral("SELECT ACCNO, Name FROM Topay ORDER BY ACCNO"));
    fillCombo("Combo3", QStringLiteral("SELECT SNO, Name FROM Company ORDER BY SNO"));
    fillCombo("Combo9", QStringLiteral("SELECT SNO, Name FROM Company ORDER BY SNO"));
    fillCombo("Combo10", QStringLiteral("SELECT SID, Name FROM Saleman ORDER BY SID"));

    passingOver([&] {
        const QStringList years =
            ListItems(db, QStringLiteral("SELECT DISTINCT Yr FROM YearRep"), {}, false);
        m_screen.setEntries(QStringLiteral("Combo4"), years);
        if (!years.isEmpty())
            m_screen.setText(QStringLiteral("Combo4"), years.last());
    });

    // Today's lowest and highest invoice numbers, return invoices included.
    const QDate today = m_session.services.clock.today();
    // Both numbers are read before any box is written, so a failing query leaves all four boxes
    // alone. The sort order travels inside the condition text and decides which invoice is found:
    // with 101 to 140 dated today, Text12 and Text1 get 101, Text13 and Text3 get 140.
    passingOver([&] {
        const Value first = GetFieldValue(db, QStringLiteral("InvPar"), QStringLiteral("InvNo"),
                                          QStringLiteral("Dat = ? ORDER BY InvNo"), {today});
        const Value last = GetFieldValue(db, QStringLiteral("InvPar"), QStringLiteral("InvNo"),
                                         QStringLiteral("Dat = ? ORDER BY InvNo DESC"), {today});
        for (const char* box : {"Text12", "Text1"})
            m_screen.setText(QLatin1String(box), first.textOr({}));
        for (const char* box : {"Text13", "Text3"})
            m_screen.setText(QLatin1String(box), last.textOr({}));
    });

    // The same areas as in List1, but sorted by name and with the name's case kept. The
    // conditional spans the whole concatenation, so an item without the gap is added unchanged.
    passingOver([&] {
        QStringList byName;
        const QStringList items =
            ListItems(db, QStringLiteral("SELECT SNO, Area FROM Terr ORDER BY Area"), {}, true);
        for (const QString& item : items) {
            const qsizetype gap = item.indexOf(QLatin1String("      "));
            byName << (gap < 0 ? item : item.left(gap) + QStringLiteral("   ") + item.mid(gap + 6));
        }
        for (const char* combo : {"Combo5", "Combo7"}) {
            m_screen.setEntries(QLatin1String(combo), byName);
            m_screen.setText(QLatin1String(combo), byName.value(0));
        }
    });
    fillCombo("Combo1", QStringLiteral("SELECT Sno, Name FROM company ORDER BY Sno"));

    QStringList letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        letters << QString(QLatin1Char(letter));
    for (const char* combo : {"Combo6", "Combo8"})
        m_screen.setEntries(QLatin1String(combo), letters);
    // The two defaults span the whole alphabet until the user narrows them.
    m_screen.setText(QStringLiteral("Combo6"), QStringLiteral("A"));
    m_screen.setText(QStringLiteral("Combo8"), QStringLiteral("Z"));
    // The customer code box opens with a code: its name shows beside it.
    passingOver([&] { showCustomerName(); });

    // Steps back to the first of the month: on the 17th it adds 1 - 17 = -16 days. The pickers
    // hold ISO text because `date` parses that form.
    const QString first = today.addDays(1 - today.day()).toString(Qt::ISODate);
    for (const char* picker : {"DTps", "DT1"})
        m_screen.setText(QLatin1String(picker), first);
    for (const char* picker : {"DTPE", "DT2"})
        m_screen.setText(QLatin1String(picker), today.toString(Qt::ISODate));
}

// Meant for a window whose frames are still hidden: it makes the listed frames visible but does
// not hide those of another panel. A repeated frame name overwrites the place kept before.
void DistributionPanel::showPanel(const DistPanel& panel)
{
    for (const DistFrame& frame : panel.frames) {
        int top = frame.top;
        // A negative top means a place below Frame1: Frame22 with extra 100 lands at 5055 + 100 =
        // 5155, Frame21 with extra 0 at 5055. For other tops `extra` is ignored.
        if (top < 0)
            top = kFrame1Height + frame.extra; // at the height of Frame1
        m_places.insert(frame.name, QPoint(kFrameLeft, top));
        m_screen.setVisible(frame.name, true);
    }
    if (panel.customerBased) {
        m_widths.insert(QStringLiteral("Frame2"), kDateFrameWidth);
        m_screen.setText(QStringLiteral("Frame2"), QStringLiteral("Company"));
        m_screen.setVisible(QStringLiteral("Command6"), false);
    }
    // Hiding the frame does not change the option itself, so `printsDirect` still answers with the
    // choice made earlier.
    if (panel.customerBased || panel.hidePrinterOption)
        m_screen.setVisible(QStringLiteral("Frame24"), false);
}

std::optional<QPoint> DistributionPanel::framePlace(const QString& frame) const
{
    const auto place = m_places.constFind(frame);
    if (place == m_places.cend())
        return std::nullopt;
    return *place;
}

std::optional<int> DistributionPanel::frameWidth(const QString& frame) const
{
    const auto width = m_widths.constFind(frame);
    if (width == m_widths.cend())
        return std::nullopt;
    return *width;
}

std::optional<qint32> DistributionPanel::leadingNumber(const QString& text)
{
    return listEntryCode(text);
}

std::optional<qint32> DistributionPanel::codeOf(const QString& control) const
{
    return leadingNumber(m_screen.text(control));
}

// Only the first ten characters count, so a time after the date is ignored. Empty or unreadable
// text gives an invalid `QDate`, which the caller has to test for.
QDate DistributionPanel::date(const QString& control) const
{
    return QDate::fromString(m_screen.text(control).left(10), Qt::ISODate);
}

// A chosen option button holds the text "1"; any other text means the system printer.
bool DistributionPanel::printsDirect() const
{
    return m_screen.text(QLatin1String(DistControls::DirectPrint)) == QLatin1String("1");
}

// Stricter than `codeOf`: the whole trimmed text must be a number that fits 32 bits, so "12" gives
// 12, while "12 ABC", "3.5" and an empty box give none. A minus sign is accepted.
std::optional<qint32> DistributionPanel::number(const QString& control) const
{
    bool ok = false;
    const qint32 value = m_screen.trimmed(control).toInt(&ok);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

// Without a port the result is false at once, `write` is not called and no message is shown from
// here. The raw pointer is only borrowed; `m_hooks` keeps the port alive during the printout.
bool DistributionPanel::printOnPort(const QString& title,
                                    const std::function<void(TextWriter&)>& write)
{
    RawPort* port = m_hooks.port.get();
    return port && printOnTextPortBeside(m_session, title, *port,
                                         dotMatrixPortName(m_session.globals), write);
}

// The Up key walks back through the boxes that Enter walks forward in `keyPress`: Text14 to Text13
// to Text12. True means the key was used up.
bool DistributionPanel::keyDown(const QString& control, int key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Up)
        return false;
    if (control == QLatin1String("Text13")) {
        m_screen.placeFocus(QStringLiteral("Text12"));
        return true;
    }
    if (control == QLatin1String("Text14")) {
        m_screen.placeFocus(QStringLiteral("Text13"));
        return true;
    }
    return false;
}

UiPrompt* DistributionPanel::refusalPrompt()
{
    return &m_session.services.prompt;
}

// The boxes of invoice numbers and of codes take whole numbers, as their keys do; the claim's
// limits are percentages.
forms::BoxForm DistributionPanel::boxForm(const QString& control)
{
    // The same six boxes are listed in `keyPress` as digit boxes; a box added to one list belongs
    // in the other, or its typing and its check disagree.
    static const QHash<QString, QString> wholeBoxes = {
        {QStringLiteral("Text12"), QStringLiteral("From Inv. #")},
        {QStringLiteral("Text13"), QStringLiteral("To Inv. #")},
        {QStringLiteral("Text14"), QStringLiteral("Area Code")},
        {QStringLiteral("Text1"), QStringLiteral("Starting Inv No")},
        {QStringLiteral("Text3"), QStringLiteral("Ending Inv No")},
        {QStringLiteral("Text2"), QStringLiteral("Customer Code")},
    };
    if (const auto found = wholeBoxes.constFind(control); found != wholeBoxes.cend())
        return forms::BoxForm::whole(found.value());
    if (control == QLatin1String("Text8"))
        return forms::BoxForm::amount(QStringLiteral("%age Exceeding From"));
    if (control == QLatin1String("Text9"))
        return forms::BoxForm::amount(QStringLiteral("%age Below From"));
    return {};
}

// Returns the character to enter, or 0 to swallow it. Enter is handled before the digit filter
// because it moves the focus instead of being typed.
int DistributionPanel::keyPress(const QString& control, int ascii)
{
    static const QHash<QString, QString> nextOnEnter = {
        {QStringLiteral("Text12"), QStringLiteral("Text13")},
        {QStringLiteral("Text13"), QStringLiteral("Text14")},
        {QStringLiteral("Text1"), QStringLiteral("Text3")},
    };
    // The boxes of invoice numbers and of codes take digits alone.
    static const QStringList numberBoxes = {QStringLiteral("Text12"), QStringLiteral("Text13"),
                                            QStringLiteral("Text14"), QStringLiteral("Text1"),
                                            QStringLiteral("Text3"),  QStringLiteral("Text2")};
    if (nextOnEnter.contains(control) && ascii == '\r') {
        m_screen.placeFocus(nextOnEnter.value(control));
        return 0;
    }
    if (control == QLatin1String("Text2") && ascii == '\r') {
        showCustomerName(); // the box loses the focus
        m_screen.placeFocus(QStringLiteral("Command22"));
        return 0;
    }
    if (numberBoxes.contains(control))
        return DigitsOnly(ascii);
    // These lists change only by a choice from them.
    for (const char* list : {"Combo2", "Combo3", "Combo6", "Combo8", "Combo10"}) {
        if (control == QLatin1String(list))
            return 0;
    }
    return ascii;
}

// `m_focus` still names the control being left when the test runs, so it must be updated last. The
// name is looked up only when the focus really leaves Text2, not when it arrives there again.
void DistributionPanel::focusArrived(const QString& control)
{
    if (m_focus == QLatin1String("Text2") && control != m_focus)
        showCustomerName();
    m_focus = control;
}

void DistributionPanel::showCustomerName()
{
    QString name;
    bool ok = false;
    const double code = m_screen.trimmed(QStringLiteral("Text2")).toDouble(&ok);
    // Lets whole values through only: "12" and "12.0" look up account 12, while 12.5 is cut to 12,
    // differs and finds no name. The label is written in either case, so an old name does not stay
    // beside a new code.
    if (ok && code == double(qint64(code))) {
        name = GetFieldValue(db(), QStringLiteral("Customer"), QStringLiteral("Name"),
                             QStringLiteral("AccNo = ?"), {Value(qint64(code))})
                   .textOr({});
    }
    m_screen.setText(QStringLiteral("Label18"), name);
}

const DistributionPanel::CodeTable DistributionPanel::kCustomerCodeBox = {
    "Text2", "Customer Code", "Customer account", "customer", "AccNo"};
const DistributionPanel::CodeTable DistributionPanel::kAreaCodeBox = {"Text14", "Area Code", "Area",
                                                                      "Terr", "SNO"};

// Call it before a report uses the code. True also covers an empty box, so the caller must handle
// having no code itself. Table and column names are put into the SQL text and must come from
// constants like the two above; the typed number is bound as a parameter.
bool DistributionPanel::knownCode(const CodeTable& code)
{
    const QString box = QLatin1String(code.box);
    const QString typed = m_screen.trimmed(box);
    if (typed.isEmpty())
        return true;
    UiPrompt& prompt = m_session.services.prompt;
    const std::optional<qint32> number = this->number(box);
    // This test has to come first: the query in the next branch dereferences `number`, and runs
    // only when there is one.
    if (!number) {
        prompt.message(
            PromptIcon::Warning, QStringLiteral("Number ?"),
            QStringLiteral("%1 must be a whole number.").arg(QLatin1String(code.caption)));
    } else if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                               .arg(QLatin1String(code.table), QLatin1String(code.key)),
                           {Value(*number)})
                   .toLong() == 0) {
        prompt.message(
            PromptIcon::Warning, QStringLiteral("Not Found"),
            QStringLiteral("%1 %2 does not exist.").arg(QLatin1String(code.thing)).arg(*number));
    } else {
        return true;
    }
    // Reached by both refusals, after their message, so the user is back in the box to correct it.
    m_screen.placeFocus(box);
    return false;
}

void DistributionPanel::clicked(const QString& control)
{
    if (control == QLatin1String("Command1")) {
        if (m_hooks.close)
            m_hooks.close();
        return;
    }
    // The printer option follows its round buttons however they come on, and a click on the
    // caption beside one ("lblOption1" for "Option1") chooses it too.
    const QString option = control.startsWith(QLatin1String("lbl")) ? control.mid(3) : control;
    if (printerChoice().contains(option)) {
        printerChoice().choose(m_screen, option);
        return;
    }
    // Exceptions thrown by a report are not caught here and pass on to whoever delivered the
    // click.
    for (const DistButton& button : distButtons()) {
        if (control == QLatin1String(button.control)) {
            button.run(*this);
            return;
        }
    }
}

} // namespace vz::distribution
