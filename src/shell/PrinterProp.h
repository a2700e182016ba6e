#pragma once

#include "shell/PrinterSettings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace vz {

struct AppSession;
class PrinterCatalog;

// "Printer Settings": the text print style, port, paper feeds, bold printing, direct printer or
// report view, the printer made the program's current one, and the F6 printer queue.
class PrinterProp : public QWidget {
    Q_OBJECT
public:
    PrinterProp(AppSession& session, PrinterCatalog& printers, bool directTicked,
                QWidget* parent = nullptr);

    // The buttons' work, callable from tests.
    void save();                 // "&Save"
    void setAsDefault();         // "Set as Default" (Main tab)
    void addToQueue();           // "Add >>"
    void removeFromQueue();      // "<< Remove"
    void setSelectedAsDefault(); // "Set Selected as Default"
    PrinterSettings shownSettings() const;

private:
    void fillQueue();
    void updateStyleControls();
    int currentQueueSno() const;

    AppSession& m_session;
    PrinterCatalog& m_printers;
    bool m_loadedDirect;
    QRadioButton* m_direct;
    QRadioButton* m_reportView;
    QComboBox* m_port;
    QList<QRadioButton*> m_styles;
    QCheckBox* m_bold;
    QListWidget* m_mainList;
    QPushButton* m_setDefault;
    QSpinBox* m_reverseFeed;
    QSpinBox* m_feedAfter;
    QListWidget* m_installed;
    QTableWidget* m_queue;
};

} // namespace vz
