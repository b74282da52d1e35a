/*
 * Builds the sale-price table page: code, name, unit and price for each product, split into
 * cost-centre groups with no group footer. A group title is worked out only when the class changes
 * from the previous line. The input must therefore already be sorted by class for each group to
 * appear once.
 */
#include "foundation/PtBr.h"
#include "platform/PageReport.h"
#include "platform/Relogio.h"
#include "stock_reports/Auditoria.h"
#include "stock_reports/RelatoriosPagina.h"

#include <QDate>

using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormVenQui(const QList<LinhaProduto>& linhas, const NomeGrupoFn& nomeGrupo)
{
    BandReport r = PaginasEstoque::Nova(QStringLiteral("Controle de Estoque - Tabela de Venda"),
                                        {PtBr::FormatDate(Relogio::Hoje())});
    r.colunas = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 30},
                 {QStringLiteral("PRODUTO"), QStringLiteral("NOME"), 115},
                 {QStringLiteral("Und"), QStringLiteral("UNIDADE"), 20},
                 Auditoria::ColunaNumero(QStringLiteral("VENDA"), QStringLiteral("VALOR"), QStringLiteral("0.00"), 25)};
    r.grupo = QStringLiteral("GRUPO");
    r.rodapeGrupo = false;
    r.dados.campos = {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UNIDADE"), QStringLiteral("VALOR"),
                      QStringLiteral("GRUPO")};
    QString grupo;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaProduto& l = linhas[i];
        // On the first line or a change of class, nomeGrupo is called once and its title is reused
        // by the following rows of that run.
        if (i == 0 || linhas[i - 1].classe != l.classe)
            grupo = PaginasEstoque::TituloGrupo(QStringLiteral("CENTRO DE CUSTO : "), l.classe, nomeGrupo);
        r.dados.Adiciona({l.codigo, l.nome, l.unidade, PaginasEstoque::Valor(l.valor), grupo});
    }
    return PaginasEstoque::Pagina(std::move(r));
}
