/*
 * Lays out the A4 commission page from TabComissao: one line per cash period with its number, date
 * and value, then a summary with the total and the commission at the typed percentage. Relatorio
 * fills a BandReport and hands it to PageReport.
 */
#include "finance/FormComGarQui.h"

#include "finance/FormcomissaoQui.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "platform/PageReport.h"
#include "platform/ReportBands.h"

QStringList TFormComGarQui::Detalhe(const LinhaComissao& l)
{
    // A period without a valid date prints a blank date. The value is right-aligned to width 10
    // with two decimals.
    return {QString::number(l.caixa), l.data.isValid() ? PtBr::FormatDate(l.data) : QString(),
            AlinhaDireita(QStringLiteral("0.00"), 10, l.valor)};
}

QString TFormComGarQui::PercentualMostrado() const
{
    // As typed, so the paper shows the percentage the commission is computed from.
    return Percentual.trimmed();
}

QString TFormComGarQui::TextoTotal() const
{
    // AlinhaDireita's padding is trimmed off; the summary column does its own alignment.
    return AlinhaDireita(QStringLiteral("0.00"), 10, SomaComissao(TabComissao)).trimmed();
}

QString TFormComGarQui::TextoComissao() const
{
    return AlinhaDireita(QStringLiteral("0.00"), 10, ValorComissao(Percentual, SomaComissao(TabComissao))).trimmed();
}

std::unique_ptr<PageReport> TFormComGarQui::Relatorio() const
{
    BandReport r;
    r.titulo = QStringLiteral("RELATÓRIO DE VENDA - COMISSÃO SOBRE VENDAS");
    r.empresa = CabecalhoEmpresaRelatorio();
    r.cabecalho << QRLabelPeriodo;
    r.colunas = {{QStringLiteral("CAIXA"), QStringLiteral("CAIXA"), 30},
                 {QStringLiteral("DATA"), QStringLiteral("DATA"), 40},
                 {QStringLiteral("VALOR"), QStringLiteral("VALOR"), 40, Qt::AlignRight}};
    // The summary texts are computed once, when the report is built, and captured by value. The
    // ReportTotals argument is not used.
    r.resumoColunas = [total = TextoTotal(), comissao = TextoComissao(), pct = PercentualMostrado()](const ReportTotals&) {
        return QList<QStringList>{{QStringLiteral("Total"), QString(), total},
                                  {QStringLiteral("Comissão ") + pct + QStringLiteral(" %"), QString(), comissao}};
    };
    r.dados.campos = {QStringLiteral("CAIXA"), QStringLiteral("DATA"), QStringLiteral("VALOR")};
    for (const LinhaComissao& l : TabComissao)
        r.dados.AdicionaTextos(Detalhe(l));
    return std::make_unique<PageReport>(std::move(r));
}
