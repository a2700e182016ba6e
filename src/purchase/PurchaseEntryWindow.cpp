#include "purchase/PurchaseEntryWindow.h"

#include "forms/ControlNames.h"
#include "forms/WidgetBinding.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "purchase/PurchaseText.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace vz::purchase {

namespace {

constexpr int kGridTop = 1700;
constexpr int kGridLeft = 60;

} // namespace

PurchaseEntryWindow::PurchaseEntryWindow(AppSession& session, OptionTicks& ticks,
                                         const VariantProfile& profile, PurchaseHooks hooks,
                                         QWidget* parent)
    : QWidget(parent), m_profile(profile),
      m_autosaveBar(std::make_unique<forms::WindowProgressBar>()),
      m_entry(session, ticks, profile, withAutosave(std::move(hooks), this, m_autosaveBar.get()))
{
    setObjectName(profile.windowName);
    setWindowTitle(QStringLiteral("Stock Entry  Form"));
    m_controls.insert(profile.windowName, this);
    buildControls();
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(1000);
    connect(m_timer2, &QTimer::timeout, this, [this] { m_entry.timer2Tick(); });
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(10000);
    connect(m_timer1, &QTimer::timeout, this, [this] { m_entry.autosaveTick(); });
    m_autosaveBar->bar = qobject_cast<QProgressBar*>(control(QStringLiteral("PBar")));
    m_entry.screen().setObserver(this);
}

PurchaseHooks PurchaseEntryWindow::withAutosave(PurchaseHooks hooks, PurchaseEntryWindow* window,
                                                ProgressDisplay* bar)
{
    hooks.autosaveTimerChanged = [window, told = std::move(hooks.autosaveTimerChanged)] {
        if (told)
            told();
        window->syncAutosaveTimer();
    };
    if (!hooks.autosaveProgress)
        hooks.autosaveProgress = bar;
    return hooks;
}

void PurchaseEntryWindow::syncAutosaveTimer()
{
    if (!m_timer1)
        return;
    if (m_entry.autosaveRunning())
        m_timer1->start();
    else
        m_timer1->stop();
}

PurchaseEntryWindow::~PurchaseEntryWindow()
{
    m_entry.screen().setObserver(nullptr);
}

void PurchaseEntryWindow::open()
{
    seedScreenState();
    m_entry.open();
    m_timer2->start();
    syncAutosaveTimer();
}

QWidget* PurchaseEntryWindow::addControl(QWidget* widget, const QString& name, QWidget* parent,
                                         int left, int top, int width, int height)
{
    if (!name.isEmpty()) {
        widget->setObjectName(name);
        m_controls.insert(name, widget);
    }
    widget->setParent(parent);
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
    return widget;
}

void PurchaseEntryWindow::watch(QWidget* widget)
{
    widget->installEventFilter(this);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        const QString name = widget->objectName();
        connect(edit, &QLineEdit::textEdited, this,
                [this, name](const QString& text) { m_entry.textTyped(name, text); });
    }
}

void PurchaseEntryWindow::buildControls()
{
    auto* main = addControl(new QFrame, m_profile.mainFrame, this, 0, 0, 11900, 8400);
    main->setAutoFillBackground(true);
    buildHeader(main);
    buildGrid(main);
    buildSearchPanel(main);
    buildFooter(main);
}

void PurchaseEntryWindow::buildHeader(QWidget* main)
{
    auto* title = new QLabel(QStringLiteral("STOCK ADDITION FORM"));
    title->setAlignment(Qt::AlignCenter);
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    addControl(title, QStringLiteral("Label2"), main, 3000, 60, 5900, 450);
    title->installEventFilter(this);
    m_clickable.insert(QStringLiteral("Label2"));

    addControl(new QLabel(m_profile.supplierCodeCaption), QStringLiteral("Label11"), main, 60, 600,
               1400, 330);
    auto* supplier = new QLineEdit;
    addControl(supplier, QStringLiteral("Text1"), main, 1500, 570, 1200, 360);
    watch(supplier);
    auto* ledger = new QPushButton(QStringLiteral("R"));
    addControl(ledger, QStringLiteral("Command3"), main, 2720, 570, 360, 360);
    ledger->setFocusPolicy(Qt::NoFocus);
    connect(ledger, &QPushButton::clicked, this,
            [this] { m_entry.clicked(QStringLiteral("Command3")); });
    addControl(new QLabel(m_profile.supplierNameCaption), QStringLiteral("Label12"), main, 3200,
               600, 1300, 330);
    addControl(new QLabel(m_profile.supplierNameCaption), QStringLiteral("Label13"), main, 4500,
               600, 4400, 330);
    auto* suppliers = new QListWidget;
    addControl(suppliers, QStringLiteral("List2"), main, 1500, 950, 4000, 2400);
    suppliers->setVisible(false);
    watch(suppliers);
    connect(suppliers, &QListWidget::currentRowChanged, this,
            [this](int row) { m_entry.listRowChanged(QStringLiteral("List2"), row); });

    addControl(new QLabel(QStringLiteral("Card # :")), QStringLiteral("Label10"), main, 9000, 600,
               1500, 330);
    auto* cardNo = new QLineEdit(QStringLiteral("End"));
    cardNo->setMaxLength(9);
    addControl(cardNo, QStringLiteral("Text3"), main, 10500, 570, 900, 360);
    watch(cardNo);
    auto* returns = new QCheckBox(m_profile.returnCaption);
    returns->setFocusPolicy(Qt::NoFocus);
    addControl(returns, QStringLiteral("Check1"), main, 9000, 1000, 2500, 330);
    connect(returns, &QCheckBox::clicked, this, [this](bool ticked) {
        m_entry.textTyped(QStringLiteral("Check1"),
                          ticked ? QStringLiteral("1") : QStringLiteral("0"));
        m_entry.clicked(QStringLiteral("Check1"));
    });
}

void PurchaseEntryWindow::buildGrid(QWidget* main)
{
    // The headings over the columns; `Label7` is the one over the sale price, whose wording
    // changes while it shows a cost price.
    for (const GridColumn& c : m_profile.columns) {
        const bool price = c.cell == PCell::Price && m_profile.variant == Variant::Detailed;
        auto* heading = new QLabel(c.heading);
        heading->setAlignment(Qt::AlignCenter);
        addControl(heading, price ? QStringLiteral("Label7") : QString(), main, kGridLeft + c.left,
                   kGridTop - 300, c.width, 280);
    }
    const int height = m_profile.gridFrameHeight;
    auto* frame =
        addControl(new QFrame, QStringLiteral("Frame1"), main, kGridLeft, kGridTop, 11800, height);
    frame->setAutoFillBackground(true);
    for (int row = 0; row < kVisibleRows; ++row) {
        for (const GridColumn& c : m_profile.columns) {
            auto* edit = new QLineEdit;
            edit->setAlignment(c.alignment);
            if (c.maxLength > 0)
                edit->setMaxLength(c.maxLength);
            edit->setFrame(false);
            addControl(edit, cellName(c.cell, row), frame, c.left, row * m_profile.rowPitch,
                       c.width, m_profile.rowHeight);
            watch(edit);
        }
    }
    auto* companies = new QListWidget;
    addControl(companies, QStringLiteral("List1"), frame, 4621, 400, 3500, 2000);
    companies->setVisible(false);
    watch(companies);
    connect(companies, &QListWidget::currentRowChanged, this,
            [this](int row) { m_entry.listRowChanged(QStringLiteral("List1"), row); });
    if (m_profile.hasDatePicker) {
        auto* picker = new QDateEdit;
        picker->setDisplayFormat(QStringLiteral("MMM-yyyy"));
        picker->setVisible(false);
        addControl(picker, QStringLiteral("DTP"), frame, 9867, 0, 1300, m_profile.rowHeight);
        watch(picker);
        // The keys reach the picker's own text box first.
        if (auto* inner = picker->findChild<QLineEdit*>())
            inner->installEventFilter(this);
        connect(picker, &QDateEdit::dateChanged, this, [this](const QDate& date) {
            if (!m_syncing)
                m_entry.textTyped(QStringLiteral("DTP"), date.toString(Qt::ISODate));
        });
    }
}

void PurchaseEntryWindow::buildSearchPanel(QWidget* main)
{
    auto* panel = addControl(new QFrame, QStringLiteral("Frame7"), main, 360,
                             m_profile.searchPanelTop, 11000, 4600);
    panel->setAutoFillBackground(true);
    panel->setVisible(false);
    FlexGrid& grid = m_entry.searchGrid();
    addControl(&grid, QStringLiteral("MSF"), panel, 0, 0, 11000, 3900);
    watch(&grid);
    connect(&grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_syncing)
            m_entry.gridRowChanged(row);
    });
    int left = 0;
    for (const auto& [name, width] : {std::pair{"TxtCd", 1500}, std::pair{"txtName", 5000},
                                      std::pair{"txtSTP", 2200}, std::pair{"txtQty", 2200}}) {
        auto* box = new QLineEdit;
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        QFont f = box->font();
        f.setPointSize(14);
        f.setBold(true);
        box->setFont(f);
        addControl(box, QLatin1String(name), panel, left, 3950, width, 500);
        left += width + 60;
    }
}

void PurchaseEntryWindow::buildFooter(QWidget* main)
{
    const int top = kGridTop + m_profile.gridFrameHeight + 100;
    addControl(new QLabel(QStringLiteral("TOTAL:")), QStringLiteral("Label3"), main, 8500, top,
               1000, 330);
    addControl(new QLabel(QStringLiteral("0.00")), QStringLiteral("Label6"), main, 9600, top, 2000,
               330);
    addControl(new QLabel(QStringLiteral("Items: 0")), QStringLiteral("Label4"), main, 60, top,
               1500, 330);
    addControl(new QLabel(m_profile.netBalanceCaption), QStringLiteral("Label14"), main, 8500,
               top + 400, 1100, 330);
    addControl(new QLabel(QStringLiteral("0")), QStringLiteral("Label5"), main, 9600, top + 400,
               2000, 330);
    addControl(new QLabel(QStringLiteral("Paid:")), QStringLiteral("Label15"), main, 5000, top, 700,
               330);
    auto* paid = new QLineEdit(m_profile.paymentsText);
    addControl(paid, QStringLiteral("Text2"), main, 5700, top, 1300, 360);
    watch(paid);
    addControl(new QLabel(QStringLiteral("0")), QStringLiteral("Label8"), main, 7100, top, 1300,
               330);
    addControl(new QLabel(QStringLiteral("Saved")), QStringLiteral("Label20"), main, 1700, top,
               1500, 330);

    const QStringList keys = {"F10", "F4", "F5", "F9", "F12", "Esc"};
    const QStringList meanings = {
        "Undo Changes in a row", "Save / Print", "Save", "Delete Row", "New", "Close Search"};
    for (int k = 0; k < keys.size(); ++k) {
        addControl(new QLabel(keys[k]), forms::indexed(QStringLiteral("Lb1"), k), main,
                   60 + k * 1950, top + 800, 450, 300);
        addControl(new QLabel(meanings[k]), forms::indexed(QStringLiteral("Lb2"), k), main,
                   520 + k * 1950, top + 800, 1450, 300);
    }

    struct Button {
        const char* name;
        QString caption;
    };
    std::vector<Button> buttons = {{"CmdSave", m_profile.saveCaption},
                                   {"CmdRestore", m_profile.restoreCaption},
                                   {"Command2", QStringLiteral("&Print")}};
    if (m_profile.hasSaleInvoiceButton)
        buttons.push_back({"Command4", QStringLiteral("Sale Inv")});
    buttons.push_back({"Command1", QStringLiteral("&Close")});
    int left = 60;
    for (const Button& b : buttons) {
        auto* button = new QPushButton(b.caption);
        button->setFocusPolicy(Qt::NoFocus);
        const QString name = QLatin1String(b.name);
        addControl(button, name, main, left, top + 1200, 2200, 450);
        connect(button, &QPushButton::clicked, this, [this, name] { m_entry.clicked(name); });
        left += 2300;
    }
    auto* bar = new QProgressBar;
    bar->setVisible(false);
    addControl(bar, QStringLiteral("PBar"), main, 60, top + 1750, 11700, 250);

    const int widths[] = {1440, 2000, 1440, 2500, 2000, 1200, 1200};
    const QStringList texts = {"Last Code", "0", "Company", "", "", "Prev. Balance", ""};
    left = 0;
    for (int panel = 1; panel <= 7; ++panel) {
        auto* label = new QLabel(texts[panel - 1]);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        addControl(label, sb1(panel), main, left, top + 2050, widths[panel - 1], 330);
        left += widths[panel - 1];
    }
}

void PurchaseEntryWindow::seedScreenState()
{
    ScreenState& screen = m_entry.screen();
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it)
        screen.seed(it.key(), forms::designedControl(it.value(), it.value() == this));
}

bool PurchaseEntryWindow::isRowCell(const QString& name) const
{
    const forms::ControlName parsed = forms::ControlName::parse(name);
    return parsed.index >= 0 && parsed.array.startsWith(QLatin1String("Txt")) &&
           parsed.array != QLatin1String("TxtCd");
}

void PurchaseEntryWindow::controlChanged(const QString& name, ControlAspect aspect)
{
    QWidget* widget = control(name);
    if (!widget)
        return;
    const ScreenState::Control& state = m_entry.screen().control(name);
    switch (aspect) {
    case ControlAspect::Text:
        if (auto* list = qobject_cast<QListWidget*>(widget)) {
            const QSignalBlocker blocker(list);
            list->clear();
            list->addItems(m_entry.listItems(name));
            list->setCurrentRow(m_entry.listRow(name));
        } else {
            m_syncing = true;
            forms::showAspect(widget, state, aspect);
            m_syncing = false;
        }
        break;
    case ControlAspect::Visible:
        if (state.visible && name == QLatin1String("DTP"))
            placeOverCursorRow(name);
        if (state.visible && name == QLatin1String("List1") &&
            m_profile.variant == Variant::Short) {
            // The short window opens its company list just under the top of the cursor row's
            // cost cell.
            if (QWidget* cost = control(cellName(PCell::TP, m_entry.state().ScreenRow)))
                widget->move(widget->x(), cost->y() + twipsToPixels(40));
        }
        forms::showAspect(widget, state, aspect);
        break;
    case ControlAspect::Colours:
    case ControlAspect::Locked:
    case ControlAspect::Enabled:
        forms::showAspect(widget, state, aspect);
        break;
    case ControlAspect::TabStop:
        widget->setFocusPolicy(state.tabStop ? (isRowCell(name) ? Qt::TabFocus : Qt::StrongFocus)
                                             : Qt::NoFocus);
        break;
    case ControlAspect::SelectAll:
    case ControlAspect::Focus:
        forms::showFocusAspect(widget, aspect, m_syncing);
        break;
    }
}

void PurchaseEntryWindow::placeOverCursorRow(const QString& name)
{
    QWidget* widget = control(name);
    QWidget* cell = control(cellName(PCell::Price, m_entry.state().ScreenRow));
    if (widget && cell)
        widget->move(cell->pos());
}

void PurchaseEntryWindow::recolour(int nbr, int colour)
{
    m_entry.recolour(nbr, colour);
}

bool PurchaseEntryWindow::forwardKey(QWidget* widget, QKeyEvent* key)
{
    return forms::forwardKey(m_entry, widget, key, [&](const QString& name) {
        return m_entry.keyDown(name, key->key());
    });
}

bool PurchaseEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return QWidget::eventFilter(watched, event);
    // The date picker's text box acts as the picker.
    if (qobject_cast<QDateEdit*>(widget->parentWidget()))
        widget = widget->parentWidget();
    const QString name = widget->objectName();
    switch (event->type()) {
    case QEvent::KeyPress:
        return forwardKey(widget, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        if (!m_syncing)
            m_entry.focusArrived(name);
        break;
    case QEvent::MouseButtonPress:
        if (m_clickable.contains(name) || isRowCell(name)) {
            m_entry.clicked(name);
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool PurchaseEntryWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        m_entry.activate();
    return QWidget::event(event);
}

void PurchaseEntryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The load placed the focus before the window could take it.
    if (QWidget* widget = control(m_entry.screen().focus()))
        widget->setFocus(Qt::OtherFocusReason);
}

} // namespace vz::purchase
