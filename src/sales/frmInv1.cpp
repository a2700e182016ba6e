#include "sales/frmInv1.h"

#include "data/ProgressDisplay.h"
#include "forms/WidgetBinding.h"
#include "forms/WindowProgressBar.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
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

bool isRowCell(const QString& name)
{
    const ControlName parsed = ControlName::parse(name);
    return parsed.index >= 0 && cellOfArray(parsed.array).has_value();
}

} // namespace

// The window starts its own opening over when the opening asks for it.
static InvoiceHooks withReopen(InvoiceHooks hooks, frmInv1* window)
{
    if (!hooks.reopen) {
        hooks.reopen = [window] {
            QTimer::singleShot(0, window, [window] { window->open(); });
        };
    }
    if (!hooks.close) {
        hooks.close = [window] {
            QWidget* parent = window->parentWidget();
            (parent && parent->inherits("QMdiSubWindow") ? parent : window)->close();
        };
    }
    return hooks;
}

InvoiceHooks frmInv1::withAutosave(InvoiceHooks hooks, frmInv1* window, ProgressDisplay* bar)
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

frmInv1::frmInv1(AppSession& session, OptionTicks& ticks, InvoiceHooks hooks, QWidget* parent)
    : QWidget(parent), m_autosaveBar(std::make_unique<forms::WindowProgressBar>()),
      m_entry(session, ticks,
              withAutosave(withReopen(std::move(hooks), this), this, m_autosaveBar.get()))
{
    setObjectName(QStringLiteral("frmInv1"));
    setWindowTitle(QStringLiteral("INVOICE 1st"));
    setAutoFillBackground(true);
    m_controls.insert(QStringLiteral("frmInv1"), this);
    buildControls();
    // Labels, status panels and the header frame that answer clicks.
    QStringList clickable = {"Label2",     "Label3(0)",  "Label3(1)", "Label25(0)",
                             "Label25(1)", "Label25(2)", "Label14",   "Frm3"};
    for (int panel = 1; panel <= 16; ++panel)
        clickable << sbg1(panel);
    for (const QString& name : clickable) {
        m_clickable.insert(name);
        control(name)->installEventFilter(this);
    }
    seedScreenState();
    m_entry.screen().setObserver(this);
    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("Timer1"));
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, [this] { m_entry.clockTick(); });
    m_autosave = new QTimer(this);
    m_autosave->setObjectName(QStringLiteral("Timer2"));
    m_autosave->setInterval(m_entry.autosaveInterval());
    connect(m_autosave, &QTimer::timeout, this, [this] { m_entry.autosaveTick(); });
}

void frmInv1::syncAutosaveTimer()
{
    if (!m_autosave)
        return;
    if (!m_entry.autosaveRunning()) {
        m_autosave->stop();
        return;
    }
    // A new interval counts from now, that is from the tick that asked for it.
    if (m_autosave->interval() != m_entry.autosaveInterval())
        m_autosave->setInterval(m_entry.autosaveInterval());
    if (!m_autosave->isActive())
        m_autosave->start();
}

frmInv1::~frmInv1()
{
    m_entry.screen().setObserver(nullptr);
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
    m_clock->start();
    syncAutosaveTimer();
}

QWidget* frmInv1::addControl(QWidget* widget, const QString& name, QWidget* parent, int left,
                             int top, int width, int height)
{
    widget->setObjectName(name);
    widget->setParent(parent);
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
    m_controls.insert(name, widget);
    return widget;
}

void frmInv1::watch(QWidget* widget)
{
    widget->installEventFilter(this);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        const QString name = widget->objectName();
        connect(edit, &QLineEdit::textEdited, this,
                [this, name](const QString& text) { m_entry.textTyped(name, text); });
    }
}

void frmInv1::buildControls()
{
    auto* main = addControl(new QFrame, QStringLiteral("frmMn"), this, 0, 0, 11900, 8900);
    main->setAutoFillBackground(true);
    auto* header = addControl(new QFrame, QStringLiteral("Frm3"), main, 60, 0, 11780, 2300);
    header->setAutoFillBackground(true);
    buildHeader(header);
    auto* grid = addControl(new QFrame, QStringLiteral("Frm"), main, 60, 2300, 11780, 4290);
    static_cast<QFrame*>(grid)->setFrameShape(QFrame::Box);
    grid->setAutoFillBackground(true);
    buildRows(grid);
    buildStatusBars();
    buildSideFrames();
}

void frmInv1::buildHeader(QWidget* header)
{
    auto label = [this](const QString& name, const QString& text, QWidget* parent, int left,
                        int top, int width, int height = 300) {
        auto* l = new QLabel(text);
        addControl(l, name, parent, left, top, width, height);
        return l;
    };
    auto box = [this](const QString& name, QWidget* parent, int left, int top, int width) {
        auto* edit = new QLineEdit;
        addControl(edit, name, parent, left, top, width, 330);
        watch(edit);
        return edit;
    };

    auto* customer = addControl(new QFrame, QStringLiteral("Frame2"), header, 60, 120, 5400, 1560);
    customer->setAutoFillBackground(true);
    label(QStringLiteral("Label2"), QStringLiteral("Acc No"), customer, 60, 140, 800);
    box(QStringLiteral("Text8"), customer, 900, 100, 900);
    auto* r = new QPushButton(QStringLiteral("R"));
    addControl(r, QStringLiteral("Command10"), customer, 1850, 100, 330, 330);
    r->setFocusPolicy(Qt::NoFocus);
    connect(r, &QPushButton::clicked, this,
            [this] { m_entry.clicked(QStringLiteral("Command10")); });
    label(QStringLiteral("Label3(0)"), QStringLiteral("Name"), customer, 60, 520, 800);
    box(QStringLiteral("Text10"), customer, 900, 500, 4400);
    label(QStringLiteral("Label3(1)"), QStringLiteral("Address"), customer, 60, 900, 800);
    label(QStringLiteral("Label4(1)"), QString(), customer, 900, 900, 4400);
    label(QStringLiteral("Label5"), QString(), customer, 900, 1220, 2000);
    auto* ret = new QCheckBox(QStringLiteral("Return Invoice (F7)"));
    addControl(ret, QStringLiteral("Check2"), customer, 3000, 1200, 2300, 300);
    ret->setFocusPolicy(Qt::NoFocus);
    ret->setAutoFillBackground(true);
    connect(ret, &QCheckBox::clicked, this, [this](bool on) {
        m_entry.textTyped(QStringLiteral("Check2"), on ? QStringLiteral("1") : QStringLiteral("0"));
        m_entry.clicked(QStringLiteral("Check2"));
    });

    auto* reference = new QGroupBox(QStringLiteral("Previous Reference"));
    addControl(reference, QStringLiteral("Frame4"), header, 5550, 120, 3300, 1560);
    reference->setAutoFillBackground(true);
    auto* tracking = new QCheckBox(QStringLiteral("Use Tracking Sale"));
    addControl(tracking, QStringLiteral("Check1"), reference, 120, 280, 3000, 300);
    tracking->setFocusPolicy(Qt::NoFocus);
    tracking->setAutoFillBackground(true);
    connect(tracking, &QCheckBox::clicked, this, [this](bool on) {
        m_entry.textTyped(QStringLiteral("Check1"), on ? QStringLiteral("1") : QStringLiteral("0"));
        m_entry.clicked(QStringLiteral("Check1"));
    });
    label(QStringLiteral("Label31"), QString(), reference, 120, 640, 3100);
    label(QStringLiteral("Label26"), QStringLiteral("Prev Balance :"), reference, 120, 1000, 1400);
    auto* balance = label(QStringLiteral("Label27"), QString(), reference, 1550, 1000, 1600);
    balance->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));

    auto* salesman = new QGroupBox(QStringLiteral("Salesman ()"));
    addControl(salesman, QStringLiteral("Frame5"), header, 8950, 120, 2770, 900);
    salesman->setAutoFillBackground(true);
    auto* combo = new QComboBox;
    addControl(combo, QStringLiteral("Combo1"), salesman, 100, 300, 2570, 330);
    watch(combo);
    connect(combo, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { m_entry.textTyped(QStringLiteral("Combo1"), text); });
    label(QStringLiteral("Label40"), QString(), salesman, 100, 650, 2570, 240);

    auto* date = new QDateEdit;
    addControl(date, QStringLiteral("DTP"), header, 8950, 1080, 1800, 330);
    date->setVisible(false);
    date->setCalendarPopup(true);
    connect(date, &QDateEdit::dateChanged, this,
            [this](QDate picked) { m_entry.invoiceDateChosen(picked); });
    label(QStringLiteral("Label14"), QString(), header, 8950, 1100, 1800);
    label(QStringLiteral("Label15"), QString(), header, 10750, 1100, 1000);
    auto* number = label(QStringLiteral("Label16"), QString(), header, 8950, 1420, 2770, 350);
    number->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));

    for (int k = 0; k < 8; ++k) {
        label(indexed(QStringLiteral("Label1"), k), QString::fromLatin1(kHeadings[k]), header,
              kHeadingLefts[k], 1960, 1100);
    }
    label(QStringLiteral("Label32"), QStringLiteral("Batch No"), header, 3490, 1960, 1090);
}

void frmInv1::buildRows(QWidget* frame)
{
    for (int i = 0; i < kVisibleRows; ++i) {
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
                    edit->setMaxLength(50);
                if (place.cell == Cell::Qty || place.cell == Cell::Bonus)
                    edit->setAlignment(Qt::AlignCenter);
                edit->setFocusPolicy(Qt::TabFocus);
                widget = edit;
            }
            widget->setFont(QFont(QStringLiteral("Arial"), place.fontSize));
            addControl(widget, name, frame, place.left, top, place.width, kRowHeight);
            if (place.cell != Cell::Plus)
                watch(widget);
        }
    }
    // The batch picker lies over the rows.
    FlexGrid& batches = m_entry.batchPicker();
    addControl(&batches, QStringLiteral("MSF"), frame, 3490, 400, 5200, 2600);
    batches.setVisible(false);
    watch(&batches);
}

void frmInv1::buildStatusBars()
{
    QWidget* main = control(QStringLiteral("frmMn"));
    auto bar = [&](const QString& name, int top, int panels, int width) {
        auto* frame = addControl(new QFrame, name, main, 60, top, 11780, 300);
        for (int p = 1; p <= panels; ++p) {
            auto* panel = new QLabel;
            panel->setFrameShape(QFrame::StyledPanel);
            addControl(panel, indexed(name, p), frame, (p - 1) * width, 0, width, 300);
        }
        return frame;
    };
    bar(QStringLiteral("SBG1"), 6640, 16, 736);
    bar(QStringLiteral("SBM1"), 6950, 2, 2400);
    bar(QStringLiteral("SBExp"), 7260, 14, 840);

    auto label = [this, main](const QString& name, const QString& text, int left, int top,
                              int width) {
        auto* l = new QLabel(text);
        addControl(l, name, main, left, top, width, 330);
        return l;
    };
    label(QStringLiteral("Label25(2)"), QStringLiteral("TOTAL:"), 60, 7620, 900);
    auto* total = label(QStringLiteral("Label12"), QStringLiteral("0.00"), 960, 7620, 1800);
    total->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    label(QStringLiteral("Label25(0)"), QStringLiteral("Received:"), 2900, 7620, 1000);
    auto* received = new QLineEdit(QStringLiteral("Recovery"));
    addControl(received, QStringLiteral("Text11"), main, 3900, 7600, 1400, 330);
    watch(received);
    label(QStringLiteral("Label25(1)"), QStringLiteral("New Bal"), 5400, 7620, 900);
    label(QStringLiteral("Label24"), QString(), 6300, 7620, 1400);
    auto* end = new QLineEdit(QStringLiteral("End"));
    addControl(end, QStringLiteral("Text9"), main, 7800, 7600, 1000, 330);
    watch(end);

    const QList<QPair<QString, QString>> buttons = {{"Command11", "&Save Invoice"},
                                                    {"Command6", "Save and Print"},
                                                    {"Command1", "&Load Unsaved Inv"},
                                                    {"Command3", "Load Card"},
                                                    {"Command2", "&Exit"}};
    int left = 60;
    for (const auto& [name, caption] : buttons) {
        auto* button = new QPushButton(caption);
        addControl(button, name, main, left, 8050, 1700, 400);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this,
                [this, control = name] { m_entry.clicked(control); });
        left += 1760;
    }
    auto* progress = new QProgressBar;
    addControl(progress, QStringLiteral("PBar"), main, 8900, 8080, 2900, 300);
    progress->setVisible(false);
    static_cast<forms::WindowProgressBar*>(m_autosaveBar.get())->bar = progress;
}

void frmInv1::buildSideFrames()
{
    QWidget* main = control(QStringLiteral("frmMn"));
    // The picker of customers and items, over the rows.
    auto* picker = addControl(new QFrame, QStringLiteral("Frame9"), main, 60, 2300, 11780, 4290);
    picker->setAutoFillBackground(true);
    picker->setVisible(false);
    FlexGrid& grid = m_entry.picker();
    addControl(&grid, QStringLiteral("MSF2"), picker, 0, 0, 11780, 3700);
    watch(&grid);
    connect(&grid, &QTableWidget::currentCellChanged, this,
            [this](int row) { m_entry.pickerRowChanged(row); });
    const QList<QPair<QString, int>> details = {
        {"TxtCd", 1500}, {"txtName", 5000}, {"txtSTP", 2500}, {"txtQty", 2500}};
    int left = 0;
    for (const auto& [name, width] : details) {
        auto* edit = new QLineEdit;
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        addControl(edit, name, picker, left, 3750, width, 450);
        left += width + 60;
    }

    buildAddItemFrames(main);

    auto* change = new QGroupBox(QStringLiteral("Quantity Changes"));
    addControl(change, QStringLiteral("Frame6"), main, 3000, 2900, 5600, 1600);
    change->setAutoFillBackground(true);
    change->setVisible(false);
    const QStringList labels = {"Label36", "Label37", "Label38"};
    for (int k = 0; k < labels.size(); ++k)
        addControl(new QLabel, labels[k], change, 120, 300 + 330 * k, 3000, 300);
    addControl(new QLabel(QStringLiteral("New Quantity")), QStringLiteral("Label39"), change, 3200,
               300, 2200, 300);
    auto* quantity = new QLineEdit;
    addControl(quantity, QStringLiteral("TextQ"), change, 3200, 650, 2200, 400);
    watch(quantity);
}

void frmInv1::buildAddItemFrames(QWidget* main)
{
    auto* add = new QGroupBox(QStringLiteral("Add Item"));
    addControl(add, QStringLiteral("FrmAdd"), main, 2500, 2500, 6900, 2900);
    add->setAutoFillBackground(true);
    add->setVisible(false);
    const QStringList captions = {"Code", "Name", "COST", "STP", "S.Tax", "Stock", "Bonus"};
    for (int k = 0; k < captions.size(); ++k) {
        const int top = 320 + (k < 2 ? k * 380 : 760 + ((k - 2) / 3) * 760);
        const int left = k < 2 ? 120 : 120 + ((k - 2) % 3) * 2250;
        const int width = k == 1 ? 6500 : k == 0 ? 2500 : 2100;
        addControl(new QLabel(captions[k]), indexed(QStringLiteral("AddItemCaption"), k), add, left,
                   k < 2 ? top : top - 300, 1000, 280);
        auto* edit = new QLineEdit;
        addControl(edit, QStringLiteral("Text%1").arg(13 + k), add, k < 2 ? left + 700 : left, top,
                   k < 2 ? width - 700 : width, 330);
        watch(edit);
    }
    const QList<QPair<QString, QString>> buttons = {
        {"Command4", "&Add"}, {"Command8", "Clear"}, {"Command5", "Clo&se"}};
    int left = 2300;
    for (const auto& [name, caption] : buttons) {
        auto* button = new QPushButton(caption);
        addControl(button, name, add, left, 2350, 1400, 400);
        watch(button);
        connect(button, &QPushButton::clicked, this,
                [this, control = name] { m_entry.clicked(control); });
        left += 1500;
    }

    auto* cards = addControl(new QFrame, QStringLiteral("Frame8"), main, 3500, 2500, 4500, 3600);
    cards->setAutoFillBackground(true);
    cards->setVisible(false);
    auto* list = new QListWidget;
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    addControl(list, QStringLiteral("List1"), cards, 60, 60, 4380, 3000);
    watch(list);
    connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
        QList<int> rows;
        for (const QModelIndex& index : list->selectionModel()->selectedRows())
            rows << index.row();
        m_entry.selectedCards = rows;
    });
    for (const auto& [name, caption, at] :
         {std::tuple{"Command7", "OK", 1000}, std::tuple{"Command9", "Close", 2600}}) {
        auto* button = new QPushButton(QString::fromLatin1(caption));
        addControl(button, QString::fromLatin1(name), cards, at, 3120, 1200, 400);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this,
                [this, control = QString::fromLatin1(name)] { m_entry.clicked(control); });
    }
}

void frmInv1::seedScreenState()
{
    ScreenState& screen = m_entry.screen();
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        const QString& name = it.key();
        QWidget* widget = it.value();
        if (screen.contains(name)) {
            applyAll(name);
            continue;
        }
        screen.seed(name, forms::designedControl(widget, widget == this));
    }
}

void frmInv1::applyAll(const QString& name)
{
    for (const ControlAspect aspect :
         {ControlAspect::Text, ControlAspect::Colours, ControlAspect::Locked,
          ControlAspect::Enabled, ControlAspect::Visible, ControlAspect::TabStop})
        controlChanged(name, aspect);
}

void frmInv1::controlChanged(const QString& name, ControlAspect aspect)
{
    QWidget* widget = control(name);
    if (!widget)
        return;
    const ScreenState::Control& state = m_entry.screen().control(name);
    switch (aspect) {
    case ControlAspect::Text:
    case ControlAspect::Colours:
    case ControlAspect::Locked:
    case ControlAspect::Enabled:
    case ControlAspect::Visible:
        forms::showAspect(widget, state, aspect);
        break;
    case ControlAspect::TabStop:
        widget->setFocusPolicy(state.tabStop ? (isRowCell(name) ? Qt::TabFocus : Qt::StrongFocus)
                                             : Qt::NoFocus);
        break;
    case ControlAspect::SelectAll:
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edit->selectAll();
            if (m_arrivingReason == Qt::MouseFocusReason)
                m_selectAfterClick = name;
        }
        break;
    case ControlAspect::Focus:
        focusShownAt(name);
        if (name == QLatin1String("MSF2"))
            styleDetailBox();
        if (!widget->hasFocus()) {
            m_syncing = true;
            widget->setFocus(Qt::OtherFocusReason);
            m_syncing = false;
        }
        break;
    }
}

void frmInv1::focusShownAt(const QString& name)
{
    if (name == m_focusShown)
        return;
    // Only the box with the focus shows a selection. A box loses its own selection when it loses
    // the focus, but not when the focus moves on while a message box has the keyboard: the
    // window then gets it back in another box, and the old one would still look selected.
    if (auto* edit = qobject_cast<QLineEdit*>(control(m_focusShown)))
        edit->deselect();
    m_focusShown = name;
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

bool frmInv1::forwardKey(QWidget* widget, QKeyEvent* key)
{
    return forms::forwardKey(m_entry, widget, key, [&](const QString& name) {
        return m_entry.keyDown(name, key->key(), key->modifiers());
    });
}

bool frmInv1::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return QWidget::eventFilter(watched, event);
    const QString name = widget->objectName();
    switch (event->type()) {
    case QEvent::KeyPress:
        return forwardKey(widget, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        focusShownAt(name);
        if (!m_syncing) {
            m_arrivingReason = static_cast<QFocusEvent*>(event)->reason();
            m_entry.focusArrived(name);
            m_arrivingReason = Qt::OtherFocusReason;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (name == m_selectAfterClick) {
            m_selectAfterClick.clear();
            if (auto* edit = qobject_cast<QLineEdit*>(widget))
                edit->selectAll();
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (m_clickable.contains(name)) {
            m_entry.doubleClicked(name);
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        if (m_clickable.contains(name)) {
            m_entry.clicked(name);
            return true;
        }
        if (isRowCell(name)) {
            m_entry.clicked(name);
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool frmInv1::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        m_entry.activate();
    return QWidget::event(event);
}

void frmInv1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The opening placed the focus before the window could take it.
    const QString focus = m_entry.screen().focus();
    if (QWidget* widget = control(focus))
        widget->setFocus(Qt::OtherFocusReason);
}

void frmInv1::mousePressEvent(QMouseEvent* event)
{
    m_entry.clicked(QStringLiteral("frmInv1"));
    QWidget::mousePressEvent(event);
}

} // namespace vz::sales
