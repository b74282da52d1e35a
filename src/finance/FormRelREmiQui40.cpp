#include "finance/FormRelREmiQui40.h"

#include "finance/FormRelREmiQui.h"
#include "platform/PageReport.h"

QList<QStringList> TFormRelREmiQui40::Detalhe(const LinhaExtrato& l)
{
    const QStringList c = TFormRelREmiQui::Detalhe(l);
    return {{c[0], c[1], QString(), QString()}, {c[2], c[3], c[4], c[5]}};
}

std::unique_ptr<PageReport> TFormRelREmiQui40::Relatorio() const
{
    auto r = std::make_unique<PageReport>(QStringLiteral("Relatório de C/C - Cliente"), PageReport::Papel::Carta);
    CabecalhoExtrato(*r, QRLabelEmpresa, QRLabelCliente);
    // Four narrow columns keep the statement within the leftmost 85 mm.
    r->Colunas({{QStringLiteral("Data / Vencimento"), 11, Qt::AlignLeft},
                {QStringLiteral("Historico / Débito"), 15, Qt::AlignLeft},
                {QStringLiteral("Crédito"), 7, Qt::AlignRight},
                {QStringLiteral("S Devedor"), 7, Qt::AlignRight}});
    for (const LinhaExtrato& l : TabBalancete)
        for (const QStringList& linha : Detalhe(l))
            r->Linha(linha);
    return r;
}
