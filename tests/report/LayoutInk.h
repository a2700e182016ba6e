#pragma once

#include "report/Formatter.h"
#include "report/LayoutLoader.h"
#include "report/ReportLayout.h"
#include "report/ReportPainter.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRectF>
#include <QSet>
#include <QTest>
#include <vector>

// Measures texts of layout controls as the report painter draws them: in the control's font,
// sized in twips, placed in its box with the painter's text flags.
namespace vz::test {

// The date with the longest texts: the last day of September (the longest month name), and in
// 2026 a Wednesday (the longest day name).
inline QDate longestDate()
{
    return QDate(2026, 9, 30);
}

// A caption as printed, with the longest texts its codes can take: the longest date and page
// numbers of three digits.
inline QString printedCaption(const QString& caption)
{
    QString text = caption;
    text.replace("%D", Formatter::longDate(longestDate()));
    text.replace("%d", Formatter::shortDate(longestDate()));
    text.replace("%p", "999");
    text.replace("%P", "999");
    return text;
}

// Where a control's text lands: placed in its box as the painter places it. A text wider than
// the box reaches past it (the painter cuts it there).
inline QRectF inkOf(const ReportControl& control, const QString& text)
{
    return QFontMetricsF(ReportPainter::fontOf(control.font))
        .boundingRect(QRectF(control.rect), ReportPainter::textFlags(control.alignment), text);
}

// The width of one character ("0") in a control's font, in twips.
inline double characterWidth(const ReportControl& control)
{
    return QFontMetricsF(ReportPainter::fontOf(control.font)).horizontalAdvance(QLatin1Char('0'));
}

// The font a layout's family is drawn in on this machine.
inline QString resolvedFamily(const QString& family)
{
    ReportFont font;
    font.family = family;
    return QFontInfo(ReportPainter::fontOf(font)).family();
}

// A control's font as measured: the family it resolves to and its size.
inline QString measuredFont(const ReportControl& control)
{
    return QString("%1 %2 pt%3")
        .arg(resolvedFamily(control.font.family))
        .arg(control.font.pointSize)
        .arg(control.font.bold ? " bold" : "");
}

// The families the layouts are drawn in, each with the fonts that have its metrics (the same
// advance for every character) and the package that brings one of them.
struct MetricTwins {
    const char* family;
    QStringList fonts;
    const char* package;
};

inline const std::vector<MetricTwins>& metricTwins()
{
    static const std::vector<MetricTwins> table = {
        {"Arial", {"Arial", "Liberation Sans"}, "fonts-liberation2"},
        {"Arial Narrow", {"Arial Narrow", "Liberation Sans Narrow"}, "fonts-liberation"},
    };
    return table;
}

// Why a layout's family resolved to `resolved` measures no text as it prints: empty when the
// resolved font has the family's metrics.
inline QString metricFault(const QString& family, const QString& resolved)
{
    for (const MetricTwins& twins : metricTwins()) {
        if (family.compare(QLatin1String(twins.family), Qt::CaseInsensitive) != 0)
            continue;
        if (twins.fonts.contains(resolved, Qt::CaseInsensitive))
            return {};
        return QString("%1 resolves to %2, which has other metrics: the measures need %3 "
                       "(package %4)")
            .arg(family, resolved, twins.fonts.join(" or "), QLatin1String(twins.package));
    }
    return QString("%1 (resolved to %2): no font with its metrics is known to the check")
        .arg(family, resolved);
}

// Every family the layouts are drawn in.
inline QStringList layoutFamilies()
{
    QSet<QString> families;
    for (const QString& file : QDir(":/reports").entryList({"*.json"}, QDir::Files)) {
        for (const ReportBand& band :
             LayoutLoader::load(QFileInfo(file).completeBaseName()).bands) {
            for (const ReportControl& control : band.controls)
                families.insert(control.font.family);
        }
    }
    QStringList sorted(families.begin(), families.end());
    sorted.sort();
    return sorted;
}

// The fonts the layouts' families resolve to ("Arial as Liberation Sans"), and the families
// that resolve to a font with other metrics, whose measures would not hold on paper.
struct FontCheck {
    QStringList measuredWith;
    QStringList faults;
};

inline FontCheck checkLayoutFonts()
{
    FontCheck check;
    for (const QString& family : layoutFamilies()) {
        const QString resolved = resolvedFamily(family);
        check.measuredWith << QString("%1 as %2").arg(family, resolved);
        if (const QString fault = metricFault(family, resolved); !fault.isEmpty())
            check.faults << fault;
    }
    return check;
}

// Says which fonts the measures are taken with; the families whose font has other metrics, as
// one text ("" when there is none).
inline QString layoutFontFaults()
{
    const FontCheck fonts = checkLayoutFonts();
    qInfo().noquote() << "Measured with" << fonts.measuredWith.join(", ");
    return fonts.faults.join("; ");
}

// A check's faults in every band of a layout, each named by its band.
template <typename Check> QStringList faultsInBands(const QString& layout, Check check)
{
    QStringList found;
    for (const ReportBand& band : LayoutLoader::load(layout).bands) {
        for (const QString& fault : check(band))
            found << band.name + ": " + fault;
    }
    return found;
}

// One row "layout" for every layout the program carries.
inline void addLayoutRows()
{
    QTest::addColumn<QString>("layout");
    const QStringList files = QDir(":/reports").entryList({"*.json"}, QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << QFileInfo(file).completeBaseName();
}

} // namespace vz::test
