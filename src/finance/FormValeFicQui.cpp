#include "finance/FormValeFicQui.h"

#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/PageReport.h"

#include <QDateTime>

namespace {
QString Valor(const Decimal& v) { return AlinhaDireita(QStringLiteral("##0.00"), 12, v).trimmed(); }
}  // namespace

QStringList TFormValeFicQui::Detalhe(const LinhaFicha& l)
{
    return {l.data.isValid() ? PtBr::FormatDate(l.data) : QString(), l.hist, Valor(l.debito), Valor(l.credito),
            Valor(l.saldo)};
}

QString TFormValeFicQui::Total(const FichaVale& f) { return PtBr::FormatFloat(u"#0.00", f.total); }

std::unique_ptr<PageReport> TFormValeFicQui::Relatorio() const
{
    auto r = std::make_unique<PageReport>(QStringLiteral("Ficha de Controle de Funcionário"),
                                          PageReport::Papel::Carta);
    const QDateTime agora = QDateTime::currentDateTime();
    r->Cabecalho(QStringLiteral("EMPRESA ") + NomeEmpresa);
    r->Cabecalho(QStringLiteral("DATA ") + PtBr::FormatDate(agora.date()) + ' ' + agora.time().toString("hh:mm:ss"));
    r->Cabecalho(QStringLiteral("Funcionario ") + QRLabelFuncionario);
    r->Colunas({{QStringLiteral("Data"), 14, Qt::AlignLeft},
                {QStringLiteral("Historico"), 38, Qt::AlignLeft},
                {QStringLiteral("Débito"), 16, Qt::AlignRight},
                {QStringLiteral("Crédito"), 16, Qt::AlignRight},
                {QStringLiteral("Saldo"), 16, Qt::AlignRight}});
    for (const LinhaFicha& l : TabFicha.linhas)
        r->Linha(Detalhe(l));
    r->Total(QStringLiteral("Total"), Total(TabFicha));
    return r;
}
