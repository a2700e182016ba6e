/*
 * Supplies the steps the document layouts share: reading warranty, settings and customer texts,
 * choosing titles and times, adjusting report controls, and handing the result to the presenter.
 * Changes to a layout must come before finishDocument, which fills it from the statement and then
 * prints or previews the filled report.
 */
#include "printing/DocumentSteps.h"

#include "data/DbHelpers.h"
#include "data/OptionTicks.h"
#include "data/ReportFilling.h"
#include "data/TextNumber.h"
#include "printing/DocumentLayouts.h"
#include "report/Formatter.h"
#include "report/ReportPresenter.h"

namespace vz::printing {

const WarrantyRows* tickedWarranty(const OptionTicks& ticks)
{
    if (ticks.isTicked(QStringLiteral("WarPrint")))
        return &kWarranty1;
    if (ticks.isTicked(QStringLiteral("WarPrint2")))
        return &kWarranty2;
    return nullptr;
}

QString infoText(Database& db, int nbr)
{
    return GetFieldValue(db, QStringLiteral("info"), QStringLiteral("Vallu0"),
                         QStringLiteral("nbr = ?"), {Value(nbr)})
        .textOr(QString());
}

QString warrantyLines(Database& db, const WarrantyRows& rows, int count)
{
    QStringList lines;
    // The bound of 4 protects the fixed array from a larger count. A missing row still adds an
    // empty text, so "a", "" and "c" join with two blanks between the letters.
    for (int i = 0; i < count && i < 4; ++i)
        lines << infoText(db, rows.lines[i]);
    return lines.join(QLatin1Char(' '));
}

QString cnicSuffix(Database& db, const Value& accNo)
{
    const QString cnic = GetFieldValue(db, QStringLiteral("Customer"), QStringLiteral("CNIC"),
                                       QStringLiteral("AccNo = ?"), {accNo})
                             .textOr(QString());
    // The brackets stay when there is no number, giving ",   (CNIC:)".
    return QStringLiteral(",   (CNIC:") + cnic + QStringLiteral(")");
}

QString saleReturnTitle()
{
    return QStringLiteral("RETURN INVOICE");
}

QString invoiceTitle(bool isReturn)
{
    return isReturn ? saleReturnTitle() : QStringLiteral("INVOICE");
}

QString pageInvoiceTitle(bool isReturn)
{
    return isReturn ? saleReturnTitle() : QStringLiteral("I N V O I C E");
}

QString invoiceTimeText(const Value& stored, const QTime& now)
{
    // Stored text is returned as it stands; only the fallback is formatted here.
    if (stored.isNull() || stored.isEmpty())
        return now.toString(QStringLiteral("HH:mm:ss"));
    return stored.textOr(QString());
}

void sumToThePaisa(ReportLayout& layout, std::initializer_list<const char*> functions,
                   std::initializer_list<const char*> wholeSuffixes)
{
    for (const char* name : functions)
        layout.control(QLatin1String(name)).format = QStringLiteral("0.00");
    hideControls(layout, wholeSuffixes);
}

void hideControls(ReportLayout& layout, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        layout.setVisible(QLatin1String(name), false);
}

void finishDocument(DocumentPrintContext& context, ReportLayout layout, const QString& sql,
                    const QList<Value>& params, int copies)
{
    // The layout is taken by value and moved on, so the caller's own copy keeps its state unless
    // it was moved in.
    finishDocument(context, FillReport(context.db, std::move(layout), sql, params, context.today),
                   copies);
}

void finishDocument(DocumentPrintContext& context, const RenderedReport& report, int copies)
{
    // Declared outside the branch because shown may point to it until the presenter call. The
    // report is copied only when a title replaces its own, which leaves the caller's report
    // unchanged.
    RenderedReport titled;
    const RenderedReport* shown = &report;
    if (!context.title.isEmpty()) {
        titled = report;
        titled.title = context.title;
        shown = &titled;
    }
    // The number of copies reaches only the direct print; a preview ignores it.
    if (context.ticks.isTicked(QStringLiteral("mnuPrtD")))
        context.presenter.printDirect(*shown, copies);
    else
        context.presenter.present(*shown);
}

} // namespace vz::printing
