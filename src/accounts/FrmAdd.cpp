/*
 * Builds the window of the four master data cards, placing each widget in twips on a page of one
 * tab strip. Three cards share a builder driven by a SimpleCard's control names, and the customer
 * card has its own. Widgets that need a name go through addControl, while captions and frames are
 * only placed. The grids and the customer's two choices come from PartyCards and are just laid out
 * here. The screen state is seeded last, once every control stands.
 */
#include "accounts/FrmAdd.h"

#include "forms/ControlNames.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vz::accounts {

namespace {

const QString kCardTabs = QStringLiteral("SST");
constexpr int kLabelWidth = 1950;
constexpr int kBoxLeft = 2150;
constexpr int kBoxWidth = 3400;

} // namespace

// The base is constructed before m_cards, so adopt can already take the new PartyCards and the
// reference can bind to it. The builders below then draw their grids and choices from it.
FrmAdd::FrmAdd(AppSession& session, PartyCardsHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("FrmAdd"), QStringLiteral("Addition Card"), parent),
      m_cards(adopt(std::make_unique<PartyCards>(session, std::move(hooks))))
{
    const QString captions = QStringLiteral("&1--Company\n&2--Supplier\n&3--Area\n&4--Customer");
    build({kCardTabs, forms::ControlKind::Tabs, {}, 0, 0, 14000, 8000, captions});
    QList<QWidget*> pages;
    for (int tab = 0; tab < 4; ++tab)
        pages << control(forms::tabPage(kCardTabs, tab));
    buildSimpleCard(pages[0], companyCard(), QStringLiteral("Add Company"),
                    {"Company Code", "Company Name"});
    buildSimpleCard(pages[1], supplierCard(), QStringLiteral("Add Supplier"),
                    {"Supplier Code", "Supplier Name", "Address"});
    buildSimpleCard(pages[2], areaCard(), QStringLiteral("Add Area"), {"Area Code", "Area Name"});
    buildCustomerCard(pages[3]);
    seedScreenState();
}

// Writes the number as text into the screen state instead of touching the strip itself: the area
// card is "2".
void FrmAdd::setTab(int tab)
{
    m_cards.screen().setText(kCardTabs, QString::number(tab));
}

QWidget* FrmAdd::place(QWidget* widget, QWidget* parent, int left, int top, int width, int height)
{
    widget->setParent(parent);
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
    return widget;
}

void FrmAdd::addBox(const QString& caption, const QString& name, QWidget* parent, int top,
                    int maxLength)
{
    place(new QLabel(caption), parent, 120, top + 40, kLabelWidth, 300);
    auto* edit = new QLineEdit;
    // 0 stands for no limit and must not reach setMaxLength, which would then let no text in.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    addControl(edit, name, parent, kBoxLeft, top, kBoxWidth, 360);
}

// Each pair is the name first and the caption second, the reverse of addBox. Buttons stand 1050
// twips apart, so five of them start at 120, 1170, 2220, 3270 and 4320.
void FrmAdd::addButtons(QWidget* parent, const QList<std::pair<QString, QString>>& buttons, int top)
{
    int left = 120;
    for (const auto& [name, caption] : buttons) {
        addControl(new QPushButton(caption), name, parent, left, top, 1000, 400);
        left += 1050;
    }
}

// Returns the frame so that the caller can add options of its own beside or below the search box,
// above the grid that starts at 1200.
QWidget* FrmAdd::addSearch(QWidget* page, const QString& caption, const QString& box,
                           const QString& gridName)
{
    auto* frame = new QGroupBox(QStringLiteral("Search List"));
    place(frame, page, 6600, 120, 7200, 7300);
    place(new QLabel(caption), frame, 120, 340, 1700, 300);
    addControl(new QLineEdit, box, frame, 1900, 300, 3000, 360);
    FlexGrid& grid = m_cards.grid(gridName);
    addControl(&grid, gridName, frame, 120, 1200, 6900, 5900);
    // The name is captured by value because the connection outlives the argument. The signal's row
    // and column are dropped here.
    connect(&grid, &QTableWidget::cellDoubleClicked, this,
            [this, gridName] { m_cards.doubleClicked(gridName); });
    return frame;
}

// Tells the cards apart by address, so `card` must be the very object that companyCard() or
// supplierCard() gives; a copy would be built as the area card.
void FrmAdd::buildSimpleCard(QWidget* page, const SimpleCard& card, const QString& title,
                             const QStringList& captions)
{
    auto* frame = new QGroupBox(title);
    place(frame, page, 120, 120, 6300, 4200);
    const QStringList boxes{card.codeBox, card.nameBox, card.addressBox};
    // Limits for code, name and address in that order, 0 meaning none; only the supplier's name is
    // held to 60.
    const int limits[] = {0, &card == &supplierCard() ? 60 : 0, 100};
    // The number of captions decides the rows: two leave the address box out, while the supplier's
    // three put boxes at 400, 900 and 1400.
    for (int k = 0; k < captions.size(); ++k)
        addBox(captions[k], boxes[k], frame, 400 + 500 * k, limits[k]);
    addControl(new QPushButton(QStringLiteral(">>")), card.nextButton, frame,
               kBoxLeft + kBoxWidth + 60, 400, 500, 360);
    const QString close = &card == &companyCard()    ? QStringLiteral("Bx")
                          : &card == &supplierCard() ? QStringLiteral("Command14")
                                                     : QStringLiteral("Command15");
    addButtons(frame,
               {{card.saveButton, "Add / &Save"},
                {card.deleteButton, "&Delete"},
                {card.clearButton, "C&lear"},
                {card.printButton, "&Print"},
                {close, "&Close"}},
               2200);
    // Only the company card has a second button row and a choice of order, which fits to the right
    // of the search box because that ends at 4900.
    if (&card == &companyCard()) {
        addButtons(frame, {{QStringLiteral("Command13"), QStringLiteral(">>>>")}}, 2800);
        auto* search = addSearch(page, QStringLiteral("Search  Text"), card.searchBox, card.grid);
        auto* order = new QGroupBox(QStringLiteral("Order By"));
        place(order, search, 5000, 150, 2000, 900);
        addOption(QStringLiteral("cxpOption1"), QStringLiteral("Name"), true, order, 120, 250,
                  1700);
        addOption(QStringLiteral("cxpOption2"), QStringLiteral("Serial"), false, order, 120, 550,
                  1700);
    } else {
        addSearch(page, QStringLiteral("Search  by Name:"), card.searchBox, card.grid);
    }
}

void FrmAdd::buildCustomerCard(QWidget* page)
{
    auto* frame = new QGroupBox(QStringLiteral("Add Customer"));
    place(frame, page, 120, 120, 6300, 5600);
    addBox(QStringLiteral("Customer Code"), QStringLiteral("Text1"), frame, 400);
    addControl(new QPushButton(QStringLiteral(">>")), QStringLiteral("C5"), frame,
               kBoxLeft + kBoxWidth + 60, 400, 500, 360);
    addBox(QStringLiteral("Customer Name"), QStringLiteral("Text2"), frame, 900);
    addBox(QStringLiteral("Address"), QStringLiteral("Text3"), frame, 1400);
    addBox(QStringLiteral("Mobile  No:"), QStringLiteral("Text10"), frame, 1900, 11);
    addBox(QStringLiteral("Licence No:"), QStringLiteral("Text11"), frame, 2400);
    addBox(QStringLiteral("CNIC"), QStringLiteral("Text12"), frame, 2900);
    place(new QLabel(QStringLiteral("Cust. Type:")), frame, 120, 3440, kLabelWidth, 300);
    addControl(&m_cards.customerType(), QStringLiteral("Combo2"), frame, kBoxLeft, 3400, 1000, 360);
    place(new QLabel(QStringLiteral("Area Code and Name")), frame, 120, 3940, kLabelWidth, 300);
    addControl(&m_cards.areas(), QStringLiteral("Combo1"), frame, kBoxLeft, 3900, kBoxWidth, 360);
    addButtons(frame,
               {{"B1", "&Save / Add"},
                {"B2", "&Delete"},
                {"B3", "C&lear"},
                {"Command12", "&Print"},
                {"Command16", "&Close"}},
               4600);
    auto* search = addSearch(page, QString(), QStringLiteral("Text4"), QStringLiteral("MSC"));
    // Radio buttons exclude each other within one parent. This pair lies on the search frame and
    // the order pair in its own group box, so choosing in one leaves the other alone.
    addOption(QStringLiteral("Option3(0)"), QStringLiteral("Name"), true, search, 120, 800, 1100);
    addOption(QStringLiteral("Option3(1)"), QStringLiteral("Area"), false, search, 1300, 800, 1100);
    auto* order = new QGroupBox(QStringLiteral("Order By"));
    place(order, search, 5000, 150, 2000, 900);
    addOption(QStringLiteral("xpOption1"), QStringLiteral("Name"), true, order, 120, 250, 1700);
    addOption(QStringLiteral("xpOption2"), QStringLiteral("Serial No"), false, order, 120, 550,
              1700);
}

void FrmAdd::addOption(const QString& name, const QString& caption, bool checked, QWidget* parent,
                       int left, int top, int width)
{
    auto* option = new QRadioButton(caption);
    option->setChecked(checked);
    addControl(option, name, parent, left, top, width, 300);
}

// Goes by object name, so the two choices must keep the names buildCustomerCard gives them.
// Key_Return is the main key and Key_Enter the keypad's, hence both tests.
bool FrmAdd::windowKey(QWidget* widget, QKeyEvent* key)
{
    const QString name = widget->objectName();
    if ((name == QLatin1String("Combo1") || name == QLatin1String("Combo2")) &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        focusNextChild();
        return true;
    }
    return false;
}

} // namespace vz::accounts
