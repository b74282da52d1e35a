/*
 * Builds the service-fee page for one waiter from a list of fee lines, headed by company lines
 * that the other waiter report also uses. Relatorio reads Linhas, QRLabelPeriodo and
 * QRLabelGarcon, so both labels must be set before it is called.
 */
#include "finance/FormcomissaoQui.h"

#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/PageReport.h"
#include "platform/ReportBands.h"

QStringList CabecalhoEmpresaRelatorio()
{
    // The stored CNPJ is the fallback: it is kept when there is no logon or when the query throws
    // an SqlError.
    QString cnpj = CnpjEmpresa;
    try {
        if (Logon)
            cnpj = Logon->Valor(QStringLiteral("select first 1 cnpj from empresa")).toString();
    } catch (const SqlError&) {
    }
    return {QStringLiteral("EMPRESA ") + NomeEmpresa, QStringLiteral("ENDEREÇO ") + EnderecoEmpresa,
            QStringLiteral("CIDADE ") + CidadeEmpresa + ' ' + EstadoEmpresa, QStringLiteral("CNPJ ") + cnpj};
}

QStringList TFormcomissaoQui::Detalhe(const LinhaServico& l) const
{
    // Every row repeats the same waiter label, since the page covers one waiter.
    return {QString::number(l.controle), l.data.isValid() ? PtBr::FormatDate(l.data) : QString(),
            AlinhaDireita(QStringLiteral("0.00"), 10, l.tent), QString::number(l.caixa), QRLabelGarcon};
}

std::unique_ptr<PageReport> TFormcomissaoQui::Relatorio() const
{
    BandReport r;
    r.titulo = QStringLiteral("RELATÓRIO DE VENDA - TAXA DE SERVIÇO");
    r.empresa = CabecalhoEmpresaRelatorio();
    r.cabecalho << QRLabelPeriodo;
    r.colunas = {{QStringLiteral("NOTA"), QStringLiteral("NOTA"), 25},
                 {QStringLiteral("DATA"), QStringLiteral("DATA"), 25},
                 {QStringLiteral("TAXA"), QStringLiteral("TAXA"), 25, Qt::AlignRight},
                 {QStringLiteral("CAIXA"), QStringLiteral("CAIXA"), 20, Qt::AlignRight},
                 {QStringLiteral("GARCON"), QStringLiteral("GARCON"), 75}};
    // The total is summed once from Linhas with SomaServico and shown under the TAXA column, the
    // third cell.
    r.resumoColunas = [total = AlinhaDireita(QStringLiteral("0.00"), 10, SomaServico(Linhas))](const ReportTotals&) {
        return QList<QStringList>{{QStringLiteral("Total"), QString(), total}};
    };
    r.dados.campos = {QStringLiteral("NOTA"), QStringLiteral("DATA"), QStringLiteral("TAXA"), QStringLiteral("CAIXA"),
                      QStringLiteral("GARCON")};
    // Rows follow the order of Linhas.
    for (const LinhaServico& l : Linhas)
        r.dados.AdicionaTextos(Detalhe(l));
    return std::make_unique<PageReport>(std::move(r));
}
