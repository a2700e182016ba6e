#include "support/WindowCheck.h"

#include "data/Database.h"
#include "forms/BoxForm.h"
#include "forms/CellFormDelegate.h"
#include "forms/ColumnTotals.h"
#include "forms/FormWindow.h"
#include "forms/QueryGrid.h"
#include "forms/WholeBoxes.h"
#include "platform/FlexGrid.h"
#include "platform/WholeValueColumns.h"
#include "report/Formatter.h"
#include "support/WidgetDriver.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>

#include <algorithm>
#include <initializer_list>

namespace vz::test {

namespace {

// A caption needs this much room between its last letter and the next control on its line.
constexpr int kMinimumGap = 3;

// Holders of other controls: a control inside one is checked against it and its siblings.
bool holdsControls(const QWidget* widget)
{
    const QMetaObject* meta = widget->metaObject();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject ||
           qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QStackedWidget*>(widget);
}

// A panel of a status bar: the bar shows it, or hides it, in its place.
bool isStatusPanel(const QWidget* widget)
{
    const QWidget* bar = widget->parentWidget();
    return bar && bar->property(forms::kStatusBarProperty).toBool();
}

struct Control {
    QWidget* widget;
    QWidget* holder; // the control it lies in, or the window
    bool popUp;      // a frame hidden at opening that the window shows over the others
};

// Every control of the window that a clerk can come to see, with the control it lies in: the
// shown ones, those on every tab of a tab strip, and those of the frames hidden at opening that
// the window shows over the others when asked. The parts a control is made of (a box's buttons,
// a grid's scroll bars, a tab strip's bar) are not controls of their own, and a single control
// hidden at opening is left out (the window shows it in a state of its own).
void collect(QWidget* holder, QList<Control>& controls, QList<QWidget*>& shown)
{
    // What the clerk sees only later is shown for the check, and hidden again after it.
    auto showNow = [&shown](QWidget* widget) {
        if (widget->isHidden()) {
            widget->show();
            shown.prepend(widget);
            if (QWidget* parent = widget->parentWidget(); parent && parent->layout())
                parent->layout()->activate();
        }
    };
    for (QObject* child : holder->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow())
            continue;
        if (auto* stack = qobject_cast<QStackedWidget*>(widget)) { // a tab strip's pages
            auto* tabs = qobject_cast<QTabWidget*>(holder);
            if (!tabs)
                continue;
            // A strip lays out its pages once it is seen, on a resize.
            QResizeEvent resize(tabs->size(), tabs->size());
            QCoreApplication::sendEvent(tabs, &resize);
            for (int index = 0; index < stack->count(); ++index) {
                QWidget* page = stack->widget(index);
                page->setGeometry(stack->rect());
                showNow(page);
                collect(page, controls, shown);
            }
            continue;
        }
        const bool holds = holdsControls(widget);
        // A status bar's panel hidden at opening shows in its own place when asked.
        if (widget->isHidden() && !holds && !isStatusPanel(widget))
            continue;
        controls << Control{widget, holder, widget->isHidden()};
        if (holds || qobject_cast<QTabWidget*>(widget)) {
            showNow(widget);
            if (widget->layout())
                widget->layout()->activate();
            collect(widget, controls, shown);
        }
    }
}

// The controls of a window (collect) for one check: what was shown for it is hidden again when
// the check is done.
struct CollectedControls {
    explicit CollectedControls(QWidget* window)
    {
        if (window->layout())
            window->layout()->activate();
        collect(window, controls, shownHere);
    }
    ~CollectedControls()
    {
        for (QWidget* widget : std::as_const(shownHere))
            widget->hide();
    }
    CollectedControls(const CollectedControls&) = delete;
    CollectedControls& operator=(const CollectedControls&) = delete;

    QList<Control> controls;
    QList<QWidget*> shownHere;
};

QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty()
               ? QStringLiteral("<%1>").arg(widget->metaObject()->className())
               : widget->objectName();
}

// The text as drawn: an ampersand marks a shortcut where the control shows shortcuts.
QString shownText(const QString& text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

QString plainLabelText(const QLabel* label)
{
    QString text = label->text();
    if (Qt::mightBeRichText(text) && label->textFormat() != Qt::PlainText) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    return label->buddy() ? shownText(text) : text;
}

bool isPushButton(const QAbstractButton* button)
{
    return !qobject_cast<const QCheckBox*>(button) && !qobject_cast<const QRadioButton*>(button);
}

// The part of a button, tick or option where the style draws its caption, in its own
// coordinates.
QRect buttonContents(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(element, &option, button);
}

// Where a label of the size given draws its caption, in its own coordinates: inside its frame
// and margin, less the indent a framed label keeps on the side its caption is aligned to.
QRect labelInner(const QLabel* label, const QSize& size)
{
    const QRect contents = label->contentsRect();
    const int margin = label->margin();
    QRect inner(QPoint(contents.left() + margin, contents.top() + margin),
                QSize(size.width() - (label->width() - contents.width()) - 2 * margin,
                      size.height() - (label->height() - contents.height()) - 2 * margin));
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0 && (label->alignment() & Qt::AlignLeft))
        inner.setLeft(inner.left() + indent);
    if (indent > 0 && (label->alignment() & Qt::AlignRight))
        inner.setRight(inner.right() - indent);
    return inner;
}

// Where a label placed at `box` (in its holder's coordinates) draws its caption: empty for a
// label without one.
QRect labelCaptionAt(const QLabel* label, const QRect& box)
{
    if (label->pixmap().isNull() == false)
        return {};
    const QString text = plainLabelText(label);
    if (text.trimmed().isEmpty())
        return {};
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return QFontMetrics(label->font())
        .boundingRect(labelInner(label, box.size()), flags, text)
        .translated(box.topLeft());
}

// Where a control's caption is drawn, in its holder's coordinates: empty for a control without
// a caption.
QRect captionRect(const QWidget* widget)
{
    const QFontMetrics metrics(widget->font());
    const QRect box = widget->geometry();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return labelCaptionAt(label, box);
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        const QString text = shownText(button->text());
        if (text.trimmed().isEmpty())
            return {};
        const QRect contents = buttonContents(button);
        const int width = metrics.horizontalAdvance(text);
        QRect drawn(contents.left(), contents.top(), width, contents.height());
        if (isPushButton(button)) // its caption is centred
            drawn.moveLeft(contents.left() + (contents.width() - width) / 2);
        return drawn.translated(box.topLeft());
    }
    return {};
}

// The room a control gives its caption, in its holder's coordinates.
QRect captionRoom(const QWidget* widget)
{
    const QRect box = widget->geometry();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return labelInner(label, box.size()).translated(box.topLeft());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        // A tick's caption may use the control's whole width after its mark.
        QRect contents = buttonContents(button);
        if (!isPushButton(button))
            contents.setRight(button->rect().right());
        return contents.translated(box.topLeft());
    }
    return box;
}

// Where the text of a control starts, seen from its left neighbour, in its holder's
// coordinates: a box's or a panel's border, a plain caption's first letter.
int visibleStart(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->frameShape() == QFrame::NoFrame && !label->autoFillBackground()) {
            const QRect caption = captionRect(widget);
            return caption.isEmpty() ? widget->geometry().right() : caption.left();
        }
    }
    return widget->geometry().left();
}

int amountRoom(const QWidget* widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth =
            edit->hasFrame()
                ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                : 0;
        const QRect contents =
            edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QMargins margins = edit->textMargins();
        return contents.width() - margins.left() - margins.right() - 4; // the box's own margin
    }
    return captionRoom(widget).width();
}

bool onOneLine(const QRect& a, const QRect& b)
{
    const int top = std::max(a.top(), b.top());
    const int bottom = std::min(a.bottom(), b.bottom());
    return bottom - top + 1 >= std::min(a.height(), b.height()) / 2;
}

// A control is named in a list by its own name or, for an element of a control array, by the
// array's name.
bool named(const QStringList& names, const QWidget* widget)
{
    const QString name = widget->objectName();
    return names.contains(name) || names.contains(name.section(QLatin1Char('('), 0, 0));
}

bool pairAllowed(const WindowCheckExceptions& exceptions, const QWidget* a, const QWidget* b)
{
    return named(exceptions.overlapping, a) || named(exceptions.overlapping, b);
}

// The date with the longest texts: the last day of September (the longest month name), and in
// 2026 a Wednesday (the longest day name).
const QDate kLongestDate(2026, 9, 30);
constexpr double kWidestAmount = 123456789012.99;
const QString kLongName = QStringLiteral("Amount Receivable from : Muhammad Abdul Rehman Traders");

// What a grid's column holds, told by its display format or else by its heading.
enum class Fill { Amount, Number, Date, Name };

Fill fillOf(const QString& heading, const QString& format)
{
    if (Formatter::isDateFormat(format))
        return Fill::Date;
    if (format.contains(QLatin1Char('.')) || format.contains(QLatin1Char(',')))
        return Fill::Amount;
    const QString h = heading.toLower().remove(QLatin1Char(' '));
    const auto has = [&h](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(),
                           [&h](const char* word) { return h.contains(QLatin1String(word)); });
    };
    if (h.startsWith(QLatin1String("dat")) || has({"date"}))
        return Fill::Date;
    const bool code = has({"code", "#"}) || h.endsWith(QLatin1String("no"));
    if (!code && has({"name", "detail", "particular", "descr", "address", "remark", "narrat",
                      "city", "area", "company", "salesman", "customer", "supplier", "party",
                      "item", "bank", "group", "type"}))
        return Fill::Name;
    if (has({"amount", "amt",   "total",  "bal", "debit",  "credit", "price", "rate",
             "profit", "value", "val",    "tp",  "retail", "cost",   "net",   "disc",
             "paid",   "cash",  "receiv", "pay", "sale",   "purch",  "exp",   "curr"}))
        return Fill::Amount;
    return Fill::Number;
}

// The text a grid filled by hand shows for the fill.
QString fillText(Fill fill, const QString& format)
{
    switch (fill) {
    case Fill::Amount:
        return format.isEmpty() ? QString::number(kWidestAmount, 'f', 2)
                                : Formatter::format(kWidestAmount, format);
    case Fill::Number:
        return QStringLiteral("123456");
    case Fill::Date:
        return Formatter::format(kLongestDate,
                                 format.isEmpty() ? QStringLiteral("dd-mmm-yyyy") : format);
    case Fill::Name:
        return kLongName;
    }
    return {};
}

// The value a grid of a statement reads for the fill: dates as they are stored.
Value fillValue(Fill fill)
{
    switch (fill) {
    case Fill::Amount:
        return Value(kWidestAmount);
    case Fill::Number:
        return Value(123456);
    case Fill::Date:
        return Value(kLongestDate.toString(Qt::ISODate));
    case Fill::Name:
        return Value(kLongName);
    }
    return {};
}

constexpr int kFilledRows = 3;
// A box taking more characters than this takes a text.
constexpr int kLongestNumber = 15;

void fillHandGrid(QTableWidget* grid)
{
    const int headingRows = qobject_cast<FlexGrid*>(grid) ? 1 : 0;
    if (grid->columnCount() == 0)
        return;
    // An editing grid hands no change of the fill to its window.
    const QSignalBlocker quiet(grid);
    grid->setRowCount(std::max(grid->rowCount(), headingRows + kFilledRows));
    for (int c = 0; c < grid->columnCount(); ++c) {
        QString heading;
        if (headingRows > 0) {
            if (const QTableWidgetItem* item = grid->item(0, c))
                heading = item->text();
        } else if (const QTableWidgetItem* item = grid->horizontalHeaderItem(c)) {
            heading = item->text();
        }
        const QString text = fillText(fillOf(heading, {}), {});
        for (int r = headingRows; r < headingRows + kFilledRows; ++r) {
            if (QTableWidgetItem* item = grid->item(r, c))
                item->setText(text);
            else
                grid->setItem(r, c, new QTableWidgetItem(text));
        }
    }
}

void fillStatementGrid(QueryGrid* grid, Database& db)
{
    QueryRowsModel& rows = grid->rows();
    if (rows.resultColumns() == 0)
        return;
    QStringList columns;
    Params row;
    for (int result = 0; result < rows.resultColumns(); ++result) {
        const int view = rows.viewColumn(result);
        const QString heading = view >= 0 && view < rows.columnCount()
                                    ? rows.headerText(view)
                                    : QStringLiteral("Hidden%1").arg(result);
        QString alias = heading;
        columns << QStringLiteral("? AS \"%1\"").arg(alias.replace('"', QStringLiteral("\"\"")));
        row << fillValue(fillOf(heading, rows.formats().value(result)));
    }
    QStringList selects;
    Params params;
    for (int r = 0; r < kFilledRows; ++r) {
        selects << QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "));
        params << row;
    }
    grid->load(db, selects.join(QStringLiteral(" UNION ALL ")), params);
}

// What a grid cuts: a heading, a value that is no name, a row at its height, a name while the
// grid leaves room empty beside its columns.
QStringList gridFindings(const QTableView* view)
{
    QStringList found;
    const QAbstractItemModel* model = view->model();
    const QHeaderView* header = view->horizontalHeader();
    const int headingRows = qobject_cast<const FlexGrid*>(view) ? 1 : 0;
    const int gridLine = view->showGrid() ? 1 : 0;
    const int rows = std::min(model->rowCount(), 50);
    int empty = view->viewport()->width();
    for (int c = 0; c < model->columnCount(); ++c)
        empty -= view->isColumnHidden(c) ? 0 : view->columnWidth(c);
    for (int c = 0; c < model->columnCount(); ++c) {
        const int width = view->columnWidth(c);
        if (view->isColumnHidden(c) || width == 0)
            continue;
        if (!header->isHidden() && header->sectionSizeHint(c) > width)
            found << QStringLiteral("heading \"%1\" is cut (%2 of %3 pixels)")
                         .arg(model->headerData(c, Qt::Horizontal).toString())
                         .arg(width)
                         .arg(header->sectionSizeHint(c));
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = model->index(r, c);
            const QString text = index.data().toString();
            if (text.isEmpty() || view->isRowHidden(r))
                continue;
            const bool whole = r < headingRows || WholeValueColumns::mustShowWhole(text);
            const int needed = view->sizeHintForIndex(index).width() + gridLine;
            if (!whole && needed > width && empty > 0) {
                found << QStringLiteral("\"%1\" is cut in column %2 (%3 of %4 pixels) while %5 "
                                        "pixels of the grid stand empty")
                             .arg(text)
                             .arg(c)
                             .arg(width)
                             .arg(needed)
                             .arg(empty);
                break;
            }
            if (whole && needed > width) {
                found << QStringLiteral("\"%1\" is cut in column %2 (%3 of %4 pixels)")
                             .arg(text)
                             .arg(c)
                             .arg(width)
                             .arg(needed);
                break;
            }
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
            if (metrics.height() > view->rowHeight(r)) {
                found << QStringLiteral("row %1 is cut at its height").arg(r);
                break;
            }
        }
    }
    return found;
}

// A control of the window's own, not a part of another (a date picker's or a list box's text
// box, a grid's editor).
bool isOwnControl(const QWidget* widget)
{
    const QString name = widget->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        return false;
    const QWidget* parent = widget->parentWidget();
    return !qobject_cast<const QAbstractSpinBox*>(parent) &&
           !qobject_cast<const QComboBox*>(parent) &&
           !qobject_cast<const QAbstractItemView*>(parent ? parent->parentWidget() : nullptr);
}

// The widest text a control shows: the one its window names (a figure with its caption, a
// code with its name), as many digits as a short box takes, the widest amount.
QString widestFigure(const QWidget* widget)
{
    const QString named = widget->property(forms::kWidestProperty).toString();
    if (!named.isEmpty())
        return named;
    const auto* box = qobject_cast<const QLineEdit*>(widget);
    if (box && box->maxLength() <= kLongestNumber)
        return QString(box->maxLength(), QLatin1Char('9'));
    if (widget->property(forms::kAmountProperty).toBool())
        return widestAmountText();
    return {};
}

// Every box, label, panel and list box of the window that shows a figure shows its widest.
void fillFigures(QWidget* window)
{
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const QString widest = widestFigure(widget);
        if (widest.isEmpty() || !isOwnControl(widget))
            continue;
        const QSignalBlocker quiet(widget);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(widest);
        } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            box->setText(widest);
            box->setCursorPosition(0);
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            list->addItem(widest);
            list->setCurrentIndex(list->count() - 1);
        }
    }
}

// The width a list box draws its chosen entry in.
int listRoom(const QComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    return list->style()
               ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
               .width() -
           2;
}

// A box or a list box that cuts the figure it shows (a number, a date, a code, anything but a
// name of several words).
QString cutFigure(const QWidget* widget)
{
    QString text;
    int room = 0;
    if (const auto* box = qobject_cast<const QLineEdit*>(widget); box && isOwnControl(box)) {
        text = box->displayText();
        room = amountRoom(box);
    } else if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
        text = list->currentText();
        room = listRoom(list);
    }
    if (text.trimmed().isEmpty() || !WholeValueColumns::mustShowWhole(text))
        return {};
    const int needed = QFontMetrics(widget->font()).horizontalAdvance(text);
    if (needed <= room)
        return {};
    return QStringLiteral("shows \"%1\" cut (%2 of %3 pixels)").arg(text).arg(room).arg(needed);
}

// Where a control lies in the window as its table places it: its place and its holders' as
// designed (a holder without a designed place where it is now).
QRect designedPlace(const QWidget* widget, const QWidget* window)
{
    const QVariant designed = widget->property(forms::kDesignedProperty);
    QRect place = designed.isValid() ? designed.toRect() : widget->geometry();
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        const QVariant at = up->property(forms::kDesignedProperty);
        place.translate(at.isValid() ? at.toRect().topLeft() : up->pos());
    }
    return place;
}

QRect placeNow(const QWidget* widget, const QWidget* window)
{
    return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
}

using Findings = QList<QPair<const QWidget*, QString>>;

// A caption standing right over a box as the window designs it heads the box's column: it stays
// over its column (its middle over the column) however the boxes were widened. One caption over
// several boxes cannot stand over each of them.
// Whether a label and a box are shown together and apart from the rows of a document: a frame
// hidden at opening (one of `hiddenAtOpening`) holds both or neither, and a label of a control
// array in a frame of boxes of control arrays is a cell of its rows, not a heading.
bool headsTogether(const QLabel* label, const QWidget* column,
                   const QList<QWidget*>& hiddenAtOpening)
{
    const auto element = [](const QWidget* w) {
        return w->objectName().endsWith(QLatin1Char(')')) &&
               w->objectName().contains(QLatin1Char('('));
    };
    if (element(label) && element(column) && label->parentWidget() == column->parentWidget())
        return false;
    return std::none_of(hiddenAtOpening.begin(), hiddenAtOpening.end(), [&](const QWidget* frame) {
        return frame->isAncestorOf(label) != frame->isAncestorOf(column);
    });
}

Findings headingFindings(const QWidget* window, const QList<QWidget*>& hiddenAtOpening)
{
    QList<const QWidget*> columns;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        const bool box = qobject_cast<const QLineEdit*>(widget) ||
                         qobject_cast<const QComboBox*>(widget) ||
                         qobject_cast<const QDateEdit*>(widget);
        if (box && isOwnControl(widget) && widget->property(forms::kDesignedProperty).isValid())
            columns << widget;
    }
    Findings found;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->property(forms::kDesignedProperty).isValid() || isStatusPanel(label))
            continue;
        const QRect at = designedPlace(label, window);
        const QRect caption = labelCaptionAt(label, at);
        if (caption.isEmpty())
            continue;
        const int middle = caption.center().x();
        const QWidget* heads = nullptr;
        QRect headsAt;
        int spanned = 0;
        for (const QWidget* column : std::as_const(columns)) {
            const QRect place = designedPlace(column, window);
            const int gap = place.top() - at.bottom() - 1;
            if (gap < -1 || gap > at.height() / 2 || !headsTogether(label, column, hiddenAtOpening))
                continue;
            if (place.left() >= caption.left() && place.right() <= caption.right())
                ++spanned;
            if (middle < place.left() || middle > place.right())
                continue;
            if (!heads || std::pair(column->isHidden(), place.top()) <
                              std::pair(heads->isHidden(), headsAt.top())) {
                heads = column;
                headsAt = place;
            }
        }
        const QString text = plainLabelText(label);
        if (spanned >= 2) {
            found << qMakePair(label, QStringLiteral("one caption \"%1\" heads %2 columns")
                                          .arg(text.simplified())
                                          .arg(spanned));
            continue;
        }
        if (!heads)
            continue;
        const int middleNow = captionRect(label)
                                  .translated(label->parentWidget()->mapTo(window, QPoint(0, 0)))
                                  .center()
                                  .x();
        const QRect column = placeNow(heads, window);
        if (middleNow < column.left() || middleNow > column.right())
            found << qMakePair(
                label, QStringLiteral("heading \"%1\" stands off its column %2 (its middle at "
                                      "%3, the column from %4 to %5)")
                           .arg(text, nameOf(heads))
                           .arg(middleNow)
                           .arg(column.left())
                           .arg(column.right()));
    }
    return found;
}

// The widest item code: the thirteen digits of a scanned bar code.
const QString kWidestCode = QStringLiteral("1234567890123");

// The caption heading a column of boxes as the window designs it: a label right over the first
// box with its middle over it.
QString headingOver(const QWidget* first, const QWidget* window)
{
    const QRect place = designedPlace(first, window);
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->property(forms::kDesignedProperty).isValid() || isStatusPanel(label))
            continue;
        const QRect at = designedPlace(label, window);
        const QRect caption = labelCaptionAt(label, at);
        const int gap = place.top() - at.bottom() - 1;
        if (caption.isEmpty() || gap < -1 || gap > at.height() / 2)
            continue;
        const int middle = caption.center().x();
        if (middle >= place.left() && middle <= place.right())
            return plainLabelText(label).simplified();
    }
    return {};
}

// The rows of a document (an invoice's, a card's lines): arrays of boxes, a box of each array on
// each row, under a caption naming the column. A box whose window names no widest figure shows
// the widest its heading tells of: an amount, a number, a code, a date (a name may be cut).
void fillDocumentCells(QWidget* window)
{
    static const QRegularExpression element(QStringLiteral("^(.+)\\((\\d+)\\)$"));
    QHash<QString, QList<QLineEdit*>> columns;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        const QRegularExpressionMatch match = element.match(box->objectName());
        if (match.hasMatch() && isOwnControl(box) &&
            box->property(forms::kDesignedProperty).isValid())
            columns[match.captured(1)] << box;
    }
    for (const QList<QLineEdit*>& cells : std::as_const(columns)) {
        if (cells.size() < 2 || !widestFigure(cells.first()).isEmpty())
            continue;
        const QLineEdit* first = *std::min_element(
            cells.begin(), cells.end(), [window](const QLineEdit* a, const QLineEdit* b) {
                return designedPlace(a, window).top() < designedPlace(b, window).top();
            });
        const QString heading = headingOver(first, window);
        if (heading.isEmpty())
            continue;
        const Fill fill = fillOf(heading, {});
        if (fill == Fill::Name)
            continue;
        const QString text = heading.contains(QLatin1String("code"), Qt::CaseInsensitive)
                                 ? kWidestCode
                                 : fillText(fill, {});
        for (QLineEdit* box : cells) {
            const QSignalBlocker quiet(box);
            box->setText(text);
            box->setCursorPosition(0);
        }
    }
}

// A total of a grid's column ends under that column, however the columns were widened.
Findings totalFindings(const QWidget* window)
{
    Findings found;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const QString gridName = label->property(forms::kTotalGridProperty).toString();
        if (gridName.isEmpty() || !label->isVisible() || plainLabelText(label).trimmed().isEmpty())
            continue;
        const auto* grid = window->findChild<const QTableView*>(gridName);
        const int column = label->property(forms::kTotalColumnProperty).toInt();
        if (!grid || column >= grid->model()->columnCount())
            continue;
        const QHeaderView* header = grid->horizontalHeader();
        const int left =
            grid->viewport()->mapTo(window, QPoint(header->sectionViewportPosition(column), 0)).x();
        const int right = left + header->sectionSize(column) - 1;
        const int end = captionRect(label)
                            .translated(label->parentWidget()->mapTo(window, QPoint(0, 0)))
                            .right();
        if (end < left || end > right + 1)
            found << qMakePair(label, QStringLiteral("total \"%1\" ends at %2, off its column %3 "
                                                     "(%4 to %5)")
                                          .arg(plainLabelText(label))
                                          .arg(end)
                                          .arg(column)
                                          .arg(left)
                                          .arg(right));
    }
    return found;
}

// What figure a clerk types into a box as its window designs the box for its width: "an amount"
// (built to hold the widest amount, or naming a widest figure with decimals), "a quantity", "a
// number" (naming a widest figure of digits), or, for a box of a document's rows that names none,
// what the caption heading its column tells of; nothing for a box of text, of a code (an item's
// code takes letters) or of a date.
QString figureHeld(const QLineEdit* box, const QWidget* window, const QString& opening)
{
    if (box->property(forms::kAmountProperty).toBool())
        return QStringLiteral("an amount");
    const QString widest = box->property(forms::kWidestProperty).toString();
    if (!widest.isEmpty()) {
        static const QRegularExpression figure(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
        if (widest == forms::widestItemCodeText() || !figure.match(widest).hasMatch())
            return {};
        if (widest == forms::widestQuantityText())
            return QStringLiteral("a quantity");
        return widest.contains(QLatin1Char('.')) ? QStringLiteral("an amount")
                                                 : QStringLiteral("a number");
    }
    // A figure its window shows in it as it opens.
    static const QRegularExpression shown(QStringLiteral("^\\s*-?\\d+(\\.\\d+)?\\s*$"));
    if (shown.match(opening).hasMatch())
        return QStringLiteral("a figure (it shows \"%1\" as its window opens)").arg(opening);
    static const QRegularExpression element(QStringLiteral("^(.+)\\((\\d+)\\)$"));
    const QRegularExpressionMatch match = element.match(box->objectName());
    if (!match.hasMatch() || !box->property(forms::kDesignedProperty).isValid())
        return {};
    // The first box of its array, as designed, under the caption of its column.
    const QWidget* first = box;
    int elements = 0;
    for (const QLineEdit* other : window->findChildren<QLineEdit*>()) {
        const QRegularExpressionMatch at = element.match(other->objectName());
        if (!at.hasMatch() || at.captured(1) != match.captured(1) || !isOwnControl(other) ||
            !other->property(forms::kDesignedProperty).isValid())
            continue;
        ++elements;
        if (designedPlace(other, window).top() < designedPlace(first, window).top())
            first = other;
    }
    const QString heading = elements >= 2 ? headingOver(first, window) : QString();
    if (heading.isEmpty() || heading.contains(QLatin1String("code"), Qt::CaseInsensitive))
        return {};
    switch (fillOf(heading, {})) {
    case Fill::Amount:
        return QStringLiteral("an amount");
    case Fill::Number:
        return QStringLiteral("a number");
    case Fill::Date:
    case Fill::Name:
        break;
    }
    return {};
}

// The form a box declares, as its one door asks its window now.
forms::BoxForm declaredForm(const QLineEdit* box)
{
    const auto* door = dynamic_cast<const forms::BoxValidator*>(box->validator());
    return door ? door->form() : forms::BoxForm();
}

// Whether the cells of a grid's view column can be edited, now or once the grid is switched to
// editing: a statement's grid whose rows take edits or whose owner takes them (a grid the clerk
// switches to editing), a grid of its own items whose typing opens an editor.
bool columnTakesEdits(const QTableView* view, int column)
{
    if (view->isColumnHidden(column))
        return false;
    if (const auto* grid = qobject_cast<const QueryGrid*>(view)) {
        const QueryRowsModel& rows = grid->rows();
        const int result = rows.resultColumn(column);
        return result >= 0 && !rows.isReadOnlyColumn(result) &&
               (rows.isEditable() || rows.edited) &&
               view->editTriggers() != QAbstractItemView::NoEditTriggers;
    }
    if (view->editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    const auto* grid = qobject_cast<const QTableWidget*>(view);
    if (!grid)
        return false;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (const QTableWidgetItem* item = grid->item(r, column);
            !item || (item->flags() & Qt::ItemIsEditable))
            return true;
    return false;
}

} // namespace

OpeningTexts openingTexts(QWidget* window)
{
    OpeningTexts texts;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>())
        texts.insert(box, box->text());
    return texts;
}

QStringList checkDeclaredForms(QWidget* window, const OpeningTexts& opening)
{
    QStringList findings;
    // A control array is named once, by its first box.
    QHash<QString, QStringList> undeclared;
    QStringList order;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!isOwnControl(box) || box->isReadOnly() || declaredForm(box).declared())
            continue;
        // A hidden box its window keeps for itself, that no event of the clerk's reaches.
        if (!box->validator() && box->isHidden())
            continue;
        const QString held = figureHeld(box, window, opening.value(box));
        if (held.isEmpty())
            continue;
        const QString array = box->objectName().section(QLatin1Char('('), 0, 0);
        if (!undeclared.contains(array))
            order << array;
        undeclared[array] << box->objectName() + QLatin1Char('\n') + held;
    }
    for (const QString& array : std::as_const(order)) {
        QStringList boxes = undeclared.value(array);
        std::sort(boxes.begin(), boxes.end(), [](const QString& a, const QString& b) {
            return std::pair(a.size(), a) < std::pair(b.size(), b);
        });
        const QString name = boxes.first().section(QLatin1Char('\n'), 0, 0);
        const QString held = boxes.first().section(QLatin1Char('\n'), 1);
        const QString more =
            boxes.size() > 1
                ? QStringLiteral(" (and %1 more boxes of its array)").arg(boxes.size() - 1)
                : QString();
        findings << QStringLiteral("%1: holds %2 but declares no form: any text is pasted or "
                                   "dropped into it%3")
                        .arg(name, held, more);
    }
    for (const QTableView* view : window->findChildren<QTableView*>()) {
        const QAbstractItemModel* model = view->model();
        if (!model || model->rowCount() == 0)
            continue;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (!columnTakesEdits(view, c))
                continue;
            const QString heading = model->headerData(c, Qt::Horizontal).toString();
            const auto* grid = qobject_cast<const QueryGrid*>(view);
            const QString format =
                grid ? grid->rows().formats().value(grid->rows().resultColumn(c)) : QString();
            const Fill fill = fillOf(heading, format);
            if ((fill != Fill::Amount && fill != Fill::Number) ||
                heading.contains(QLatin1String("code"), Qt::CaseInsensitive))
                continue;
            const auto* cells =
                dynamic_cast<const forms::CellFormDelegate*>(view->itemDelegateForColumn(c));
            if (!cells)
                cells = dynamic_cast<const forms::CellFormDelegate*>(view->itemDelegate());
            if (cells && cells->formOf(model->index(0, c)).declared())
                continue;
            findings << QStringLiteral("%1: column \"%2\" holds %3 but declares no form: any text "
                                       "is typed, pasted or dropped into it")
                            .arg(nameOf(view), heading,
                                 fill == Fill::Amount ? QStringLiteral("an amount")
                                                      : QStringLiteral("a number"));
        }
    }
    return findings;
}

void fillWidest(QWidget* window, Database& db)
{
    for (QTableView* view : window->findChildren<QTableView*>()) {
        if (auto* grid = qobject_cast<QueryGrid*>(view))
            fillStatementGrid(grid, db);
        else if (auto* grid = qobject_cast<QTableWidget*>(view))
            fillHandGrid(grid);
    }
    fillFigures(window);
    fillDocumentCells(window);
    keys::settle();
}

QString widestAmountText()
{
    return QStringLiteral("123456789012.00");
}

bool showsWhole(const QWidget* control)
{
    QString text;
    int room = 0;
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        text = box->displayText();
        room = amountRoom(box);
    } else if (const auto* list = qobject_cast<const QComboBox*>(control)) {
        text = list->currentText();
        room = listRoom(list);
    } else if (qobject_cast<const QLabel*>(control)) {
        const QRect caption = captionRect(control);
        const QRect space = captionRoom(control);
        return caption.isEmpty() ||
               (caption.left() >= space.left() && caption.right() <= space.right());
    }
    return QFontMetrics(control->font()).horizontalAdvance(text) <= room;
}

QRect visiblePart(QWidget* window)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!frame || !frame->mdiArea())
        return window->rect();
    QWidget* viewport = frame->mdiArea()->viewport();
    const QRect area(window->mapFrom(viewport, QPoint(0, 0)), viewport->size());
    return area.intersected(window->rect());
}

QRect reachablePart(QWidget* window)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!frame || !frame->mdiArea())
        return window->rect();
    QMdiArea* area = frame->mdiArea();
    QWidget* viewport = area->viewport();
    // How far a shown scroll bar moves the area's view each way from where it stands now.
    const auto reach = [](const QScrollBar* bar) {
        return bar->isVisible()
                   ? std::pair(bar->minimum() - bar->value(), bar->maximum() - bar->value())
                   : std::pair(0, 0);
    };
    const auto [left, right] = reach(area->horizontalScrollBar());
    const auto [up, down] = reach(area->verticalScrollBar());
    const QRect room = viewport->rect().adjusted(left, up, right, down);
    return QRect(window->mapFrom(viewport, room.topLeft()), room.size())
        .intersected(window->rect());
}

QStringList checkReachable(QWidget* window)
{
    const CollectedControls collected(window);
    const QList<Control>& controls = collected.controls;
    const QRect reach = reachablePart(window);
    QStringList findings;
    for (const Control& control : std::as_const(controls)) {
        const QWidget* widget = control.widget;
        if (!widget->isEnabled())
            continue;
        const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (!reach.contains(place))
            findings << QStringLiteral("%1: lies out of reach at %2,%3 %4 x %5 (the reachable "
                                       "part %6,%7 %8 x %9)")
                            .arg(nameOf(widget))
                            .arg(place.x())
                            .arg(place.y())
                            .arg(place.width())
                            .arg(place.height())
                            .arg(reach.x())
                            .arg(reach.y())
                            .arg(reach.width())
                            .arg(reach.height());
    }
    findings.removeDuplicates();
    return findings;
}

QStringList checkWindow(QWidget* window, const QRect& visible,
                        const WindowCheckExceptions& exceptions)
{
    QStringList findings;
    auto report = [&](const QWidget* widget, const QString& what) {
        if (!named(exceptions.ignored, widget))
            findings << nameOf(widget) + QStringLiteral(": ") + what;
    };

    const CollectedControls collected(window);
    const QList<Control>& controls = collected.controls;

    QRect extent;
    for (const Control& control : std::as_const(controls)) {
        if (control.holder == window)
            extent |= control.widget->geometry();
    }
    if (!window->rect().contains(extent))
        findings << QStringLiteral("%1: %2 x %3 is smaller than its controls' extent %4 x %5")
                        .arg(nameOf(window))
                        .arg(window->width())
                        .arg(window->height())
                        .arg(extent.right() + 1)
                        .arg(extent.bottom() + 1);

    for (qsizetype index = 0; index < controls.size(); ++index) {
        const Control& control = controls.at(index);
        QWidget* widget = control.widget;
        const QRect box = widget->geometry();
        const QRect room = control.holder == window ? visible : control.holder->rect();
        if (!room.contains(box))
            report(widget, control.holder == window
                               ? QStringLiteral("lies out of sight")
                               : QStringLiteral("lies outside %1").arg(nameOf(control.holder)));

        const QRect caption = captionRect(widget);
        if (!caption.isEmpty()) {
            QRect space = captionRoom(widget);
            // A button's caption keeps half a character from its edges: a caption filling its
            // button runs into the frame.
            const auto* button = qobject_cast<const QAbstractButton*>(widget);
            if (button && isPushButton(button)) {
                const int half = (QFontMetrics(widget->font()).averageCharWidth() + 1) / 2;
                space.adjust(half, 0, -half, 0);
            }
            if (caption.left() < space.left() || caption.right() > space.right())
                report(widget, QStringLiteral("caption \"%1\" is cut (%2 of %3 pixels)")
                                   .arg(widget->property("text").toString())
                                   .arg(caption.width())
                                   .arg(space.width()));
            else if (caption.height() > space.height() + 2)
                report(widget, QStringLiteral("caption \"%1\" is cut at its height")
                                   .arg(widget->property("text").toString()));
        }
        if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            const int title = QFontMetrics(group->font()).horizontalAdvance(group->title());
            if (!group->title().isEmpty() && title + 16 > group->width())
                report(widget, QStringLiteral("title \"%1\" is cut").arg(group->title()));
        }
        if (const auto* view = qobject_cast<const QTableView*>(widget)) {
            for (const QString& finding : gridFindings(view))
                report(widget, finding);
        }
        if (const auto* date = qobject_cast<const QDateEdit*>(widget)) {
            const QString longest = kLongestDate.toString(date->displayFormat());
            const int needed = QFontMetrics(date->font()).horizontalAdvance(longest);
            const auto* inner = date->findChild<QLineEdit*>();
            const int room = inner ? amountRoom(inner) : 0;
            if (needed > room)
                report(widget, QStringLiteral("too narrow for the date %1 (%2 of %3 pixels)")
                                   .arg(longest)
                                   .arg(room)
                                   .arg(needed));
        }
        // A box takes the widest figure its window names for it whole (a total the window
        // reckons, a figure typed): a shorter length would cut it as it is set or typed.
        if (const auto* box = qobject_cast<const QLineEdit*>(widget); box && isOwnControl(box)) {
            const QString widest = box->property(forms::kWidestProperty).toString();
            if (widest.size() > box->maxLength())
                report(widget, QStringLiteral("cuts the figure %1 to %2 characters")
                                   .arg(widest)
                                   .arg(box->maxLength()));
        }
        // A box of a few characters holds a number or a code: as many digits as it takes.
        if (const auto* box = qobject_cast<const QLineEdit*>(widget);
            box && isOwnControl(box) && box->maxLength() <= kLongestNumber) {
            const QString widest(box->maxLength(), QLatin1Char('9'));
            const int needed = QFontMetrics(box->font()).horizontalAdvance(widest);
            const int room = amountRoom(box);
            if (needed > room)
                report(widget, QStringLiteral("too narrow for the number %1 (%2 of %3 pixels)")
                                   .arg(widest)
                                   .arg(room)
                                   .arg(needed));
        }
        // An amount box holds the widest amount, unless it takes fewer characters.
        const auto* amountBox = qobject_cast<const QLineEdit*>(widget);
        if (widget->property(forms::kAmountProperty).toBool() &&
            (!amountBox || amountBox->maxLength() >= widestAmountText().size())) {
            const int needed = QFontMetrics(widget->font()).horizontalAdvance(widestAmountText());
            const int room = amountRoom(widget);
            if (needed > room)
                report(widget, QStringLiteral("too narrow for %1 (%2 of %3 pixels)")
                                   .arg(widestAmountText())
                                   .arg(room)
                                   .arg(needed));
        }

        if (const QString cut = cutFigure(widget); !cut.isEmpty())
            report(widget, cut);

        // Its neighbours in the same holder: none over it, the next on its line not touching
        // its caption.
        const QWidget* next = nullptr;
        for (qsizetype at = 0; at < controls.size(); ++at) {
            const Control& other = controls.at(at);
            if (other.holder != control.holder || at == index)
                continue;
            const QRect otherBox = other.widget->geometry();
            if (at > index && box.intersects(otherBox) && !control.popUp && !other.popUp &&
                !pairAllowed(exceptions, widget, other.widget))
                report(widget, QStringLiteral("overlaps %1").arg(nameOf(other.widget)));
            if (!caption.isEmpty() && otherBox.left() > box.left() && onOneLine(box, otherBox) &&
                !box.intersects(otherBox) && (!next || otherBox.left() < next->geometry().left()))
                next = other.widget;
        }
        if (next && visibleStart(next) - caption.right() - 1 < kMinimumGap)
            report(widget, QStringLiteral("caption \"%1\" touches %2")
                               .arg(widget->property("text").toString(), nameOf(next)));
    }
    for (const auto& [widget, what] : headingFindings(window, collected.shownHere))
        report(widget, what);
    for (const auto& [widget, what] : totalFindings(window))
        report(widget, what);
    findings.removeDuplicates();
    return findings;
}

} // namespace vz::test
