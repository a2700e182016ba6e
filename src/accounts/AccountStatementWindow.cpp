#include "accounts/AccountStatementWindow.h"

#include "forms/ControlDisplay.h"
#include "forms/ControlNames.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vz::accounts {

namespace {

constexpr int kWidth = 5600;
constexpr int kHeight = 2900;

// A window of its own over the main window: a dialog frame keeps it out of the task bar.
Qt::WindowFlags frameFlags(bool fixedBorder)
{
    const Qt::WindowFlags common = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                   Qt::WindowMinimizeButtonHint;
    return fixedBorder ? common : common | Qt::WindowMaximizeButtonHint;
}

} // namespace

AccountStatementWindow::AccountStatementWindow(AppSession& session,
                                               const AccountStatementKind& kind,
                                               AccountStatementHooks hooks, QWidget* parent)
    : QWidget(parent, frameFlags(kind.fixedBorder)), m_statement(session, kind, std::move(hooks))
{
    setObjectName(kind.windowName);
    setWindowTitle(kind.caption);
    const QSize size(twipsToPixels(kWidth), twipsToPixels(kHeight));
    if (kind.fixedBorder)
        setFixedSize(size);
    else
        resize(size);

    const int labelTops[] = {240, 700, 1200, 1200};
    const int labelLefts[] = {240, 240, 240, 2950};
    const int labelWidths[] = {1600, 1600, 600, 400};
    for (int i = 0; i < 4; ++i)
        addControl(new QLabel(kind.labels.value(i)), forms::indexed(QStringLiteral("Label1"), i),
                   labelLefts[i], labelTops[i], labelWidths[i], 300);

    auto* account = new QLineEdit(kind.firstAccount);
    account->setMaxLength(7);
    account->setAlignment(Qt::AlignCenter);
    addControl(account, QStringLiteral("Text1"), 1900, 200, 1100, 360);
    connect(account, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_statement.textTyped(QStringLiteral("Text1"), text); });
    auto* name = new QLabel;
    name->setFrameShape(QFrame::Panel);
    name->setFrameShadow(QFrame::Sunken);
    addControl(name, QStringLiteral("Label2"), 1900, 680, 3500, 340);

    int left = 850;
    for (const QString& picker : {QStringLiteral("DTP1"), QStringLiteral("DTP2")}) {
        auto* date = new QDateEdit;
        date->setDisplayFormat(QStringLiteral("dd - MM - yyyy"));
        date->setCalendarPopup(true);
        addControl(date, picker, left, 1160, 2000, 360);
        connect(date, &QDateEdit::dateChanged, this,
                [this, picker](const QDate& day) { m_statement.dateChosen(picker, day); });
        left += 2550;
    }

    const QList<std::pair<QString, QString>> buttons = {{"Command1", "Show Report"},
                                                        {"Command2", "&Close"}};
    left = 850;
    for (const auto& [button, caption] : buttons) {
        auto* push = new QPushButton(caption);
        addControl(push, button, left, 1900, 2000, 500);
        connect(push, &QPushButton::clicked, this, [this, b = button] { m_statement.clicked(b); });
        left += 2550;
    }

    // Over the dates and buttons while it is shown.
    FlexGrid& grid = m_statement.pickGrid();
    addControl(&grid, QStringLiteral("DG"), 60, 1100, kWidth - 120, kHeight - 1160);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setVisible(false);
    m_statement.screen().setObserver(this);
}

AccountStatementWindow::~AccountStatementWindow()
{
    m_statement.screen().setObserver(nullptr);
    // The grid belongs to the statement logic and still sends events while it goes.
    for (QWidget* widget : std::as_const(m_controls))
        widget->removeEventFilter(this);
    m_controls.clear();
}

void AccountStatementWindow::open()
{
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it)
        m_statement.screen().seed(it.key(), forms::designedControl(it.value(), false));
    m_statement.open();
}

QWidget* AccountStatementWindow::addControl(QWidget* widget, const QString& name, int left, int top,
                                            int width, int height)
{
    widget->setObjectName(name);
    widget->setParent(this);
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                        twipsToPixels(height));
    widget->installEventFilter(this);
    m_controls.insert(name, widget);
    return widget;
}

void AccountStatementWindow::controlChanged(const QString& name, forms::ControlAspect aspect)
{
    if (QWidget* widget = control(name)) {
        forms::showChange(widget, m_statement.screen().control(name), aspect);
        if (aspect == forms::ControlAspect::Visible && name == QLatin1String("DG"))
            widget->raise();
    }
}

bool AccountStatementWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !m_controls.contains(widget->objectName()))
        return QWidget::eventFilter(watched, event);
    if (forms::forwardControlEvent(m_statement, widget, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void AccountStatementWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The opening placed the focus before the window could take it.
    if (QWidget* widget = control(m_statement.screen().focus()))
        widget->setFocus(Qt::OtherFocusReason);
}

} // namespace vz::accounts
