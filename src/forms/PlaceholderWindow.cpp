/*
 * Builds a bare window that holds one centred sentence with its caption filled in, and sets the
 * class name as the object name, under which Qt's findChild looks a widget up.
 */
#include "forms/PlaceholderWindow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vz {

PlaceholderWindow::PlaceholderWindow(const QString& className, const QString& caption,
                                     QWidget* parent)
    : QWidget(parent)
{
    setObjectName(className);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* note =
        new QLabel(tr("%1 is not available in this version of the program.").arg(caption), this);
    note->setObjectName(QStringLiteral("PlaceholderNote"));
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
}

} // namespace vz
