/*
 * Lists, for each report built over a kept summary, the plain statements its floor stands against:
 * the raw rows of ESTFIC or ESTVENDA within the report's bounds, plus the product register that
 * names them. Each entry pairs a statement text with its bound values, and when a run read a pack
 * the harness reads these past the driver as the step's floor. FechamentoDoMes builds a whole
 * closing step around such a list.
 */
#include "common/LeiturasSimples.h"

#include "foundation/DataDaEntrada.h"

namespace LeiturasSimples {

using Bench::Sentenca;

Sentenca Registro(const QString& colunas)
{
    // No filter and no bound values: every product's code with the requested columns, whatever
    // number of lines the report names.
    return {QStringLiteral("select CODIGO, %1 from PRODUTOS").arg(colunas), {}};
}

QList<Sentenca> Saidas(const QDate& de, const QDate& ate)
{
    // Most of the card: a scan reads it sooner than the date index.
    return {{QStringLiteral("select e.CODIGO, e.DATA, e.HISTORICO, e.SAIDA, e.VALOR, e.NFISCAL from ESTFIC e "
                            "where e.DATA between ? and ? and e.SAIDA <> 0 and e.CODIGO is not null plan (e natural)"),
             {de, ate}},
            Registro(QStringLiteral("NOME"))};
}

QList<Sentenca> Entradas(const QDate& de, const QDate& ate)
{
    // The date compared is DataDaEntrada's expression over the e. alias, not the bare DATA column
    // that Saidas bounds.
    return {{QStringLiteral("select e.CODIGO, e.DATA, e.HISTORICO, e.ENTRADA, e.VALOR, e.NFISCAL from ESTFIC e "
                            "where %1 between ? and ? and e.ENTRADA <> 0 and e.CODIGO <> ''")
                 .arg(DataDaEntrada::Expressao(QStringLiteral("e."))),
             {de, ate}},
            Registro(QStringLiteral("NOME"))};
}

QList<Sentenca> ProdutosGarcom(int cx1, int cx2)
{
    // Bounds here are cash periods, not dates: ESTVENDA rows are picked by CAIXA.
    return {{QStringLiteral("select e.CODIGO, e.VENDEDOR, e.SAIDA, e.VALOR from ESTVENDA e where e.CAIXA between ? and ?"),
             {cx1, cx2}},
            Registro(QStringLiteral("NOME"))};
}

QList<Sentenca> Kits(const QDate& de, const QDate& ate)
{
    // The exits without a code and the sale rows of the composed products.
    return {{QStringLiteral("select e.HISTORICO, e.DATA, e.SAIDA, e.VALOR from ESTFIC e "
                            "where (e.CODIGO is null or e.CODIGO = '') and e.DATA between ? and ? and e.SAIDA <> 0"),
             {de, ate}},
            {QStringLiteral("select e.HISTORICO, e.DATA, e.SAIDA, e.VALOR from (select distinct CODIGO from PRODUTOS "
                            "where COMPOSICAO = 'S') p join ESTFIC e on e.CODIGO = p.CODIGO and e.DATA between ? and ? "
                            "where e.CODIGO <> '' and e.SAIDA <> 0 and e.NFISCAL is not null and e.VEND is null"),
             {de, ate}}};
}

QList<Sentenca> Ranking(const QDate& de, const QDate& ate)
{
    return {{QStringLiteral("select e.CODIGO, e.DATA, e.SAIDA, e.VALOR from ESTVENDA e "
                            "where e.DATA between ? and ? and e.SAIDA <> 0 and e.CODIGO <> ''"),
             {de, ate}},
            Registro(QStringLiteral("NOME"))};
}

QList<Sentenca> Apura(int cx1, int cx2)
{
    // Only sale rows with a nonzero invoice; the register adds ID, cost and class to the name.
    return {{QStringLiteral("select e.CODIGO, e.ID, e.SAIDA, e.VALOR from ESTVENDA e "
                            "where e.CAIXA between ? and ? and e.NFISCAL <> 0 and e.CODIGO <> ''"),
             {cx1, cx2}},
            Registro(QStringLiteral("ID, NOME, CUSTO, CLASSE"))};
}

QList<Sentenca> Fechamento(int periodo, int terminal)
{
    // One terminal's rows with a positive invoice and no VEND; for FechamentoDoMes period 30
    // covers periods 1 to 30 once PeriodoLongo has restamped them.
    return {{QStringLiteral("select e.CODIGO, e.HISTORICO, e.SAIDA, e.VALOR, e.ID from ESTFIC e "
                            "where e.CAIXA = ? and e.TERMINAL = ? and e.NFISCAL > 0 and e.VEND is null"),
             {periodo, terminal}},
            Registro(QStringLiteral("NOME"))};
}

QList<Sentenca> Balancete(const QDate& fim)
{
    // Every row from the first day a balance counts: a scan reads them sooner than
    // the date index.
    return {{QStringLiteral("select e.CODIGO, e.DATA, e.ENTRADA, e.SAIDA from ESTFIC e "
                            "where e.DATA between ? and ? plan (e natural)"),
             {QDate(2001, 1, 1), fim}},
            Registro(QStringLiteral("NOME, UNIDADE, FORNECEDOR, CLASSE, VALOR, CUSTO"))};
}

Bench::Passo FechamentoDoMes(Bench::Ambiente& a)
{
    // Must run before the step is built: it restamps periods 1 to 30 as period 30 and packs the
    // finished months, so the closing reads a month-long period.
    Bench::PeriodoLongo(*a.logon, 1, 30);
    Bench::Passo p = Bench::PassoFechamento(a, 30, 1);
    // A month of rows lifts the target from the closing's 200 ms to 1 s, with five runs as a
    // report step has.
    p.alvoMs = 1000;
    p.repeticoes = 5;
    // A long period's sale rows and the register are read past the driver.
    p.pisoBruto = true;
    p.leituraSimples = Fechamento(30, 1);
    return p;
}

}  // namespace LeiturasSimples
