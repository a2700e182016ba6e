#include "sales/frmInvVw1.h"

#include "forms/ControlNames.h"
#include "forms/WidgetBinding.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace vz::sales {

using forms::ControlAspect;
using forms::indexed;

namespace {

// The eight boxes of a row: their left edge and width in twips.
struct RowPlace {
    const char* array;
    int left;
    int width;
};
constexpr RowPlace kRowPlaces[] = {
    {"Text1", 20, 1080},  {"Text2", 1110, 4125}, {"Text5", 5245, 1370},  {"Text3", 6625, 845},
    {"Text4", 7480, 870}, {"Text7", 8360, 780},  {"Text13", 9150, 1020}, {"Text6", 10180, 1300}};
constexpr int kRowPitch = 270;

const char* const kHeadings[] = {"Code", "Item Name", "Price", "Qty",
                                 "Bon",  "Disc",      "S.Tax", "Net"};

const char* const kLegend[] = {"F4", " Print", "Ctrl+i", "Invoice",
                               "R",  "Return", "F9",     "Return Whole Invoice"};

// The window's own opening ends with the focus in the number box; F1 and Esc close or hide it.
ViewerHooks withWindow(ViewerHooks hooks, QWidget* window, ProgressDisplay* bar)
{
    auto frame = [window]() -> QWidget* {
        QWidget* parent = window->parentWidget();
        return parent && parent->inherits("QMdiSubWindow") ? parent : window;
    };
    if (!hooks.hide)
        hooks.hide = [frame] {
            frame()->hide();
        };
    if (!hooks.close)
        hooks.close = [frame] {
            frame()->close();
        };
    if (!hooks.closeRelated)
        hooks.closeRelated = hooks.close;
    if (!hooks.progress)
        hooks.progress = bar;
    return hooks;
}

} // namespace

frmInvVw1::frmInvVw1(AppSession& session, ViewerHooks hooks, QWidget* parent)
    : QWidget(parent), m_progress(std::make_unique<forms::WindowProgressBar>()),
      m_viewer(session, withWindow(std::move(hooks), this, m_progress.get()))
{
    setObjectName(QStringLiteral("frmInvVw1"));
    setWindowTitle(QStringLiteral("Invoice Details"));
    setAutoFillBackground(true);
    m_controls.insert(QStringLiteral("frmInvVw1"), this);
    auto* main = addControl(new QFrame, QStringLiteral("frmMn"), this, 0, 0, 11900, 8400);
    main->setAutoFillBackground(true);
    buildHeader(main);
    buildRows(main);
    buildFooter(main);
    forms::ScreenState& screen = m_viewer.screen();
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it)
        screen.seed(it.key(), forms::designedControl(it.value(), it.value() == this));
    screen.setObserver(this);
}

frmInvVw1::~frmInvVw1()
{
    m_viewer.screen().setObserver(nullptr);
}

void frmInvVw1::open()
{
    m_viewer.open();
}

QWidget* frmInvVw1::addControl(QWidget* widget, const QString& name, QWidget* parent, int left,
                               int top, int width, int height)
{
    widget->setObjectName(name);
    widget->setParent(parent);
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
    m_controls.insert(name, widget);
    return widget;
}

QWidget* frmInvVw1::label(const QString& name, const QString& text, QWidget* parent, int left,
                          int top, int width, int height)
{
    return addControl(new QLabel(text), name, parent, left, top, width, height);
}

QWidget* frmInvVw1::box(const QString& name, QWidget* parent, int left, int top, int width)
{
    auto* edit = new QLineEdit;
    addControl(edit, name, parent, left, top, width, 330);
    watch(edit);
    return edit;
}

void frmInvVw1::button(const QString& name, const QString& caption, QWidget* parent, int left,
                       int top, int width)
{
    auto* b = new QPushButton(caption);
    addControl(b, name, parent, left, top, width, 400);
    connect(b, &QPushButton::clicked, this, [this, name] { m_viewer.clicked(name); });
}

void frmInvVw1::watch(QWidget* widget)
{
    widget->installEventFilter(this);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        const QString name = widget->objectName();
        connect(edit, &QLineEdit::textEdited, this,
                [this, name](const QString& text) { m_viewer.textTyped(name, text); });
    }
}

void frmInvVw1::buildHeader(QWidget* main)
{
    auto* heading =
        label(QStringLiteral("Label1"), QStringLiteral("INVOICE VIEW"), main, 4200, 60, 3500, 450);
    heading->setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold));
    label(QStringLiteral("Label2"), QStringLiteral("Enter Invoice No"), main, 120, 620, 1700);
    box(QStringLiteral("Text10"), main, 1850, 600, 1400);
    label(QStringLiteral("Label3"), QStringLiteral("Acc No"), main, 120, 1020, 1700);
    auto* account = box(QStringLiteral("Text8"), main, 1850, 1000, 1400);
    account->setFocusPolicy(Qt::ClickFocus);
    label(indexed(QStringLiteral("Label4"), 0), QString(), main, 3400, 1020, 4200);
    label(indexed(QStringLiteral("Label4"), 1), QString(), main, 3400, 1340, 4200);
    label(QStringLiteral("Label8"), QString(), main, 7800, 620, 2600);
    label(QStringLiteral("Label7"), QString(), main, 10450, 620, 1400);
    label(QStringLiteral("Label9"), QString(), main, 7800, 1020, 3000);
    auto* number = label(QStringLiteral("Label16"), QString(), main, 7800, 1340, 2000, 350);
    number->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    auto* tick = new QCheckBox(QStringLiteral("Show Return Invoice"));
    addControl(tick, QStringLiteral("Check1"), main, 9900, 1340, 1950, 300);
    tick->setFocusPolicy(Qt::NoFocus);
    tick->setAutoFillBackground(true);
    // The tick follows the logic, which reads it as a mode; the click only asks for the switch.
    connect(tick, &QCheckBox::clicked, this,
            [this] { m_viewer.clicked(QStringLiteral("Check1")); });
    for (int k = 0; k < 8; ++k)
        label(indexed(QStringLiteral("Label5"), k), QString::fromLatin1(kHeadings[k]), main,
              60 + kRowPlaces[k].left, 1750, kRowPlaces[k].width);
    for (const QString& name : {QStringLiteral("Label7"), QStringLiteral("Label8")}) {
        m_clickable.insert(name);
        control(name)->installEventFilter(this);
    }
}

void frmInvVw1::buildRows(QWidget* main)
{
    auto* frame = addControl(new QFrame, QStringLiteral("Frm"), main, 60, 2050, 11520, 2970);
    frame->setAutoFillBackground(true);
    for (int row = 0; row < InvoiceViewer::kVisibleRows; ++row) {
        for (const RowPlace& place : kRowPlaces) {
            auto* edit = new QLineEdit;
            const QString array = QString::fromLatin1(place.array);
            if (array == QLatin1String("Text2"))
                edit->setFont(QFont(QStringLiteral("Arial"), 9));
            if (array == QLatin1String("Text3") || array == QLatin1String("Text4"))
                edit->setAlignment(Qt::AlignCenter);
            edit->setReadOnly(true);
            addControl(edit, indexed(array, row), frame, place.left, kRowPitch * row, place.width,
                       kRowPitch);
            watch(edit);
        }
    }
    auto* legend = addControl(new QFrame, QStringLiteral("Frame2"), main, 60, 5100, 11520, 330);
    for (int k = 0; k < 8; ++k) {
        const QString name = indexed(QStringLiteral("Lb2"), k);
        label(name, QString::fromLatin1(kLegend[k]), legend, (k / 2) * 2800 + (k % 2) * 700, 0,
              k % 2 ? 2000 : 650);
        m_clickable.insert(name);
        control(name)->installEventFilter(this);
    }
}

void frmInvVw1::buildFooter(QWidget* main)
{
    label(QStringLiteral("Label10"), QStringLiteral("Lines :"), main, 120, 5550, 800);
    label(QStringLiteral("Label13"), QString(), main, 950, 5550, 800);
    label(QStringLiteral("Label11"), QStringLiteral("TOTAL :"), main, 8000, 5550, 1100);
    auto* total = label(QStringLiteral("Label12"), QString(), main, 9150, 5550, 2400, 350);
    total->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));

    auto* printing = new QGroupBox(QStringLiteral("Continuous Printing"));
    addControl(printing, QStringLiteral("Frame1"), main, 120, 6000, 5200, 1000);
    printing->setAutoFillBackground(true);
    label(QStringLiteral("Label14"), QStringLiteral("From Inv #"), printing, 100, 420, 1000);
    box(QStringLiteral("Text9"), printing, 1100, 400, 1200);
    label(QStringLiteral("Label15"), QStringLiteral("To:"), printing, 2400, 420, 400);
    box(QStringLiteral("Text11"), printing, 2800, 400, 1200);
    button(QStringLiteral("Command1"), QStringLiteral("Report"), printing, 4100, 370, 1000);

    button(QStringLiteral("Command5"), QStringLiteral("&Print Invoice"), main, 5500, 6100, 1500);
    button(QStringLiteral("Command3"), QStringLiteral("To Excell"), main, 7100, 6100, 1300);
    button(QStringLiteral("Command4"), QStringLiteral("Posting of missing Invoices"), main, 8500,
           6100, 2400);
    button(QStringLiteral("Command2"), QStringLiteral("&Close"), main, 10000, 6600, 1500);
    for (const char* name : {"Command2", "Command3", "Command4", "Command5"})
        control(QString::fromLatin1(name))->setFocusPolicy(Qt::NoFocus);

    auto* progress = new QProgressBar;
    addControl(progress, QStringLiteral("PG"), main, 5500, 6650, 4300, 300);
    progress->setVisible(false);
    m_progress->bar = progress;

    auto* bar = addControl(new QFrame, QStringLiteral("SB1"), main, 60, 7900, 11520, 330);
    for (int panel = 1; panel <= 2; ++panel) {
        const QString name = indexed(QStringLiteral("SB1"), panel);
        auto* l =
            static_cast<QLabel*>(label(name, QString(), bar, (panel - 1) * 5760, 0, 5760, 330));
        l->setFrameShape(QFrame::StyledPanel);
        m_clickable.insert(name);
        l->installEventFilter(this);
    }
}

void frmInvVw1::controlChanged(const QString& name, ControlAspect aspect)
{
    QWidget* widget = control(name);
    if (!widget)
        return;
    const forms::ScreenState::Control& state = m_viewer.screen().control(name);
    switch (aspect) {
    case ControlAspect::TabStop:
        widget->setFocusPolicy(state.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        break;
    case ControlAspect::SelectAll:
    case ControlAspect::Focus:
        forms::showFocusAspect(widget, aspect, m_syncing);
        break;
    default:
        forms::showAspect(widget, state, aspect);
        break;
    }
}

bool frmInvVw1::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return QWidget::eventFilter(watched, event);
    const QString name = widget->objectName();
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        return forms::forwardKey(m_viewer, widget, key, [&](const QString& control) {
            return m_viewer.keyDown(control, key->key(), key->modifiers());
        });
    }
    case QEvent::FocusIn:
        if (!m_syncing)
            m_viewer.focusArrived(name);
        break;
    case QEvent::MouseButtonPress:
        if (m_clickable.contains(name) || name.startsWith(QLatin1String("Text1("))) {
            m_viewer.clicked(name);
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmInvVw1::keyPressEvent(QKeyEvent* event)
{
    // A Down arrow that reaches the window itself lowers the rows' frame and makes it taller.
    if (event->key() == Qt::Key_Down) {
        QWidget* frame = control(QStringLiteral("Frm"));
        const int step = twipsToPixels(450);
        frame->setGeometry(frame->x(), frame->y() + step, frame->width(), frame->height() + step);
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmInvVw1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The opening placed the focus before the window could take it.
    if (QWidget* widget = control(m_viewer.screen().focus()))
        widget->setFocus(Qt::OtherFocusReason);
}

} // namespace vz::sales
