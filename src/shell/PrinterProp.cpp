#include "shell/PrinterProp.h"

#include "data/AppSession.h"
#include "data/InfoStore.h"
#include "data/PrinterQueue.h"
#include "data/Printers.h"
#include "forms/ControlNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vz {

namespace {

const char* const kStyleCaptions[] = {
    "0     Small Size Font (SNo, Code,  Name, Qty, Bon,  Batch,  Trade,  Gross,  Disc,  Stax, Net "
    "Amount)",
    "1    Half Paper Invoice (Small Fonts)",
    "2    Large Size with horizontal Lines-----------",
    "3  Smal Fonts Stylish",
    "4   Printed Cash memo Style",
    "5    Large size Font (Qty,  Bon,  Item Name,  Batch,  TP, Disc,  Stax,  Net Amount)",
    "6   USB+Net Work Printer( Panasonic), Install the Epson FX-870 Printer Driver for all",
};

using forms::named;

QSpinBox* feedBox(const QString& name)
{
    auto* box = named(new QSpinBox, name);
    box->setRange(0, 30);
    return box;
}

} // namespace

PrinterProp::PrinterProp(AppSession& session, PrinterCatalog& printers, bool directTicked,
                         QWidget* parent)
    : QWidget(parent), m_session(session), m_printers(printers), m_loadedDirect(directTicked),
      m_direct(named(new QRadioButton(tr("Use Direct Printer")), "Option1")),
      m_reportView(named(new QRadioButton(tr("Use Report View")), "Option3")),
      m_port(named(new QComboBox, "Combo1")),
      m_bold(named(new QCheckBox(tr("Use Bold Fonts")), "Check1")),
      m_mainList(named(new QListWidget, "List3")),
      m_setDefault(named(new QPushButton(tr("Set as Default")), "Command3")),
      m_reverseFeed(feedBox("Text1")), m_feedAfter(feedBox("Text3")),
      m_installed(named(new QListWidget, "List1")), m_queue(named(new QTableWidget(0, 3), "MSDP"))
{
    setObjectName(QStringLiteral("PrinterProp"));
    setWindowTitle(tr("Printer Settings"));

    auto* tabs = named(new QTabWidget, "SST");
    auto* main = named(new QWidget, "FRMmN");
    auto* mainLayout = new QGridLayout(main);
    mainLayout->addWidget(m_direct, 0, 0);
    mainLayout->addWidget(m_reportView, 0, 1);
    m_port->addItems({QStringLiteral("LPT1"), QStringLiteral("LPT3")});
    mainLayout->addWidget(m_port, 0, 2);
    auto* styles = named(new QGroupBox(tr("Select a Printing Style Case Please")), "Frame3");
    auto* stylesLayout = new QVBoxLayout(styles);
    for (int i = 0; i < 7; ++i) {
        auto* option = named(new QRadioButton(QString::fromLatin1(kStyleCaptions[i])),
                             QStringLiteral("Option2(%1)").arg(i));
        m_styles << option;
        stylesLayout->addWidget(option);
    }
    stylesLayout->addWidget(m_bold);
    mainLayout->addWidget(styles, 1, 0, 1, 2);
    auto* list = named(new QGroupBox(tr("Printers List")), "Frame4");
    auto* listLayout = new QGridLayout(list);
    listLayout->addWidget(m_mainList, 0, 0, 1, 2);
    listLayout->addWidget(m_setDefault, 1, 0, 1, 2);
    listLayout->addWidget(named(new QLabel(tr("Reverse Paper Feed")), "Label2"), 2, 0);
    listLayout->addWidget(m_reverseFeed, 2, 1);
    listLayout->addWidget(named(new QLabel(tr("Blank Space after the bill")), "Label1"), 3, 0);
    listLayout->addWidget(m_feedAfter, 3, 1);
    mainLayout->addWidget(list, 1, 2);
    auto* saveButton = named(new QPushButton(tr("&Save")), "Command1");
    auto* closeButton = named(new QPushButton(tr("&Close")), "Command2");
    mainLayout->addWidget(saveButton, 2, 1);
    mainLayout->addWidget(closeButton, 2, 2);
    tabs->addTab(main, tr("Main"));

    auto* queueTab = new QWidget;
    auto* queueLayout = new QGridLayout(queueTab);
    auto* installed = named(new QGroupBox(tr("Installed Printers")), "Frame1");
    (new QVBoxLayout(installed))->addWidget(m_installed);
    auto* queued = named(new QGroupBox(tr("Printer in Queue")), "Frame2");
    (new QVBoxLayout(queued))->addWidget(m_queue);
    m_queue->setHorizontalHeaderLabels({"SNO", "PrinterName", "Def"});
    m_queue->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_queue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* add = named(new QPushButton(tr("Add >>")), "Command4");
    auto* remove = named(new QPushButton(tr("<< Remove")), "Command5");
    auto* setSelected = named(new QPushButton(tr("Set Selected as Default")), "Command6");
    auto* closeQueue = named(new QPushButton(tr("Close")), "Command7");
    queueLayout->addWidget(installed, 0, 0, 4, 1);
    queueLayout->addWidget(add, 0, 1);
    queueLayout->addWidget(remove, 1, 1);
    queueLayout->addWidget(queued, 0, 2, 4, 1);
    queueLayout->addWidget(setSelected, 4, 2);
    queueLayout->addWidget(closeQueue, 4, 1);
    tabs->addTab(queueTab, tr("Printer Queue"));
    (new QVBoxLayout(this))->addWidget(tabs);

    connect(m_direct, &QRadioButton::toggled, this, &PrinterProp::updateStyleControls);
    connect(saveButton, &QPushButton::clicked, this, &PrinterProp::save);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(closeQueue, &QPushButton::clicked, this, &QWidget::close);
    connect(m_setDefault, &QPushButton::clicked, this, &PrinterProp::setAsDefault);
    connect(m_mainList, &QListWidget::itemClicked, this,
            [this] { m_setDefault->setEnabled(true); });
    connect(add, &QPushButton::clicked, this, &PrinterProp::addToQueue);
    connect(remove, &QPushButton::clicked, this, &PrinterProp::removeFromQueue);
    connect(setSelected, &QPushButton::clicked, this, &PrinterProp::setSelectedAsDefault);

    // Load.
    fillQueue();
    const QStringList installedPrinters = m_printers.printerNames();
    m_mainList->addItems(installedPrinters);
    m_installed->addItems(installedPrinters);
    m_setDefault->setEnabled(false);
    const PrinterSettings s = loadPrinterSettings(session, directTicked);
    m_feedAfter->setValue(s.feedLinesAfterBill);
    m_reverseFeed->setValue(s.reverseFeedLines);
    for (QListWidgetItem* item : m_mainList->findItems(s.selectedPrinter, Qt::MatchExactly))
        item->setSelected(true);
    if (m_mainList->count() == 1)
        m_mainList->setCurrentRow(0);
    m_bold->setChecked(s.boldFonts);
    (s.directPrinter ? m_direct : m_reportView)->setChecked(true);
    if (s.style >= 0 && s.style < m_styles.size())
        m_styles[s.style]->setChecked(true);
    m_port->setCurrentIndex(s.port == 3 ? 1 : 0);
    updateStyleControls();
}

PrinterSettings PrinterProp::shownSettings() const
{
    PrinterSettings s;
    s.directPrinter = m_direct->isChecked();
    for (int i = 0; i < m_styles.size(); ++i)
        if (m_styles[i]->isChecked())
            s.style = i;
    s.port = m_port->currentText().right(1).toInt();
    s.reverseFeedLines = m_reverseFeed->value();
    s.feedLinesAfterBill = m_feedAfter->value();
    s.boldFonts = m_bold->isChecked();
    return s;
}

void PrinterProp::save()
{
    const PrinterSettings s = shownSettings();
    savePrinterSettings(m_session, s, s.directPrinter != m_loadedDirect);
}

void PrinterProp::updateStyleControls()
{
    const bool direct = m_direct->isChecked();
    findChild<QGroupBox*>(QStringLiteral("Frame3"))->setEnabled(direct);
    m_feedAfter->setEnabled(direct);
}

void PrinterProp::setAsDefault()
{
    QListWidgetItem* item = m_mainList->currentItem();
    if (!item)
        return;
    SelectPrinter(m_printers, item->text());
    // The desktop user's own default follows where the system allows it; the program's choice
    // above stands either way.
    m_printers.makeUserDefault(item->text());
    InfoStore(m_session.db()).write(InfoRow::SelectedPrinterName, Value(item->text()));
}

void PrinterProp::fillQueue()
{
    const QList<QPair<int, QString>> rows = PrinterQueue::printers(m_session.db());
    m_queue->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const bool isDefault = rows[r].first == m_session.globals.defaultPrinterSno;
        m_queue->setItem(r, 0, new QTableWidgetItem(QString::number(rows[r].first)));
        m_queue->setItem(r, 1, new QTableWidgetItem(rows[r].second));
        m_queue->setItem(r, 2, new QTableWidgetItem(isDefault ? "-1" : "0"));
    }
}

int PrinterProp::currentQueueSno() const
{
    const int row = m_queue->currentRow();
    return row < 0 ? 0 : m_queue->item(row, 0)->text().toInt();
}

void PrinterProp::addToQueue()
{
    QListWidgetItem* item = m_installed->currentItem();
    if (!item)
        return;
    if (!PrinterQueue::add(m_session.db(), item->text()))
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Printer exist"),
                                          QStringLiteral("Selected printer already exist. "
                                                         "Cannot add again"));
    fillQueue();
}

void PrinterProp::removeFromQueue()
{
    const int sno = currentQueueSno();
    if (sno == 0)
        return;
    PrinterQueue::remove(m_session.db(), sno, m_session.globals);
    fillQueue();
}

void PrinterProp::setSelectedAsDefault()
{
    const int sno = currentQueueSno();
    if (sno == 0)
        return;
    PrinterQueue::setDefault(m_session.db(), sno, m_session.globals);
    SelectPrinter(m_printers, m_session.globals.defaultPrinterName);
    fillQueue();
}

} // namespace vz
