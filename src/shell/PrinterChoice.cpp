/*
 * Drives the printer settings screen through a screen state of named controls, without touching
 * widgets. open() fills the state from the saved settings, clicked() routes each control name to
 * its action, and save() reads the settings back out of the state. Beside that it keeps a grid of
 * the printer queue, which is refilled from the database after each change so that the grid and
 * the stored rows agree.
 */
#include "shell/PrinterChoice.h"

#include "data/AppSession.h"
#include "data/InfoStore.h"
#include "data/PrinterQueue.h"
#include "data/Printers.h"
#include "forms/ControlNames.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

namespace vz {

namespace {

const QString kDirect = QStringLiteral("Option1");
const QString kReportView = QStringLiteral("Option3");
const QString kStyle = QStringLiteral("Option2");
const QString kStyles = QStringLiteral("Frame3");
const QString kPort = QStringLiteral("Combo1");
const QString kBold = QStringLiteral("Check1");
const QString kMainList = QStringLiteral("List3");
const QString kSetDefault = QStringLiteral("Command3");
const QString kReverseFeed = QStringLiteral("Text1");
const QString kFeedAfter = QStringLiteral("Text3");
const QString kInstalled = QStringLiteral("List1");
const QString kSave = QStringLiteral("Command1");
const QString kAdd = QStringLiteral("Command4");
const QString kRemove = QStringLiteral("Command5");
const QString kSetSelected = QStringLiteral("Command6");
const QStringList kCloseButtons = {QStringLiteral("Command2"), QStringLiteral("Command7")};

constexpr int kStyleCount = 7;
constexpr int kMostFeedLines = 30;
const QString kOn = QStringLiteral("1");
const QString kOff = QStringLiteral("0");

// Brings a line count into 0 to 30 as text: 45 becomes "30" and -3 becomes "0". Used for loading
// and for saving, so both keep the same range.
QString feedLines(int lines)
{
    return QString::number(qBound(0, lines, kMostFeedLines));
}

} // namespace

PrinterChoice::PrinterChoice(AppSession& session, PrinterCatalog& printers, bool directTicked,
                             std::function<void()> close)
    : m_session(session), m_printers(printers), m_loadedDirect(directTicked),
      m_close(std::move(close)), m_queue(std::make_unique<FlexGrid>())
{
}

PrinterChoice::~PrinterChoice() = default;

void PrinterChoice::open()
{
    fillQueue();
    // A list control holds its entries as one text with line breaks between them; chosenPrinter()
    // splits it the same way.
    const QString installed = m_printers.printerNames().join(QLatin1Char('\n'));
    m_screen.setText(kMainList, installed);
    m_screen.setText(kInstalled, installed);
    // Stays disabled until an entry of the main list is clicked.
    m_screen.setEnabled(kSetDefault, false);
    const PrinterSettings s = loadPrinterSettings(m_session, m_loadedDirect);
    m_screen.setText(kFeedAfter, feedLines(s.feedLinesAfterBill));
    m_screen.setText(kReverseFeed, feedLines(s.reverseFeedLines));
    const QStringList printers = m_printers.printerNames();
    const qsizetype saved = printers.indexOf(s.selectedPrinter);
    // A single installed printer is chosen whatever was saved. Otherwise a saved name that is no
    // longer installed gives -1, which chosenPrinter() reads as no choice.
    m_screen.setRow(kMainList, printers.size() == 1 ? 0 : int(saved));
    m_screen.setText(kBold, s.boldFonts ? kOn : kOff);
    for (int i = 0; i < kStyleCount; ++i)
        m_screen.setText(forms::indexed(kStyle, i), kOff);
    // A saved style outside 0 to 6 leaves every style option off.
    if (s.style >= 0 && s.style < kStyleCount)
        m_screen.setText(forms::indexed(kStyle, s.style), kOn);
    // Any port other than 3 is shown as LPT1.
    m_screen.setText(kPort, s.port == 3 ? QStringLiteral("LPT3") : QStringLiteral("LPT1"));
    chooseDirect(s.directPrinter);
}

void PrinterChoice::chooseDirect(bool direct)
{
    // The chosen option first: the window lets an option go only by choosing another.
    m_screen.setText(direct ? kDirect : kReportView, kOn);
    m_screen.setText(direct ? kReportView : kDirect, kOff);
    // Report view only disables these controls; their values stay and are still read when saving.
    m_screen.setEnabled(kStyles, direct);
    m_screen.setEnabled(kFeedAfter, direct);
}

void PrinterChoice::clicked(const QString& control)
{
    if (control == kDirect || control == kReportView) {
        chooseDirect(control == kDirect);
    } else if (forms::ControlName::parse(control).array == kStyle) {
        // The options exclude each other by hand here. Clicking the one already on leaves it on.
        for (int i = 0; i < kStyleCount; ++i) {
            const QString option = forms::indexed(kStyle, i);
            if (option != control)
                m_screen.setText(option, kOff);
        }
        m_screen.setText(control, kOn);
    } else if (control == kMainList) {
        m_screen.setEnabled(kSetDefault, true);
    } else if (control == kSave) {
        save();
    } else if (control == kSetDefault) {
        setAsDefault();
    } else if (control == kAdd) {
        addToQueue();
    } else if (control == kRemove) {
        removeFromQueue();
    } else if (control == kSetSelected) {
        setSelectedAsDefault();
    } else if (kCloseButtons.contains(control) && m_close) {
        // The close callback may be empty, and the buttons then do nothing.
        m_close();
    }
}

PrinterSettings PrinterChoice::shownSettings() const
{
    PrinterSettings s;
    s.directPrinter = m_screen.text(kDirect) == kOn;
    for (int i = 0; i < kStyleCount; ++i) {
        // With no style on, the default of PrinterSettings stays.
        if (m_screen.text(forms::indexed(kStyle, i)) == kOn)
            s.style = i;
    }
    // The port is the last character of the shown text, so "LPT3" gives 3.
    s.port = m_screen.text(kPort).right(1).toInt();
    // Text that is not a number converts to 0, and the result is limited again because the user
    // can type any value.
    s.reverseFeedLines = feedLines(m_screen.text(kReverseFeed).toInt()).toInt();
    s.feedLinesAfterBill = feedLines(m_screen.text(kFeedAfter).toInt()).toInt();
    s.boldFonts = m_screen.text(kBold) == kOn;
    return s;
}

void PrinterChoice::save()
{
    const PrinterSettings s = shownSettings();
    // The last argument says whether the direct option differs from the state passed in at
    // construction.
    savePrinterSettings(m_session, s, s.directPrinter != m_loadedDirect);
}

QString PrinterChoice::chosenPrinter(const QString& list) const
{
    // Splitting an empty list still gives one empty entry, so row 0 then yields an empty name,
    // which callers treat as nothing chosen.
    const QStringList entries = m_screen.text(list).split(QLatin1Char('\n'));
    const int row = m_screen.row(list);
    return row >= 0 && row < entries.size() ? entries.at(row) : QString();
}

void PrinterChoice::setAsDefault()
{
    const QString printer = chosenPrinter(kMainList);
    if (printer.isEmpty())
        return;
    SelectPrinter(m_printers, printer);
    // The desktop user's own default follows where the system allows it; the program's choice
    // above stands either way.
    m_printers.makeUserDefault(printer);
    // The name is stored so that open() can find it again in the main list.
    InfoStore(m_session.db()).write(InfoRow::SelectedPrinterName, Value(printer));
}

void PrinterChoice::fillQueue()
{
    const QList<QPair<int, QString>> rows = PrinterQueue::printers(m_session.db());
    m_queue->clear();
    m_queue->setCols(4);
    // One row more than the queue has, for the headings; printer r therefore sits in grid row r +
    // 1.
    m_queue->setRows(int(rows.size()) + 1);
    m_queue->setText(0, 1, QStringLiteral("SNO"));
    m_queue->setText(0, 2, QStringLiteral("PrinterName"));
    m_queue->setText(0, 3, QStringLiteral("Def"));
    for (int r = 0; r < rows.size(); ++r) {
        const bool isDefault = rows[r].first == m_session.globals.defaultPrinterSno;
        m_queue->setText(r + 1, 1, QString::number(rows[r].first));
        m_queue->setText(r + 1, 2, rows[r].second);
        m_queue->setText(r + 1, 3, isDefault ? QStringLiteral("-1") : QStringLiteral("0"));
    }
    // Column 0 holds the running number, not shown.
    m_queue->setColWidth(0, 0);
    m_queue->setColWidth(1, twipsToPixels(700));
    m_queue->setColWidth(2, twipsToPixels(3000));
    m_queue->setColWidth(3, twipsToPixels(700));
}

int PrinterChoice::currentQueueSno() const
{
    const int row = m_queue->currentRow();
    // Row 0 is the heading and a negative row means no selection. Both give 0, on which the
    // callers stop without doing anything.
    return row < 1 ? 0 : m_queue->text(row, 1).toInt();
}

void PrinterChoice::addToQueue()
{
    const QString printer = chosenPrinter(kInstalled);
    if (printer.isEmpty())
        return;
    if (!PrinterQueue::add(m_session.db(), printer))
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Printer exist"),
                                          QStringLiteral("Selected printer already exist. "
                                                         "Cannot add again"));
    // Refilled in either case; after a refusal the grid shows the same rows again.
    fillQueue();
}

void PrinterChoice::removeFromQueue()
{
    const int sno = currentQueueSno();
    if (sno == 0)
        return;
    // The globals go along because the default printer is kept there, and fillQueue() reads them
    // to mark the default row.
    PrinterQueue::remove(m_session.db(), sno, m_session.globals);
    fillQueue();
}

void PrinterChoice::setSelectedAsDefault()
{
    const int sno = currentQueueSno();
    if (sno == 0)
        return;
    PrinterQueue::setDefault(m_session.db(), sno, m_session.globals);
    // Must follow setDefault(), since the name is taken from the globals handed to it.
    SelectPrinter(m_printers, m_session.globals.defaultPrinterName);
    fillQueue();
}

} // namespace vz
