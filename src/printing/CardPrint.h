#pragma once

#include "printing/InvoicePrintRequest.h"
#include "printing/PrintBuffer.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vz {
struct AppSession;
class Database;
class OptionTicks;
class RawPort;
class ReportPresenter;
class TextPage;
class TextWriter;
} // namespace vz

namespace vz::printing {

struct ViewedCard;

// The six windows that print a purchase card: the three entry windows and their viewers.
enum class CardWindow { Stock, StockEx, ShStock, StCard, StCardEx, ShStCard };

// The window of that class name; nothing for another name.
std::optional<CardWindow> cardWindowNamed(const QString& className);
bool isEntryWindow(CardWindow window);

// One card line as the printing window holds it, every cell as text.
struct CardPrintLine {
    QString code;
    QString name;
    QString price; // trade price, the unit cost in the short windows
    QString qty;
    QString disc; // percent
    QString net;
    QString bonus;
    QString retail;
    QString batch; // the viewers' batch; the entry windows' print takes it elsewhere
    QString stax;  // per unit
};

// What a window hands to its card print: the card as plain values, no widgets.
struct CardPrintSource {
    CardWindow window = CardWindow::Stock;
    qint32 number = 0;
    // The lines that print; rows past `lines` print as empty cells.
    int lineCount = 0;
    std::vector<CardPrintLine> lines;
    bool isReturn = false;
    // The card is stored (saved, or a saved card loaded for change); always so in a viewer.
    bool savedOrLoaded = true;
    // The header texts: the card number caption as the window shows it (the entry windows'
    // "Card # : " line, the viewers' bare number), the supplier caption, the card's date (or,
    // when it is not a date, the text shown) and the total caption ("0.00").
    QString cardNoText;
    QString supplierText;
    QDate date;
    QString dateText;
    QString totalText;
    // The supplier boxes that a layout prints for an unsaved card.
    QString supplierCode;
    QString supplierName;
    // What a stored line without an expiry prints as its expiry (invalid: nothing).
    QDate missingExpiry;
};

// The print source of what a viewer shows.
CardPrintSource cardSourceOfViewer(const ViewedCard& card);

// The document layout the print-style ticks choose for the card; nothing under the text tick
// `Drpt`.
std::optional<DocumentLayoutCall> chooseCardLayout(const OptionTicks& ticks,
                                                   const CardPrintSource& source);

// Replaces this workstation's buffer rows with the card's lines, in one transaction, and returns
// them. `beforeCommit` runs just before the commit. Throws DbError when the buffer cannot be
// written; the earlier rows stay then.
std::vector<PrintBufferRow> fillCardBuffer(Database& db, const QString& workstationKey,
                                           const CardPrintSource& source,
                                           const std::function<void()>& beforeCommit = {});

// The totals every card text style adds up while it reads the buffer back.
struct CardTotals {
    double CardDiscountTotal = 0; // the rows' discount amounts (stock x TP x Disc / 100)
    double CardTaxTotal = 0;      // (stock + bonus) x stax
    double CardGrossTotal = 0;    // the rows' Gross
    void add(const PrintBufferRow& row);
    // The discount and tax totals rounded to whole numbers, halves away from zero: the styles
    // whose rows show the discount's percent.
    void round();
    // The tax total alone rounded so: a style whose rows show each line's discount amount totals
    // them to the paisa.
    void roundTax();
};

// One text printout of a card: what its style reads.
struct CardTextJob {
    const CardPrintSource& source;
    std::vector<PrintBufferRow>& rows;
    bool businessHeader = false; // the `Cmpprt` tick
    QString businessName;
    QString businessAddress;
    QString businessPhone;
    QDate today;
    int feedLines = 0;
    CardTotals totals;
    bool discountInPercent = false; // the `DPer` tick: the discount column shows the percent
    // The system printer's page that styles 2 and 6 draw on (the writer then writes on it), the
    // run's text line height they size the page by, and the font size of style 6.
    TextPage* page = nullptr;
    int* textLineHeight = nullptr;
    int textFontSize = 10;
};

// Writes the card in text style `style`; false for a style that has no layout here, and for
// styles 2 and 6 when there is no printer page to draw on.
bool writeCardTextStyle(int style, TextWriter& w, CardTextJob& job);

// Prints a purchase card from any of the six windows by the road the print-style ticks choose:
// a document layout, or the print buffer and a text style on the dot-matrix port.
class CardPrinter {
public:
    CardPrinter(AppSession& session, const OptionTicks& ticks, ReportPresenter& presenter,
                RawPort& port)
        : m_session(session), m_ticks(ticks), m_presenter(presenter), m_port(port)
    {
    }
    // With the system printer's page for text styles 2 and 6.
    CardPrinter(AppSession& session, const OptionTicks& ticks, ReportPresenter& presenter,
                RawPort& port, TextPage& page)
        : CardPrinter(session, ticks, presenter, port)
    {
        m_page = &page;
    }

    // `Command2_Click` of the entry windows, `Command3_Click` of the viewers.
    void print(const CardPrintSource& source);

    // Runs just before the buffer's refill commits (tests inject faults there).
    std::function<void()> bufferBeforeCommit;

private:
    void printText(const CardPrintSource& source);
    void printOnPage(int style, CardTextJob& job);

    AppSession& m_session;
    const OptionTicks& m_ticks;
    ReportPresenter& m_presenter;
    RawPort& m_port;
    TextPage* m_page = nullptr;
};

} // namespace vz::printing
