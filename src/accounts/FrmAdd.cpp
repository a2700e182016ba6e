#include "accounts/FrmAdd.h"

#include "forms/ControlDisplay.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace vz::accounts {

namespace {

constexpr int kLabelWidth = 1800;
constexpr int kBoxLeft = 2000;
constexpr int kBoxWidth = 4000;

} // namespace

FrmAdd::FrmAdd(AppSession& session, PartyCardsHooks hooks, QWidget* parent)
    : QWidget(parent), m_cards(session, std::move(hooks))
{
    setObjectName(QStringLiteral("FrmAdd"));
    setWindowTitle(QStringLiteral("Addition Card"));
    m_tabs = new QTabWidget;
    place(m_tabs, QStringLiteral("SST"), this, 0, 0, 14000, 8000);
    const QStringList captions{"&1--Company", "&2--Supplier", "&3--Area", "&4--Customer"};
    QList<QWidget*> pages;
    for (const QString& caption : captions) {
        pages << new QWidget;
        m_tabs->addTab(pages.back(), caption);
    }
    buildSimpleCard(pages[0], companyCard(), QStringLiteral("Add Company"),
                    {"Company Code", "Company Name"});
    buildSimpleCard(pages[1], supplierCard(), QStringLiteral("Add Supplier"),
                    {"Supplier Code", "Supplier Name", "Address"});
    buildSimpleCard(pages[2], areaCard(), QStringLiteral("Add Area"), {"Area Code", "Area Name"});
    buildCustomerCard(pages[3]);
    m_cards.screen().setObserver(this);
}

FrmAdd::~FrmAdd()
{
    m_cards.screen().setObserver(nullptr);
}

void FrmAdd::open()
{
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it)
        m_cards.screen().seed(it.key(), forms::designedControl(it.value(), false));
    m_cards.open();
}

void FrmAdd::setTab(int tab)
{
    m_tabs->setCurrentIndex(tab);
}

QWidget* FrmAdd::place(QWidget* widget, const QString& name, QWidget* parent, int left, int top,
                       int width, int height)
{
    if (!name.isEmpty()) {
        widget->setObjectName(name);
        m_controls.insert(name, widget);
        widget->installEventFilter(this);
    }
    widget->setParent(parent);
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
    return widget;
}

void FrmAdd::addBox(const QString& caption, const QString& name, QWidget* parent, int top,
                    int maxLength)
{
    place(new QLabel(caption), QString(), parent, 120, top + 40, kLabelWidth, 300);
    auto* edit = new QLineEdit;
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    place(edit, name, parent, kBoxLeft, top, kBoxWidth, 360);
    connect(edit, &QLineEdit::textEdited, this,
            [this, name](const QString& text) { m_cards.textTyped(name, text); });
}

void FrmAdd::addButtons(QWidget* parent, const QList<std::pair<QString, QString>>& buttons, int top)
{
    int left = 120;
    for (const auto& [name, caption] : buttons) {
        auto* button = new QPushButton(caption);
        place(button, name, parent, left, top, 1000, 400);
        connect(button, &QPushButton::clicked, this, [this, n = name] { m_cards.clicked(n); });
        left += 1050;
    }
}

QWidget* FrmAdd::addSearch(QWidget* page, const QString& caption, const QString& box,
                           const QString& gridName)
{
    auto* frame = new QGroupBox(QStringLiteral("Search List"));
    place(frame, QString(), page, 6600, 120, 7200, 7300);
    place(new QLabel(caption), QString(), frame, 120, 340, 1700, 300);
    auto* search = new QLineEdit;
    place(search, box, frame, 1900, 300, 3000, 360);
    connect(search, &QLineEdit::textEdited, this,
            [this, box](const QString& text) { m_cards.textTyped(box, text); });
    FlexGrid& grid = m_cards.grid(gridName);
    place(&grid, gridName, frame, 120, 1200, 6900, 5900);
    connect(&grid, &QTableWidget::cellDoubleClicked, this,
            [this, gridName] { m_cards.gridDoubleClicked(gridName); });
    return frame;
}

void FrmAdd::buildSimpleCard(QWidget* page, const SimpleCard& card, const QString& title,
                             const QStringList& captions)
{
    auto* frame = new QGroupBox(title);
    place(frame, QString(), page, 120, 120, 6300, 4200);
    const QStringList boxes{card.codeBox, card.nameBox, card.addressBox};
    const int limits[] = {0, &card == &supplierCard() ? 60 : 0, 100};
    for (int k = 0; k < captions.size(); ++k)
        addBox(captions[k], boxes[k], frame, 400 + 500 * k, limits[k]);
    auto* next = new QPushButton(QStringLiteral(">>"));
    place(next, card.nextButton, frame, kBoxLeft + kBoxWidth + 60, 400, 400, 360);
    connect(next, &QPushButton::clicked, this, [this, &card] { m_cards.clicked(card.nextButton); });
    const QString close = &card == &companyCard()    ? QStringLiteral("Bx")
                          : &card == &supplierCard() ? QStringLiteral("Command14")
                                                     : QStringLiteral("Command15");
    addButtons(frame,
               {{card.saveButton, "Add / Save"},
                {card.deleteButton, "Delete"},
                {card.clearButton, "Clear"},
                {card.printButton, "Print"},
                {close, "Close"}},
               2200);
    if (&card == &companyCard()) {
        addButtons(frame, {{QStringLiteral("Command13"), QStringLiteral(">>>>")}}, 2800);
        auto* search = addSearch(page, QStringLiteral("Search  Text"), card.searchBox, card.grid);
        auto* order = new QGroupBox(QStringLiteral("Order By"));
        place(order, QString(), search, 5000, 150, 2000, 900);
        for (const auto& [name, caption, top] :
             {std::tuple{"cxpOption1", "Name", 250}, std::tuple{"cxpOption2", "Serial", 550}}) {
            auto* option = new QRadioButton(QLatin1String(caption));
            option->setChecked(QLatin1String(name) == QLatin1String("cxpOption1"));
            place(option, QLatin1String(name), order, 120, top, 1700, 300);
            connect(option, &QRadioButton::clicked, this,
                    [this, n = QString::fromLatin1(name)] { m_cards.clicked(n); });
        }
    } else {
        addSearch(page, QStringLiteral("Search  by Name:"), card.searchBox, card.grid);
    }
}

void FrmAdd::buildCustomerCard(QWidget* page)
{
    auto* frame = new QGroupBox(QStringLiteral("Add Customer"));
    place(frame, QString(), page, 120, 120, 6300, 5600);
    addBox(QStringLiteral("Customer Code"), QStringLiteral("Text1"), frame, 400);
    auto* next = new QPushButton(QStringLiteral(">>"));
    place(next, QStringLiteral("C5"), frame, kBoxLeft + kBoxWidth + 60, 400, 400, 360);
    connect(next, &QPushButton::clicked, this, [this] { m_cards.clicked(QStringLiteral("C5")); });
    addBox(QStringLiteral("Customer Name"), QStringLiteral("Text2"), frame, 900);
    addBox(QStringLiteral("Address"), QStringLiteral("Text3"), frame, 1400);
    addBox(QStringLiteral("Mobile  No:"), QStringLiteral("Text10"), frame, 1900, 11);
    addBox(QStringLiteral("Licence No:"), QStringLiteral("Text11"), frame, 2400);
    addBox(QStringLiteral("CNIC"), QStringLiteral("Text12"), frame, 2900);
    place(new QLabel(QStringLiteral("Cust. Type:")), QString(), frame, 120, 3440, kLabelWidth, 300);
    place(&m_cards.customerType(), QStringLiteral("Combo2"), frame, kBoxLeft, 3400, 1000, 360);
    place(new QLabel(QStringLiteral("Area Code and Name")), QString(), frame, 120, 3940,
          kLabelWidth, 300);
    place(&m_cards.areas(), QStringLiteral("Combo1"), frame, kBoxLeft, 3900, kBoxWidth, 360);
    addButtons(frame,
               {{"B1", "Save / Add"},
                {"B2", "Delete"},
                {"B3", "Clear"},
                {"Command12", "Print"},
                {"Command16", "Close"}},
               4600);
    auto* search = addSearch(page, QString(), QStringLiteral("Text4"), QStringLiteral("MSC"));
    const QList<std::tuple<QString, QString, int, int>> options = {
        {"Option3(0)", "Name", 120, 800}, {"Option3(1)", "Area", 1300, 800}};
    for (const auto& [name, caption, left, top] : options) {
        auto* option = new QRadioButton(caption);
        option->setChecked(name == QLatin1String("Option3(0)"));
        place(option, name, search, left, top, 1100, 300);
        connect(option, &QRadioButton::clicked, this, [this, n = name] { m_cards.clicked(n); });
    }
    auto* order = new QGroupBox(QStringLiteral("Order By"));
    place(order, QString(), search, 5000, 150, 2000, 900);
    for (const auto& [name, caption, left, top] : QList<std::tuple<QString, QString, int, int>>{
             {"xpOption1", "Name", 120, 250}, {"xpOption2", "Serial No", 120, 550}}) {
        auto* option = new QRadioButton(caption);
        option->setChecked(name == QLatin1String("xpOption1"));
        place(option, name, order, left, top, 1700, 300);
        connect(option, &QRadioButton::clicked, this, [this, n = name] { m_cards.clicked(n); });
    }
}

void FrmAdd::controlChanged(const QString& name, forms::ControlAspect aspect)
{
    if (QWidget* widget = control(name))
        forms::showChange(widget, m_cards.screen().control(name), aspect);
}

bool FrmAdd::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return QWidget::eventFilter(watched, event);
    const QString name = widget->objectName();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter in the two choices acts as the Tab key.
        if ((name == QLatin1String("Combo1") || name == QLatin1String("Combo2")) &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            focusNextChild();
            return true;
        }
        return forms::forwardKey(m_cards, widget, key, [&](const QString& control) {
            return m_cards.keyDown(control, key->key());
        });
    }
    // The tab order is the order the boxes are made in: the address goes on to the mobile.
    if (event->type() == QEvent::FocusIn)
        m_cards.focusGained(name);
    return QWidget::eventFilter(watched, event);
}

} // namespace vz::accounts
