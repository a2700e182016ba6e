#include "forms/WholeBoxes.h"

#include "forms/ColumnHeadings.h"
#include "forms/FormWindow.h"
#include "forms/StatusBars.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <tuple>

namespace vz::forms {

namespace {

// A line edit draws its text this far in from each side of its contents.
constexpr int kTextInset = 2;
// The room a frame's border takes inside its edge.
constexpr int kBorder = 2;
// A caption keeps this much room before the control that follows it on its line.
constexpr int kCaptionGap = 3;
// A box longer than this takes a text, not a number.
constexpr int kLongestNumber = 15;

// The frames that grow with what they hold: a group, a plain frame or panel of controls, but not
// a tab strip's page (its strip sizes it) nor the window.
bool grows(const QWidget* holder, const QWidget* window)
{
    if (holder == window || holder->isWindow() ||
        qobject_cast<const QStackedWidget*>(holder->parentWidget()))
        return false;
    const QMetaObject* meta = holder->metaObject();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject ||
           qobject_cast<const QGroupBox*>(holder);
}

// The width a box draws its text in: inside its frame and its margins.
int textRoom(const QLineEdit* text)
{
    QStyleOptionFrame option;
    option.initFrom(text);
    option.lineWidth = text->hasFrame()
                           ? text->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, text)
                           : 0;
    const QRect contents =
        text->style()->subElementRect(QStyle::SE_LineEditContents, &option, text);
    const QMargins margins = text->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * kTextInset;
}

// The width a label draws its text in: inside its frame and margin, less the indent a framed
// label keeps on the side its text is aligned to.
int labelRoom(const QLabel* label)
{
    const int margin = label->margin();
    int room = label->contentsRect().width() - 2 * margin;
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        room -= indent;
    return room;
}

// The width a list box draws its chosen entry in: its field beside the arrow, a pixel in from
// each side.
int comboRoom(const QComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list);
    return field.width() - 2;
}

// A tab strip lays out its pages once it is shown: a window not yet shown gives them the room
// the strip will give them, to place its controls in.
void layOutPages(QTabWidget* tabs)
{
    QStyleOptionTabWidgetFrame option;
    option.initFrom(tabs);
    option.lineWidth =
        tabs->documentMode()
            ? 0
            : tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs);
    option.shape = tabs->tabBar()->shape();
    option.tabBarSize = tabs->tabBar()->sizeHint();
    const QRect contents =
        tabs->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, tabs);
    QWidget* stack = tabs->widget(0) ? tabs->widget(0)->parentWidget() : nullptr;
    if (!stack)
        return;
    stack->setGeometry(contents);
    for (int index = 0; index < tabs->count(); ++index)
        tabs->widget(index)->setGeometry(QRect(QPoint(0, 0), contents.size()));
}

// A text box that is a part of another control (a date picker's, a list box's).
bool isPartOfControl(const QWidget* box)
{
    const QWidget* parent = box->parentWidget();
    return qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent);
}

} // namespace

QString widestAmountText()
{
    return QStringLiteral("123456789012.00");
}

QString widestWholeAmountText()
{
    return QStringLiteral("123456789012");
}

QString widestNumberText()
{
    return QStringLiteral("123456");
}

QString widestCodeEntry()
{
    return widestNumberText() + QStringLiteral("      General");
}

QString widestItemCodeText()
{
    return QStringLiteral("1234567890123");
}

QString itemNameText(int length)
{
    QString name;
    while (name.size() < length)
        name += QStringLiteral("KIDS COUGH SYRUP SUGAR FREE 120ML ");
    return name.left(length).trimmed();
}

QString widestQuantityText()
{
    return QStringLiteral("2147483647");
}

QString widestPercentText()
{
    return QStringLiteral("100.00");
}

QString widestMonthText(const QWidget* control, const QString& format)
{
    const QFontMetrics metrics(control->font());
    QString widest;
    for (int month = 1; month <= 12; ++month) {
        const QString text = QDate(2026, month, 1).toString(format);
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    }
    return widest;
}

QString widestText(const QWidget* control)
{
    const QString named = control->property(kWidestProperty).toString();
    if (!named.isEmpty())
        return named;
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        if (isPartOfControl(box))
            return {};
        if (box->maxLength() <= kLongestNumber)
            return QString(box->maxLength(), QLatin1Char('9'));
    }
    if (control->property(kAmountProperty).toBool())
        return widestAmountText();
    return {};
}

int dateRoomMissing(QDateEdit* picker)
{
    auto* text = picker->findChild<QLineEdit*>();
    if (!text)
        return 0;
    // The picker places its text box on a resize, which a hidden picker has not had yet.
    QResizeEvent resize(picker->size(), picker->size());
    QCoreApplication::sendEvent(picker, &resize);
    const QFontMetrics metrics(picker->font());
    int longest = 0;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 22; day <= 28; ++day) // every day of the week, two digits
            longest =
                std::max(longest, metrics.horizontalAdvance(
                                      QDate(2026, month, day).toString(picker->displayFormat())));
    }
    return std::max(0, longest - textRoom(text));
}

int valueRoomMissing(QWidget* control)
{
    return roomMissing(control, widestText(control));
}

int roomMissing(QWidget* control, const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QFontMetrics metrics(control->font());
    // The text as laid out, its advance rounded up.
    int needed = std::max(metrics.horizontalAdvance(text),
                          metrics
                              .boundingRect(QRect(0, 0, 1 << 20, metrics.height()),
                                            Qt::AlignLeft | Qt::AlignTop, text)
                              .width());
    int room = 0;
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        room = textRoom(box);
    } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
        room = labelRoom(label);
        needed += kCaptionGap;
    } else if (const auto* list = qobject_cast<const QComboBox*>(control)) {
        room = comboRoom(list);
    } else {
        return 0;
    }
    return std::max(0, needed - room);
}

int captionRoomMissing(QPushButton* button)
{
    // The caption as drawn: "&&" shows an ampersand, a single one marks the shortcut.
    QString caption;
    const QString text = button->text();
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        caption += text.at(i);
    }
    if (caption.trimmed().isEmpty())
        return 0;
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics metrics(button->font());
    const int half = (metrics.averageCharWidth() + 1) / 2;
    const int needed = metrics.horizontalAdvance(caption) + 2 * half;
    return std::max(0, needed - contents.width());
}

void widenInPlace(QWidget* widget, int by, const QWidget* window)
{
    QWidget* holder = widget->parentWidget();
    const QRect old = widget->geometry();
    widget->resize(old.width() + by, old.height());
    if (!holder)
        return;
    for (QObject* child : holder->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (!sibling || sibling->isWindow() || sibling == widget)
            continue;
        const QRect at = sibling->geometry();
        const bool onItsLine = at.top() <= old.bottom() && at.bottom() >= old.top();
        if (onItsLine && at.left() > old.right() - 1)
            sibling->move(at.left() + by, at.top());
    }
    growToHold(holder, window);
}

void growToHold(QWidget* holder, const QWidget* window)
{
    int right = 0;
    for (QObject* child : holder->children()) {
        if (auto* control = qobject_cast<QWidget*>(child); control && !control->isWindow())
            right = std::max(right, control->geometry().right());
    }
    const int overflow = right + kBorder - (holder->width() - 1);
    if (overflow <= 0)
        return;
    if (grows(holder, window)) {
        widenInPlace(holder, overflow, window);
        return;
    }
    // A tab strip widens with its page; the page and its stack take the width at once, as the
    // strip would lay them out.
    QWidget* stack = holder->parentWidget();
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!qobject_cast<QStackedWidget*>(stack) || !tabs || tabs == window)
        return;
    widenInPlace(tabs, overflow, window);
    stack->resize(stack->width() + overflow, stack->height());
    for (int index = 0; index < tabs->count(); ++index) {
        QWidget* page = tabs->widget(index);
        page->resize(page->width() + overflow, page->height());
    }
}

namespace {

// Widens the cells of a column by `by` pixels; what stands right of the column beside any of its
// rows moves right once. Their holder, or nullptr.
QWidget* widenCells(const QList<QWidget*>& cells, int by)
{
    QWidget* holder = cells.first()->parentWidget();
    QRect extent;
    for (QWidget* cell : cells)
        extent |= cell->geometry();
    for (QWidget* cell : cells)
        cell->resize(cell->width() + by, cell->height());
    if (!holder)
        return nullptr;
    for (QObject* child : holder->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (!sibling || sibling->isWindow() || cells.contains(sibling))
            continue;
        const QRect at = sibling->geometry();
        if (at.top() <= extent.bottom() && at.bottom() >= extent.top() &&
            at.left() > extent.right() - 1)
            sibling->move(at.left() + by, at.top());
    }
    return holder;
}

} // namespace

void widenColumn(const QList<QWidget*>& cells, int by, const QWidget* window)
{
    if (QWidget* holder = widenCells(cells, by))
        growToHold(holder, window);
}

void resizeColumn(const QList<QWidget*>& cells, int by, QWidget* window)
{
    const ColumnHeadings headings(window);
    QWidget* holder = widenCells(cells, by);
    if (holder && holder != window)
        widenInPlace(holder, by, window);
    headings.keepOverColumns();
}

namespace {

// The boxes of each control array that stand in one column of one frame, left to right: the
// cells of a document's rows.
QList<QList<QWidget*>> rowColumns(const QWidget* window)
{
    static const QRegularExpression element(QStringLiteral("^(.+)\\(\\d+\\)$"));
    QMap<std::tuple<const QWidget*, int, QString>, QList<QWidget*>> byColumn;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        const QRegularExpressionMatch match = element.match(box->objectName());
        if (match.hasMatch() && !isPartOfControl(box))
            byColumn[{box->parentWidget(), box->x(), match.captured(1)}] << box;
    }
    QList<QList<QWidget*>> columns;
    for (const QList<QWidget*>& cells : std::as_const(byColumn)) {
        if (cells.size() > 1)
            columns << cells;
    }
    return columns;
}

} // namespace

void widenValueBoxes(QWidget* window)
{
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        layOutPages(tabs);
    const ColumnHeadings headings(window);
    for (QDateEdit* picker : window->findChildren<QDateEdit*>()) {
        if (const int missing = dateRoomMissing(picker))
            widenInPlace(picker, missing, window);
    }
    // Right to left, so that a column's place is still its own when it widens.
    QList<QList<QWidget*>> columns = rowColumns(window);
    std::sort(columns.begin(), columns.end(),
              [](const auto& a, const auto& b) { return a.first()->x() > b.first()->x(); });
    for (const QList<QWidget*>& cells : std::as_const(columns)) {
        int missing = 0;
        for (QWidget* cell : cells)
            missing = std::max(missing, valueRoomMissing(cell));
        if (missing > 0)
            widenColumn(cells, missing, window);
    }
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (isStatusPanel(control))
            continue;
        if (const int missing = valueRoomMissing(control))
            widenInPlace(control, missing, window);
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (const int missing = captionRoomMissing(button))
            widenInPlace(button, missing, window);
    }
    fitStatusBars(window);
    headings.keepOverColumns();
}

} // namespace vz::forms
