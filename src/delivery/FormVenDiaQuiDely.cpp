#include "delivery/FormVenDiaQuiDely.h"

#include "finance/FormcomissaoQui.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "platform/PageReport.h"

namespace {
QString Valor(const Decimal& v) { return AlinhaDireita(QStringLiteral("0.00"), 10, v); }
}  // namespace

QStringList TFormVenDiaQuiDely::Detalhe(const VendaDelivery& v)
{
    return {QString::number(v.nota), v.data.isValid() ? PtBr::FormatDate(v.data) : QString(), v.cliente,
            v.nomeEntregador, Valor(v.valor).trimmed(), Valor(v.taxa).trimmed()};
}

std::unique_ptr<PageReport> TFormVenDiaQuiDely::Relatorio() const
{
    auto r = std::make_unique<PageReport>(QStringLiteral("RELATÓRIO DE VENDA  - DELIVERY"), PageReport::Papel::A4);
    CabecalhoEmpresaRelatorio(*r);
    r->Cabecalho(QRLabelPeriodo);
    r->Colunas({{QStringLiteral("NOTA"), 12, Qt::AlignLeft},
                {QStringLiteral("DATA"), 14, Qt::AlignLeft},
                {QStringLiteral("CLIENTE"), 30, Qt::AlignLeft},
                {QStringLiteral("ENTREGADOR"), 20, Qt::AlignLeft},
                {QStringLiteral("VALOR"), 12, Qt::AlignRight},
                {QStringLiteral("TAXA"), 12, Qt::AlignRight}});
    Decimal valores, taxas;
    for (const VendaDelivery& v : Vendas) {
        r->Linha(Detalhe(v));
        valores += v.valor;
        taxas += v.taxa;
    }
    r->Linha({QStringLiteral("Total"), QString(), QString(), QString(), Valor(valores), Valor(taxas)});
    return r;
}
