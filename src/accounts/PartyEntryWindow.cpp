#include "accounts/PartyEntryWindow.h"

#include "forms/ControlDisplay.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace vz::accounts {

namespace {

constexpr int kBoxTop = 700;
constexpr int kBoxHeight = 360;

// The entry boxes from left to right, with their widths in twips; the supplier window has no
// salesman box.
struct EntryBox {
    const char* name;
    int width;
    bool locked;
};

} // namespace

PartyEntryWindow::PartyEntryWindow(AppSession& session, OptionTicks& ticks,
                                   const PartyLedger& ledger, PartyEntryHooks hooks,
                                   QWidget* parent)
    : QWidget(parent), m_entry(session, ticks, ledger, std::move(hooks))
{
    setObjectName(ledger.windowName);
    setWindowTitle(ledger.caption);
    auto* tabs = new QTabWidget;
    addControl(tabs, QStringLiteral("SST"), this, 0, 0, 14400, 8600);
    auto* entryTab = new QWidget;
    auto* reportsTab = new QWidget;
    tabs->addTab(entryTab, QStringLiteral("Account Entry"));
    tabs->addTab(reportsTab, QStringLiteral("Reports"));
    buildEntryTab(entryTab);
    buildReportsTab(reportsTab);
    m_entry.screen().setObserver(this);
}

PartyEntryWindow::~PartyEntryWindow()
{
    m_entry.screen().setObserver(nullptr);
    // The logic owns its grid, which still sends events while it goes; this window's filter and
    // its control list are gone by then.
    for (QWidget* widget : std::as_const(m_controls))
        widget->removeEventFilter(this);
    m_controls.clear();
}

void PartyEntryWindow::open()
{
    seedScreenState();
    m_entry.open();
    m_entry.screen().placeFocus(QStringLiteral("Text3"));
}

QWidget* PartyEntryWindow::addControl(QWidget* widget, const QString& name, QWidget* parent,
                                      int left, int top, int width, int height)
{
    widget->setObjectName(name);
    m_controls.insert(name, widget);
    widget->setParent(parent);
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
    widget->installEventFilter(this);
    return widget;
}

QWidget* PartyEntryWindow::addEdit(const QString& name, QWidget* parent, int left, int width,
                                   bool locked)
{
    auto* edit = new QLineEdit;
    edit->setReadOnly(locked);
    addControl(edit, name, parent, left, kBoxTop, width, kBoxHeight);
    connect(edit, &QLineEdit::textEdited, this,
            [this, name](const QString& text) { m_entry.textTyped(name, text); });
    return edit;
}

void PartyEntryWindow::addButton(const QString& name, const QString& caption, QWidget* parent,
                                 int left, int top, int width)
{
    auto* button = new QPushButton(caption);
    addControl(button, name, parent, left, top, width, 400);
    connect(button, &QPushButton::clicked, this, [this, name] { m_entry.clicked(name); });
}

void PartyEntryWindow::buildEntryTab(QWidget* tab)
{
    const PartyLedger& ledger = m_entry.ledger();
    const std::vector<EntryBox> boxes =
        ledger.salesman ? std::vector<EntryBox>{{"Text1", 400, true},    {"Text2", 500, true},
                                                {"Text3", 800, false},   {"Text4", 2300, true},
                                                {"Combo1", 1800, false}, {"Text5", 1000, true},
                                                {"Text6", 2700, false},  {"Text7", 1000, false},
                                                {"Text8", 1000, false},  {"Text9", 1300, true}}
                        : std::vector<EntryBox>{{"Text1", 400, true},   {"Text2", 500, true},
                                                {"Text3", 800, false},  {"Text4", 3300, true},
                                                {"Text5", 1100, true},  {"Text6", 3300, false},
                                                {"Text7", 1100, false}, {"Text8", 1100, false},
                                                {"Text9", 1300, true}};
    const QString headings =
        ledger.salesman
            ? QStringLiteral("S.N | Ent# | AccNo | Name | S.Man | Prev Ba | Details | Amt Due | "
                             "Amt Rec | New Balance")
            : QStringLiteral("S.No | Ent# | Acc.No | Name | Prev Bal | Details | Amt Due | "
                             "Amt Paid | New Bal");
    addControl(new QLabel(headings), QStringLiteral("Label1"), tab, 60, 350, 14000, 300);
    int left = 60;
    for (const EntryBox& box : boxes) {
        const QString name = QLatin1String(box.name);
        if (name == QLatin1String("Combo1")) {
            QComboBox& salesmen = m_entry.salesmen();
            addControl(&salesmen, name, tab, left, kBoxTop, box.width, kBoxHeight);
        } else {
            addEdit(name, tab, left, box.width, box.locked);
        }
        left += box.width + 20;
    }
    FlexGrid& grid = m_entry.grid();
    addControl(&grid, QStringLiteral("MSCA"), tab, 60, 1200, 14000, 4800);
    connect(&grid, &QTableWidget::cellDoubleClicked, this, [this] { m_entry.gridDoubleClicked(); });
    addControl(new QLabel(QStringLiteral("Total")), QStringLiteral("Label2"), tab, 60, 6050, 1000,
               300);
    addControl(new QLabel, QStringLiteral("Label3"), tab, 9000, 6050, 1200, 300);
    addControl(new QLabel, QStringLiteral("Label4"), tab, 10300, 6050, 1200, 300);
    addControl(new QLabel, QStringLiteral("Label9"), tab, 60, 6450, 7000, 300);
    FlexGrid& picker = m_entry.picker();
    addControl(&picker, QStringLiteral("MsSrc"), tab, 1300, 1100, 8000, 3500);
    picker.setVisible(false);

    addControl(new QLabel(QStringLiteral("Load Entry #")), QStringLiteral("Label5"), tab, 60, 6900,
               1300, 300);
    auto* load = new QLineEdit;
    addControl(load, QStringLiteral("Text10"), tab, 1400, 6860, 900, 360);
    connect(load, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_entry.textTyped(QStringLiteral("Text10"), text); });
    addButton(QStringLiteral("Command5"), QStringLiteral("Prev <<"), tab, 2400, 6850, 1000);
    addButton(QStringLiteral("Command4"), QStringLiteral(">> Next"), tab, 3450, 6850, 1000);
    addButton(QStringLiteral("Command1"), QStringLiteral("Save"), tab, 5000, 6850, 1200);
    addButton(QStringLiteral("Command3"), QStringLiteral("Clear"), tab, 6250, 6850, 1200);
    addButton(QStringLiteral("Command6"), QStringLiteral("Entry Report"), tab, 7500, 6850, 1500);
    addButton(QStringLiteral("Command9"), ledger.partyReport, tab, 9050, 6850, 1700);
    addButton(QStringLiteral("Command2"), QStringLiteral("Close"), tab, 10800, 6850, 1200);
}

void PartyEntryWindow::buildReportsTab(QWidget* tab)
{
    if (m_entry.ledger().salesman) {
        addControl(new QLabel(QStringLiteral("Salesman:")), QStringLiteral("Label6"), tab, 600, 600,
                   1200, 300);
        addControl(&m_entry.salesmanFilter(), QStringLiteral("Combo2"), tab, 1900, 560, 3000, 360);
    }
    const QList<std::pair<QString, QString>> dates = {{"DT1", "From :"}, {"Dt2", "To:"}};
    int top = 1100;
    for (const auto& [name, caption] : dates) {
        addControl(new QLabel(caption),
                   name == QLatin1String("DT1") ? QStringLiteral("Label7")
                                                : QStringLiteral("Label8"),
                   tab, 600, top + 40, 1200, 300);
        auto* picker = new QDateEdit;
        picker->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
        addControl(picker, name, tab, 1900, top, 2000, 360);
        connect(picker, &QDateEdit::dateChanged, this,
                [this, n = name](const QDate& date) { m_entry.dateChosen(n, date); });
        top += 500;
    }
    addButton(QStringLiteral("Command7"), QStringLiteral("Report"), tab, 1900, 2200, 1200);
    addButton(QStringLiteral("Command8"), QStringLiteral("Close"), tab, 3200, 2200, 1200);
}

void PartyEntryWindow::seedScreenState()
{
    // Colours of the design: the new balance white on dark blue; the supplier window's heading
    // row and "Total" white on dark orange.
    const int headingBack = m_entry.ledger().headingBack;
    const QHash<QString, std::pair<int, int>> colours = {
        {QStringLiteral("Text9"), {forms::VbColour::DarkBlue, forms::VbColour::White}},
        {QStringLiteral("Label1"), {headingBack, headingBack < 0 ? -1 : forms::VbColour::White}},
        {QStringLiteral("Label2"), {headingBack, headingBack < 0 ? -1 : forms::VbColour::White}},
    };
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        forms::ScreenState::Control designed = forms::designedControl(it.value(), false);
        const auto colour = colours.find(it.key());
        if (colour != colours.end()) {
            designed.back = colour->first;
            designed.fore = colour->second;
            forms::showChange(it.value(), designed, forms::ControlAspect::Colours);
        }
        m_entry.screen().seed(it.key(), designed);
    }
}

void PartyEntryWindow::controlChanged(const QString& name, forms::ControlAspect aspect)
{
    if (QWidget* widget = control(name))
        forms::showChange(widget, m_entry.screen().control(name), aspect);
}

bool PartyEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !m_controls.contains(widget->objectName()))
        return QWidget::eventFilter(watched, event);
    // The boxes select their text whenever they gain the focus, also when the logic moved it.
    if (forms::forwardControlEvent(m_entry, widget, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void PartyEntryWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The tab control stays centred across the window, however wide it is shown.
    if (QWidget* tabs = control(QStringLiteral("SST")))
        tabs->move(std::max(0, (width() - tabs->width()) / 2), tabs->y());
}

void PartyEntryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The opening placed the focus before the window could take it.
    if (QWidget* widget = control(m_entry.screen().focus()))
        widget->setFocus(Qt::OtherFocusReason);
}

} // namespace vz::accounts
