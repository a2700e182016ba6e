#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace vz {

// Fonts of layouts by their parts, so a layout file and the rendered model stay free of a
// screen's font matching.
struct ReportFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ReportFont&) const = default;
};

enum class ControlKind { Label, TextBox, Function, Line, Shape, Image, Barcode };
enum class Aggregate { Sum, Count };

// One control of a band. Geometry is in twips from the band's top left corner.
struct ReportControl {
    QString name;
    ControlKind kind = ControlKind::Label;
    QRect rect;
    QString caption; // labels; may hold %D %d %p %P
    QString field;   // text boxes and functions: the column shown or added up
    QString format;  // formatter text for values
    Aggregate aggregate = Aggregate::Sum;
    Qt::Alignment alignment = Qt::AlignLeft;
    ReportFont font;
    bool visible = true;
    QString image;     // image controls: a file or resource path
    QString symbology; // barcode controls: the barcode font name the layout was designed with
    int lineWidth = 1; // lines and shapes, in twips (0 = hairline)
    // Text boxes: a text of several lines (line feeds) is shown whole, the box and its band
    // growing downward by the box's height for every line after the first.
    bool grows = false;
    // A growing box whose lines wider than the box go on in the next line, broken between words
    // (within a word only where one word is wider than the box).
    bool wraps = false;
    // A text with a line wider than the box is drawn at the largest smaller size at which every
    // line fits whole (a label's caption: the item and its price).
    bool shrinks = false;
    // Phrases of a growing box's text that are never broken across two lines (a price's mark
    // and its figure).
    QStringList unbroken;
    // The name of another control of the band: this one is placed only where that one shows a
    // text (a label's heading over a label position a row leaves empty is left out with it).
    QString shownWith;
};

enum class BandKind {
    ReportHeader,
    PageHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    PageFooter,
    ReportFooter
};

struct ReportBand {
    QString name; // "Section1" ... as the layouts name them
    BandKind kind = BandKind::Detail;
    int height = 0; // twips
    bool visible = true;
    std::vector<ReportControl> controls; // in the band's control order
};

// A report layout as loaded from its file, changeable by control name before it is rendered.
struct ReportLayout {
    QString name;
    QString title;
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{720, 720, 720, 720}; // twips
    int width = 0;                         // twips; the report's printed width
    std::vector<ReportBand> bands;         // in printing order
    // A column of flat data that says whether a row is placed (not 0) or only counted in the
    // functions of the whole report (0); empty: every row is placed.
    QString listedField;

    // Page size in twips as oriented.
    QSizeF pageTwips() const;
    // The part of the page inside the margins, in twips.
    QSizeF printableTwips() const;

    // nullptr when missing.
    ReportBand* band(BandKind kind);
    const ReportBand* band(BandKind kind) const;
    ReportBand* bandNamed(const QString& name);

    // A control by name (case-insensitive, as the layouts were addressed) in any band, or in the
    // named band. Throws ReportError when it is missing.
    ReportControl& control(const QString& name);
    ReportControl& control(const QString& band, const QString& name);
    bool hasControl(const QString& name) const;

    // The run-time changes callers make by name.
    void setCaption(const QString& name, const QString& caption)
    {
        control(name).caption = caption;
    }
    void setVisible(const QString& name, bool visible) { control(name).visible = visible; }
    void setTop(const QString& name, int top) { control(name).rect.moveTop(top); }
    void setImage(const QString& name, const QString& path) { control(name).image = path; }
    // Whole band by its section name; throws ReportError for an unknown band.
    void setBandVisible(const QString& band, bool visible);
};

} // namespace vz
