#include "platform/WholeValueColumns.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

namespace vz {

namespace {

constexpr const char* kWatcherProperty = "vzWholeValueColumns";
// A column of names keeps room for this many characters when it gives room to its neighbours.
constexpr int kNameRoom = 10;

} // namespace

WholeValueColumns::WholeValueColumns(QTableView* view, int headingRows)
    : QObject(view), m_view(view), m_headingRows(headingRows)
{
    setObjectName(QStringLiteral("wholeValueColumns"));
    m_view->setWordWrap(false);
    m_pending.setSingleShot(true);
    m_pending.setInterval(0);
    connect(&m_pending, &QTimer::timeout, this, &WholeValueColumns::fitNow);

    QAbstractItemModel* model = m_view->model();
    // A reset lays the headings out anew at their default width; columns gone take their
    // designed widths with them.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_designed.clear();
        fitLater();
    });
    const auto columnsChanged = [this] {
        const int columns = m_view->model()->columnCount();
        for (auto it = m_designed.begin(); it != m_designed.end();)
            it = it.key() >= columns ? m_designed.erase(it) : std::next(it);
        fitLater();
    };
    connect(model, &QAbstractItemModel::layoutChanged, this, &WholeValueColumns::fitLater);
    connect(model, &QAbstractItemModel::rowsInserted, this, &WholeValueColumns::fitLater);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &WholeValueColumns::fitLater);
    connect(model, &QAbstractItemModel::columnsInserted, this, columnsChanged);
    connect(model, &QAbstractItemModel::columnsRemoved, this, columnsChanged);
    connect(model, &QAbstractItemModel::dataChanged, this, &WholeValueColumns::fitLater);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &WholeValueColumns::fitLater);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { sectionResized(column, newSize); });
    m_view->installEventFilter(this);
    // The viewport narrows without the grid resizing when the rows come to need a scroll bar.
    m_view->viewport()->installEventFilter(this);
}

WholeValueColumns* WholeValueColumns::watch(QTableView* view, int headingRows)
{
    if (WholeValueColumns* watcher = of(view))
        return watcher;
    auto* watcher = new WholeValueColumns(view, headingRows);
    view->setProperty(kWatcherProperty, QVariant::fromValue<QObject*>(watcher));
    return watcher;
}

WholeValueColumns* WholeValueColumns::of(const QTableView* view)
{
    return qobject_cast<WholeValueColumns*>(view->property(kWatcherProperty).value<QObject*>());
}

bool WholeValueColumns::mustShowWhole(const QString& text)
{
    // A name or a detail is two words or more with letters in them ("Cash Sale", "Stock In
    // Hand"); a date with its month's name ("30 - September - 2026") has one.
    int words = 0;
    bool inWord = false;
    bool letters = false;
    for (const QChar c : text) {
        if (c.isSpace()) {
            words += inWord && letters ? 1 : 0;
            inWord = letters = false;
            continue;
        }
        inWord = true;
        letters = letters || c.isLetter();
    }
    words += inWord && letters ? 1 : 0;
    return words < 2;
}

int WholeValueColumns::designedWidth(int column) const
{
    return m_designed.value(column, m_view->horizontalHeader()->sectionSize(column));
}

void WholeValueColumns::holdAtLeast(int column, int width)
{
    if (m_least.value(column) == width)
        return;
    m_least.insert(column, width);
    fitLater();
}

bool WholeValueColumns::eventFilter(QObject* watched, QEvent* event)
{
    // A resized grid has another empty room to give.
    if ((watched == m_view &&
         (event->type() == QEvent::FontChange || event->type() == QEvent::Resize)) ||
        (watched == m_view->viewport() && event->type() == QEvent::Resize))
        fitLater();
    return QObject::eventFilter(watched, event);
}

void WholeValueColumns::fitLater()
{
    if (!m_pending.isActive())
        m_pending.start();
}

void WholeValueColumns::sectionResized(int column, int newSize)
{
    if (m_fitting)
        return;
    // The window set a width of its own (or the clerk dragged one): that is the design from now
    // on, widened again where it cuts a value.
    m_designed.insert(column, newSize);
    if (QApplication::mouseButtons() == Qt::NoButton)
        fitLater();
}

void WholeValueColumns::fitNow()
{
    m_pending.stop();
    const QAbstractItemModel* model = m_view->model();
    QHeaderView* header = m_view->horizontalHeader();
    const int columns = model->columnCount();
    const int rows = std::min(model->rowCount(), kMeasuredRows);
    const int gridLine = m_view->showGrid() ? 1 : 0;
    const QFontMetrics viewMetrics = m_view->fontMetrics();
    const int nameRoom = viewMetrics.averageCharWidth() * kNameRoom;
    // What a text in the view's font can take at the most: its characters' advances, each
    // looked up once, and a sixteenth more for the pairs a font sets further apart; a text of
    // other characters is laid out.
    struct CharacterAdvances {
        const QFontMetrics& metrics;
        std::array<int, 128> ascii;
        int bound(const QString& text)
        {
            int sum = 0;
            for (const QChar ch : text) {
                const char16_t code = ch.unicode();
                // A tab, a control or a character beyond ASCII: the text is laid out.
                if (code < 0x20 || code >= ascii.size())
                    return metrics.horizontalAdvance(text);
                int& advance = ascii[code];
                if (advance < 0)
                    advance = std::max(metrics.horizontalAdvance(ch), 0);
                sum += advance;
            }
            return sum + sum / 16 + 2;
        }
    } characters{viewMetrics, {}};
    characters.ascii.fill(-1);

    struct Column {
        bool shown = false;
        bool names = false; // holds a name or a detail: may give room
        int width = 0;
        int needed = 0;
        int namesNeed = 0; // what its longest name needs
    };
    std::vector<Column> layout(size_t(std::max(columns, 0)));
    for (int c = 0; c < columns; ++c) {
        Column& column = layout[size_t(c)];
        column.width = designedWidth(c);
        m_designed.insert(c, column.width); // before the first widening
        column.shown = !m_view->isColumnHidden(c) && column.width > 0;
        if (!column.shown)
            continue;
        if (!header->isHidden())
            column.needed = header->sectionSizeHint(c);
        column.needed = std::max(column.needed, m_least.value(c));
        // The widest text is found by its advance alone; the view measures that cell as it
        // draws it, with its margins. A text's advance is bounded first by the sum of its
        // characters' own (with room for the pairs a font sets apart): the texts are taken by
        // that bound, widest first, and laid out only while one could still be the widest of its
        // kind, so that a long list's thousands of cells are not laid out one by one.
        struct Candidate {
            int row;
            int bound;
        };
        std::vector<Candidate> candidates;
        candidates.reserve(size_t(rows));
        for (int r = 0; r < rows; ++r) {
            if (m_view->isRowHidden(r))
                continue;
            const QModelIndex index = model->index(r, c);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const QVariant font = index.data(Qt::FontRole);
            candidates.push_back({r, font.isValid()
                                         ? QFontMetrics(font.value<QFont>()).horizontalAdvance(text)
                                         : characters.bound(text)});
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.bound > b.bound; });
        QModelIndex widest;
        int widestAdvance = -1;
        QModelIndex longestName;
        int longestAdvance = -1;
        for (const Candidate& candidate : candidates) {
            const QModelIndex index = model->index(candidate.row, c);
            const QString text = index.data(Qt::DisplayRole).toString();
            const bool name = candidate.row >= m_headingRows && !mustShowWhole(text);
            if (name)
                column.names = true;
            if (candidate.bound < (name ? longestAdvance : widestAdvance))
                continue;
            const QVariant font = index.data(Qt::FontRole);
            const int advance = font.isValid()
                                    ? QFontMetrics(font.value<QFont>()).horizontalAdvance(text)
                                    : viewMetrics.horizontalAdvance(text);
            // Of two texts as wide, the one in the upper row is kept, as a walk down the rows
            // would keep it.
            QModelIndex& kept = name ? longestName : widest;
            int& keptAdvance = name ? longestAdvance : widestAdvance;
            if (advance > keptAdvance || (advance == keptAdvance && candidate.row < kept.row())) {
                keptAdvance = advance;
                kept = index;
            }
        }
        if (widest.isValid())
            column.needed =
                std::max(column.needed, m_view->sizeHintForIndex(widest).width() + gridLine);
        if (longestName.isValid())
            column.namesNeed = m_view->sizeHintForIndex(longestName).width() + gridLine;
    }

    int wanted = 0;
    for (const Column& column : layout) {
        if (column.shown)
            wanted += std::max({column.width, column.needed, column.namesNeed});
    }

    // The room the grid leaves empty right of its last column is taken first: no name is cut
    // while the window shows empty room beside it.
    int empty = m_view->viewport()->width();
    // Rows come before the scroll bar they need: its room is kept for it already.
    const QScrollBar* bar = m_view->verticalScrollBar();
    if (!bar->isVisible() && m_view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
        m_view->verticalHeader()->length() > m_view->viewport()->height())
        empty -= m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    for (const Column& column : layout) {
        if (column.shown)
            empty -= column.width;
    }
    empty = std::max(0, empty);

    // Each column short of room takes it from the columns of names nearest to it, as far as they
    // can give; what they cannot give widens the grid.
    for (int c = 0; c < columns; ++c) {
        Column& column = layout[size_t(c)];
        if (!column.shown || column.width >= column.needed)
            continue;
        int missing = column.needed - column.width;
        column.width = column.needed;
        const int fromEmpty = std::min(empty, missing);
        empty -= fromEmpty;
        missing -= fromEmpty;
        // Then from the columns designed wider than what they show (a column of short details),
        // down to their widest whole value.
        for (const bool names : {true, false}) {
            for (int distance = 1; distance < columns && missing > 0; ++distance) {
                for (const int d : {c - distance, c + distance}) {
                    if (d < 0 || d >= columns || missing == 0)
                        continue;
                    Column& donor = layout[size_t(d)];
                    if (!donor.shown || donor.names != names)
                        continue;
                    const int floor = names ? std::max(donor.needed, nameRoom) : donor.needed;
                    const int given = std::clamp(donor.width - floor, 0, missing);
                    donor.width -= given;
                    missing -= given;
                }
            }
        }
    }

    // What empty room is left goes to the columns of names that cut their longest, left first.
    for (Column& column : layout) {
        if (!column.shown || !column.names || empty == 0 || column.namesNeed <= column.width)
            continue;
        const int given = std::min(empty, column.namesNeed - column.width);
        column.width += given;
        empty -= given;
    }

    m_fitting = true;
    for (int c = 0; c < columns; ++c) {
        const Column& column = layout[size_t(c)];
        if (column.shown && header->sectionSize(c) != column.width)
            header->resizeSection(c, column.width);
    }
    m_fitting = false;
    if (std::exchange(m_wanted, wanted) != wanted)
        emit wantedWidthChanged();
}

} // namespace vz
