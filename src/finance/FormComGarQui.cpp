#include "finance/FormComGarQui.h"

#include "finance/FormcomissaoQui.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "platform/PageReport.h"

QStringList TFormComGarQui::Detalhe(const LinhaComissao& l)
{
    return {QString::number(l.caixa), l.data.isValid() ? PtBr::FormatDate(l.data) : QString(),
            AlinhaDireita(QStringLiteral("0.00"), 10, l.valor)};
}

QString TFormComGarQui::PercentualMostrado() const
{
    const auto p = Decimal::Parse(Percentual);
    return p ? AlinhaDireita(QStringLiteral("#0.0"), 5, *p) : Percentual;
}

QString TFormComGarQui::TextoTotal() const
{
    return AlinhaDireita(QStringLiteral("0.00"), 10, SomaComissao(TabComissao)).trimmed();
}

QString TFormComGarQui::TextoComissao() const
{
    return AlinhaDireita(QStringLiteral("0.00"), 10, ValorComissao(Percentual, SomaComissao(TabComissao))).trimmed();
}

std::unique_ptr<PageReport> TFormComGarQui::Relatorio() const
{
    auto r = std::make_unique<PageReport>(QStringLiteral("RELATÓRIO DE VENDA - COMISSÃO SOBRE VENDAS"),
                                          PageReport::Papel::Carta);
    CabecalhoEmpresaRelatorio(*r);
    r->Cabecalho(QRLabelPeriodo);
    r->Colunas({{QStringLiteral("CAIXA"), 20, Qt::AlignLeft},
                {QStringLiteral("DATA"), 30, Qt::AlignLeft},
                {QStringLiteral("VALOR"), 50, Qt::AlignRight}});
    for (const LinhaComissao& l : TabComissao)
        r->Linha(Detalhe(l));
    r->Total(QStringLiteral("Total"), TextoTotal());
    r->Total(QStringLiteral("Comissão ") + PercentualMostrado().trimmed() + QStringLiteral(" %"), TextoComissao());
    return r;
}
