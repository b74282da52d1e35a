#include "finance/FormImpRec.h"

#include "foundation/Shared.h"
#include "platform/PageReport.h"

QStringList TFormImpRec::Linhas() const
{
    return {QStringLiteral("R$ ") + Valor.Format(2), QStringLiteral("Recebemos da ") + NomeEmpresa,
            QStringLiteral("Referente a ") + Historico,
            CidadeEmpresa + QStringLiteral("-") + EstadoEmpresa + QStringLiteral(" ") + Data, Funcionario};
}

std::unique_ptr<PageReport> TFormImpRec::Relatorio() const
{
    const QStringList l = Linhas();
    auto r = std::make_unique<PageReport>(QStringLiteral("R E C I B O"), PageReport::Papel::A4);
    r->NumeraPaginas(false);
    r->Texto(l[0], Qt::AlignRight, 16, true);
    r->Texto(l[1], Qt::AlignLeft, 12);
    r->Texto(l[2], Qt::AlignLeft, 12);
    r->Texto(l[3], Qt::AlignRight, 12, false, 3);
    r->Texto(QStringLiteral("______________________________________"), Qt::AlignCenter, 12);
    r->Texto(l[4], Qt::AlignCenter, 12);
    return r;
}
