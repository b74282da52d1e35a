/*
 * Builds the A4 page of a cash period's delivery sales from the rows it holds. Relatorio turns
 * each row into six columns, with VALOR and TAXA right-aligned and formatted, under a "Total"
 * label. Detalhe gives the same six fields as plain text. QRLabelPeriodo must be set before
 * Relatorio is called, since Relatorio copies it into the page heading.
 */
#include "delivery/FormVenDiaQuiDely.h"

#include "finance/FormcomissaoQui.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "platform/PageReport.h"
#include "platform/ReportBands.h"

namespace {
// Right-aligns the value in 10 characters using the "0.00" mask; every caller trims the padding
// off again.
QString Valor(const Decimal& v) { return AlinhaDireita(QStringLiteral("0.00"), 10, v); }
}  // namespace

QStringList TFormVenDiaQuiDely::Detalhe(const VendaDelivery& v)
{
    // An invalid date becomes empty text rather than a formatted null date.
    return {QString::number(v.nota), v.data.isValid() ? PtBr::FormatDate(v.data) : QString(), v.cliente,
            v.nomeEntregador, Valor(v.valor).trimmed(), Valor(v.taxa).trimmed()};
}

std::unique_ptr<PageReport> TFormVenDiaQuiDely::Relatorio() const
{
    BandReport r;
    r.titulo = QStringLiteral("RELATÓRIO DE VENDA  - DELIVERY");
    r.papel = BandReport::Papel::A4;
    r.empresa = CabecalhoEmpresaRelatorio();
    r.cabecalho << QRLabelPeriodo;
    // The same trimmed formatting is used for both money columns.
    const ReportFormat valor = [](const Decimal& v) { return Valor(v).trimmed(); };
    r.colunas = {{QStringLiteral("NOTA"), QStringLiteral("NOTA"), 22},
                 {QStringLiteral("DATA"), QStringLiteral("DATA"), 22},
                 {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE"), 60},
                 {QStringLiteral("ENTREGADOR"), QStringLiteral("ENTREGADOR"), 36},
                 {QStringLiteral("VALOR"), QStringLiteral("VALOR"), 25, Qt::AlignRight, valor, {}, true},
                 {QStringLiteral("TAXA"), QStringLiteral("TAXA"), 25, Qt::AlignRight, valor, {}, true}};
    r.rotuloGeral = QStringLiteral("Total");
    r.dados.campos = {QStringLiteral("NOTA"), QStringLiteral("DATA"), QStringLiteral("CLIENTE"), QStringLiteral("ENTREGADOR"),
                      QStringLiteral("VALOR"), QStringLiteral("TAXA")};
    // Values go in as Decimal inside QVariant, so the columns' formatter, not this loop, decides
    // how they print.
    for (const VendaDelivery& v : Vendas)
        r.dados.Adiciona({v.nota, v.data.isValid() ? PtBr::FormatDate(v.data) : QString(), v.cliente, v.nomeEntregador,
                          QVariant::fromValue(v.valor), QVariant::fromValue(v.taxa)});
    return std::make_unique<PageReport>(std::move(r));
}
