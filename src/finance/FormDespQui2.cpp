#include "finance/FormDespQui2.h"

#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/PageReport.h"

namespace TFormDespQui2 {

std::unique_ptr<PageReport> Monta(const LivroCaixa::TotaisCodigos& totais, const QString& linhaPeriodo)
{
    auto r = std::make_unique<PageReport>(QStringLiteral("CAIXA/RAZAO - Por Codigo Desp/Créditos"), PageReport::Papel::Carta);
    r->Cabecalho(LivroCaixa::RotuloContas(totais.contas));
    r->Cabecalho(linhaPeriodo);
    r->Cabecalho(QStringLiteral("EMPRESA ") + NomeEmpresa);
    r->Colunas({{QStringLiteral("codigo"), 15, Qt::AlignRight}, {QStringLiteral("NOME"), 60}, {QStringLiteral("VALORES"), 25, Qt::AlignRight}});
    const auto valor = [](const Decimal& v) { return AlinhaDireita(QStringLiteral("#,##0.00"), 12, v); };
    for (const LivroCaixa::TotalCodigo& t : totais.codigos)
        r->Linha({QString::number(t.codigo), t.nome, valor(t.valor)});
    r->Total(QStringLiteral("TOTAL"), valor(totais.total));
    return r;
}

void Visualiza(const LivroCaixa::TotaisCodigos& totais, const QString& linhaPeriodo, QWidget* parent)
{
    Monta(totais, linhaPeriodo)->Visualiza(parent);
}

}  // namespace TFormDespQui2
