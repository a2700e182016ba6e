#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vz::test {

// Answers the program's real message boxes the way a person does: when a box appears, the button
// whose caption the script names is clicked. A box the script does not expect, or one whose title
// or text differ, is recorded as a problem and closed by its escape button, so a test never hangs
// on a box.
// Use it with TestEnv::useRealBoxes(), which lets the program draw its boxes with Qt.
class BoxAnswerer final : public QObject {
    Q_OBJECT
public:
    BoxAnswerer();
    ~BoxAnswerer() override;

    // The next box: its title, the caption of the button to click ("Yes", "No", "OK"; an
    // ampersand in the caption is ignored) and, when given, the text it must show. `whileShown`
    // runs while the box is up, before the click.
    void expect(const QString& title, const QString& button, const QString& text = {},
                std::function<void()> whileShown = {});

    struct Shown {
        QString title;
        QString text;
        QString clicked;
    };
    const QList<Shown>& transcript() const { return m_transcript; }
    QStringList titles() const;
    // Unexpected or mismatched boxes, and expected boxes never shown.
    QStringList problems() const;
    // True when no expected box is still waiting to be shown.
    bool allShown() const { return m_expected.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Expected {
        QString title;
        QString button;
        QString text;
        std::function<void()> whileShown;
    };
    void answer(QWidget* box);

    QList<Expected> m_expected;
    // The window the boxes come up over; a box shown while no window had the keyboard comes up
    // over the last one.
    QPointer<QWidget> m_under;
    QList<Shown> m_transcript;
    QStringList m_problems;
};

// Keys as a person types them: into whatever widget has the keyboard focus now, never into a
// widget named by the test.
namespace keys {

QWidget* focused();
// Lets the program handle what is waiting, as it does between a person's keys; every key below
// ends with it.
void settle();
// The object name of the focused widget, "" when none has the focus.
QString focusName();
// Types the text character by character into the focused widget (the focus may move on the way).
void type(const QString& text);
// Types as `type` does, with Shift pressed before each capital letter and let go after it, as a
// person types capitals.
void typeShifted(const QString& text);
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void enter();
// Types the text and presses Enter.
void typeEnter(const QString& text);
// Puts the text on the clipboard and pastes it into the focused widget with Ctrl+V.
void paste(const QString& text);
// The roads a clerk puts a copied text into a box by: Ctrl+V, Shift+Insert, the Paste entry of
// the box's own menu (right-click, then the entry's letter), and a text dragged from another
// program and dropped on the box.
enum class PasteRoad { CtrlV, ShiftInsert, Menu, Drop };
QList<PasteRoad> pasteRoads();
const char* roadName(PasteRoad road);
// Puts the text into the focused widget by `road`.
void pasteBy(PasteRoad road, const QString& text);

} // namespace keys

// The text a widget shows: a line edit's text, a label's or a button's caption, a combo box's
// current text, a group box's title.
QString shownText(const QWidget* widget);

} // namespace vz::test

Q_DECLARE_METATYPE(vz::test::keys::PasteRoad)

// Fails the running test when the boxes shown differ from the script.
#define VZ_VERIFY_BOXES(answerer)                                                                  \
    QVERIFY2((answerer).problems().isEmpty(), qPrintable((answerer).problems().join("\n")))
