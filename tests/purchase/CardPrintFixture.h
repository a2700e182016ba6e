#pragma once

#include <QTest>

#include "data/RunGlobals.h"
#include "printing/CardPrint.h"
#include "purchase/CardViewerFixture.h"
#include "purchase/PurchaseEntry.h"
#include "support/CapturePort.h"
#include "support/FakeTicks.h"
#include "support/RecordingPresenter.h"

#include <memory>

namespace vz::test {

// Card 41 of the viewers' fixture printed from an entry window that has it loaded or from a
// viewer showing it, into captured ports: text style 0 on LPT1, text printing ticked, the
// business "CITY PHARMA", "12 MALL ROAD" and "042-111"; item A1 has one item row of batch "B9",
// B2 two rows, so that only A1 prints a batch from the item master.
struct CardPrintFixture : CardViewerFixture {
    FakeTicks ticks;
    RecordingPresenter presenter;
    CapturePort port;
    purchase::PurchaseHooks entryHooks;
    std::unique_ptr<purchase::PurchaseEntry> entry;

    CardPrintFixture() { setUpPrint(); }
    explicit CardPrintFixture(RealBoxes boxes) : CardViewerFixture(boxes) { setUpPrint(); }

    void setUpPrint()
    {
        RunGlobals& globals = env.session().globals;
        globals.dotMatrixLayout = 0;
        globals.dotMatrixPort = 1;
        globals.feedLinesAfterBill = 1;
        globals.businessName = "CITY PHARMA";
        globals.businessAddress = "12 MALL ROAD";
        globals.businessPhone = "042-111";
        ticks.ticked << "Drpt";
        insertRow(db(), "stock", {{"ItemCode", "A1"}, {"ItemName", "PARAMOL"}, {"Batch", "B9"}});
        insertRow(db(), "stock", {{"ItemCode", "B2"}, {"ItemName", "SYRUP"}, {"Batch", "X1"}});
        insertRow(db(), "stock", {{"ItemCode", "B2"}, {"ItemName", "SYRUP"}, {"Batch", "X2"}});
        entryHooks.print = [this](const printing::CardPrintSource& source) {
            printer().print(source);
        };
        hooks.print = [this](const printing::ViewedCard& card) {
            printer().print(printing::cardSourceOfViewer(card));
        };
    }

    printing::CardPrinter& printer()
    {
        if (!m_printer)
            m_printer =
                std::make_unique<printing::CardPrinter>(env.session(), ticks, presenter, port);
        return *m_printer;
    }

    // The entry window of the variant with card 41 loaded for change.
    purchase::PurchaseEntry& entryWith41(purchase::Variant variant = purchase::Variant::Detailed)
    {
        return entryWithCard("41", variant);
    }
    purchase::PurchaseEntry& entryWithCard(const QString& number, purchase::Variant variant)
    {
        entry = std::make_unique<purchase::PurchaseEntry>(
            env.session(), ticks, purchase::profileFor(variant), entryHooks);
        entry->open();
        entry->setFocus("Text3");
        entry->textTyped("Text3", number);
        entry->keyPress("Text3", 13);
        return *entry;
    }

    // Prints card 41 as a clerk does: from the viewer `StCard`, answering "Print Ready", or from
    // the entry window `Stock` with the card loaded.
    void printFrom(bool viewer)
    {
        if (viewer) {
            make();
            env.prompt.expectAsk("Print Ready", PromptAnswer::Yes);
            this->viewer->clicked("Command3");
        } else {
            entryWith41();
            entry->clicked("Command2");
        }
    }

    QByteArray printed() const { return port.bytes("LPT1"); }

    // This workstation's buffer rows as "column=value" texts of the asked columns, by SNO.
    QStringList bufferRows(const QStringList& columns)
    {
        QStringList rows;
        QSqlQuery q =
            db().exec(QStringLiteral("SELECT %1 FROM PrintInv WHERE CompN = ? ORDER BY SNO")
                          .arg(columns.join(", ")),
                      {Value(env.session().globals.workstationKey)});
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < columns.size(); ++i)
                cells << columns[i] + "=" + db().read(q, i).textOr("<null>");
            rows << cells.join(" ");
        }
        return rows;
    }

private:
    std::unique_ptr<printing::CardPrinter> m_printer;
};

// Rows named after their golden files, "card_<window>_style<n>_<header|plain>.prn": card 41 from
// the entry window `Stock` and the viewer `StCard` in each of the styles, with and without the
// business header (the columns "viewer", "style" and "header").
inline void addCardGoldenRows(std::initializer_list<int> styles)
{
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("header");
    for (const bool viewer : {false, true}) {
        for (const int style : styles) {
            for (const bool header : {true, false}) {
                const QString name = QString("card_%1_style%2_%3.prn")
                                         .arg(viewer ? "StCard" : "Stock")
                                         .arg(style)
                                         .arg(header ? "header" : "plain");
                QTest::newRow(qPrintable(name)) << viewer << style << header;
            }
        }
    }
}

} // namespace vz::test
