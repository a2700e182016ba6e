#pragma once

#include "printing/TextPage.h"
#include "support/PrinterFonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>

#include <memory>
#include <vector>

namespace vz::test {

// A piece of text as it landed on paper: its page (from 0), its left edge and baseline, its
// width and its font's ascent and descent, in dots of a 1200-dpi printer.
struct PaperText {
    int page = 0;
    double left = 0;
    double baseline = 0;
    double width = 0;
    QString text;
    double ascent = 0;
    double descent = 0;
    double right() const { return left + width; }
    // The top and the bottom of its type.
    double top() const { return baseline - ascent; }
    double bottom() const { return baseline + descent; }
};

// The first piece whose type does not stand whole on its page of `paperHeight` dots, as
// "<text> on page <n> from <top> to <bottom> of <height>"; empty when every piece does.
inline QString pieceOffThePaper(const std::vector<PaperText>& texts, double paperHeight)
{
    for (const PaperText& piece : texts) {
        // A page's height in whole dots may fall short of its last line by a fraction of one.
        if (piece.top() < 0 || piece.bottom() > paperHeight + 0.5)
            return QStringLiteral("%1 on page %2 from %3 to %4 of %5")
                .arg(piece.text)
                .arg(piece.page + 1)
                .arg(piece.top())
                .arg(piece.bottom())
                .arg(paperHeight);
    }
    return {};
}

// A 1200-dpi printer's paper that keeps the text drawn on it, page by page.
class RecordingPaper final : public QPaintDevice {
public:
    static constexpr int kDotsPerInch = 1200;

    explicit RecordingPaper(QSizeF inches)
        : m_width(int(inches.width() * kDotsPerInch)),
          m_height(int(inches.height() * kDotsPerInch)), m_engine(std::make_unique<Engine>(*this))
    {
    }
    QPaintEngine* paintEngine() const override { return m_engine.get(); }

    int height() const { return m_height; }
    int page = 0;
    std::vector<PaperText> texts;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_width;
        case PdmHeight:
            return m_height;
        case PdmWidthMM:
            return int(m_width * 25.4 / kDotsPerInch);
        case PdmHeightMM:
            return int(m_height * 25.4 / kDotsPerInch);
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return kDotsPerInch;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine final : public QPaintEngine {
    public:
        explicit Engine(RecordingPaper& paper) : QPaintEngine(AllFeatures), m_paper(paper) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            const QFontMetricsF metrics(item.font(), &m_paper);
            m_paper.texts.push_back({m_paper.page, p.x(), p.y(), item.width(), item.text(),
                                     metrics.ascent(), metrics.descent()});
        }
        Type type() const override { return User; }

    private:
        RecordingPaper& m_paper;
    };

    int m_width;
    int m_height;
    std::unique_ptr<Engine> m_engine;
};

// The text page as the system printer's page draws it, on a recording paper of the size asked,
// in the pinned printer fonts.
class PaperTextPage final : public vz::PaintedTextPage {
public:
    PaperTextPage() { pinPrinterFonts(); }
    ~PaperTextPage() override { end(); }

    std::unique_ptr<RecordingPaper> paper;
    int jobs = 0;

protected:
    QPaintDevice* openDevice(const QSizeF& inches) override
    {
        paper = std::make_unique<RecordingPaper>(inches);
        ++jobs;
        return paper.get();
    }
    void newPage() override { ++paper->page; }
    void closeDevice() override {}
};

} // namespace vz::test
