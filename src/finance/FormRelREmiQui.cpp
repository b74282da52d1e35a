#include "finance/FormRelREmiQui.h"

#include "foundation/PtBr.h"
#include "platform/PageReport.h"

QStringList TFormRelREmiQui::Detalhe(const LinhaExtrato& l)
{
    auto data = [](const QDate& d) { return d.isValid() ? PtBr::FormatDate(d) : QString(); };
    return {data(l.data),
            l.historico,
            data(l.vencimento),
            l.ehCredito ? QString() : l.debito.Format(2),
            l.ehCredito ? l.credito.Format(2) : QString(),
            l.saldo.Format(2)};
}

void CabecalhoExtrato(PageReport& r, const QString& empresa, const QString& cliente)
{
    r.Cabecalho(QStringLiteral("EMPRESA ") + empresa);
    r.Cabecalho(QStringLiteral("CLIENTE ") + cliente);
    r.Cabecalho(PtBr::FormatDate(QDate::currentDate()));
}

std::unique_ptr<PageReport> TFormRelREmiQui::Relatorio() const
{
    auto r = std::make_unique<PageReport>(QStringLiteral("Contas a Receber - Relatório de Conta Corrente - Cliente"),
                                          PageReport::Papel::Carta);
    CabecalhoExtrato(*r, QRLabelEmpresa, QRLabelCliente);
    r->Colunas({{QStringLiteral("Data"), 12, Qt::AlignLeft},
                {QStringLiteral("Historico"), 30, Qt::AlignLeft},
                {QStringLiteral("Vencimento"), 13, Qt::AlignLeft},
                {QStringLiteral("Débito"), 15, Qt::AlignRight},
                {QStringLiteral("Crédito"), 15, Qt::AlignRight},
                {QStringLiteral("Saldo Devedor"), 15, Qt::AlignRight}});
    for (const LinhaExtrato& l : TabBalancete)
        r->Linha(Detalhe(l));
    return r;
}
