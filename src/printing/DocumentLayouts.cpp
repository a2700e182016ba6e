// The family of document layouts: one set of steps (headings, title, warranty, header, totals,
// balance block, lines, preview or direct print) run on each member's own report layout, with
// the members' differences taken from their shapes.

#include "printing/DocumentLayouts.h"

#include "data/AmountInWords.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/OptionTicks.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "data/RunGlobals.h"
#include "data/TextNumber.h"
#include "platform/AppPaths.h"
#include "printing/DocumentMembers.h"
#include "report/Formatter.h"
#include "report/LayoutLoader.h"
#include "report/ReportError.h"
#include "report/ReportPresenter.h"

#include <QDir>
#include <QFileInfo>

namespace vz::printing {

namespace {

// The title moves up into the room of the missing business headings.
constexpr int kTitleTopWithoutHeadings = 806;

const char* const kBalanceControls[] = {"Label36", "Label37", "Label38", "Label39",
                                        "Label40", "Label41", "Line2"};

// The settings rows of the two warranties: four lines and a body each.
struct WarrantyRows {
    int lines[4];
    int body;
};
constexpr WarrantyRows kWarranty1 = {{43, 44, 45, 82}, 47};
constexpr WarrantyRows kWarranty2 = {{83, 84, 85, 86}, 87};

// Where a saved sale or return invoice keeps what a member reads.
struct InvoiceSource {
    bool isReturn = false;
    QString qty() const { return isReturn ? QStringLiteral("Ret") : QStringLiteral("Qty"); }
    QString bonus() const { return isReturn ? QStringLiteral("BonRet") : QStringLiteral("Bonus"); }

    QString column(LineColumn column) const
    {
        switch (column) {
        case LineColumn::Serial:
            return QStringLiteral("nbr AS SNo");
        case LineColumn::Qty:
            return qty() + QStringLiteral(" AS Qty");
        case LineColumn::Bonus:
            return bonus() + QStringLiteral(" AS Bon");
        case LineColumn::ItemName:
            return QStringLiteral("UPPER(ItemName) AS ItemName");
        case LineColumn::Batch:
            return QStringLiteral("Batch");
        case LineColumn::Price:
            return QStringLiteral("Tradeprice");
        case LineColumn::Stax:
            return QStringLiteral("Stax");
        case LineColumn::DiscRate:
            return QStringLiteral("Disc / 100.0 AS DiscRate");
        case LineColumn::DiscPercent:
            return QStringLiteral("Disc");
        case LineColumn::Net:
            return QStringLiteral("Net");
        case LineColumn::DiscValue:
            return QStringLiteral("Tradeprice * Disc / 100.0 * ") + qty() +
                   QStringLiteral(" AS DiscVal");
        case LineColumn::Expiry:
            return QStringLiteral("Expiry");
        case LineColumn::BatchCapitals:
            return QStringLiteral("UPPER(Batch) AS Batch");
        }
        return {};
    }

    QString linesQuery(const std::vector<LineColumn>& columns) const
    {
        QStringList list;
        for (LineColumn c : columns)
            list << column(c);
        return QStringLiteral("SELECT ") + list.join(QStringLiteral(", ")) +
               QStringLiteral(" FROM Invoice WHERE InvNo = ? ORDER BY nbr");
    }
    QString sumQuery(const QString& expression) const
    {
        return QStringLiteral("SELECT SUM(") + expression +
               QStringLiteral(") FROM Invoice WHERE InvNo = ?");
    }
};

// A sum rounded to two decimals, then to a whole number ("0").
QString wholeNumber(Database& db, const QString& sql, const Params& params)
{
    return Formatter::formatNumber(Val(SumColumnText(db, sql, params)), QStringLiteral("0"));
}

// A sum as the layouts show totals: the whole number followed by ".00".
QString wholeAmount(Database& db, const QString& sql, const Params& params)
{
    return wholeNumber(db, sql, params) + QStringLiteral(".00");
}

QString money(double value)
{
    return Formatter::formatNumber(value, QStringLiteral("0.00"));
}

class DocumentRun {
public:
    DocumentRun(DocumentPrintContext& context, const DocumentLayoutCall& call,
                const DocumentMemberShape& shape)
        : m_context(context), m_call(call), m_shape(shape),
          m_layout(LayoutLoader::load(call.report)), m_source{call.isReturn}
    {
    }

    void run()
    {
        headings();
        monogram();
        title();
        warranty();
        header();
        totals();
        balanceBlock();
        RenderedReport report =
            FillReport(m_context.db, std::move(m_layout), m_source.linesQuery(m_shape.columns),
                       params(), m_context.today);
        if (m_context.ticks.isTicked(QStringLiteral("mnuPrtD")))
            m_context.presenter.printDirect(report, 1);
        else
            m_context.presenter.present(report);
    }

private:
    Params params() const { return {Value(m_call.docNo)}; }
    bool isInvoice() const { return m_call.sourceKind < 3; }

    void headings()
    {
        if (m_context.ticks.isTicked(QStringLiteral("Cmpprt")))
            FillReportHeader(m_layout, m_context.globals);
        else
            m_layout.setTop(QStringLiteral("Label18"), kTitleTopWithoutHeadings);
    }

    QString monoFile(const QString& name) const
    {
        return QDir(m_context.paths.path(AppPaths::Path::MonoFolder)).filePath(name);
    }

    // The distribution layout's monogram, whenever the business information left one.
    void monogram()
    {
        const QString file = monoFile(QStringLiteral("Monogram.jpg"));
        if (m_shape.pictures && QFileInfo::exists(file))
            m_layout.setImage(QStringLiteral("imgMono"), file);
    }

    void title()
    {
        if (isInvoice() && m_call.isReturn)
            m_layout.setCaption(QStringLiteral("Label18"), QStringLiteral("RETURN INVOICE"));
    }

    QString infoText(int nbr)
    {
        return GetFieldValue(m_context.db, QStringLiteral("info"), QStringLiteral("Vallu0"),
                             QStringLiteral("nbr = ?"), {Value(nbr)})
            .textOr(QString());
    }

    void warranty()
    {
        const OptionTicks& ticks = m_context.ticks;
        const WarrantyRows* rows = nullptr;
        if (isInvoice() && ticks.isTicked(QStringLiteral("WarPrint")))
            rows = &kWarranty1;
        else if (isInvoice() && ticks.isTicked(QStringLiteral("WarPrint2")))
            rows = &kWarranty2;
        if (m_shape.pictures) {
            // The distribution layout prints a warranty body even without a warranty.
            m_layout.setCaption(QStringLiteral("Label34"),
                                infoText((rows ? rows : &kWarranty1)->body));
            const QString sign = monoFile(QStringLiteral("Sign.jpg"));
            if (rows && QFileInfo::exists(sign))
                m_layout.setImage(QStringLiteral("imgSign"), sign);
        }
        if (rows) {
            QStringList lines;
            for (int nbr : rows->lines)
                lines << infoText(nbr);
            m_layout.setCaption(QStringLiteral("Label32"), lines.join(QLatin1Char(' ')));
            m_layout.setCaption(QStringLiteral("Label34"), infoText(rows->body));
            return;
        }
        if (m_shape.warrantyControls.isEmpty()) {
            m_layout.setBandVisible(m_shape.warrantySection, false);
        } else {
            for (const QString& name : m_shape.warrantyControls)
                m_layout.setVisible(name, false);
        }
        // Without warranty and balance the balance block sits at the top of the footer.
        if (!m_call.showBalance && m_shape.balance != BalanceStyle::NoBalance) {
            for (const char* name : kBalanceControls)
                m_layout.setTop(QLatin1String(name), 0);
        }
    }

    void header()
    {
        Database& db = m_context.db;
        QSqlQuery row = db.exec(QStringLiteral("SELECT AccNo, Name, Address, InvNo, dat, InvTime "
                                               "FROM InvPar WHERE InvNo = ?"),
                                params());
        if (!row.next())
            throw ReportError(QStringLiteral("Invoice %1 is not saved.").arg(m_call.docNo));
        const Value accNo = db.read(row, 0);
        const QString name = db.read(row, 1).textOr(QString());
        const QString address = db.read(row, 2).textOr(QString());
        const QString cnic = GetFieldValue(db, QStringLiteral("Customer"), QStringLiteral("CNIC"),
                                           QStringLiteral("AccNo = ?"), {accNo})
                                 .textOr(QString());
        const QString cnicText = QStringLiteral(",   (CNIC:") + cnic + QStringLiteral(")");
        m_layout.setCaption(QStringLiteral("Label6"), db.read(row, 3).textOr(QString()));
        m_layout.setCaption(
            QStringLiteral("Label22"),
            Formatter::format(db.read(row, 4).toVariant(), QStringLiteral("dd- MMM - yyyy")));
        if (m_shape.header == HeaderStyle::NameWithAddress) {
            m_layout.setCaption(QStringLiteral("Label25"),
                                name + QLatin1Char(' ') + address + cnicText);
            return;
        }
        m_layout.setCaption(QStringLiteral("Label24"), accNo.textOr(QString()));
        m_layout.setCaption(QStringLiteral("Label25"), name + cnicText);
        m_layout.setCaption(QStringLiteral("Label26"), address);
        m_layout.setCaption(QStringLiteral("Label23"), db.read(row, 5).textOr(QString()));
        m_layout.setCaption(QStringLiteral("Label28"), m_call.salesman);
    }

    void totals()
    {
        Database& db = m_context.db;
        const QString qty = m_source.qty();
        const QString net = wholeNumber(db, m_source.sumQuery(QStringLiteral("Net")), params());
        m_layout.setCaption(QStringLiteral("Label31"), net + QStringLiteral(".00"));
        if (m_shape.totals == TotalsStyle::NetInWords) {
            // The words spell the whole amount that Label31 shows.
            m_layout.setCaption(QStringLiteral("Label20"), AmountInWords(Value(net)));
            m_layout.setCaption(QStringLiteral("Label24"), m_context.globals.businessName);
            return;
        }
        m_layout.setCaption(QStringLiteral("Label30"),
                            wholeAmount(db,
                                        m_source.sumQuery(QStringLiteral("Tradeprice * ") + qty +
                                                          QStringLiteral(" * Disc / 100.0")),
                                        params()));
        m_layout.setCaption(
            QStringLiteral("Label35"),
            wholeAmount(db, m_source.sumQuery(QStringLiteral("Stax * ") + qty), params()));
        if (m_shape.count == CountStyle::Items) {
            const Value count =
                SumColumn(db, QStringLiteral("SELECT COUNT(ItemCode) FROM Invoice WHERE InvNo = ?"),
                          params());
            m_layout.setCaption(QStringLiteral("Label19"),
                                QStringLiteral("Items : ") + count.textOr(QStringLiteral("0")));
            return;
        }
        const Value units = SumColumn(
            db, m_source.sumQuery(qty + QStringLiteral(" + ") + m_source.bonus()), params());
        const QString text = Formatter::formatNumber(units.toDouble(), QStringLiteral("0"));
        if (m_shape.count == CountStyle::Units)
            m_layout.setCaption(QStringLiteral("Label19"), text);
        else
            m_layout.setCaption(QStringLiteral("Label20"), QStringLiteral("Units : ") + text);
    }

    void balanceBlock()
    {
        if (m_shape.balance == BalanceStyle::NoBalance)
            return;
        const double grand = m_call.prevBalance + m_call.total;
        if (m_call.showBalance) {
            m_layout.setCaption(QStringLiteral("Label36"), money(m_call.prevBalance));
            m_layout.setCaption(QStringLiteral("Label37"), money(m_call.received));
            m_layout.setCaption(QStringLiteral("Label38"), money(grand - m_call.received));
            if (m_shape.balance == BalanceStyle::WithGrandTotal) {
                m_layout.setCaption(QStringLiteral("Label21"), QStringLiteral("Grand Total :"));
                m_layout.setCaption(QStringLiteral("Label42"), money(grand));
            }
            return;
        }
        for (const char* name : kBalanceControls)
            m_layout.setVisible(QLatin1String(name), false);
        if (m_shape.balance == BalanceStyle::WithGrandTotal) {
            m_layout.setVisible(QStringLiteral("Label21"), false);
            m_layout.setVisible(QStringLiteral("Label42"), false);
        }
    }

    DocumentPrintContext& m_context;
    const DocumentLayoutCall& m_call;
    const DocumentMemberShape& m_shape;
    ReportLayout m_layout;
    InvoiceSource m_source;
};

} // namespace

bool printDocumentLayout(DocumentPrintContext& context, const DocumentLayoutCall& call)
{
    const DocumentMemberShape* shape = documentMemberShape(call.member);
    if (!shape)
        return false;
    try {
        DocumentRun(context, call, *shape).run();
    } catch (const std::exception& error) {
        showReportFailure(context.prompt, error);
    }
    return true;
}

} // namespace vz::printing
