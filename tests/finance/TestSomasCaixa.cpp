#include "finance/Fechamento.h"
#include "finance/FormLimpa.h"
#include "foundation/Schema.h"
#include "foundation/SomasCaixa.h"
#include "platform/LeituraEmBloco.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QMap>
#include <QTest>

namespace {

// A period's takings per key and its fees as one text: the report's figures
// against the plain statements over the rows.
struct Figuras {
    QMap<QString, qint64> recebimentos;  // key "null" or "'..'"
    QMap<int, qint64> taxas;             // kinds 1, 2, 9
    QStringList descontos;               // "controle=milli", in order
    int repetidas = 0;                   // a summed kind met twice
    QString Texto() const
    {
        QStringList r;
        for (auto it = recebimentos.begin(); it != recebimentos.end(); ++it)
            r << it.key() + ':' + QString::number(it.value());
        for (auto it = taxas.begin(); it != taxas.end(); ++it)
            r << QString("tipo%1:%2").arg(it.key()).arg(it.value());
        return r.join(' ') + " | " + descontos.join(' ') + QString(" | %1").arg(repetidas);
    }
};

QString Chave(const QString& s) { return s.isNull() ? QStringLiteral("null") : '\'' + s + '\''; }

void Taxa(Figuras& f, int tipo, qint64 milesimos, const QString& controle)
{
    if (tipo == 6) {
        f.descontos << controle + '=' + QString::number(milesimos);
        return;
    }
    if (f.taxas.contains(tipo))
        ++f.repetidas;
    f.taxas[tipo] += milesimos;
}

Figuras DoRelatorio(TLogon& l, int caixa, int terminal)
{
    Figuras f;
    const Fechamento::Dados d = Fechamento::Le(l, caixa, terminal);
    for (const Fechamento::Lancamento& r : d.recebimentos) {
        if (f.recebimentos.contains(Chave(r.historico)))
            ++f.repetidas;
        f.recebimentos[Chave(r.historico)] += r.valor.Milli();
    }
    for (const Fechamento::Servico& s : d.servicos)
        Taxa(f, s.tipo, s.valor.Milli(), s.controle);
    return f;
}

// The statements the report read before the sums were kept.
Figuras DasLinhas(TLogon& l, int caixa, int terminal)
{
    Figuras f;
    const auto n = [](const LeituraEmBloco::Linha& q, int i) { return q.Nulo(i) ? 0 : q.Inteiro(i); };
    l.LeEmBloco("select left(trim(DUPLICATA), 2), cast(sum(coalesce(VALOR, 0) + coalesce(JUROS, 0)) * 1000 as bigint) "
                "from RECARQ where CAIXA = ? and TERMINAL = ? group by 1",
                {caixa, terminal}, [&](const LeituraEmBloco::Linha& q) {
                    f.recebimentos[Chave(q.Nulo(0) ? QString() : q.Texto(0))] += n(q, 1);
                });
    l.LeEmBloco("select TIPO, cast(sum(VALOR) * 1000 as bigint), min(CONTROLE) from SERVICO where CAIXA = ? "
                "and TERMINAL = ? and TIPO in (1, 2, 6, 9) group by TIPO, iif(TIPO = 6, ID, 0) order by min(ID)",
                {caixa, terminal}, [&](const LeituraEmBloco::Linha& q) {
                    Taxa(f, int(q.Inteiro(0)), n(q, 1), q.Nulo(2) ? QString() : QString::number(q.Inteiro(2)));
                });
    return f;
}

// The report of every period and terminal of the fixture equals the rows'.
void Confere(TLogon& l, const QString& passo)
{
    for (const auto& [caixa, terminal] : {std::pair{9, 1}, {9, 2}, {10, 1}, {10, 2}, {0, 1}}) {
        const QString relatorio = DoRelatorio(l, caixa, terminal).Texto(), linhas = DasLinhas(l, caixa, terminal).Texto();
        QVERIFY2(relatorio == linhas, qPrintable(QString("%1, period %2 terminal %3:\n  report %4\n  rows   %5")
                                                     .arg(passo).arg(caixa).arg(terminal).arg(relatorio, linhas)));
    }
}

int Pronto(TLogon& l) { return l.Valor("select max(PRONTO) from CAIXA_SOMAMARCO").toInt(); }
int Deltas(TLogon& l) { return l.Valor("select count(*) from CAIXA_SOMA").toInt(); }

void Titulo(TLogon& l, const QString& valores)
{
    l.Executa(QString("insert into RECARQ (ID, DUPLICATA, VALOR, JUROS, CAIXA, TERMINAL) values (GEN_ID(RECARQ, 1), %1)")
                  .arg(valores));
}
void Taxa(TLogon& l, const QString& valores)
{
    l.Executa(QString("insert into SERVICO (ID, TIPO, VALOR, CONTROLE, CAIXA, TERMINAL) values (GEN_ID(OUTROS, 1), %1)")
                  .arg(valores));
}

// Awkward rows: blank, short, lettered and missing title numbers, missing
// values, rows of no period or terminal, a fee kind the report does not read.
void Linhas(TLogon& l)
{
    for (const char* r : {"'  02-5', 10, null, 9, 1", "'02-6', 5, 0.5, 9, 1", "null, 100, 0, 9, 1",
                          "null, null, null, 9, 1", "'X', 3, null, 9, 1", "'CC-1', 4, 1, 9, 1", "'01-1', -1.25, 0, 9, 1",
                          "'01-2', 7, 0, 9, 2", "'01-3', 8, 0, 10, 1", "'01-4', 9, 0, null, 1", "'01-5', 9, 0, 9, null",
                          "'', 2, 0, 10, 2"})
        Titulo(l, r);
    for (const char* s : {"1, 2.5, null, 9, 1", "1, null, null, 9, 1", "2, null, null, 9, 1", "9, 1, null, 9, 1",
                          "3, 40, null, 9, 1", "6, 1, 12, 9, 1", "6, 0.5, 7, 9, 1", "1, 5, null, 9, 2",
                          "1, 7, null, 10, 1", "1, 8, null, null, 1", "6, 2, 13, 9, 2"})
        Taxa(l, s);
}

}  // namespace

class TestSomasCaixa : public QObject {
    Q_OBJECT
private slots:
    // The sums give the report what the rows give, after every kind of change
    // another terminal commits; a change that touches nothing they read leaves
    // no delta.
    void comoAsLinhas()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        QCOMPARE(Pronto(l), 1);
        Linhas(l);
        Confere(l, "fixture");
        auto outro = fx.OutroTerminal();
        for (const char* sql : {
                 "update RECARQ set VALOR = 20 where DUPLICATA = '02-6'",
                 "update RECARQ set CAIXA = 10 where DUPLICATA = 'CC-1'",
                 "update RECARQ set TERMINAL = 2 where DUPLICATA = 'X'",
                 "update RECARQ set DUPLICATA = '03-1' where DUPLICATA = '01-1'",
                 "update RECARQ set DUPLICATA = '  CC' where DUPLICATA = '02-6'",
                 "update RECARQ set JUROS = 2 where DUPLICATA is null and VALOR is null",
                 "update RECARQ set CAIXA = 9 where DUPLICATA = '01-4'",
                 "update RECARQ set TERMINAL = null where DUPLICATA = '01-2'",
                 "delete from RECARQ where DUPLICATA = '  02-5'",
                 "insert into RECARQ (ID, DUPLICATA, VALOR, JUROS, CAIXA, TERMINAL) "
                 "values (GEN_ID(RECARQ, 1), ' 04-9', 6, 0, 9, 1)",
                 "update SERVICO set VALOR = 4 where TIPO = 9",
                 "update SERVICO set TIPO = 6, CONTROLE = 14 where TIPO = 1 and VALOR = 2.5",
                 "update SERVICO set TIPO = 2 where CONTROLE = 7",
                 "update SERVICO set CAIXA = 10 where TIPO = 1 and VALOR = 5",
                 "update SERVICO set TERMINAL = 1 where TIPO = 1 and CAIXA is null",
                 "delete from SERVICO where TIPO = 1 and VALOR is null",
                 "insert into SERVICO (ID, TIPO, VALOR, CONTROLE, CAIXA, TERMINAL) "
                 "values (GEN_ID(OUTROS, 1), 9, 2, null, 9, 1)",
             }) {
            outro->Executa(sql);
            Confere(l, sql);
            if (QTest::currentTestFailed())
                return;
        }
        const int deltas = Deltas(l);
        for (const char* sql : {"update RECARQ set BAIXA = current_date, CAIXABAIXA = 9, IMPRESSO = 'S'",
                                "update RECARQ set VALOR = 4.5, JUROS = 1.5 where DUPLICATA = ' 04-9'",
                                "update SERVICO set DATA = current_date, CODIGO = 5, CONTROLE = 99 where TIPO <> 6",
                                "update SERVICO set VALOR = 0 where TIPO = 2 and VALOR is null"})
            outro->Executa(sql);
        QCOMPARE(Deltas(l), deltas);
        Confere(l, "unchanged");
        QCOMPARE(Pronto(l), 1);
    }

    // An upgraded database: rows written before the triggers, a writer still open
    // from then (no seed until it ends), one open during the seed (counted once,
    // by its deltas), and deltas the seed must not count twice.
    void semeiaBancoAtualizado()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Titulo(l, "'01-7', 50, 0, 9, 1");  // its delta is stale once the triggers are gone
        for (const char* ddl : {"drop trigger RECARQ_SOMA", "drop trigger SERVICO_SOMA", "drop table CAIXA_SOMAMARCO"})
            l.ExecutaDdl(ddl);
        Linhas(l);
        auto antigo = fx.OutroTerminal();
        auto durante = fx.OutroTerminal();
        {
            Transacao velha(*antigo);
            Titulo(*antigo, "'02-8', 30, 0, 9, 1");
            QCOMPARE(AtualizaBanco(l), QStringList());
            QCOMPARE(Pronto(l), 0);
            Titulo(l, "'01-9', 11, 0, 9, 1");
            Taxa(l, "9, 3, null, 9, 1");
            Confere(l, "before the old write ends");
            QCOMPARE(Pronto(l), 0);
            velha.Commit();
        }
        {
            Transacao aberta(*durante);
            Titulo(*durante, "'03-3', 17, 0, 9, 1");
            Taxa(*durante, "1, 4, null, 9, 1");
            Confere(l, "seeded during a write");
            QCOMPARE(Pronto(l), 1);
            aberta.Commit();
        }
        Confere(l, "after the seed");
        QCOMPARE(Pronto(l), 1);
    }

    // A database restored from a backup numbers its transactions afresh, below
    // the mark's: its other creation date seeds at once.
    void restauradoDeUmaCopia()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Linhas(l);
        l.Executa("delete from CAIXA_SOMA");
        l.Executa("update CAIXA_SOMAMARCO set PRONTO = 0, TX = 4000000000, CRIADO = '2001-01-01 10:00'");
        Confere(l, "rows");
        QCOMPARE(Pronto(l), 1);
        Confere(l, "seeded");
    }

    // A start killed between the sums' tables and their mark: the first report
    // writes the mark, a later one seeds.
    void marcoPerdido()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Linhas(l);
        l.Executa("delete from CAIXA_SOMAMARCO");
        Fechamento::Le(l, 9, 1);
        QCOMPARE(l.Valor("select count(*) from CAIXA_SOMAMARCO where PRONTO = 0").toInt(), 1);
        Fechamento::Le(l, 9, 1);
        QCOMPARE(Pronto(l), 1);
        Confere(l, "seeded");
    }

    // A report read inside the caller's own writes seeds and collapses nothing
    // (they would wait for its commit); the next one outside does.
    void nadaDentroDaTransacao()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Linhas(l);
        l.Executa("update CAIXA_SOMAMARCO set PRONTO = 0");
        {
            Transacao t(l);
            Fechamento::Le(l, 9, 1);
            QCOMPARE(Pronto(l), 0);
        }
        Fechamento::Le(l, 9, 1);
        QCOMPARE(Pronto(l), 1);
        l.Executa("execute block as declare i integer = 0; begin while (i < 400) do begin "
                  "update RECARQ set VALOR = VALOR + 1 where DUPLICATA = 'X'; i = i + 1; end end");
        const int deltas = Deltas(l);
        {
            Transacao t(l);
            Fechamento::Le(l, 9, 1);
            QCOMPARE(Deltas(l), deltas);
        }
        Confere(l, "collapsed");
        QVERIFY2(Deltas(l) < 40, qPrintable(QString::number(Deltas(l))));
    }

    // The clean-ups that empty the fees and detach the titles from their periods
    // leave the sums as the rows (a receivables clean-up then deletes the titles).
    void limpezas()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Linhas(l);
        l.Executa("update CONTCAIXA set CAIXA = 0");
        QCOMPARE(Limpeza::Executa(l, {Limpeza::Caixa}, "ANA"), QString());
        Confere(l, "cash clean-up");
        QCOMPARE(Limpeza::Executa(l, {Limpeza::Receber}, "ANA"), QString());
        Confere(l, "receivables clean-up");
    }

    // Collapsing keeps the figures: a write another terminal commits while it
    // runs stays a delta of its own; two at once, one gives up.
    void compacta()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Linhas(l);
        auto outro = fx.OutroTerminal();
        QVERIFY(SomasCaixa::Compacta(l, 9, 1, [&] {
            Titulo(*outro, "'01-6', 9, 0, 9, 1");
            Taxa(*outro, "2, 1, null, 9, 1");
        }));
        Confere(l, "a write during the collapse");
        QCOMPARE(l.Valor("select count(*) from CAIXA_SOMA where CAIXA = 9 and TERMINAL = 1").toInt(), 10);
        outro->Executa("update RECARQ set VALOR = 1 where DUPLICATA = '01-6'");
        bool outroCompactou = false;
        QVERIFY(!SomasCaixa::Compacta(l, 9, 1, [&] { outroCompactou = SomasCaixa::Compacta(*outro, 9, 1); }));
        QVERIFY(outroCompactou);
        Confere(l, "two at once");
        QCOMPARE(l.Valor("select count(*) from CAIXA_SOMA where CAIXA = 9 and TERMINAL = 1").toInt(), 8);
    }
};

KESTROM_DB_TEST(TestSomasCaixa)
#include "TestSomasCaixa.moc"
