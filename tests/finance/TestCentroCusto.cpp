/*
 * Checks the cost-centre form and the store-expenses report grouped by centre, each slot on a
 * fresh database from DB_FIXTURE. Centros seeds centres 1, 2 and 5. Dialogs::Script records the
 * notices and questions the form's button handlers raise, and answers them, so the handlers run
 * without a user. The report slot inserts expense rows directly, renders them through TFormDespQui
 * and checks the order of pieces in the plain text.
 */
#include "finance/FormCentroCusto.h"
#include "finance/FormDespQui.h"
#include "foundation/Cadastro.h"
#include "foundation/Schema.h"
#include "platform/Dialogs.h"
#include "platform/PageReport.h"
#include "service/ComandaFixture.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QTest>

// Cost centres (unique numbers, whatever two terminals do) and the store
// expenses report grouped by centre.
class TestCentroCusto : public QObject {
    Q_OBJECT

    static void Centros(TLogon& l)
    {
        // The gap after 2 shows the offered number follows the highest code plus one (5 + 1 = 6),
        // not the row count plus one (3 + 1 = 4).
        for (int c : {1, 2, 5})
            l.Executa("insert into CENTROCUSTO (ID, CODIGO, NOME) values (GEN_ID(CENTROCUSTO, 1), ?, ?)",
                      {c, QString("CENTRO %1").arg(c)});
    }

private slots:
    void novoERenomeia()
    {
        DB_FIXTURE(fx);
        Centros(fx.logon());
        TFormCentroCusto f;
        // A freshly opened form already shows the lowest existing code.
        QCOMPARE(f.Edit1->text(), QString("1"));
        f.SpeedButton1Click();
        // "Novo" offers the highest code plus one: 5 + 1 = 6.
        QCOMPARE(f.Edit1->text(), QString("6"));
        f.Edit1->setText("2");
        f.Edit2->setText("COZINHA");
        // Created before the confirm, so anything BitBtn1Click asks or notifies is captured
        // instead of waiting for a user.
        Dialogs::Script s;
        f.BitBtn1Click();
        // Confirming a code that already exists renames that centre instead of inserting a row, so
        // there are still three rows.
        QCOMPARE(Linhas("select CODIGO, NOME from CENTROCUSTO order by CODIGO"),
                 (QStringList{"1|CENTRO 1", "2|COZINHA", "5|CENTRO 5"}));
        QCOMPARE(f.Edit2->text(), QString("COZINHA"));
        // A code that is no number: the confirm neither inserts a row nor raises a notice.
        f.Edit1->setText("X");
        f.BitBtn1Click();
        QCOMPARE(Linhas("select count(*) from CENTROCUSTO"), QStringList{"3"});
        QVERIFY(s.Notices().isEmpty());
        // The answer is set before SpeedButton2Click, so the delete question is answered yes.
        s.Answer(true);
        f.Edit1->setText("5");
        f.SpeedButton2Click();
        QCOMPARE(s.Questions(), QStringList{"Deseja Excluir Este Registro ?"});
        QCOMPARE(Linhas("select CODIGO from CENTROCUSTO order by CODIGO"), (QStringList{"1", "2"}));
    }

    // Two terminals press "Novo" together and are offered the same number: the
    // second "Confirme" is refused instead of renaming the first one's centre, and
    // the database holds each number once.
    void doisTerminaisNovo()
    {
        DB_FIXTURE(fx);
        Centros(fx.logon());
        TFormCentroCusto a, b;
        // Both forms read the highest code before either writes, so both are offered 6.
        a.SpeedButton1Click();
        b.SpeedButton1Click();
        QCOMPARE(b.Edit1->text(), QString("6"));
        a.Edit2->setText("LIMPEZA");
        b.Edit2->setText("MANUTENCAO");
        Dialogs::Script s;
        // Order matters: a confirms first and keeps 6, and b's confirm is the one refused.
        a.BitBtn1Click();
        b.BitBtn1Click();
        QCOMPARE(s.Notices().size(), 1);
        QVERIFY(s.Notices().first().contains("6"));
        QCOMPARE(Linhas("select NOME from CENTROCUSTO where CODIGO = 6"), QStringList{"LIMPEZA"});
        // Even written past the window, a number cannot be stored twice.
        QVERIFY_THROWS_EXCEPTION(SqlError, fx.logon().Executa("insert into CENTROCUSTO (ID, CODIGO, NOME) "
                                                               "values (GEN_ID(CENTROCUSTO, 1), 6, 'OUTRO')"));
    }

    // Periods 3 to 4: groups in period order, a missing centre with an empty name.
    void relatorio()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        l.Executa("insert into CENTROCUSTO (ID, CODIGO, NOME) values (1, 1, 'BAR')");
        l.Executa("insert into CENTROCUSTO (ID, CODIGO, NOME) values (2, 2, 'COZINHA')");
        int id = 0;
        // Each string fills CAIXA, CCUSTO, HISTORICO and VALOR. Periods 5 and 2 fall outside 3 to
        // 4, so five of the seven rows are read. Centre 9 has no CENTROCUSTO row.
        for (const char* d : {"3, 1, 'GAS', 10", "3, 2, 'SAL', 7", "3, 1, 'GELO', 5", "4, 1, 'LUZ', 3",
                              "4, 9, 'ALUGUEL', 2", "5, 1, 'FORA', 100", "2, 1, 'FORA', 100"})
            l.Executa(QString("insert into DESPLOJA (ID, DATA, CAIXA, CCUSTO, HISTORICO, VALOR) "
                              "values (%1, '2024-03-05', %2)").arg(++id).arg(d));
        const QList<LinhaDespesa> linhas = LeDespesasPeriodo(l, 3, 4);
        QCOMPARE(linhas.size(), 5);
        const auto r = TFormDespQui(linhas, "Caixas de N. 3 a 4", "BAR DO ZE");
        const QString t = r->TextoPlano();
        // Within a period, rows of one centre group together. Period 3 gives BAR (10 + 5 = 15) and
        // COZINHA (7). Period 4 gives BAR again (3) and the unknown centre 9 with an empty name
        // (2). Grand total: 15 + 7 + 3 + 2 = 27.
        const QStringList ordem{"Centro de Custo BAR", "GAS", "GELO", "15,00", "Centro de Custo COZINHA", "SAL",
                                "7,00", "Centro de Custo BAR", "LUZ", "3,00", "ALUGUEL", "2,00", "TOTAL GERAL", "27,00"};
        // Each search starts past the previous match, so every piece must appear after the one
        // before it.
        qsizetype de = 0;
        for (const QString& s : ordem) {
            const qsizetype em = t.indexOf(s, de);
            QVERIFY2(em >= 0, qPrintable(s + " not after position " + QString::number(de) + " in:\n" + t));
            de = em + s.size();
        }
        QVERIFY(t.contains("Caixas de N. 3 a 4"));
        QVERIFY(!t.contains("FORA"));
        // Four groups, so four centre totals.
        QCOMPARE(t.count("TOTAL CENTRO DE CUSTO"), 4);

        // An empty list still prints a grand total of 0,00.
        const QString vazio = TFormDespQui({}, "Caixas de N. 8 a 9", "BAR DO ZE")->TextoPlano();
        QVERIFY(vazio.contains("TOTAL GERAL"));
        QVERIFY(vazio.contains("0,00"));
    }
};

KESTROM_DB_TEST(TestCentroCusto)
#include "TestCentroCusto.moc"
