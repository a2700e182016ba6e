#include "forms/FormWindow.h"

#include "forms/BoxForm.h"
#include "forms/ControlNames.h"
#include "forms/PastedText.h"
#include "forms/TabStops.h"
#include "forms/WholeBoxes.h"
#include "forms/WidgetBinding.h"
#include "platform/Twips.h"
#include "platform/WholeValueColumns.h"

#include <QApplication>
#include <QButtonGroup>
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
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace vz::forms {

namespace {

QWidget* makeWidget(const ControlSpec& spec)
{
    switch (spec.kind) {
    case ControlKind::Frame:
        return new QFrame;
    case ControlKind::Group:
        return new QGroupBox(spec.caption);
    case ControlKind::Label:
        return new QLabel(spec.caption);
    case ControlKind::Panel: {
        auto* panel = new QLabel(spec.caption);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        return panel;
    }
    case ControlKind::Box:
        return new QLineEdit(spec.caption);
    case ControlKind::Button:
        return new QPushButton(spec.caption);
    case ControlKind::Check:
        return new QCheckBox(spec.caption);
    case ControlKind::Option:
        return new QRadioButton(spec.caption);
    case ControlKind::Combo: {
        auto* combo = new QComboBox;
        if (!spec.caption.isEmpty())
            combo->addItems(spec.caption.split(QLatin1Char('\n')));
        return combo;
    }
    case ControlKind::Date: {
        auto* date = new QDateEdit;
        date->setCalendarPopup(true);
        if (!spec.caption.isEmpty())
            date->setDisplayFormat(spec.caption);
        return date;
    }
    case ControlKind::List: {
        auto* list = new QListWidget;
        if (!spec.caption.isEmpty())
            list->addItems(spec.caption.split(QLatin1Char('\n')));
        return list;
    }
    case ControlKind::Progress: {
        auto* bar = new QProgressBar;
        return bar;
    }
    case ControlKind::Tabs: {
        auto* tabs = new QTabWidget;
        for (const QString& caption : spec.caption.split(QLatin1Char('\n')))
            tabs->addTab(new QWidget, caption);
        return tabs;
    }
    }
    return new QWidget;
}

void applyFlags(QWidget* widget, unsigned flags)
{
    if (flags & Hidden)
        widget->setVisible(false);
    // A button or tick that a click leaves the focus beside is still a stop of the tab order: the
    // clerk who works by keyboard reaches it by Tab and presses it with Space or Enter. One that
    // nothing watches does nothing and is no stop.
    if (flags & NoFocus) {
        const bool pressable = qobject_cast<QAbstractButton*>(widget) && !(flags & Unwatched);
        widget->setFocusPolicy(pressable ? Qt::TabFocus : Qt::NoFocus);
    }
    if (flags & Filled)
        widget->setAutoFillBackground(true);
    if (flags & Amount)
        widget->setProperty(kAmountProperty, true);
    if (flags & Number)
        widget->setProperty(kWidestProperty, qobject_cast<QComboBox*>(widget) ? widestCodeEntry()
                                                                              : widestNumberText());
    if ((flags & Ticks) && qobject_cast<QListWidget*>(widget))
        widget->setProperty(kTicksProperty, true);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (flags & ReadOnly)
            edit->setReadOnly(true);
        if (flags & Centred)
            edit->setAlignment(Qt::AlignCenter);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (flags & Centred)
            label->setAlignment(Qt::AlignCenter);
    }
}

// Tab goes round every control of the window. The handlers that run as the focus arrives by Tab
// may send it elsewhere (the control left sends it back to the row being typed, the arriving one
// takes no focus yet): Tab would then never get past them. The control Tab came to gets the focus
// once more (`arrive` tells the logic, with `syncing` set while the window moves it); one that
// still sends it away takes none now, and Tab goes on past it to the next control of `window`,
// past at most `limit` controls.
template <typename Arrive>
void holdTabArrival(QWidget* window, QWidget* widget, Qt::FocusReason reason, bool& syncing,
                    int limit, Arrive arrive)
{
    // The window's own focus child: the window need not be the active one yet as it opens.
    static int skipped = 0;
    if (window->focusWidget() == widget)
        return;
    syncing = true;
    widget->setFocus(reason);
    syncing = false;
    arrive();
    if (window->focusWidget() == widget || skipped >= limit)
        return;
    QWidget* to = nextTabStopWithin(window, widget, reason == Qt::TabFocusReason);
    if (!to || to == widget)
        return;
    ++skipped;
    to->setFocus(reason);
    --skipped;
}

// The option buttons that share a parent make one choice, and only they: Qt's own rule would take
// in the options of every frame inside that parent too, so that an inner frame's choice could
// clear the outer one and a click could clear the option that is on.
void joinOptionSet(QRadioButton* option)
{
    static const QString kOptionSet = QStringLiteral("OptionSet");
    QWidget* holder = option->parentWidget();
    auto* set = holder->findChild<QButtonGroup*>(kOptionSet, Qt::FindDirectChildrenOnly);
    if (!set) {
        set = new QButtonGroup(holder);
        set->setObjectName(kOptionSet);
    }
    set->addButton(option);
}

} // namespace

FormWindow::FormWindow(const QString& name, const QString& title, QWidget* parent,
                       Qt::WindowFlags flags)
    : QWidget(parent, flags), m_inUse(new WindowInUse(this))
{
    setObjectName(name);
    setWindowTitle(title);
    m_controls.insert(name, this);
}

FormWindow::~FormWindow()
{
    disconnect(m_childActivation);
    if (m_logic)
        m_logic->screen().setObserver(nullptr);
    // Controls the logic owns (its grids) still send events while they go, and the controls
    // that hold them (a tab widget whose page one is) signal their going: no event or signal of
    // any control reaches this window from here on.
    for (const QPointer<QWidget>& widget : std::as_const(m_controls)) {
        if (!widget || widget == this)
            continue;
        widget->removeEventFilter(this);
        disconnect(widget, nullptr, this, nullptr);
        // A box's form is the logic's to tell: a box that goes after it has none.
        if (auto* edit = qobject_cast<QLineEdit*>(widget.data()))
            edit->setValidator(nullptr);
        if (auto* date = qobject_cast<QDateEdit*>(widget.data())) {
            if (auto* inner = date->findChild<QLineEdit*>())
                inner->removeEventFilter(this);
        }
    }
    m_controls.clear();
    for (QTimer* timer : std::as_const(m_timers))
        timer->stop();
    m_logic.reset();
}

ProgressDisplay* FormWindow::progressBar(const QString& name)
{
    std::unique_ptr<WindowProgressBar>& display = m_progressBars[name];
    if (!display) {
        display = std::make_unique<WindowProgressBar>();
        display->bar = qobject_cast<QProgressBar*>(control(name));
    }
    return display.get();
}

void FormWindow::build(std::initializer_list<ControlSpec> table)
{
    for (const ControlSpec& spec : table)
        build(spec);
}

QWidget* FormWindow::parentOf(const ControlSpec& spec)
{
    if (spec.parent.isEmpty())
        return this;
    QWidget* parent = control(spec.parent);
    Q_ASSERT_X(parent, "FormWindow::build", "a control's parent comes before it in the table");
    if (!parent)
        qCritical("%s: %s is built before its parent %s", qPrintable(objectName()),
                  qPrintable(spec.name), qPrintable(spec.parent));
    return parent ? parent : this;
}

QWidget* FormWindow::build(const ControlSpec& spec)
{
    QWidget* widget = makeWidget(spec);
    addControl(widget, spec.name, parentOf(spec), spec.left, spec.top, spec.width, spec.height,
               spec.flags);
    // A tab strip's pages hold the controls of its tabs: they are parents by name, and no event
    // of theirs goes to the logic.
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        for (int index = 0; index < tabs->count(); ++index) {
            const QString page = tabPage(spec.name, index);
            tabs->widget(index)->setObjectName(page);
            m_controls.insert(page, tabs->widget(index));
        }
    }
    return widget;
}

QWidget* FormWindow::addControl(QWidget* widget, const QString& name, QWidget* parent, int left,
                                int top, int width, int height, unsigned flags)
{
    if (!name.isEmpty())
        widget->setObjectName(name);
    widget->setParent(parent ? parent : this);
    if (auto* option = qobject_cast<QRadioButton*>(widget))
        joinOptionSet(option);
    // A box of several lines is one stop of the tab order: Tab goes on, it types no tab.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        memo->setTabChangesFocus(true);
    // From the edges, so that controls that meet in twips meet in pixels, never over each other.
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top),
                        twipsToPixels(left + width) - twipsToPixels(left),
                        twipsToPixels(top + height) - twipsToPixels(top));
    widget->setProperty(kDesignedProperty, widget->geometry());
    applyFlags(widget, flags);
    if (name.isEmpty())
        return widget;
    m_controls.insert(name, widget);
    if ((flags & Hidden) &&
        (widget->metaObject() == &QFrame::staticMetaObject || qobject_cast<QGroupBox*>(widget)))
        m_hiddenFrames << widget;
    if (flags & Clickable)
        m_clickable.insert(name);
    if (flags & TabOnly)
        m_tabOnly.insert(name);
    if (auto* bar = qobject_cast<QProgressBar*>(widget)) {
        auto found = m_progressBars.find(name);
        if (found != m_progressBars.end())
            found->second->bar = bar;
    }
    if (!(flags & Unwatched))
        watch(widget, name);
    return widget;
}

QWidget* FormWindow::addStatusBar(const QString& name, QWidget* parent, int left, int top,
                                  int height, const std::vector<StatusPanel>& panels,
                                  unsigned panelFlags)
{
    int width = 0;
    for (const StatusPanel& panel : panels)
        width += panel.width;
    QWidget* bar = addControl(new QFrame, name, parent, left, top, width, height);
    bar->setProperty(kStatusBarProperty, true);
    int at = 0;
    for (int index = 0; index < int(panels.size()); ++index) {
        const StatusPanel& panel = panels[index];
        auto* label = new QLabel(panel.text);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        if (!panel.widest.isEmpty())
            label->setProperty(kWidestProperty, panel.widest);
        addControl(label, indexed(name, index + 1), bar, at, 0, panel.width, height, panelFlags);
        at += panel.width;
    }
    return bar;
}

void FormWindow::holdWhole(const QString& name, const QString& widest)
{
    if (QWidget* widget = control(name))
        widget->setProperty(kWidestProperty, widest);
}

void FormWindow::watch(QWidget* widget, const QString& name)
{
    widget->installEventFilter(this);
    // A text changed by anyone but the logic (typing, a caller setting it) is the user's.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textChanged, this, [this, name](const QString& text) {
            if (!m_syncing)
                logicCall()->textTyped(name, text);
        });
        // Whatever road a text comes by, the box takes only what its form allows.
        edit->setValidator(new BoxValidator(
            edit, [this, name] { return m_logic ? m_logic->boxForm(name) : BoxForm(); }));
        // A pasted text meets the rule of the box's keys: typed whole, or refused.
        PasteGuard::guard(edit, [this, name](QLineEdit* box, const QString& pasted) {
            pasteTyped(
                box, pasted, [this, name](int ascii) { return logicCall()->keyPress(name, ascii); },
                m_logic->refusalPrompt());
        });
        // A box whose form takes no text takes none by any road (its events meet this guard
        // before the paste guard's and the window's).
        guardClosedBox(
            edit, [this, name] { return m_logic ? m_logic->boxForm(name) : BoxForm(); },
            [this, name] { return m_logic && m_logic->screen().control(name).locked; });
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        connect(memo, &QPlainTextEdit::textChanged, this, [this, name, memo] {
            if (!m_syncing)
                logicCall()->textTyped(name, memo->toPlainText());
        });
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        connect(spin, &QSpinBox::valueChanged, this, [this, name](int value) {
            if (!m_syncing)
                logicCall()->textTyped(name, QString::number(value));
        });
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        // A tick changed by anyone but the logic (a click, Space, an accessibility action, a
        // caller) is the user's: its state and then a click, once per change.
        connect(check, &QCheckBox::toggled, this, [this, name](bool on) {
            if (m_syncing)
                return;
            logicCall()->textTyped(name, on ? QStringLiteral("1") : QStringLiteral("0"));
            logicCall()->clicked(name);
        });
    } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        // The same for an option coming on (the one going off as it does is the logic's to
        // clear). A click on the option already on changes nothing and is still a click.
        connect(option, &QRadioButton::toggled, this, [this, name](bool on) {
            if (m_syncing || !on)
                return;
            logicCall()->textTyped(name, QStringLiteral("1"));
            m_optionChangeReported = name;
            logicCall()->clicked(name);
        });
        connect(option, &QRadioButton::pressed, this, [this, name] {
            if (m_optionChangeReported == name)
                m_optionChangeReported.clear();
        });
        connect(option, &QRadioButton::clicked, this, [this, name] {
            if (std::exchange(m_optionChangeReported, QString()) == name)
                return;
            logicCall()->textTyped(name, QStringLiteral("1"));
            logicCall()->clicked(name);
        });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        connect(list, &QListWidget::currentRowChanged, this, [this, name](int row) {
            if (!m_syncing)
                logicCall()->rowChosen(name, row);
        });
        connect(list, &QListWidget::itemClicked, this,
                [this, name] { logicCall()->clicked(name); });
        if (list->property(kTicksProperty).toBool()) {
            connect(list, &QListWidget::itemChanged, this,
                    [this, name, list](QListWidgetItem* item) {
                        if (!m_syncing)
                            logicCall()->tickTyped(name, list->row(item),
                                                   item->checkState() == Qt::Checked);
                    });
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::clicked, this,
                [this, name] { logicCall()->clicked(name); });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        connect(combo, &QComboBox::currentTextChanged, this,
                [this, name](const QString& text) { logicCall()->textTyped(name, text); });
    } else if (auto* date = qobject_cast<QDateEdit*>(widget)) {
        connect(date, &QDateEdit::dateChanged, this,
                [this, name](QDate day) { logicCall()->dateChosen(name, day); });
        // The picker's text box acts as the picker.
        if (auto* inner = date->findChild<QLineEdit*>())
            inner->installEventFilter(this);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        watchTabs(tabs, name);
    } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
        watchTabs(bar, name);
    }
}

// A tab's text is its number. A click on any tab, the shown one too, is the tab control's click
// with its text already the clicked tab's; a change of tab from the keyboard changes the text
// only.
template <typename Tabs> void FormWindow::watchTabs(Tabs* tabs, const QString& name)
{
    connect(tabs, &Tabs::tabBarClicked, this, [this, name](int index) {
        if (index < 0)
            return;
        logicCall()->textTyped(name, QString::number(index));
        logicCall()->clicked(name);
    });
    connect(tabs, &Tabs::currentChanged, this, [this, name](int index) {
        if (!m_syncing)
            logicCall()->textTyped(name, QString::number(index));
    });
}

void FormWindow::seedScreenState()
{
    widenValueBoxes(this);
    ScreenState& screen = m_logic->screen();
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        if (!it.value())
            continue;
        // A control the logic set before the window existed takes the rest from the design.
        const bool setBefore = screen.contains(it.key());
        screen.seed(it.key(), designedControl(it.value(), it.value() == this));
        if (setBefore)
            showAll(it.key());
    }
}

void FormWindow::showAll(const QString& name)
{
    for (const ControlAspect aspect :
         {ControlAspect::Text, ControlAspect::Colours, ControlAspect::Locked,
          ControlAspect::Enabled, ControlAspect::Visible, ControlAspect::TabStop})
        controlChanged(name, aspect);
}

void FormWindow::reshowLabelColoursIn(const QWidget* container)
{
    // Most changes are a box's own colours, with no label inside.
    if (!container->findChild<QLabel*>())
        return;
    const ScreenState& screen = m_logic->screen();
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        QWidget* label = qobject_cast<QLabel*>(it.value());
        if (!label || !container->isAncestorOf(label))
            continue;
        const ScreenState::Control& state = screen.control(it.key());
        if (state.fore >= 0 && state.back < 0)
            showAspect(label, state, ControlAspect::Colours);
    }
}

QTimer* FormWindow::addTimer(const QString& name, int interval)
{
    auto* timer = new QTimer(this);
    timer->setObjectName(name);
    timer->setInterval(interval);
    connect(timer, &QTimer::timeout, this, [this, name] { logicCall()->timerTick(name); });
    m_timers.insert(name, timer);
    return timer;
}

void FormWindow::runTimer(const QString& name, bool running, int interval)
{
    QTimer* ticking = timer(name);
    if (!ticking)
        return;
    if (!running) {
        ticking->stop();
        return;
    }
    // A new interval counts from now, that is from the tick that asked for it.
    if (ticking->interval() != interval)
        ticking->setInterval(interval);
    if (!ticking->isActive())
        ticking->start();
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutCentred();
}

void FormWindow::layOutCentred()
{
    const int margin = twipsToPixels(120);
    const auto base = [this](QWidget* w) {
        return *m_baseWidths.insert(w, m_baseWidths.value(w, w->width()));
    };
    for (auto it = m_centred.cbegin(); it != m_centred.cend(); ++it) {
        QWidget* widget = control(it.key());
        if (!widget)
            continue;
        if (it.value() & Qt::Horizontal) {
            const int frameBase = base(widget);
            const int spare = std::max(0, width() - frameBase - 2 * margin);
            int extra = 0;
            // A grid at the frame's right edge, in its first place (not moved over other controls).
            for (QTableView* grid : widget->findChildren<QTableView*>(Qt::FindDirectChildrenOnly)) {
                WholeValueColumns* columns = WholeValueColumns::of(grid);
                const int gridBase = base(grid);
                const QPoint place =
                    *m_basePlaces.insert(grid, m_basePlaces.value(grid, grid->pos()));
                if (!columns || grid->pos() != place ||
                    grid->x() + gridBase < frameBase - 2 * margin)
                    continue;
                if (!m_followedGrids.contains(columns)) {
                    m_followedGrids.insert(columns);
                    connect(columns, &WholeValueColumns::wantedWidthChanged, this,
                            &FormWindow::layOutCentred);
                }
                const int wish =
                    columns->wantedWidth() - grid->viewport()->width() + (grid->width() - gridBase);
                const int grow = std::clamp(wish, 0, spare);
                if (grid->width() != gridBase + grow) {
                    grid->resize(gridBase + grow, grid->height());
                    columns->fitNow(); // its columns take the room now
                }
                extra = std::max(extra, grow);
            }
            extra = std::max(extra, widenRoomColumns(it.key(), spare));
            widget->resize(frameBase + extra, widget->height());
        }
        QPoint at = widget->pos();
        if (it.value() & Qt::Horizontal)
            at.setX(std::max(0, (width() - widget->width()) / 2));
        if (it.value() & Qt::Vertical)
            at.setY(std::max(0, (height() - widget->height()) / 2));
        widget->move(at);
    }
}

int FormWindow::widenRoomColumns(const QString& frame, int spare)
{
    int widened = 0;
    for (RoomColumn& column : m_roomColumns) {
        if (column.frame != frame)
            continue;
        QList<QWidget*> cells;
        while (QWidget* cell = control(indexed(column.array, int(cells.size()))))
            cells << cell;
        if (cells.isEmpty())
            continue;
        if (column.wish < 0)
            column.wish = roomMissing(cells.first(), column.widest);
        const int grow = std::clamp(column.wish, 0, spare);
        if (grow != column.grown)
            resizeColumn(cells, grow - column.grown, this);
        column.grown = grow;
        widened = std::max(widened, grow);
    }
    return widened;
}

QSize FormWindow::sizeHint() const
{
    // The controls sit at fixed places: the window holds them all with a margin of the gap
    // that the windows keep from their edges.
    QRect extent;
    for (const QObject* child : children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget && !widget->isWindow() && !widget->isHidden())
            extent |= widget->geometry();
    }
    const int margin = twipsToPixels(120);
    QSize size(extent.right() + 1 + margin, extent.bottom() + 1 + margin);
    if (extent.isEmpty())
        size = QSize();
    if (testAttribute(Qt::WA_Resized))
        size = size.isValid() ? size.expandedTo(this->size()) : this->size();
    return size;
}

QWidget* FormWindow::ownFrame()
{
    QWidget* frame = parentWidget();
    return frame && frame->inherits("QMdiSubWindow") ? frame : this;
}

void FormWindow::closeWindow()
{
    ownFrame()->close();
}

void FormWindow::hideWindow()
{
    ownFrame()->hide();
}

void FormWindow::controlChanged(const QString& name, ControlAspect aspect)
{
    QWidget* widget = control(name);
    if (!widget || !m_logic)
        return;
    if (showOwnChange(name, widget, aspect))
        return;
    const ScreenState::Control& state = m_logic->screen().control(name);
    switch (aspect) {
    case ControlAspect::Text:
        m_syncing = true;
        showAspect(widget, state, aspect);
        m_syncing = false;
        break;
    case ControlAspect::Visible:
        showAspect(widget, state, aspect);
        // A control shown by the logic lies over the ones around it (pickers, lists, frames).
        if (state.visible && widget != this)
            widget->raise();
        break;
    case ControlAspect::Enabled: {
        // Qt moves the focus off a box the logic disables: that move is not the user's (the
        // logic then places the focus itself), so no focus handler runs for it.
        const bool wasSyncing = std::exchange(m_syncing, true);
        showAspect(widget, state, aspect);
        m_syncing = wasSyncing;
        break;
    }
    case ControlAspect::Colours:
        showAspect(widget, state, aspect);
        reshowLabelColoursIn(widget);
        break;
    case ControlAspect::Locked:
        showAspect(widget, state, aspect);
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            keepClosed(edit);
        break;
    case ControlAspect::TabStop: {
        Qt::FocusPolicy on = m_tabOnly.contains(name) ? Qt::TabFocus : Qt::StrongFocus;
        widget->setFocusPolicy(state.tabStop ? on : m_focusPolicyOff);
        break;
    }
    case ControlAspect::SelectAll:
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edit->selectAll();
            if (m_arrivingReason == Qt::MouseFocusReason)
                m_selectAfterClick = name;
        }
        break;
    case ControlAspect::Focus:
        focusShownAt(name);
        // A focus set in a box would bring this window back over the one in front of it (a
        // report preview it asked for): it waits until the clerk comes back.
        m_focusOnReturn = behindAnotherChild();
        if (!widget->hasFocus() && !m_focusOnReturn) {
            m_syncing = true;
            widget->setFocus(Qt::OtherFocusReason);
            m_syncing = false;
        }
        break;
    }
}

void FormWindow::focusWhereLogicPlacedIt()
{
    if (!m_logic || !m_currentChild)
        return;
    QWidget* widget = control(m_logic->screen().focus());
    if (!widget || widget->hasFocus())
        return;
    m_syncing = true;
    widget->setFocus(Qt::OtherFocusReason);
    m_syncing = false;
}

bool FormWindow::behindAnotherChild() const
{
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
    return active && active != frame && active->isVisible();
}

QWidget* FormWindow::popUpFrameOf(const QWidget* widget) const
{
    for (const QPointer<QWidget>& frame : m_hiddenFrames) {
        if (!frame || !frame->isVisible() || !frame->isAncestorOf(widget))
            continue;
        const QWidget* holder = frame->parentWidget();
        for (const QObject* child : holder->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(child);
            if (sibling && sibling != frame && !sibling->isWindow() && sibling->isVisible() &&
                sibling->geometry().intersects(frame->geometry()))
                return frame;
        }
    }
    return nullptr;
}

bool FormWindow::focusNextPrevChild(bool next)
{
    // A frame shown over the window's other controls (an entry of its own, a list to choose from)
    // keeps Tab among its controls until it is closed: those under it are not the clerk's now.
    QWidget* focus = QApplication::focusWidget();
    if (QWidget* frame = focus ? popUpFrameOf(focus) : nullptr) {
        if (QWidget* to = nextTabStopWithin(frame, focus, next)) {
            if (to != focus)
                to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void FormWindow::focusShownAt(const QString& name)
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

QString FormWindow::nameOf(QWidget* widget) const
{
    // The date picker's text box acts as the picker.
    if (auto* date = qobject_cast<QDateEdit*>(widget->parentWidget()))
        widget = date;
    const QString name = widget->objectName();
    const QPointer<QWidget> known = m_controls.value(name);
    return known == widget ? name : QString();
}

bool FormWindow::forwardKey(QWidget* widget, QKeyEvent* key)
{
    const WindowInUse::Call call(m_inUse);
    if (windowKey(widget, key))
        return true;
    if (forms::refusedWholeNumberPoint(qobject_cast<QLineEdit*>(widget), asciiOf(key),
                                       m_logic->refusalPrompt()))
        return true;
    if (forms::forwardKey(*m_logic, widget, key, [&](const QString& name) {
            return m_logic->keyDown(name, key->key(), key->modifiers());
        }))
        return true;
    // Enter on a focused button presses it, as Space does: the windows move the focus to a
    // button and count on Enter.
    auto* button = qobject_cast<QPushButton*>(widget);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeypadModifier;
    if (button && enter && others == Qt::NoModifier && button->isEnabled()) {
        button->click();
        return true;
    }
    return false;
}

// A box left with a text wider than itself shows its start again, where typing left its end: a
// name or a batch is known by its beginning. Another window or a popup taking the focus for a
// while leaves the box as it was.
static void showFromTheStart(QWidget* control, Qt::FocusReason reason)
{
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        showLongTextFromItsStart(edit);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Enter:
    case QEvent::MouseMove:
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    const QString name = widget && m_logic ? nameOf(widget) : QString();
    if (name.isEmpty())
        return QWidget::eventFilter(watched, event);
    const WindowInUse::Call call(m_inUse);
    QWidget* control = this->control(name);
    switch (event->type()) {
    case QEvent::KeyPress:
        return forwardKey(control, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        focusShownAt(name);
        // While the window is not shown no one can move the focus in it: Qt moves it on its own
        // as the window is put on screen (off a box it hides on the way), and the logic places it
        // again when the window shows. Such a move is not the user's arriving in a control.
        if (!m_syncing && isVisible()) {
            m_arrivingReason = static_cast<QFocusEvent*>(event)->reason();
            m_logic->focusArrived(name);
            if (m_arrivingReason == Qt::TabFocusReason ||
                m_arrivingReason == Qt::BacktabFocusReason)
                holdTabArrival(this, widget, m_arrivingReason, m_syncing, int(m_controls.size()),
                               [&] { m_logic->focusArrived(name); });
            m_arrivingReason = Qt::OtherFocusReason;
        }
        break;
    case QEvent::FocusOut:
        showFromTheStart(control, static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::MouseButtonRelease:
        if (name == m_selectAfterClick) {
            m_selectAfterClick.clear();
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                edit->selectAll();
        }
        // A click leaves the cursor inside a part of the date, where a digit typed would make no
        // date and be refused: the part clicked is selected, and what is typed replaces it.
        if (auto* date = qobject_cast<QDateEdit*>(control))
            date->setSelectedSection(date->currentSection());
        break;
    case QEvent::MouseButtonDblClick:
        // Every control's double click reaches the logic; a clickable control's goes no further.
        m_logic->doubleClicked(name);
        if (m_clickable.contains(name))
            return true;
        break;
    case QEvent::MouseButtonPress:
        if (m_clickable.contains(name)) {
            m_logic->clicked(name);
            return true;
        }
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
        m_logic->pointerOver(name);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool FormWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate: {
        const WindowInUse::Call call(m_inUse);
        // The activation of the window that holds a child window is no activation of the child
        // window: that comes from its document area.
        if (m_logic && !qobject_cast<QMdiSubWindow*>(parentWidget()))
            m_logic->activate();
        break;
    }
    case QEvent::ParentChange:
        m_inUse->holdFrame(qobject_cast<QMdiSubWindow*>(parentWidget()));
        followChildActivation();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// A child window is activated when it becomes the active one of its document area, not again
// when the area's window comes back after a dialog or another program with it still current.
void FormWindow::followChildActivation()
{
    disconnect(m_childActivation);
    m_currentChild = false;
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return;
    m_childActivation = connect(
        area, &QMdiArea::subWindowActivated, this, [this, frame, area](QMdiSubWindow* active) {
            // While the area's window is not the active one, its children come and go as it
            // hands on activation.
            if (!active || !area->isActiveWindow())
                return;
            const bool becameCurrent = active == frame && !m_currentChild;
            m_currentChild = active == frame;
            // After whoever brought it back has put back the focus it had when it was left.
            if (becameCurrent && std::exchange(m_focusOnReturn, false))
                QMetaObject::invokeMethod(
                    this, [this] { focusWhereLogicPlacedIt(); }, Qt::QueuedConnection);
            if (becameCurrent && m_logic)
                logicCall()->activate();
        });
}

void FormWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The opening placed the focus before the window could take it. Where it placed none, or
    // placed it on a tab not shown, the window opens in its first control, not on the tabs of its
    // tab strip: what the clerk types first goes into the first box of the tab shown (and moves
    // with the focus when another tab is shown).
    if (QWidget* widget = control(m_logic->screen().focus()))
        widget->setFocus(Qt::OtherFocusReason);
    const QWidget* now = focusWidget();
    if (!now || qobject_cast<const QTabBar*>(now) || !now->isVisibleTo(this)) {
        if (QWidget* first = firstTabStop(this); first != this)
            first->setFocus(Qt::OtherFocusReason);
    }
    // The box the window opens in shows its text selected, as a box Tab comes to does: what the
    // clerk types first replaces it (a number box opened on the newest number takes another).
    QWidget* opened = focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(opened ? control(nameOf(opened)) : nullptr);
        edit && !edit->isReadOnly())
        edit->selectAll();
}

void FormWindow::mousePressEvent(QMouseEvent* event)
{
    if (m_clickable.contains(objectName()))
        logicCall()->clicked(objectName());
    QWidget::mousePressEvent(event);
}

} // namespace vz::forms
