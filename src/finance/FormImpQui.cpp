#include "finance/FormImpQui.h"

#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "platform/PageReport.h"

#include <QDateTime>

namespace TFormImpQui {

std::unique_ptr<PageReport> Monta(const LivroCaixa::Extrato& extrato, const QString& linhaConta,
                                  const QString& linhaPeriodo)
{
    auto r = std::make_unique<PageReport>(QStringLiteral("Extrato do Caixa"), PageReport::Papel::A4);
    r->Cabecalho(QStringLiteral("EMPRESA: ") + NomeEmpresa);
    r->Cabecalho(QStringLiteral("ENDEREÇO: ") + EnderecoEmpresa);
    r->Cabecalho(QStringLiteral("CIDADE: ") + CidadeEmpresa + QStringLiteral("   ESTADO: ") + EstadoEmpresa
                 + QStringLiteral("   CNPJ: ") + CnpjEmpresa);
    r->Cabecalho(QStringLiteral("DATA: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss")));
    r->Cabecalho(linhaPeriodo);
    r->Cabecalho(linhaConta);
    r->Colunas({{QStringLiteral("Data"), 11},
                {QStringLiteral("Cod Desp."), 9, Qt::AlignRight},
                {QStringLiteral("Histórico"), 35},
                {QStringLiteral("Crédito"), 15, Qt::AlignRight},
                {QStringLiteral("Débito"), 15, Qt::AlignRight},
                {QStringLiteral("Saldo"), 15, Qt::AlignRight}});
    const auto dinheiro = [](const Decimal& v) { return PtBr::FormatFloat(u"0.00", v); };
    for (const LivroCaixa::LinhaExtrato& l : extrato.linhas)
        r->Linha({PtBr::FormatDate(l.lancamento.data), QString::number(l.lancamento.desp), l.lancamento.historico,
                  dinheiro(l.lancamento.credito), dinheiro(l.lancamento.debito), dinheiro(l.saldo)});
    r->Linha({QString(), QString(), QStringLiteral("TOTAIS"), dinheiro(extrato.creditos), dinheiro(extrato.debitos),
              dinheiro(extrato.saldo)});
    return r;
}

void Visualiza(const LivroCaixa::Extrato& extrato, const QString& linhaConta, const QString& linhaPeriodo,
               QWidget* parent)
{
    Monta(extrato, linhaConta, linhaPeriodo)->Visualiza(parent);
}

}  // namespace TFormImpQui
