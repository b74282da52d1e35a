#include "delivery/FormEntComQ.h"

#include "finance/FormcomissaoQui.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "platform/PageReport.h"

QStringList TFormEntComQ::Detalhe(const LinhaComissaoEntrega& l)
{
    return {QString::number(l.codigo), l.nota, l.data.isValid() ? PtBr::FormatDate(l.data) : QString(),
            QString::number(l.caixa), AlinhaDireita(QStringLiteral("#0.00"), 12, l.valor)};
}

std::unique_ptr<PageReport> TFormEntComQ::Relatorio() const
{
    auto r = std::make_unique<PageReport>(QStringLiteral("Relatorio de Comissão de Entrega"), PageReport::Papel::A4);
    CabecalhoEmpresaRelatorio(*r);
    r->Cabecalho(QStringLiteral("PERIODO DE ") + QRLabelPeriodo);
    r->Cabecalho(QRLabelEntregador);
    r->Colunas({{QStringLiteral("CODIGO"), 15, Qt::AlignLeft},
                {QStringLiteral("Nota"), 20, Qt::AlignLeft},
                {QStringLiteral("DATA"), 20, Qt::AlignLeft},
                {QStringLiteral("Caixa"), 15, Qt::AlignLeft},
                {QStringLiteral("Total Comissão"), 30, Qt::AlignRight}});
    Decimal total;
    for (const LinhaComissaoEntrega& l : Linhas) {
        r->Linha(Detalhe(l));
        total += l.valor;
    }
    r->Total(QStringLiteral("Total"), AlinhaDireita(QStringLiteral("#0.00"), 12, total));
    return r;
}
