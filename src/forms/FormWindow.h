#pragma once

#include "data/ColourSettings.h"
#include "forms/WindowInUse.h"
#include "forms/WindowLogic.h"
#include "forms/WindowProgressBar.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class QKeyEvent;
class QTimer;

namespace vz::forms {

// The kinds of control a window's table builds.
enum class ControlKind {
    Frame, // a plain frame that holds others
    Group, // a frame with a caption
    Label,
    Panel, // a label in a sunken panel (status bars, read-only figures)
    Box,   // a one-line text box
    Button,
    Check,  // a tick box
    Option, // a round choice
    Combo,
    Date, // a date picker
    List,
    Progress, // a progress bar
    Tabs,     // a tab strip: its caption gives the tabs one a line; each page is named tabPage()
};

// What a table row can say about its control beyond its kind and place.
enum ControlFlag : unsigned {
    Hidden = 1u << 0,    // not shown until the logic shows it
    NoFocus = 1u << 1,   // never takes the focus (buttons that act on a click only)
    TabOnly = 1u << 2,   // takes the focus by Tab only when the logic gives its tab stop back
    Clickable = 1u << 3, // a click goes to the logic, and no click of any kind to the control
    ReadOnly = 1u << 4,  // a box the user cannot type into
    Filled = 1u << 5,    // paints its own background (frames that take window colours)
    Centred = 1u << 6,   // text centred
    Unwatched = 1u << 7, // no event of it reaches the logic
    Amount = 1u << 8,    // shows or takes an amount: it holds the widest one with its decimals
    Ticks = 1u << 9,     // a list with a tick box at each entry (Space ticks the current one)
    Number = 1u << 10,   // shows a whole number or a code: it holds the widest one; a list box
                         // of codes with their names holds the widest code with a name
};

// The property that marks a control built with the Amount flag.
inline constexpr const char* kAmountProperty = "vzAmount";
// The property that marks a list built with the Ticks flag.
inline constexpr const char* kTicksProperty = "vzTicks";
// The property that holds the widest text a control shows, where the window names it.
inline constexpr const char* kWidestProperty = "vzWidest";
// The property that holds a control's place as its window's table gives it, in pixels of its
// parent, before any control is widened.
inline constexpr const char* kDesignedProperty = "vzDesigned";
// The property that marks a status bar: a frame of panels side by side.
inline constexpr const char* kStatusBarProperty = "vzStatusBar";

// One panel of a status bar: its designed width in twips, its first text, and the widest text it
// shows (empty: its first text, or nothing for a blank panel).
struct StatusPanel {
    int width;
    QString text = {};
    QString widest = {};
};

// One control of a window as its table describes it: the name the code and the tests know it
// by, its kind, the name of the control it lies in (empty: the window), its place in twips and
// its caption (a box's first text, a list's entries one a line, a date picker's display format).
struct ControlSpec {
    ControlSpec(QString name, ControlKind kind, QString parent, int left, int top, int width,
                int height, QString caption = {}, unsigned flags = 0)
        : name(std::move(name)), kind(kind), parent(std::move(parent)), left(left), top(top),
          width(width), height(height), caption(std::move(caption)), flags(flags)
    {
    }
    QString name;
    ControlKind kind;
    QString parent;
    int left;
    int top;
    int width;
    int height;
    QString caption;
    unsigned flags;
};

// The one base of every window: it owns the window's logic, builds the controls (from a table,
// or one by one for the ones a table cannot say), keeps them by name, shows the logic's screen
// state on them and hands the logic every event by control name: keys, typing, clicks and double
// clicks, the pointer coming over, focus arriving, activation and named timer ticks. It places the
// focus where the logic put it when the window shows, closes through its frame and passes colour
// changes on.
//
// A window makes its logic in its member list through adopt(), after this base exists, so that
// the logic can be handed the window's progress bars; the base lets the logic go last, once no
// control can send it an event any more.
class FormWindow : public QWidget, public ScreenObserver, public ColourTarget {
    Q_OBJECT
public:
    FormWindow(const QString& name, const QString& title, QWidget* parent = nullptr,
               Qt::WindowFlags flags = {});
    ~FormWindow() override;

    // The widget of a control name ("Text1(3)", "SBG1(12)", the window's own name), or nullptr.
    QWidget* control(const QString& name) const { return m_controls.value(name); }
    QStringList controlNames() const { return m_controls.keys(); }

    // Closes the window, or the sub-window frame that holds it.
    void closeWindow();
    // Hides the window, or the sub-window frame that holds it, to be shown again as it was.
    void hideWindow();

    // The size the window opens at when it is not maximised: the size it gave itself, or else
    // the extent of its controls, never less than that extent.
    QSize sizeHint() const override;

    void controlChanged(const QString& control, ControlAspect aspect) override;
    void recolour(int nbr, int colour) override { m_logic->recolour(nbr, colour); }

protected:
    // Takes the window's logic; call once, from the window's member list.
    template <typename Logic> Logic& adopt(std::unique_ptr<Logic> logic)
    {
        Logic& adopted = *logic;
        m_logic = std::move(logic);
        m_logic->screen().setObserver(this);
        return adopted;
    }
    // The progress display of the progress bar control `name`, for the logic: it shows on the
    // bar once the window builds it.
    ProgressDisplay* progressBar(const QString& name);

    // Builds the rows of a table in order: a row's parent comes before it.
    void build(std::initializer_list<ControlSpec> table);
    QWidget* build(const ControlSpec& spec);
    // Places a widget made elsewhere (a grid the logic owns, a control a table cannot say) and
    // hands its events to the logic unless `flags` holds Unwatched. A widget without a name (a
    // caption the logic never names) is only placed.
    QWidget* addControl(QWidget* widget, const QString& name, QWidget* parent, int left, int top,
                        int width, int height, unsigned flags = 0);
    // A status bar `name`: a frame at the place given holding the panels `name(1)`,
    // `name(2)`, ... side by side, each built with `panelFlags`. A panel too narrow for its widest
    // text takes room from the blank panels, and the bar widens when they have none left.
    QWidget* addStatusBar(const QString& name, QWidget* parent, int left, int top, int height,
                          const std::vector<StatusPanel>& panels, unsigned panelFlags = 0);
    // The control shows texts up to `widest` (a caption with its figure, a figure of a form of
    // its own): it is widened to show it whole.
    void holdWhole(const QString& name, const QString& widest);
    // The screen state learns each control as designed (its text, hidden or shown, locked), and a
    // control the logic set before the window existed shows what it set; from then on the window
    // shows every change. Call once, when every control is built.
    void seedScreenState();
    // Clicks on a control built without the Clickable flag (the window itself) go to the logic.
    void makeClickable(const QString& name) { m_clickable.insert(name); }
    // A timer whose ticks go to the logic's timerTick by its name.
    QTimer* addTimer(const QString& name, int interval);
    QTimer* timer(const QString& name) const { return m_timers.value(name); }
    // Runs the named timer as asked: stopped, or running at `interval` counted from now when it
    // changes.
    void runTimer(const QString& name, bool running, int interval);
    // The control stays centred in the window, however large the window is shown, along the
    // directions given. A grid at its right edge that wants more room than it has (names it cuts,
    // figures it scrolls to) widens with it into the room the window has beside it.
    void keepCentred(const QString& name, Qt::Orientations along = Qt::Horizontal)
    {
        m_centred.insert(name, along);
    }
    // The boxes of the control array `array`, a column of a document's rows inside the centred
    // control `frame`, widen into the room the window leaves beside `frame`, as far as they need
    // to show `widest` whole; they narrow again when the window does.
    void widenIntoRoom(const QString& frame, const QString& array, const QString& widest)
    {
        m_roomColumns.push_back({frame, array, widest});
    }
    // A lost focus does not take the tab stop with it: the policy a control gets when the logic
    // takes its tab stop away (a viewer's boxes still take a click).
    void setFocusPolicyOff(Qt::FocusPolicy policy) { m_focusPolicyOff = policy; }

    // A window shows an aspect in its own way: true when it did, and the base does nothing more.
    virtual bool showOwnChange(const QString& name, QWidget* widget, ControlAspect aspect)
    {
        Q_UNUSED(name);
        Q_UNUSED(widget);
        Q_UNUSED(aspect);
        return false;
    }
    // A key the window itself acts on before the logic sees it: true when taken.
    virtual bool windowKey(QWidget* widget, QKeyEvent* key)
    {
        Q_UNUSED(widget);
        Q_UNUSED(key);
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    WindowLogic& logic() { return *m_logic; }
    // True while the window shows a change of the logic's: what the widgets then report is not
    // the user's doing.
    bool syncing() const { return m_syncing; }

private:
    // The logic, for one event handed to it: the window is not deleted while the call lasts.
    struct LogicCall {
        WindowInUse::Call call;
        WindowLogic* logic;
        WindowLogic* operator->() const { return logic; }
    };
    LogicCall logicCall() { return {WindowInUse::Call(m_inUse), m_logic.get()}; }

    QWidget* ownFrame();
    QWidget* parentOf(const ControlSpec& spec);
    void watch(QWidget* widget, const QString& name);
    template <typename Tabs> void watchTabs(Tabs* tabs, const QString& name);
    void showAll(const QString& name);
    // Lays out the centred controls in the window's present width.
    void layOutCentred();
    // Shows again the colours of the labels inside `container` whose text colour the logic set
    // on the background they take from it: the new background may hide or free their text.
    void reshowLabelColoursIn(const QWidget* container);
    bool forwardKey(QWidget* widget, QKeyEvent* key);
    void focusShownAt(const QString& name);
    // Whether another child window of the document area stands in front of this one.
    bool behindAnotherChild() const;
    void focusWhereLogicPlacedIt();
    // The frame hidden at opening, shown now over other controls, that holds `widget`.
    QWidget* popUpFrameOf(const QWidget* widget) const;
    QString nameOf(QWidget* widget) const;
    void followChildActivation();

    std::unique_ptr<WindowLogic> m_logic;
    WindowInUse* m_inUse;
    std::map<QString, std::unique_ptr<WindowProgressBar>> m_progressBars;
    QHash<QString, QPointer<QWidget>> m_controls;
    QHash<QString, Qt::FocusPolicy> m_focusPolicyOn;
    QSet<QString> m_clickable;
    QSet<QString> m_tabOnly;
    // Frames built hidden: shown over other controls, they keep Tab among their own.
    QList<QPointer<QWidget>> m_hiddenFrames;
    // The logic placed the focus while another child window stood in front: it goes there when
    // this window is in front again.
    bool m_focusOnReturn = false;
    QHash<QString, Qt::Orientations> m_centred;
    struct RoomColumn {
        QString frame;
        QString array;
        QString widest;
        int wish = -1; // the pixels its boxes lack to show `widest`, as first laid out
        int grown = 0;
    };
    std::vector<RoomColumn> m_roomColumns;
    // Widens the room columns of the centred control `frame` into `spare` pixels: how far they
    // widened it.
    int widenRoomColumns(const QString& frame, int spare);
    // The widths the centred controls and the grids at their right edges had as laid out first.
    QHash<const QWidget*, int> m_baseWidths;
    QSet<const QObject*> m_followedGrids;
    QHash<const QWidget*, QPoint> m_basePlaces;
    QHash<QString, QTimer*> m_timers;
    Qt::FocusPolicy m_focusPolicyOff = Qt::NoFocus;
    // Set while the window moves the focus for the logic: that focus event is not the user's.
    bool m_syncing = false;
    // How the focus arrived, while its event is handed on.
    Qt::FocusReason m_arrivingReason = Qt::OtherFocusReason;
    // A box that took the focus by a click and whose text the logic selected: the click's own
    // cursor placement would drop that selection, so it is selected again when the button goes
    // up.
    QString m_selectAfterClick;
    // The control that has the focus as the window shows it.
    QString m_focusShown;
    // The option whose coming on was reported as its click: the click that turned it on does
    // not report it again.
    QString m_optionChangeReported;
    // In a document area: whether the window is the area's current child window, and what tells
    // it when another child window becomes the active one.
    bool m_currentChild = false;
    QMetaObject::Connection m_childActivation;
};

} // namespace vz::forms
