// The purchase card text styles: written on the dot-matrix port, or, styles 2 and 6, drawn on
// the system printer's page.

#include "printing/CardPrint.h"

#include "data/TextNumber.h"
#include "printing/InvoiceTextBlocks.h"
#include "printing/PartyLines.h"
#include "printing/TextPage.h"
#include "printing/TextWriter.h"

namespace vz::printing {

namespace {

// The card number line of a style: the entry windows print their caption as it reads, the
// viewers put their own words before the number.
QString cardNumberLine(const CardPrintSource& source, int style)
{
    switch (source.window) {
    case CardWindow::StCard:
        return QStringLiteral("Card # ") + source.cardNoText;
    case CardWindow::StCardEx:
        return QStringLiteral("Card # : ") + source.cardNoText;
    case CardWindow::ShStCard:
        return (style == 0 ? QStringLiteral("Card No :") : QStringLiteral("Card # ")) +
               source.cardNoText;
    default:
        break;
    }
    return source.cardNoText;
}

// The card's date as "mmmm dd, yyyy"; a viewer's caption that is no date prints as shown.
QString cardDateLine(const CardTextJob& job)
{
    const CardPrintSource& source = job.source;
    QDate date = source.date;
    if (isEntryWindow(source.window) && !source.date.isValid())
        date = job.today;
    if (!date.isValid())
        return source.dateText;
    return date.toString(QStringLiteral("MMMM dd, yyyy"));
}

QString cardSupplierLine(const CardPrintSource& source)
{
    return QStringLiteral("Supplier Name : ") + source.supplierText;
}

// The caption's amount as "0.00": a card is owed to its supplier to the paisa.
QString cardTotalMoney(const CardPrintSource& source)
{
    return moneyText(Val(source.totalText));
}

int textLength(const QString& text)
{
    return int(text.size());
}

// The length a printed number is aligned by: its digits and sign only.
int numberLength(double value)
{
    return textLength(TextWriter::numberText(value));
}

// Adds the row to the totals and returns it for its detail line.
const PrintBufferRow& readRow(CardTextJob& job, size_t i)
{
    job.totals.add(job.rows[i]);
    return job.rows[i];
}

// The title in double width with an empty line under it, and the business header block, in normal
// pitch: the top of styles 0, 4 and 5.
void cardTitleInNormalPitch(TextWriter& w, const CardTextJob& job)
{
    w.control(EscP::CondensedOff).endLine();
    w.fill(20, ' ').control(EscP::CondensedOff).control(EscP::DoubleWidth);
    w.text(QStringLiteral("STOCK RECEIVED")).control(EscP::LineFeed).endLine();
    if (job.businessHeader) {
        w.control(EscP::DoubleWidth).text(job.businessName).endLine();
        w.control(EscP::CondensedOff).text(job.businessAddress).endLine();
        w.control(EscP::CondensedOff).text(job.businessPhone).control(EscP::LineFeed).endLine();
    }
}

void cardStyle0(TextWriter& w, CardTextJob& job)
{
    const auto rule = [&w] {
        w.fill(135, '-').endLine();
    };
    cardTitleInNormalPitch(w, job);
    w.text(QStringLiteral("Stock Purchase Details")).at(57, cardNumberLine(job.source, 0));
    w.endLine();
    w.text(cardSupplierLine(job.source)).at(57, cardDateLine(job)).control(EscP::Condensed);
    w.endLine();
    rule();
    w.at(1, QStringLiteral("S#")).at(8, QStringLiteral("CODE")).at(18, QStringLiteral(" QTY"));
    w.at(25, QStringLiteral("BON")).at(31, QStringLiteral("PRODUCT NAME"));
    w.at(65, QStringLiteral("Batch ")).at(77, QStringLiteral("TRADE"));
    w.at(89, QStringLiteral("GROSS")).at(99, QStringLiteral("DISC"));
    w.at(111, QStringLiteral("S.TAX")).at(125, QStringLiteral("NET AMOUNT")).endLine();
    rule();
    for (size_t i = 0; i < job.rows.size(); ++i) {
        const PrintBufferRow& row = readRow(job, i);
        const double stock = Val(row.stock);
        w.at(1, QString()).number(double(i + 1)).at(8, row.itemCode);
        w.at(21 - numberLength(stock), QString()).number(stock);
        w.at(26, row.bonus).at(31, row.itemName.toUpper()).at(65, row.batch);
        w.rightTo(82, row.tp).rightTo(93, row.gross);
        w.at(102 - textLength(row.disc), row.disc + QLatin1Char('%'));
        w.rightTo(115, row.stax).rightTo(134, row.net).endLine();
    }
    job.totals.round();
    rule();
    w.text(QStringLiteral("PURCHASE TOTAL :"));
    w.rightTo(92, moneyText(job.totals.CardGrossTotal));
    w.rightTo(102, moneyText(job.totals.CardDiscountTotal));
    w.at(110, moneyText(job.totals.CardTaxTotal));
    w.at(134 - textLength(job.source.totalText), cardTotalMoney(job.source)).endLine();
    rule();
    lineFeedLines(w, 2);
}

void cardStyle1(TextWriter& w, CardTextJob& job)
{
    const auto rule = [&w] {
        w.fill(66, '-').endLine();
    };
    w.control(EscP::Condensed).endLine();
    w.fill(10, ' ').control(EscP::CondensedOff).control(EscP::DoubleWidth);
    w.text(QStringLiteral("STOCK RECEIVED")).control(EscP::Condensed).control(EscP::LineFeed);
    w.endLine();
    if (job.businessHeader) {
        w.control(EscP::Condensed).text(job.businessName).endLine();
        w.text(job.businessAddress).endLine();
        w.text(job.businessPhone).control(EscP::LineFeed).endLine();
    }
    w.text(QStringLiteral("Stock Purchase Details")).at(46, cardNumberLine(job.source, 1));
    w.endLine();
    w.text(cardSupplierLine(job.source)).at(46, cardDateLine(job)).endLine();
    rule();
    w.at(1, QStringLiteral("S#")).at(5, QStringLiteral("ITEM NAME"));
    w.at(35, QStringLiteral(" QTY")).at(43, QStringLiteral("TRADE"));
    w.at(51, QStringLiteral("DISC")).at(58, QStringLiteral("NET AMOUNT")).endLine();
    rule();
    for (size_t i = 0; i < job.rows.size(); ++i) {
        const PrintBufferRow& row = readRow(job, i);
        const double stock = Val(row.stock);
        w.at(1, QString()).number(double(i + 1)).at(5, row.itemName);
        // The column comes from the two values' lengths, not from their sum's.
        const int bonusLength = row.bonus.isEmpty() ? 0 : numberLength(Val(row.bonus));
        w.at(37 - numberLength(stock) - bonusLength, QString()).number(stock + Val(row.bonus));
        w.rightTo(48, row.tp).rightTo(56, row.disc).rightTo(67, row.net).endLine();
    }
    job.totals.round();
    rule();
    w.text(QStringLiteral("Totals :")).rightTo(56, moneyText(job.totals.CardDiscountTotal));
    w.at(67 - textLength(job.source.totalText), cardTotalMoney(job.source)).endLine();
    rule();
    w.text(QStringLiteral("PURCHASE Total : "));
    w.at(67 - textLength(job.source.totalText), cardTotalMoney(job.source));
    w.endLine();
    lineFeedLines(w, 2);
}

void cardStyle3(TextWriter& w, CardTextJob& job)
{
    const auto rule = [&w] {
        w.at(9, QString()).fill(115, '-').endLine();
    };
    const QString bar = QStringLiteral("|");
    w.control(EscP::CondensedOff).endLine();
    w.fill(20, ' ').control(EscP::CondensedOff).control(EscP::DoubleWidth);
    w.text(QStringLiteral("STOCK RECEIVED")).control(EscP::Condensed).control(EscP::LineFeed);
    w.endLine();
    if (job.businessHeader) {
        w.at(5, QString()).control(EscP::CondensedOff).control(EscP::DoubleWidth);
        w.text(job.businessName).endLine();
        w.at(5, QString()).control(EscP::CondensedOff).text(job.businessAddress).endLine();
        w.at(5, QString()).control(EscP::CondensedOff).text(job.businessPhone);
        w.control(EscP::LineFeed).control(EscP::Condensed).endLine();
    }
    w.at(5, QStringLiteral("Stock Purchase Details")).at(96, cardNumberLine(job.source, 3));
    w.endLine();
    w.at(5, cardSupplierLine(job.source)).at(96, cardDateLine(job)).endLine();
    rule();
    w.at(9, bar).at(12, QStringLiteral("QTY")).at(18, QStringLiteral("BON")).at(23, bar);
    w.at(25, QStringLiteral("PRODUCT NAME")).at(57, QStringLiteral("BATCH")).at(64, bar);
    w.at(70, QStringLiteral("TRADE")).at(77, bar).at(82, QStringLiteral("--DISCOUNT--"));
    w.at(96, bar).at(102, QStringLiteral("S.TAX")).at(112, QStringLiteral("NET AMOUNT |"));
    w.endLine();
    rule();
    for (size_t i = 0; i < job.rows.size(); ++i) {
        const PrintBufferRow& row = readRow(job, i);
        const double stock = Val(row.stock);
        w.at(9, bar).at(15 - numberLength(stock), QString()).number(stock);
        w.at(19, row.bonus).at(23, bar).at(25, row.itemName.toUpper()).at(57, row.batch);
        w.at(64, bar).rightTo(75, row.tp).at(77, bar);
        w.at(84 - textLength(row.disc), row.disc + QLatin1Char('%'));
        w.rightTo(95, row.discValue).at(96, bar).rightTo(107, row.stax);
        w.at(122 - textLength(row.net), row.net + QStringLiteral(" |")).endLine();
    }
    job.totals.roundTax();
    rule();
    w.at(9, bar).text(QStringLiteral(" Purchase Total :")).at(64, bar);
    w.rightTo(95, moneyText(job.totals.CardDiscountTotal)).at(96, bar);
    w.rightTo(107, moneyText(job.totals.CardTaxTotal));
    w.at(122 - textLength(job.source.totalText), cardTotalMoney(job.source) + QStringLiteral(" |"));
    w.endLine();
    rule();
    // A total caption of more than 13 characters leaves no blank before it.
    w.fill(63, ' ').control(EscP::DoubleWidth).text(QStringLiteral("Purchase Total : "));
    w.fill(13 - textLength(job.source.totalText), ' ');
    w.text(cardTotalMoney(job.source)).control(EscP::Condensed).endLine();
}

// What sets the two cash-memo styles apart.
struct CardMemoShape {
    int style;
    int rule;
    QString heading;
    MemoLineShape line;
    int taxField;
    int totalWidth;
};

const CardMemoShape& cardMemoShape(int style)
{
    static const CardMemoShape narrow{
        4,
        78,
        QStringLiteral("QTY  BON   ITEM NAME            BATCH   T.PRICE    STAX      DISC"
                       "      AMOUNT"),
        MemoLineShape{9, 4, 6, ' '},
        31,
        14};
    static const CardMemoShape wide{
        5,
        80,
        QStringLiteral("QTY  BON    ITEM NAME            BATCH   T.PRICE      STAX      DISC"
                       "      AMOUNT"),
        MemoLineShape{10, 5, 8, ' '},
        35,
        12};
    return style == 4 ? narrow : wide;
}

// The totals label: style 4 of the viewers has a comma in it.
QString cardMemoTotalsLabel(const CardMemoShape& shape, CardWindow window)
{
    if (shape.style == 4 && !isEntryWindow(window))
        return QStringLiteral("PURCHASE TOTAL, Items : ");
    return QStringLiteral("PURCHASE TOTAL Items : ");
}

// Styles 4 and 5: the cash-memo table of the card's lines.
void cardMemoStyle(TextWriter& w, CardTextJob& job, const CardMemoShape& shape)
{
    cardTitleInNormalPitch(w, job);
    w.text(QStringLiteral("Stock Purchase Details"))
        .at(58, cardNumberLine(job.source, shape.style));
    w.endLine();
    w.text(cardSupplierLine(job.source)).at(58, cardDateLine(job)).endLine();
    ruledHeading(w, shape.rule, shape.heading);
    for (size_t i = 0; i < job.rows.size(); ++i) {
        const PrintBufferRow& row = readRow(job, i);
        memoDetailLine(w, row, shape.line, job.discountInPercent ? row.disc : row.discValue);
    }
    w.fill(shape.rule, '=').endLine();
    memoTotalsLine(w, cardMemoTotalsLabel(shape, job.source.window),
                   QString::number(job.rows.size()), moneyText(job.totals.CardTaxTotal),
                   moneyText(job.totals.CardDiscountTotal), cardTotalMoney(job.source),
                   shape.taxField, shape.totalWidth);
    if (shape.style == 5) {
        w.fill(80, '=').endLine();
        lineFeedLines(w, 2);
        return;
    }
    w.fill(80, '-').control(EscP::Condensed).endLine();
    wholeTotalLine(w, 75, QStringLiteral("Card  Total : "), 12, job.source.totalText,
                   cardTotalMoney(job.source));
}

// The page styles' paper height in twips for `extra` lines besides the card's, computed in 32
// bits: a long card or a large line height does not overflow.
int cardPageHeight(const CardTextJob& job, int extra, bool withFeedLines, int lineHeight)
{
    const int feed = withFeedLines ? qMax(0, job.feedLines) : 0;
    return (qMax(0, job.source.lineCount) + feed + extra) * lineHeight;
}

// The page styles' paper: entry windows and style 6 count the feed lines and 13 lines more (18
// in style 2 from an entry window), 4 more with the business header; a viewer's style 2 with the
// header counts 44 lines and no feed lines.
int cardPageHeight(const CardTextJob& job, int style, int lineHeight)
{
    const bool entry = isEntryWindow(job.source.window);
    if (style == 2 && !entry)
        return job.businessHeader ? cardPageHeight(job, 44, false, lineHeight)
                                  : cardPageHeight(job, 13, true, lineHeight);
    const int extra = (style == 2 ? 18 : 13) + (job.businessHeader ? 4 : 0);
    return cardPageHeight(job, extra, true, lineHeight);
}

// `count` copies of a character; none for a count below 1.
QString dashes(int count, char c = '-')
{
    return QString(qMax(0, count), QLatin1Char(c));
}

// The page styles' lines above the column heading.
void cardPageHeading(TextWriter& w, const CardTextJob& job, const QString& cardLabel)
{
    if (job.businessHeader) {
        for (const QString& text : {job.businessName, job.businessAddress, job.businessPhone})
            w.at(42 - textLength(text) / 2, text).endLine();
        w.endLine();
    }
    w.at(29, QStringLiteral("S T O C K   R E C E I V E D")).endLine();
    w.text(isEntryWindow(job.source.window) ? QStringLiteral("<<Stock Addition>>")
                                            : QStringLiteral("<<Add Stock View>>"));
    w.endLine().endLine();
    w.text(cardLabel).at(58, cardNumberLine(job.source, 2)).endLine();
    const QString date = isEntryWindow(job.source.window)
                             ? cardDateLine(job)
                             : QStringLiteral("DATE :") + job.source.dateText;
    w.text(cardSupplierLine(job.source)).at(58, date).endLine();
}

// The page styles' lines below the card's: the short rule, the final amount, the feed lines
// (a blank each), and the end of the page, which sends it to the printer.
void cardPageFooter(TextWriter& w, const CardTextJob& job)
{
    w.at(48, dashes(31, '=')).endLine();
    w.text(QStringLiteral("\t\t\t                       FINAL AMOUNT :   RS. ") +
           cardTotalMoney(job.source));
    w.endLine();
    // Drawn on the page itself: the writer stands at the start of a line and stays there.
    for (int i = 0; i < job.feedLines; ++i) {
        job.page->write(1, QStringLiteral(" "));
        job.page->endLine();
    }
    job.page->end();
}

// Starts the page of a page style in "Draft 10cpi"; false when there is no printer.
bool beginCardPage(const CardTextJob& job, int style, int lineHeight, int fontSize)
{
    if (!job.page || !job.page->begin(12000, cardPageHeight(job, style, lineHeight), lineHeight))
        return false;
    job.page->setFont(QStringLiteral("Draft 10cpi"), fontSize);
    return true;
}

// Style 2 on the system printer: dash leaders between quantity, bonus, name and price.
bool cardStyle2(TextWriter& w, CardTextJob& job)
{
    const int lineHeight = job.textLineHeight ? *job.textLineHeight : 200;
    if (!beginCardPage(job, 2, lineHeight, 10))
        return false;
    cardPageHeading(w, job, QStringLiteral("Stock Purchase Details"));
    w.fill(78, '-').endLine();
    w.text(QStringLiteral("QTY   Bonus   Item Name                     Sale.TP    Disc   STax  "
                          "Net Amount"));
    w.endLine();
    w.fill(78, '-').endLine();
    // Empty texts print nothing, not even their move to the column.
    const auto rightTo = [&w](int column, const QString& text) {
        if (!text.isEmpty())
            w.rightTo(column, text);
    };
    for (size_t i = 0; i < job.rows.size(); ++i) {
        const PrintBufferRow& row = readRow(job, i);
        const QString& q = row.stock;
        if (Val(row.bonus) > 0) {
            w.text(q + dashes(7 - textLength(q)));
            w.text(row.bonus + dashes(6 - textLength(row.bonus.trimmed())));
        } else {
            w.text(q + dashes(14 - textLength(q)));
        }
        const QString name = row.itemName.toUpper();
        w.at(15, name + dashes(37 - textLength(name) - textLength(row.tp)));
        rightTo(52, row.tp);
        rightTo(60, row.disc);
        rightTo(67, row.stax);
        rightTo(79, row.net);
        w.endLine();
    }
    w.fill(78, '=').endLine();
    w.text(QStringLiteral("ADD STOCK TOTAL :\tItems : %1").arg(job.rows.size()));
    w.rightTo(60, moneyText(job.totals.CardDiscountTotal));
    w.rightTo(67, moneyText(job.totals.CardTaxTotal));
    w.rightTo(79, cardTotalMoney(job.source)).endLine();
    cardPageFooter(w, job);
    return true;
}

// Style 6 on the system printer: a ruled table with serial numbers. It leaves the run's text
// line height at 200.
bool cardStyle6(TextWriter& w, CardTextJob& job)
{
    if (job.textLineHeight)
        *job.textLineHeight = 200;
    if (!beginCardPage(job, 6, 200, job.textFontSize))
        return false;
    cardPageHeading(w, job, QStringLiteral("Stock Perchase Details"));
    w.fill(78, '-').endLine();
    w.text(QStringLiteral(" S.No     QTY   Bonus   Item Name                Sale.TP    Disc    "
                          "Net Amount"));
    w.endLine();
    w.fill(78, '-').endLine();
    const QString bar = QStringLiteral("|");
    for (size_t i = 0; i < job.rows.size(); ++i) {
        const PrintBufferRow& row = readRow(job, i);
        const double stock = Val(row.stock);
        w.at(1, QString()).number(double(i + 1)).at(8, bar);
        w.at(13 - numberLength(stock), QString()).number(stock).at(15, bar);
        w.at(18, row.bonsig + row.bonus).at(22, bar).at(25, row.itemName).at(48, bar);
        w.rightTo(57, row.tp).at(59, bar).rightTo(66, row.disc).at(68, bar);
        w.rightTo(79, row.net).endLine();
    }
    w.fill(78, '=').endLine();
    w.text(QStringLiteral("ADD STOCK TOTAL :\tItems : %1").arg(job.rows.size()));
    w.rightTo(66, moneyText(job.totals.CardDiscountTotal));
    w.rightTo(79, cardTotalMoney(job.source)).endLine();
    cardPageFooter(w, job);
    return true;
}

} // namespace

bool writeCardTextStyle(int style, TextWriter& w, CardTextJob& job)
{
    switch (style) {
    case 2:
        return cardStyle2(w, job);
    case 6:
        return cardStyle6(w, job);
    case 0:
        cardStyle0(w, job);
        break;
    case 1:
        cardStyle1(w, job);
        break;
    case 3:
        cardStyle3(w, job);
        break;
    case 4:
    case 5:
        cardMemoStyle(w, job, cardMemoShape(style));
        break;
    default:
        return false;
    }
    lineFeedLines(w, job.feedLines);
    return true;
}

} // namespace vz::printing
