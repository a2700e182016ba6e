#pragma once

#include "printing/TextWriter.h"

#include <QFont>
#include <QPainter>
#include <QString>

#include <memory>

class QPrinter;

namespace vz {

class PrinterCatalog;

// The page the system-printer text style draws on: one font at a time, text placed at a column
// counted in the current font's character advance, lines one line height below the other.
class TextPage {
public:
    virtual ~TextPage() = default;
    // Starts the job on pages of the given size in twips, its lines `lineHeightTwips` apart
    // (0: the font's own line spacing); false when there is no printer to draw on.
    virtual bool begin(int widthTwips, int heightTwips, int lineHeightTwips) = 0;
    virtual void setFont(const QString& family, int pointSize) = 0;
    // Bold type from here on, until turned off; pages that print one weight pass it over.
    virtual void setBold(bool) {}
    // The text at `column` (1 = the left edge) of the current line; column 0 goes on after
    // the text already on the line.
    virtual void write(int column, const QString& text) = 0;
    virtual void endLine() = 0;
    // Ends the job: the pages go to the printer.
    virtual void end() = 0;
    // Why the last begin found no printer to draw on and what to do about it; empty when the
    // page cannot tell.
    virtual QString printerProblem() const { return {}; }
};

// The box text for a page that could not begin: "No printer is available to print <what> on.",
// then why and what to do where the page can tell.
QString noPrinterText(const TextPage* page, const QString& what);

// A text sink drawing on a page: the text a TextWriter lays out lands at the columns it counted,
// each piece at its own column, the blanks before it only moving on; CR LF ends the page's line.
// A TAB, like any other character, counts one column and is drawn as part of its text.
class PageTextSink final : public TextSink {
public:
    explicit PageTextSink(TextPage& page) : m_page(page) {}
    void write(const QByteArray& bytes) override;

private:
    TextPage& m_page;
    int m_column = 1;
};

// Draws a text page on a paint device. Lines stand the line height apart from the top of the
// page (a font taller than the line takes its own size, so that no line prints over another;
// without a line height, the font's own line spacing), columns are the current font's character
// advance wide, and a line with text whose step or type would cross the bottom of the page
// starts a new page: every line prints whole, however many a card or an invoice holds and
// however many a long name wraps into.
class PaintedTextPage : public TextPage {
public:
    ~PaintedTextPage() override;

    bool begin(int widthTwips, int heightTwips, int lineHeightTwips) final;
    void setFont(const QString& family, int pointSize) final;
    void setBold(bool on) final;
    void write(int column, const QString& text) final;
    void endLine() final;
    void end() final;

protected:
    // The device for pages of `inches`, open for painting; nullptr when there is none.
    virtual QPaintDevice* openDevice(const QSizeF& inches) = 0;
    // Moves the device on to a fresh page.
    virtual void newPage() = 0;
    // The painter has finished with the device: the job goes out. Subclasses end a job still
    // open in their own destructor (the base cannot reach this then).
    virtual void closeDevice() = 0;

private:
    void useFont(QFont font, int pointSize);

    QPainter m_painter;
    bool m_open = false;
    bool m_bold = false; // kept across font changes
    int m_lineHeightTwips = 0;
    double m_dotsPerTwip = 0;
    double m_pageHeight = 0; // device units, as the rest
    double m_lineStep = 0;
    double m_columnWidth = 0; // one character's advance
    double m_top = 0;         // the current line's top
    double m_x = 0;
};

// Draws on the program's current printer. A printer font named by its pitch ("Draft 10cpi")
// that the system lacks is replaced by the nearest fixed-pitch font.
class PrinterTextPage final : public PaintedTextPage {
public:
    explicit PrinterTextPage(const PrinterCatalog& printers);
    ~PrinterTextPage() override;

    QString printerProblem() const override;

protected:
    QPaintDevice* openDevice(const QSizeF& inches) override;
    void newPage() override;
    void closeDevice() override;

private:
    const PrinterCatalog& m_printers;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace vz
