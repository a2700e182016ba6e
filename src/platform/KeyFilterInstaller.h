#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

namespace vz {

// A keystroke filter: takes the character code of a typed key and returns the code to keep, or 0
// to swallow the key.
using KeyFilter = std::function<int(int)>;

// Applies a keystroke filter to every character typed into an entry box, Backspace (8) and Enter
// (13) included. Keys that type nothing (arrows, Delete) and the keys that move focus or close a
// dialog (Tab, Escape) are not filtered.
class KeyFilterInstaller final : public QObject {
public:
    KeyFilterInstaller(QLineEdit* box, KeyFilter filter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyFilter m_filter;
};

// Attaches a filter to the box for the box's lifetime.
void installKeyFilter(QLineEdit* box, KeyFilter filter);
// The same for a filter that answers with the kept code as decimal text.
void installKeyFilter(QLineEdit* box, QString (*filter)(int));

} // namespace vz
