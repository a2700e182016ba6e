// The label layouts' captions as they print: clear of the bars, and never shrunk past a size a
// label printer prints legibly.

#include "LayoutInk.h"
#include "data/ReportFilling.h"
#include "report/ReportEngine.h"
#include "support/TestMain.h"

#include <QTest>

namespace vz::test::captioncheck {

namespace {

// The smallest caption a thermal label prints legibly.
constexpr double kLegiblePoints = 6.0;

// The widest caption the label generator writes: code, price and batch, dates.
const QString kWidestCaption =
    QStringLiteral("8964000123457\nRs. 9999999.99, BTN:BN-2025-0731\nMFG:12/25, EXP:12/27");

bool isText(const ReportControl& control)
{
    return control.kind == ControlKind::Label || control.kind == ControlKind::TextBox ||
           control.kind == ControlKind::Function;
}

// Every text of the band whose first line's ink reaches into a barcode's bars.
QStringList overprinted(const ReportBand& band)
{
    QStringList found;
    for (const ReportControl& bars : band.controls) {
        if (bars.kind != ControlKind::Barcode || !bars.visible)
            continue;
        for (const ReportControl& text : band.controls) {
            if (!isText(text) || !text.visible)
                continue;
            const QRectF ink = inkOf(text, QStringLiteral("Ag"));
            if (ink.intersects(QRectF(bars.rect)))
                found << QString("%1 (ink %2 to %3) lies under the bars of %4 (%5 to %6)")
                             .arg(text.name)
                             .arg(ink.top())
                             .arg(ink.bottom())
                             .arg(bars.name)
                             .arg(bars.rect.top())
                             .arg(bars.rect.bottom() + 1);
        }
    }
    return found;
}

} // namespace

class CaptionCheckTest : public QObject {
    Q_OBJECT
private slots:
    void captionsClearTheBars_data() { addLayoutRows(); }
    void captionsClearTheBars()
    {
        QFETCH(QString, layout);
        const QStringList found = faultsInBands(layout, overprinted);
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
    }

    // Every box that shrinks its text, filled with the widest caption, prints it at 6 points or
    // more, and every line within the box as placed.
    void shrunkCaptionsStayLegible_data() { addLayoutRows(); }
    void shrunkCaptionsStayLegible()
    {
        QFETCH(QString, layout);
        ReportLayout loaded = LayoutLoader::load(layout);
        const ReportBand* detail = nullptr;
        for (const ReportBand& band : loaded.bands)
            for (const ReportControl& control : band.controls)
                if (control.shrinks)
                    detail = &band;
        if (!detail)
            return;
        ReportRows rows;
        QVariantList row;
        for (const ReportControl& control : detail->controls) {
            if (control.kind == ControlKind::Barcode) {
                rows.columns << QStringLiteral("C%1").arg(rows.columns.size());
                row << QStringLiteral("*A1*");
            } else if (control.kind == ControlKind::TextBox) {
                rows.columns << QStringLiteral("C%1").arg(rows.columns.size());
                row << kWidestCaption;
            }
        }
        rows.rows << row;
        bindByPosition(loaded, rows.columns);
        const RenderedReport report = FillReportRows(loaded, rows, QDate(2024, 1, 1));
        QStringList found;
        for (const RenderedItem& item : report.pages().front().items) {
            const ReportControl& control = loaded.control(item.control);
            if (!control.shrinks)
                continue;
            if (item.font.pointSize < kLegiblePoints)
                found << QString("%1 at %2 pt").arg(item.control).arg(item.font.pointSize);
            const QFontMetricsF metrics(ReportPainter::fontOf(item.font));
            if (metrics
                    .boundingRect(QRectF(item.rect), int(item.alignment | Qt::AlignTop), item.text)
                    .height() > item.rect.height() + 1)
                found << QString("%1: \"%2\" reaches past its %3 twips")
                             .arg(item.control, item.text)
                             .arg(item.rect.height());
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
    }
};

VZ_TEST(CaptionCheckTest)

} // namespace vz::test::captioncheck

#include "tst_caption_check.moc"
