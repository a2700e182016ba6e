#pragma once

#include "report/ReportLayout.h"

#include <QString>
#include <memory>
#include <vector>

namespace vz {

class PageStore;

// One control placed on a page. Geometry is in twips from the page's top left corner.
struct RenderedItem {
    QString band;
    QString control;
    ControlKind kind = ControlKind::Label;
    QRect rect;
    QString text;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool visible = true;
    QString image;     // image items: the path
    QString symbology; // barcode items
    int lineWidth = 1;
    bool grows = false; // a text of several lines, drawn line under line from the top
};

// One placing of a band on a page: its items are items[first, first + count).
struct PlacedBand {
    QString name;
    int top = 0;
    int first = 0;
    int count = 0;
};

struct RenderedPage {
    std::vector<RenderedItem> items;
    std::vector<PlacedBand> bands;
};

// A sum function of a report and the detail box that shows the column it adds up: the total
// stands for the sum of that box's texts as placed (in its group, for a function of a group
// band), shown in `format`.
struct ColumnSum {
    QString function;
    QString shownBy;
    bool perGroup = false;
    QString format;
};

// A laid-out report: what a printer, a PDF or the preview draws, and what tests read. Its pages
// are kept as a compact description (PageStore), shared by every copy of the report, and drawn
// out one at a time: a report of thousands of pages costs a few bytes a line, not its items.
struct RenderedReport {
    RenderedReport();
    explicit RenderedReport(std::shared_ptr<const PageStore> pages);

    QString name;
    QString title;
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF pageTwips;
    QMarginsF margins;  // twips
    int width = 0;      // the layout's printed width in twips, from the left margin
    QString detailBand; // the name of the band placed once per row
    // The sums of columns the detail band shows, for a reader that checks a total against its
    // rows.
    std::vector<ColumnSum> columnSums;

    int pageCount() const;
    // Page `index` (from 0) drawn out; nothing of it is kept.
    RenderedPage page(int index) const;
    // Every page drawn out, kept with the report (and its copies) from the first call on: for
    // tests and small reports that hold on to items. Drawing goes page by page through page().
    const std::vector<RenderedPage>& pages() const;
    // Adds a page put together by hand.
    void addPage(const RenderedPage& page);
    // The bytes the pages are kept in.
    qsizetype storedBytes() const;

    // Texts of every visible item of a control, in page and placing order.
    QStringList texts(const QString& control) const;
    // One line per placing of the band: the texts of its visible items joined by " | ".
    QStringList bandLines(const QString& band) const;
    // A stable text form: one line per page and per item with band, control, position, text
    // and visibility.
    QString dump() const;

private:
    std::shared_ptr<const PageStore> m_pages;
    mutable std::shared_ptr<const std::vector<RenderedPage>> m_drawnOut;
};

} // namespace vz
