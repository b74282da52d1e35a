#include "finance/FormRelPagarQui.h"

#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "platform/PageReport.h"

#include <QPrinter>

namespace FormRelPagarQui {

using Pagar::Relatorio;

QString TituloDe(Relatorio r)
{
    switch (r) {
    case Relatorio::Baixados:
        return QStringLiteral("Contas a Pagar - Relatório de Baixa");
    case Relatorio::PorPeriodo:
        return QStringLiteral("Contas a Pagar - Relatório de Titulos por Periodo");
    case Relatorio::PorFornecedor:
        return QStringLiteral("Contas a Pagar - Relatório por Fornecedor");
    case Relatorio::Emitidos:
        return QStringLiteral("Contas a Pagar - Relatório de Titulos Emitidos");
    }
    return {};
}

namespace {
QString Grupo(Relatorio r)
{
    switch (r) {
    case Relatorio::Baixados:
        return QStringLiteral("DATA DA BAIXA");
    case Relatorio::PorPeriodo:
    case Relatorio::PorFornecedor:
        return QStringLiteral("DATA DO VENCIMENTO");
    case Relatorio::Emitidos:
        return QStringLiteral("DATA DA EMISSÃO");
    }
    return {};
}
}  // namespace

std::unique_ptr<PageReport> Monta(Relatorio r, const Pagar::Resumo& resumo, const QString& periodo)
{
    auto rel = std::make_unique<PageReport>(TituloDe(r), PageReport::Papel::Carta);
    rel->Cabecalho(QStringLiteral("EMPRESA ") + NomeEmpresa);
    rel->Cabecalho(QStringLiteral("PERIODO ") + periodo);
    rel->Colunas({{QStringLiteral("TITULO"), 12},
                  {QStringLiteral("CODIGO"), 7, Qt::AlignRight},
                  {r == Relatorio::PorFornecedor ? QStringLiteral("Fornecedor") : QStringLiteral("FORNECEDOR"), 23},
                  {QStringLiteral("EMISSÃO"), 9},
                  {QStringLiteral("VENCIMENTO"), 10},
                  {QStringLiteral("BAIXA"), 9},
                  {QStringLiteral("VALOR"), 12, Qt::AlignRight},
                  {QStringLiteral("JUROS"), 12, Qt::AlignRight},
                  {QStringLiteral("TIPO"), 6}});
    for (const Pagar::Dia& d : resumo.dias) {
        rel->Grupo(Grupo(r) + QStringLiteral(" ") + PtBr::FormatDate(d.data));
        for (const Pagar::Titulo& t : d.titulos)
            rel->Linha(Pagar::Celulas(t));
        rel->Linha({QString(), QString(), QStringLiteral("TOTAL DO DIA"), QString(), QString(), QString(),
                    Pagar::Total(d.valor), Pagar::Total(d.juros), QString()});
    }
    rel->Linha({QString(), QString(), QStringLiteral("TOTAL GERAL"), QString(), QString(), QString(),
                Pagar::Total(resumo.valor), Pagar::Total(resumo.juros), QString()});
    return rel;
}

void Executa(Relatorio r, const Pagar::Resumo& resumo, const QString& periodo, bool previa, QWidget* parent)
{
    const auto rel = Monta(r, resumo, periodo);
    if (previa) {
        rel->Visualiza(parent);
        return;
    }
    QPrinter printer;
    rel->Prepara(printer);
    rel->Imprime(printer);
}

}  // namespace FormRelPagarQui
