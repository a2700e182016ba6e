#pragma once

#include "printing/TextWriter.h"

#include <QString>

#include <memory>

namespace vz {

class PrinterCatalog;

// The page the system-printer text style draws on: one font at a time, text placed at a column
// counted in the current font's average character widths, lines one below the other.
class TextPage {
public:
    virtual ~TextPage() = default;
    // Starts one page of the given size in twips; false when there is no printer to draw on.
    virtual bool begin(int widthTwips, int heightTwips) = 0;
    virtual void setFont(const QString& family, int pointSize) = 0;
    // Bold type from here on, until turned off; pages that print one weight pass it over.
    virtual void setBold(bool) {}
    // The text at `column` (1 = the left edge) of the current line; column 0 goes on after
    // the text already on the line.
    virtual void write(int column, const QString& text) = 0;
    virtual void endLine() = 0;
    // Ends the job: the page goes to the printer.
    virtual void end() = 0;
};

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

// Draws on the program's current printer. A printer font named by its pitch ("Draft 10cpi")
// that the system lacks is replaced by the nearest fixed-pitch font.
class PrinterTextPage final : public TextPage {
public:
    explicit PrinterTextPage(const PrinterCatalog& printers);
    ~PrinterTextPage() override;

    bool begin(int widthTwips, int heightTwips) override;
    void setFont(const QString& family, int pointSize) override;
    void setBold(bool on) override;
    void write(int column, const QString& text) override;
    void endLine() override;
    void end() override;

private:
    struct Job;
    const PrinterCatalog& m_printers;
    std::unique_ptr<Job> m_job;
};

} // namespace vz
