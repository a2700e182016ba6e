/*
 * Shows the rows of a LedgerPickList in a frame of eight fixed rows and lets the keyboard choose
 * one. Keyboard focus is the highlight: the event filter on the code boxes repaints a row as focus
 * comes and goes, and sends key presses to keyOnRow. That moves the list first and then either
 * shifts the focus or rewrites the cells. A choice or a cancel hides the panel before its signal
 * goes out.
 */
#include "accounts/LedgerPickPanel.h"

#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <utility>

namespace vz::accounts {

namespace {

const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);

constexpr int kRowPitch = 350; // twips from one row to the next
// Also sets the panel's width: 6570 + 1500 + 150 = 8220 twips.
constexpr int kRightWidth = 1500;

// Sets both pairs of roles because a line edit draws with Base and Text, a label with Window and
// WindowText. Without the auto fill a label would not paint its background.
void paint(QWidget* w, const QColor& background, const QColor& text)
{
    QPalette p = w->palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window}) {
        p.setColor(role, background);
    }
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) {
        p.setColor(role, text);
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

} // namespace

LedgerPickPanel::LedgerPickPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Pan"));
    paint(this, kBlue, kWhite);
    setFrameShape(QFrame::Box);
    QFont font(QStringLiteral("Arial"), 10, QFont::Bold);
    for (int i = 0; i < LedgerPickList::kPanelRows; ++i) {
        const auto name = [i](const char* array) {
            return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i);
        };
        Row row{new QLineEdit(this), new QLabel(this), new QLabel(this), new QLabel(this)};
        row.code->setObjectName(name("T1"));
        row.code->setReadOnly(true);
        row.code->setAlignment(Qt::AlignCenter);
        row.code->setFrame(false);
        // Only the code box is watched, as it alone takes the focus for its row.
        row.code->installEventFilter(this);
        row.name->setObjectName(name("L1"));
        row.middle->setObjectName(name("L2"));
        row.right->setObjectName(name("L3"));
        row.middle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int top = 10 + kRowPitch * i;
        row.code->setGeometry(twipsRect(90, top, 1000, 330));
        row.name->setGeometry(twipsRect(1125, top, 3900, 330));
        row.middle->setGeometry(twipsRect(5085, top, 1400, 330));
        row.right->setGeometry(twipsRect(6570, top, kRightWidth, 330));
        for (QWidget* w : {static_cast<QWidget*>(row.code), static_cast<QWidget*>(row.name),
                           static_cast<QWidget*>(row.middle), static_cast<QWidget*>(row.right)}) {
            w->setFont(font);
            paint(w, kBlue, kWhite);
        }
        m_rows << row;
    }
    resize(twipsToPixels(6570 + kRightWidth + 150), twipsToPixels(2815));
    clearRows();
}

void LedgerPickPanel::showRows(QList<PickCells> rows)
{
    m_list.load(std::move(rows));
    const int count = m_list.count();
    // Three rows give 3 * 350 + 150 = 1200 twips; a list longer than the panel gets the fixed
    // height and scrolls.
    const int panelTwips = count <= LedgerPickList::kPanelRows ? count * kRowPitch + 150 : 2815;
    resize(width(), twipsToPixels(panelTwips));
    for (int i = 0; i < m_rows.size(); ++i) {
        const bool used = i < m_list.visibleRows();
        m_rows[i].code->setFocusPolicy(used ? Qt::StrongFocus : Qt::NoFocus);
        for (QWidget* w :
             {static_cast<QWidget*>(m_rows[i].code), static_cast<QWidget*>(m_rows[i].name),
              static_cast<QWidget*>(m_rows[i].middle), static_cast<QWidget*>(m_rows[i].right)})
            w->setVisible(used);
    }
    showCells();
    show();
    raise();
    // Comes after show(), since a hidden box cannot take the focus. load() has put the highlight
    // on row 0, and the focus event paints it.
    m_rows[0].code->setFocus();
}

// Empties and hides the widgets but leaves m_list loaded; Escape clears that separately.
void LedgerPickPanel::clearRows()
{
    for (const Row& row : std::as_const(m_rows)) {
        row.code->clear();
        row.name->clear();
        row.middle->clear();
        row.right->clear();
        row.code->setFocusPolicy(Qt::NoFocus);
        for (QWidget* w : {static_cast<QWidget*>(row.code), static_cast<QWidget*>(row.name),
                           static_cast<QWidget*>(row.middle), static_cast<QWidget*>(row.right)})
            w->hide();
    }
    hide();
}

void LedgerPickPanel::showCells()
{
    for (int i = 0; i < m_list.visibleRows(); ++i) {
        const PickCells& cells = m_list.shownAt(i);
        m_rows[i].code->setText(cells[0]);
        m_rows[i].name->setText(cells[1]);
        m_rows[i].middle->setText(cells[2]);
        m_rows[i].right->setText(cells[3]);
    }
}

void LedgerPickPanel::highlight(int row, bool on)
{
    const Row& r = m_rows.at(row);
    for (QWidget* w : {static_cast<QWidget*>(r.code), static_cast<QWidget*>(r.name),
                       static_cast<QWidget*>(r.middle), static_cast<QWidget*>(r.right)})
        paint(w, on ? kWhite : kBlue, on ? kBlue : kWhite);
}

void LedgerPickPanel::keyOnRow(int key)
{
    // Kept from before the move, to tell a moved highlight from a scrolled list.
    const int before = m_list.panelRow();
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (!(key == Qt::Key_Down ? m_list.down() : m_list.up()))
            return;
        // With ten rows and the highlight on panel row 7, Down takes the position from 7 to 8
        // while the panel row stays 7. The focus is already right, and only the texts change, now
        // starting from row 1.
        if (m_list.panelRow() == before)
            showCells(); // scrolled under the highlight
        else
            m_rows[m_list.panelRow()].code->setFocus();
        return;
    case Qt::Key_Escape:
        clearRows();
        m_list.clear();
        emit cancelled();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const Row& row = m_rows.at(before);
        // Both texts are copied before clearRows empties the boxes. The name goes out as shown,
        // with its leading blank.
        const QString code = row.code->text();
        const QString name = row.name->text();
        clearRows();
        emit chosen(code, name);
        return;
    }
    default:
        return;
    }
}

bool LedgerPickPanel::eventFilter(QObject* watched, QEvent* event)
{
    const int row = [&] {
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].code == watched)
                return i;
        }
        return -1;
    }();
    if (row < 0)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        // Every key press is consumed, also those keyOnRow ignores, so Tab cannot carry the focus
        // off the highlighted row.
        keyOnRow(static_cast<QKeyEvent*>(event)->key());
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A click keeps the choice: the focus goes back to the highlighted row.
        m_rows[m_list.panelRow()].code->setFocus();
        return true;
    // Focus events are only observed: they go on to the base filter, so the box still handles them
    // itself.
    case QEvent::FocusIn:
        highlight(row, true);
        break;
    case QEvent::FocusOut:
        highlight(row, false);
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace vz::accounts
