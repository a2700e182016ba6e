#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;

namespace vz {
class UiPrompt;
}

namespace vz::forms {

// A box's keystroke filter: the character to type for a typed one, another in its place, or 0 to
// swallow it.
using CharacterFilter = std::function<int(int ascii)>;

// What pasting `pasted` into a box whose keys go through `filter` types: the text as its keys
// would type it one by one, or nothing when the filter swallows one of them or the text holds a
// character no key of a box types (a tab, a line break inside it). The line break a copied line
// or cell ends with is no part of the text.
std::optional<QString> typedForm(const QString& pasted, const CharacterFilter& filter);

// Pastes `pasted` into `box` as typing it would: the box takes the typed form whole, or keeps
// its text when the box's form (its validator) refuses the text the paste would leave, when there
// is no typed form or when it would not fit the box's length; the refusal is told through
// `prompt` (title "Paste ?") when there is one. The box's form is asked first, so that a refused
// paste types no key of it.
void pasteTyped(QLineEdit* box, const QString& pasted, const CharacterFilter& filter,
                UiPrompt* prompt);

// What is said of a pasted text a box does not take.
QString pasteRefusal(const QString& pasted);

// Catches every way a text is pasted into a box (the paste keys, the Paste entry of the box's
// menu, the selection the middle button pastes, a text dropped on it) and hands the text to
// `paste` in place of the box's own paste. A read-only box takes no paste at all.
class PasteGuard final : public QObject {
public:
    using Paste = std::function<void(QLineEdit* box, const QString& pasted)>;
    // Guards `box` for as long as it lives.
    static void guard(QLineEdit* box, Paste paste);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PasteGuard(QLineEdit* box, Paste paste);
    void pasteFrom(QLineEdit* box, const QString& pasted);

    Paste m_paste;
};

} // namespace vz::forms
