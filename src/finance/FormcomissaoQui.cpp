#include "finance/FormcomissaoQui.h"

#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/PageReport.h"

void CabecalhoEmpresaRelatorio(PageReport& r)
{
    QString cnpj = CnpjEmpresa;
    try {
        cnpj = Logon->Valor(QStringLiteral("select first 1 cnpj from empresa")).toString();
    } catch (const SqlError&) {
    }
    r.Cabecalho(QStringLiteral("EMPRESA ") + NomeEmpresa);
    r.Cabecalho(QStringLiteral("ENDEREÇO ") + EnderecoEmpresa);
    r.Cabecalho(QStringLiteral("CIDADE ") + CidadeEmpresa + ' ' + EstadoEmpresa);
    r.Cabecalho(QStringLiteral("CNPJ ") + cnpj);
}

QStringList TFormcomissaoQui::Detalhe(const LinhaServico& l) const
{
    return {QString::number(l.controle), l.data.isValid() ? PtBr::FormatDate(l.data) : QString(),
            AlinhaDireita(QStringLiteral("0.00"), 10, l.tent), QString::number(l.caixa), QRLabelGarcon};
}

std::unique_ptr<PageReport> TFormcomissaoQui::Relatorio() const
{
    auto r = std::make_unique<PageReport>(QStringLiteral("RELATÓRIO DE VENDA - TAXA DE SERVIÇO"),
                                          PageReport::Papel::Carta);
    CabecalhoEmpresaRelatorio(*r);
    r->Cabecalho(QRLabelPeriodo);
    r->Colunas({{QStringLiteral("NOTA"), 15, Qt::AlignLeft},
                {QStringLiteral("DATA"), 15, Qt::AlignLeft},
                {QStringLiteral("TAXA"), 15, Qt::AlignRight},
                {QStringLiteral("CAIXA"), 12, Qt::AlignRight},
                {QStringLiteral("GARCON"), 43, Qt::AlignLeft}});
    for (const LinhaServico& l : Linhas)
        r->Linha(Detalhe(l));
    r->Total(QStringLiteral("Total"), AlinhaDireita(QStringLiteral("0.00"), 10, SomaServico(Linhas)));
    return r;
}
