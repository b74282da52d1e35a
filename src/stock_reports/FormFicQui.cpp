#include "platform/PageReport.h"
#include "foundation/PtBr.h"
#include "stock_reports/PaginaEstoque.h"
#include "stock_reports/RelatoriosPagina.h"

using PaginaEstoque::Numero;
using namespace RelatoriosEstoque;

std::unique_ptr<PageReport> TFormFicQui(const FichaMovimento& ficha, const QString& nomeProduto)
{
    auto r = PaginaEstoque::Nova(QStringLiteral("Controle de Estoque - Ficha de Movimento"),
                                 {QStringLiteral("PRODUTO  : ") + nomeProduto, PaginaEstoque::DataHora()});
    r->Colunas({{QStringLiteral("Data"), 12},
                {QStringLiteral("Historico"), 43},
                {QStringLiteral("Entrada"), 15, Qt::AlignRight},
                {QStringLiteral("Saida"), 15, Qt::AlignRight},
                {QStringLiteral("Estoque"), 15, Qt::AlignRight}});
    const QString q = QStringLiteral("##,##0.0##");
    for (const LinhaFicha& l : ficha.linhas)
        r->Linha({l.data ? PtBr::FormatDate(*l.data) : QString(),
                  QStringLiteral("NF:") + l.nfiscal + QLatin1Char(' ') + l.historico, Numero(q, l.entrada),
                  Numero(q, l.saida), Numero(q, l.saldo)});
    r->Total(QStringLiteral("Entradas"), Numero(q, ficha.entradas));
    r->Total(QStringLiteral("Saidas"), Numero(q, ficha.saidas));
    return r;
}
