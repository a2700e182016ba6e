/*
 * Groups a window's radio buttons by parent and drives each set with real focus, key and mouse
 * events, gathering findings as text. For each set the grouping is read first, then the arrow keys
 * are tried, then the clicks, which do not depend on what the arrows left chosen. An event may
 * make the window close and delete its buttons, so the sets hold QPointers and the code looks
 * again after the events before it goes on.
 */
#include "support/OptionSetCheck.h"

#include "support/WidgetDriver.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>

namespace vz::test {

namespace {

using OptionSet = QList<QPointer<QRadioButton>>;

// Falls back to the class name, so a widget without an object name can still be reported.
QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// The options of the window by the parent that holds them, in the window's order.
QList<OptionSet> optionSets(QWidget* window)
{
    // The hash has no order of its own; this list keeps the holders as they were first met.
    QList<QWidget*> holders;
    QHash<QWidget*, OptionSet> byHolder;
    for (QRadioButton* option : window->findChildren<QRadioButton*>()) {
        QWidget* holder = option->parentWidget();
        if (!byHolder.contains(holder))
            holders << holder;
        byHolder[holder] << option;
    }
    QList<OptionSet> sets;
    for (QWidget* holder : std::as_const(holders))
        sets << byHolder.value(holder);
    return sets;
}

// A deleted option arrives here as null and counts as not usable.
bool usable(const QRadioButton* option)
{
    return option && option->isVisible() && option->isEnabled();
}

// Gives the names of all checked options in one string, so a caller comparing it with a single
// name also notices a second choice: "a, b" is not "a".
QString chosenIn(const OptionSet& set)
{
    QStringList chosen;
    for (const QPointer<QRadioButton>& option : set) {
        if (option && option->isChecked())
            chosen << nameOf(option);
    }
    return chosen.isEmpty() ? QStringLiteral("none") : chosen.join(QStringLiteral(", "));
}

// Reports only the first option that fails. The group's buttons must equal the set exactly: a
// group that also takes in a button under another parent fails, and so does one that leaves an
// option out.
QString oneGroupFinding(const OptionSet& set)
{
    QSet<QAbstractButton*> members;
    for (const QPointer<QRadioButton>& option : set)
        members << option.data();
    for (const QPointer<QRadioButton>& option : set) {
        if (!option)
            continue;
        const QButtonGroup* group = option->group();
        const bool sameMembers =
            group &&
            QSet<QAbstractButton*>(group->buttons().cbegin(), group->buttons().cend()) == members;
        if (!group || !group->exclusive() || !sameMembers)
            return nameOf(option) + QStringLiteral(": not one exclusive group with the options "
                                                   "beside it");
    }
    return {};
}

// On its round mark: a short caption leaves the rest of the button's width outside the click.
void click(QRadioButton* option)
{
    QStyleOptionButton look;
    look.initFrom(option);
    const QRect mark =
        option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &look, option);
    QTest::mouseClick(option, Qt::LeftButton, {}, mark.center());
    keys::settle();
}

// Each usable option clicked twice: chosen alone in its set, and kept chosen.
QStringList clickFindings(const OptionSet& set)
{
    QStringList findings;
    for (const QPointer<QRadioButton>& option : set) {
        if (!usable(option))
            continue;
        // Taken before the click, which may delete the option.
        const QString name = nameOf(option);
        click(option);
        if (!option)
            break;
        if (chosenIn(set) != name)
            findings << name + QStringLiteral(": a click leaves chosen: ") + chosenIn(set);
        // In an exclusive group a click on the chosen button changes nothing; a button that stands
        // alone would toggle off.
        click(option);
        if (!option)
            break;
        if (!option->isChecked())
            findings << name + QStringLiteral(": a click on it chosen clears it");
    }
    return findings;
}

// From the top left usable option, Down (or, for options side by side, Right) reaches another
// option of the set.
QString arrowFinding(const OptionSet& set)
{
    // Options that are hidden, disabled or refuse the focus cannot be reached by keys; with fewer
    // than two left there is nowhere to move.
    QList<QRadioButton*> reachable;
    for (const QPointer<QRadioButton>& option : set) {
        if (usable(option) && option->focusPolicy() != Qt::NoFocus)
            reachable << option;
    }
    if (reachable.size() < 2)
        return {};
    const auto topLeft = [](const QRadioButton* a, const QRadioButton* b) {
        // Pairs compare y before x, so an option at x 10, y 5 comes before one at x 0, y 20.
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    };
    QRadioButton* from = *std::min_element(reachable.cbegin(), reachable.cend(), topLeft);
    from->setFocus(Qt::TabFocusReason);
    keys::settle();
    if (QApplication::focusWidget() != from)
        return {}; // the window moved the focus on as it arrived
    // Right is tried only if Down left the focus where it was, as it may when the options stand in
    // one row.
    keys::press(Qt::Key_Down);
    if (QApplication::focusWidget() == from)
        keys::press(Qt::Key_Right);
    // Null when no widget has the focus; the set does not contain null, so this is reported as
    // "nothing".
    QWidget* reached = QApplication::focusWidget();
    if (reached == from)
        return nameOf(from) + QStringLiteral(": no arrow key moves to another option of its set");
    if (!reachable.contains(reached))
        return nameOf(from) + QStringLiteral(": an arrow key leaves its set for ") +
               (reached ? nameOf(reached) : QStringLiteral("nothing"));
    return {};
}

} // namespace

QStringList checkOptionSets(QWidget* window)
{
    QStringList findings;
    const QPointer<QWidget> alive(window);
    // The keys go to the focused widget of the active window.
    window->window()->activateWindow();
    // Returned as a finding, since the key checks would otherwise miss their target.
    if (!QTest::qWaitForWindowActive(window->window()))
        return {QStringLiteral("the window does not become active for the keys")};
    for (const OptionSet& set : optionSets(window)) {
        if (!alive)
            break;
        if (const QString finding = oneGroupFinding(set); !finding.isEmpty())
            findings << finding;
        if (const QString finding = arrowFinding(set); !finding.isEmpty())
            findings << finding;
        // The arrow keys may have closed the window, and clicks need it alive.
        if (!alive)
            break;
        findings << clickFindings(set);
    }
    return findings;
}

} // namespace vz::test
