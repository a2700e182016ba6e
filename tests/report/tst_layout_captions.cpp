#include "LayoutInk.h"
#include "report/LayoutLoader.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFontMetricsF>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// Where a control's text lands: a caption measured in its font and placed in its box as the
// painter places it (a wider one reaches past the box, which the painter cuts); a text box's or
// a function's whole box, since its value may fill it.
struct Inked {
    QString name;
    QString caption; // empty for values
    QRectF box;
    QRectF ink;
};

std::optional<Inked> inked(const ReportControl& control)
{
    const bool value =
        control.kind == ControlKind::TextBox || control.kind == ControlKind::Function;
    if (!control.visible || (!value && control.kind != ControlKind::Label))
        return std::nullopt;
    Inked ink{control.name, {}, QRectF(control.rect), QRectF(control.rect)};
    if (value)
        return ink;
    ink.caption = printedCaption(control.caption);
    if (ink.caption.trimmed().isEmpty()) // filled when the report runs
        return std::nullopt;
    ink.ink = inkOf(control, ink.caption);
    return ink;
}

// Every caption of the band whole in its box, and no caption over another control's text.
QStringList faults(const ReportBand& band)
{
    std::vector<Inked> items;
    for (const ReportControl& control : band.controls) {
        if (const std::optional<Inked> ink = inked(control))
            items.push_back(*ink);
    }
    QStringList found;
    for (size_t i = 0; i < items.size(); ++i) {
        const Inked& a = items[i];
        if (!a.caption.isEmpty() && !a.box.contains(a.ink))
            found << QString("%1 \"%2\" needs %3 twips, its box has %4")
                         .arg(a.name, a.caption)
                         .arg(qCeil(a.ink.width()))
                         .arg(a.box.width());
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Inked& b = items[j];
            if ((!a.caption.isEmpty() || !b.caption.isEmpty()) && a.ink.intersects(b.ink))
                found << QString("%1 and %2 overlap").arg(a.name, b.name);
        }
    }
    return found;
}

} // namespace

class LayoutCaptionsTest : public QObject {
    Q_OBJECT
private slots:
    // The measures tell what prints only where each family resolves to a font with its metrics.
    void initTestCase()
    {
        const QString faults = layoutFontFaults();
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    void captionsFitAndOverlapNothing_data() { addLayoutRows(); }
    void captionsFitAndOverlapNothing()
    {
        QFETCH(QString, layout);
        const QStringList found = faultsInBands(layout, faults);
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
    }

    // The measure itself: two captions side by side pass; one wider than its box, or one
    // reaching over its neighbour's text, is found.
    void faultsAreFound_data()
    {
        QTest::addColumn<QString>("second"); // the second caption and its box
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("side by side") << "Stock:" << 2000 << 1000 << QStringList();
        QTest::newRow("cut") << "Perchase Price" << 2000 << 300
                             << QStringList{"B \"Perchase Price\" needs"};
        QTest::newRow("over the other") << "Bon" << 100 << 500 << QStringList{"A and B overlap"};
    }
    void faultsAreFound()
    {
        QFETCH(QString, second);
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(QStringList, expected);
        ReportBand band;
        band.name = "Section2";
        ReportControl a;
        a.name = "A";
        a.caption = "Code";
        a.rect = QRect(0, 0, 1000, 250);
        ReportControl b = a;
        b.name = "B";
        b.caption = second;
        b.rect = QRect(left, 0, width, 250);
        b.alignment = Qt::AlignRight;
        band.controls = {a, b};
        const QStringList found = faults(band);
        QCOMPARE(found.size(), expected.size());
        for (int i = 0; i < found.size(); ++i)
            QVERIFY2(found[i].startsWith(expected[i]), qPrintable(found[i]));
    }
};

VZ_TEST(LayoutCaptionsTest)
#include "tst_layout_captions.moc"
