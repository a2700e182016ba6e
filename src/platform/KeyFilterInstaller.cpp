/*
 * Watches the key presses of an entry box and drops those its filter answers with 0. The installer
 * is a child of the box and is deleted with it.
 */
#include "platform/KeyFilterInstaller.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vz {

KeyFilterInstaller::KeyFilterInstaller(QLineEdit* box, KeyFilter filter)
    : QObject(box), m_filter(std::move(filter))
{
    box->installEventFilter(this);
}

bool KeyFilterInstaller::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return false;
    default:
        break;
    }
    // Backspace types "\b" and Enter "\r", so both reach the filter by their codes 8 and 13.
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    // Only 0 matters: with any other answer the key goes on unchanged, not replaced by the
    // returned code.
    return m_filter(text.at(0).unicode()) == 0;
}

void installKeyFilter(QLineEdit* box, KeyFilter filter)
{
    new KeyFilterInstaller(box, std::move(filter));
}

void installKeyFilter(QLineEdit* box, QString (*filter)(int))
{
    // Text that is not a number gives 0 and so swallows the key.
    installKeyFilter(box, [filter](int key) { return filter(key).toInt(); });
}

} // namespace vz
