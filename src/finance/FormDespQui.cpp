#include "finance/FormDespQui.h"

#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/SharedRoutines.h"
#include "platform/PageReport.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {
QString Valor(const Decimal& v) { return AlinhaDireita(QStringLiteral("#,##0.00"), 12, v).trimmed(); }
}  // namespace

QList<LinhaDespesa> LeDespesasPeriodo(TLogon& logon, int de, int ate)
{
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("Pesquisa"),
        QStringLiteral("select d.DATA, d.HISTORICO, d.VALOR, d.CAIXA, d.CCUSTO, "
                       "(select first 1 c.NOME from CENTROCUSTO c where c.CODIGO = d.CCUSTO order by c.ID) "
                       "from DESPLOJA d where d.CAIXA between ? and ? order by d.CAIXA, d.CCUSTO, d.ID"),
        {de, ate}, QStringLiteral("open"));
    QList<LinhaDespesa> r;
    while (q.next())
        r << LinhaDespesa{q.value(0).toDate(), q.value(1).toString(), Decimal::FromVariant(q.value(2)),
                          q.value(3).toInt(), q.value(4), q.value(5).toString()};
    q.finish();
    return r;
}

std::unique_ptr<PageReport> TFormDespQui(const QList<LinhaDespesa>& linhas, const QString& periodo,
                                         const QString& empresa)
{
    auto r = std::make_unique<PageReport>(QStringLiteral("Controle de Despesas"), PageReport::Papel::Carta);
    r->Cabecalho(empresa);
    r->Cabecalho(QStringLiteral("PERIODO ") + periodo);
    r->Cabecalho(QStringLiteral("Relatório emitido em : ") +
                 QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy HH:mm:ss")));
    r->Colunas({{QStringLiteral("Data"), 15},
                {QStringLiteral("Histórico"), 50},
                {QStringLiteral("VALOR"), 20, Qt::AlignRight},
                {QStringLiteral("Caixa"), 15, Qt::AlignRight}});
    Decimal grupo, geral;
    const auto rodape = [&] {
        r->Linha({QString(), QStringLiteral("TOTAL CENTRO DE CUSTO"), Valor(grupo), QString()});
        grupo = Decimal();
    };
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaDespesa& l = linhas[i];
        // A group starts whenever the centre differs from the previous row's, and
        // with each period, so a centre used in two periods has a group in each.
        if (i == 0 || l.ccusto != linhas[i - 1].ccusto || l.caixa != linhas[i - 1].caixa) {
            if (i > 0)
                rodape();
            r->Grupo(QStringLiteral("Centro de Custo ") + l.centro);
        }
        r->Linha({l.data.isValid() ? PtBr::FormatDate(l.data) : QString(), l.historico, Valor(l.valor),
                  QString::number(l.caixa)});
        grupo += l.valor;
        geral += l.valor;
    }
    if (!linhas.isEmpty())
        rodape();
    r->Total(QStringLiteral("TOTAL GERAL"), Valor(geral));
    return r;
}
