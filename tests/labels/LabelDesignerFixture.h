#pragma once

#include "../stock/StockRows.h"

#include "labels/LabelDesigner.h"
#include "support/TestEnv.h"

#include <memory>

namespace vz::test {

// Keeps the sheets the designer prints, on a page of a chosen printable size.
class RecordingLabelPrinter final : public labels::LabelPrinter {
public:
    QSizeF printable{200, 287};
    std::vector<labels::LabelSheet> sheets;

    QString problem() override { return {}; }
    QSizeF printableArea() override { return printable; }
    QString print(const labels::LabelSheet& sheet) override
    {
        sheets.push_back(sheet);
        return {};
    }
};

// The label designer on a fresh database with three items; presets as a new database seeds them.
struct LabelDesignerFixture {
    TestEnv env;
    std::shared_ptr<RecordingLabelPrinter> printer = std::make_shared<RecordingLabelPrinter>();
    int closed = 0;

    // realBoxes: the program's own message boxes, answered by their buttons.
    explicit LabelDesignerFixture(bool realBoxes = false)
    {
        if (realBoxes)
            env.useRealBoxes();
        env.session().globals.businessName = QStringLiteral("Vaza Traders");
        addItem(env.db(), QStringLiteral("A1"), QStringLiteral("Panadol Tab"), 1, 0, 0,
                {{"STP", 99.5}});
        addItem(env.db(), QStringLiteral("1002"), QStringLiteral("Pantene Shampoo"), 1, 0, 0,
                {{"STP", 250}});
        addItem(env.db(), QStringLiteral("XZ-9"), QStringLiteral("Zinc Cream"), 1, 0, 0,
                {{"STP", 12.25}});
    }

    labels::LabelDesignerHooks hooks()
    {
        labels::LabelDesignerHooks h;
        h.printer = printer;
        h.close = [this] {
            ++closed;
        };
        return h;
    }

    std::unique_ptr<labels::LabelDesigner> openDesigner()
    {
        auto designer = std::make_unique<labels::LabelDesigner>(env.session(), hooks());
        designer->open();
        return designer;
    }

    // Chooses the listed preset of number `number`.
    static void choosePreset(labels::LabelDesigner& designer, int number)
    {
        const QStringList entries = *designer.screen().control("Combo2").entries;
        for (int i = 0; i < entries.size(); ++i) {
            if (entries[i].startsWith(QString::number(number) + QLatin1Char(' ')))
                designer.rowChosen("Combo2", i);
        }
    }
};

} // namespace vz::test
