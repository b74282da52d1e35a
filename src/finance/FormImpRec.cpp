/*
 * Turns the receipt's fields into five text lines and lays them out on one A4 page. The amount
 * sits at the top right, the payer and the reference on the left, place and date on the right, and
 * at the bottom a signature rule with the member's name under it.
 */
#include "finance/FormImpRec.h"

#include "foundation/Shared.h"
#include "platform/PageReport.h"
#include "platform/ReportBands.h"

QStringList TFormImpRec::Linhas() const
{
    return {QStringLiteral("R$ ") + Valor.Format(2), QStringLiteral("Recebemos da ") + NomeEmpresa,
            QStringLiteral("Referente a ") + Historico,
            CidadeEmpresa + QStringLiteral("-") + EstadoEmpresa + QStringLiteral(" ") + Data, Funcionario};
}

std::unique_ptr<PageReport> TFormImpRec::Relatorio() const
{
    const QStringList l = Linhas();
    BandReport r;
    r.titulo = QStringLiteral("R E C I B O");
    r.papel = BandReport::Papel::A4;
    r.numeraPaginas = false;
    r.dataHora = false;
    // The indexes follow the order of Linhas. Each empty brace pair is a blank line, and the three
    // blank lines before the rule leave room to sign.
    r.paragrafos = {{l[0], Qt::AlignRight, 16, true},
                    {},
                    {l[1], Qt::AlignLeft, 12},
                    {l[2], Qt::AlignLeft, 12},
                    {},
                    {l[3], Qt::AlignRight, 12},
                    {},
                    {},
                    {},
                    {QStringLiteral("______________________________________"), Qt::AlignHCenter, 12},
                    {l[4], Qt::AlignHCenter, 12}};
    return std::make_unique<PageReport>(std::move(r));
}
