#include "sales/frmInv1.h"

#include "data/KeyWidths.h"
#include "forms/ControlNames.h"
#include "forms/WholeBoxes.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/WindowsServedBetweenSteps.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace vz::sales {

namespace {

// The left edge and width of each cell of a visible row, in twips.
struct CellPlace {
    Cell cell;
    int left;
    int width;
    int fontSize;
};

constexpr CellPlace kCellPlaces[] = {
    {Cell::Code, 10, 1120, 10},    {Cell::Name, 1140, 2340, 10}, {Cell::Batch, 3490, 1090, 10},
    {Cell::Price, 4590, 1400, 12}, {Cell::Qty, 6000, 820, 12},   {Cell::Plus, 6830, 320, 12},
    {Cell::Bonus, 7160, 835, 12},  {Cell::STax, 8005, 1070, 12}, {Cell::Disc, 9085, 1135, 12},
    {Cell::Net, 10230, 1270, 12},
};

constexpr int kRowPitch = 390;
constexpr int kRowHeight = 375;

const char* const kHeadings[] = {"Code", "Item Name", "Sale T.P", "Qty",
                                 "Bon",  "S.Tax",     "Disc",     "Net"};
constexpr int kHeadingLefts[] = {10, 1140, 4590, 6000, 7160, 8005, 9085, 10230};

// The widest figure a cell of the rows shows; none for the name, the batch and the "+".
QString widestInCell(Cell cell)
{
    switch (cell) {
    case Cell::Code:
        return forms::widestItemCodeText();
    case Cell::Qty:
    case Cell::Bonus:
        return forms::widestQuantityText();
    case Cell::Price:
    case Cell::STax:
    case Cell::Net:
        return forms::widestAmountText();
    case Cell::Disc:
        return forms::widestPercentText();
    case Cell::Name:
    case Cell::Batch:
    case Cell::Plus:
        break;
    }
    return {};
}

} // namespace

frmInv1::frmInv1(AppSession& session, OptionTicks& ticks, InvoiceHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("frmInv1"), QStringLiteral("INVOICE 1st"), parent),
      m_entry(adopt(std::make_unique<InvoiceEntry>(session, ticks, withWindow(std::move(hooks)))))
{
    setAutoFillBackground(true);
    buildControls();
    // A click on the window itself goes to the logic.
    makeClickable(QStringLiteral("frmInv1"));
    addTimer(QStringLiteral("Timer1"), 1000);
    addTimer(QStringLiteral("Timer2"), m_entry.autosaveInterval());
    seedScreenState();
}

InvoiceHooks frmInv1::withWindow(InvoiceHooks hooks)
{
    // The window starts its own opening over when the opening asks for it.
    if (!hooks.reopen)
        hooks.reopen = [this] {
            QTimer::singleShot(0, this, [this] { open(); });
        };
    if (!hooks.close)
        hooks.close = [this] {
            closeWindow();
        };
    hooks.autosaveTimerChanged = [this, told = std::move(hooks.autosaveTimerChanged)] {
        if (told)
            told();
        runTimer(QStringLiteral("Timer2"), m_entry.autosaveRunning(), m_entry.autosaveInterval());
    };
    if (!hooks.autosaveProgress)
        hooks.autosaveProgress = progressBar(QStringLiteral("PBar"));
    return hooks;
}

void frmInv1::open()
{
    m_entry.open();
    // The opening leaves the focus to the window: the account box takes it first.
    if (m_entry.screen().focus().isEmpty())
        m_entry.setFocus(QStringLiteral("Text8"));
    if (auto* combo = qobject_cast<QComboBox*>(control(QStringLiteral("Combo1")))) {
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(m_entry.salesmanItems);
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        m_entry.textTyped(QStringLiteral("Combo1"), combo->currentText());
    }
    runTimer(QStringLiteral("Timer1"), true, 1000);
    runTimer(QStringLiteral("Timer2"), m_entry.autosaveRunning(), m_entry.autosaveInterval());
}

void frmInv1::buildControls()
{
    // Some four hundred controls: the windows are served between them.
    WindowsServedBetweenSteps served;
    auto* main =
        addControl(new QFrame, QStringLiteral("frmMn"), this, 0, 0, 11900, 8900, forms::Filled);
    auto* header = addControl(new QFrame, QStringLiteral("Frm3"), main, 60, 0, 11780, 2300,
                              forms::Filled | forms::Clickable);
    buildHeader(header);
    served.step();
    auto* grid =
        addControl(new QFrame, QStringLiteral("Frm"), main, 60, 2300, 11780, 4290, forms::Filled);
    static_cast<QFrame*>(grid)->setFrameShape(QFrame::Box);
    buildRows(grid, served);
    buildStatusBars();
    served.step();
    buildSideFrames();
    served.step();
}

void frmInv1::buildHeader(QWidget* header)
{
    using forms::Clickable;
    using forms::ControlKind;
    using forms::Filled;
    using forms::NoFocus;
    addControl(new QFrame, QStringLiteral("Frame2"), header, 60, 120, 5300, 1560, Filled);
    build({
        {"Label2", ControlKind::Label, "Frame2", 60, 140, 800, 300, "Acc No", Clickable},
        {"Text8", ControlKind::Box, "Frame2", 900, 100, 900, 330},
        {"Command10", ControlKind::Button, "Frame2", 1850, 100, 330, 330, "R", NoFocus},
        {"Label3(0)", ControlKind::Label, "Frame2", 60, 520, 800, 300, "Name", Clickable},
        {"Text10", ControlKind::Box, "Frame2", 900, 500, 4300, 330},
        {"Label3(1)", ControlKind::Label, "Frame2", 60, 900, 800, 300, "Address", Clickable},
        {"Label4(1)", ControlKind::Label, "Frame2", 900, 900, 4300, 300},
        {"Label5", ControlKind::Label, "Frame2", 900, 1220, 2000, 300},
        {"Check2", ControlKind::Check, "Frame2", 2950, 1200, 2300, 300, "Return Invoice (F7)",
         NoFocus | Filled},
        {"Frame4", ControlKind::Group, "Frm3", 5420, 120, 3480, 1560, "Previous Reference", Filled},
        {"Check1", ControlKind::Check, "Frame4", 120, 280, 3000, 300, "Use Tracking Sale",
         NoFocus | Filled},
        {"Label31", ControlKind::Label, "Frame4", 120, 640, 3100, 300},
        {"Label26", ControlKind::Label, "Frame4", 120, 1000, 1350, 300, "Prev Balance :"},
        {"Label27", ControlKind::Label, "Frame4", 1500, 1000, 1950, 300, {}, forms::Amount},
        {"Frame5", ControlKind::Group, "Frm3", 8950, 120, 2770, 900, "Salesman ()", Filled},
        {"Combo1", ControlKind::Combo, "Frame5", 100, 300, 2570, 330},
        {"Label40", ControlKind::Label, "Frame5", 100, 650, 2570, 240},
        {"DTP", ControlKind::Date, "Frm3", 8950, 1080, 1800, 330, {}, forms::Hidden},
        {"Label14", ControlKind::Label, "Frm3", 8950, 1100, 1500, 300, {}, Clickable},
        {"Label15", ControlKind::Label, "Frm3", 10500, 1100, 1250, 300},
        {"Label16", ControlKind::Label, "Frm3", 8950, 1420, 2770, 350},
    });
    control(QStringLiteral("Label27"))->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    control(QStringLiteral("Label16"))->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    for (int k = 0; k < 8; ++k) {
        // Each heading ends before the next one starts.
        const int width =
            k < 7 ? std::min(1100, kHeadingLefts[k + 1] - kHeadingLefts[k] - 40) : 1100;
        build({indexed(QStringLiteral("Label1"), k), ControlKind::Label, QStringLiteral("Frm3"),
               kHeadingLefts[k], 1960, width, 300, QString::fromLatin1(kHeadings[k])});
    }
    build({"Label32", ControlKind::Label, "Frm3", 3490, 1960, 1090, 300, "Batch No"});
}

void frmInv1::buildRows(QWidget* frame, WindowsServedBetweenSteps& served)
{
    for (int i = 0; i < kVisibleRows; ++i) {
        served.step();
        for (const CellPlace& place : kCellPlaces) {
            const QString name = cellName(place.cell, i);
            const int top = kRowPitch * i + (place.cell == Cell::Batch ? 100 : 0);
            QWidget* widget = nullptr;
            if (place.cell == Cell::Plus) {
                auto* plus = new QLabel(QStringLiteral("+"));
                plus->setAlignment(Qt::AlignCenter);
                plus->setAutoFillBackground(true);
                widget = plus;
            } else {
                auto* edit = new QLineEdit;
                if (place.cell == Cell::Code)
                    edit->setMaxLength(kItemCodeLength);
                if (place.cell == Cell::Qty || place.cell == Cell::Bonus)
                    edit->setAlignment(Qt::AlignCenter);
                edit->setFocusPolicy(Qt::TabFocus);
                widget = edit;
            }
            widget->setFont(QFont(QStringLiteral("Arial"), place.fontSize));
            // A click in a cell goes to the logic, which moves the cursor there.
            addControl(widget, name, frame, place.left, top, place.width, kRowHeight,
                       place.cell == Cell::Plus ? 0u : forms::Clickable | forms::TabOnly);
            if (const QString widest = widestInCell(place.cell); !widest.isEmpty())
                holdWhole(name, widest);
        }
    }
    // The batch picker lies over the rows.
    FlexGrid& batches = m_entry.batchPicker();
    addControl(&batches, QStringLiteral("MSF"), frame, 3490, 400, 5200, 2600, forms::Hidden);
}

void frmInv1::buildStatusBars()
{
    QWidget* main = control(QStringLiteral("frmMn"));
    const QString number = forms::widestNumberText();
    const QString amount = forms::widestAmountText();
    const QString whole = forms::widestWholeAmountText();
    // The item's stock and bonus, cost, margin and retail price, the line's, the invoice's and
    // the day's profit, and the balance with this invoice; the panels answer clicks.
    std::vector<forms::StatusPanel> item(16, {736});
    item[1].widest = number + QLatin1Char('(') + number + QLatin1Char(')');
    item[3].widest = amount;
    item[4].widest = QStringLiteral("D:-") + number + QLatin1Char('%');
    item[7].widest = amount;
    item[9].widest = amount;
    item[11].widest = whole;
    item[13].widest = amount;
    item[15].widest = whole;
    addStatusBar(QStringLiteral("SBG1"), main, 60, 6640, 300, item, forms::Clickable);
    addStatusBar(QStringLiteral("SBM1"), main, 60, 6950, 300,
                 {{2400, {}, QStringLiteral("Items : %1 / %1").arg(number)},
                  {2400, {}, QStringLiteral("C.Sale : ") + whole}});
    // The batches of the item, each with its quantity.
    std::vector<forms::StatusPanel> batches;
    for (int pair = 0; pair < 7; ++pair)
        batches.insert(batches.end(), {{1000, {}, number}, {650, {}, number}});
    addStatusBar(QStringLiteral("SBExp"), main, 60, 7260, 300, batches);

    using forms::ControlKind;
    build({
        {"Label25(2)", ControlKind::Label, "frmMn", 60, 7620, 900, 330, "TOTAL:", forms::Clickable},
        {"Label12", ControlKind::Label, "frmMn", 960, 7620, 2350, 330, "0.00", forms::Amount},
        {"Label25(0)", ControlKind::Label, "frmMn", 3400, 7620, 1000, 330,
         "Received:", forms::Clickable},
        {"Text11", ControlKind::Box, "frmMn", 4400, 7600, 1800, 330, "Recovery", forms::Amount},
        {"Label25(1)", ControlKind::Label, "frmMn", 6300, 7620, 900, 330, "New Bal",
         forms::Clickable},
        {"Label24", ControlKind::Label, "frmMn", 7200, 7620, 1800, 330, {}, forms::Amount},
        {"Text9", ControlKind::Box, "frmMn", 9100, 7600, 1000, 330, "End"},
    });
    control(QStringLiteral("Label12"))->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));

    const QList<QPair<QString, QString>> buttons = {{"Command11", "&Save Invoice"},
                                                    {"Command6", "Save and Print"},
                                                    {"Command1", "&Load Unsaved Inv"},
                                                    {"Command3", "Load Card"},
                                                    {"Command2", "&Exit"}};
    int left = 60;
    for (const auto& [name, caption] : buttons) {
        addControl(new QPushButton(caption), name, main, left, 8050, 1700, 400, forms::NoFocus);
        left += 1760;
    }
    addControl(new QProgressBar, QStringLiteral("PBar"), main, 8900, 8080, 2900, 300,
               forms::Hidden);
}

void frmInv1::buildSideFrames()
{
    QWidget* main = control(QStringLiteral("frmMn"));
    // The picker of customers and items, over the rows.
    auto* picker = addControl(new QFrame, QStringLiteral("Frame9"), main, 60, 2300, 11780, 4290,
                              forms::Filled | forms::Hidden);
    FlexGrid& grid = m_entry.picker();
    addControl(&grid, QStringLiteral("MSF2"), picker, 0, 0, 11780, 3700);
    connect(&grid, &QTableWidget::currentCellChanged, this,
            [this](int row) { m_entry.pickerRowChanged(row); });
    const QList<QPair<QString, int>> details = {
        {"TxtCd", 1500}, {"txtName", 5000}, {"txtSTP", 2500}, {"txtQty", 2500}};
    int left = 0;
    for (const auto& [name, width] : details) {
        addControl(new QLineEdit, name, picker, left, 3750, width, 450,
                   forms::ReadOnly | forms::NoFocus);
        left += width + 60;
    }

    buildAddItemFrames(main);

    auto* change = new QGroupBox(QStringLiteral("Quantity Changes"));
    addControl(change, QStringLiteral("Frame6"), main, 3000, 2900, 5600, 1600,
               forms::Filled | forms::Hidden);
    const QStringList labels = {"Label36", "Label37", "Label38"};
    for (int k = 0; k < labels.size(); ++k)
        addControl(new QLabel, labels[k], change, 120, 300 + 330 * k, 3000, 300);
    addControl(new QLabel(QStringLiteral("New Quantity")), QStringLiteral("Label39"), change, 3200,
               300, 2200, 300);
    addControl(new QLineEdit, QStringLiteral("TextQ"), change, 3200, 650, 2200, 400);
}

void frmInv1::buildAddItemFrames(QWidget* main)
{
    auto* add = new QGroupBox(QStringLiteral("Add Item"));
    addControl(add, QStringLiteral("FrmAdd"), main, 2500, 2500, 6900, 3200,
               forms::Filled | forms::Hidden);
    const QStringList captions = {"Code", "Name", "COST", "STP", "S.Tax", "Stock", "Bonus"};
    for (int k = 0; k < captions.size(); ++k) {
        // Code and name on a line each, with their captions before them; the figures three to a
        // line below, each caption over its box.
        const int top = 320 + (k < 2 ? k * 380 : 1100 + ((k - 2) / 3) * 760);
        const int left = k < 2 ? 120 : 120 + ((k - 2) % 3) * 2250;
        const int width = k == 1 ? 6500 : k == 0 ? 2500 : 2100;
        addControl(new QLabel(captions[k]), indexed(QStringLiteral("AddItemCaption"), k), add, left,
                   k < 2 ? top : top - 300, k < 2 ? 650 : 1000, 280);
        addControl(new QLineEdit, QStringLiteral("Text%1").arg(13 + k), add,
                   k < 2 ? left + 700 : left, top, k < 2 ? width - 700 : width, 330);
    }
    const QList<QPair<QString, QString>> buttons = {
        {"Command4", "&Add"}, {"Command8", "Clear"}, {"Command5", "Cl&ose"}};
    int left = 2300;
    for (const auto& [name, caption] : buttons) {
        addControl(new QPushButton(caption), name, add, left, 2650, 1400, 400);
        left += 1500;
    }

    auto* cards = addControl(new QFrame, QStringLiteral("Frame8"), main, 3500, 2500, 4500, 3600,
                             forms::Filled | forms::Hidden);
    auto* list = new QListWidget;
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    addControl(list, QStringLiteral("List1"), cards, 60, 60, 4380, 3000);
    connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
        QList<int> rows;
        for (const QModelIndex& index : list->selectionModel()->selectedRows())
            rows << index.row();
        m_entry.selectedCards = rows;
    });
    for (const auto& [name, caption, at] :
         {std::tuple{"Command7", "OK", 1000}, std::tuple{"Command9", "Close", 2600}}) {
        addControl(new QPushButton(QString::fromLatin1(caption)), QString::fromLatin1(name), cards,
                   at, 3120, 1200, 400);
    }
}

bool frmInv1::showOwnChange(const QString& name, QWidget* widget, ControlAspect aspect)
{
    Q_UNUSED(widget);
    // The picker's detail box shows what the picker lists.
    if (aspect == ControlAspect::Focus && name == QLatin1String("MSF2"))
        styleDetailBox();
    return false;
}

void frmInv1::styleDetailBox()
{
    // The picker's third detail box shows a customer's city or an item's sale price.
    auto* box = qobject_cast<QLineEdit*>(control(QStringLiteral("txtSTP")));
    if (!box)
        return;
    const bool items = m_entry.state().PickerMode == 2;
    box->setFont(QFont(QStringLiteral("Arial"), items ? 20 : 14));
    box->setAlignment(items ? Qt::AlignRight : Qt::AlignLeft);
}

} // namespace vz::sales
