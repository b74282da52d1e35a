#include "finance/FormLimpa.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "service/ComandaFixture.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QTest>

namespace {

// One row in each table the groups touch; period 7 in CONTCAIXA.
void Semeia()
{
    SemeiaComanda();  // period 7 open, CABMESA, PRODUTOS
    Logon->Executa("insert into ESTFIC (ID, DATA, CODIGO, SAIDA, CAIXA) values (1, '2024-03-05', '000012', 1, 7)");
    Logon->Executa("insert into RECARQ (ID, DUPLICATA, VALOR, CAIXA, CAIXABAIXA) values (1, '01-000001', 10, 7, 7)");
    Logon->Executa("insert into FATURA (ID, NOTA, CAIXA, VALOR) values (1, 1, 7, 10)");
    Logon->Executa("insert into SERVICO (ID, TIPO, CAIXA, VALOR, CONTROLE) values (1, 1, 7, 1, 1)");
    Logon->Executa("insert into LOG (HORA, OPERADOR, MOTIVO, CAIXA, ACAO) values ('x', 'ANA', 'Exclui', 7, 'y')");
    Logon->Executa("insert into CONTDATA (CAIXA, DATA) values (7, '2024-03-05')");
}

QString Conta(const char* tabela) { return Logon->Valor(QString("select count(*) from ") + tabela).toString(); }

}  // namespace

// The clean-up empties the marked groups only with every period closed, all in
// one transaction, and leaves a trace in HISTORICO.
class TestLimpa : public QObject {
    Q_OBJECT
private slots:
    void recusadaComCaixaAberto()
    {
        DB_FIXTURE(fx);
        Semeia();
        QCOMPARE(Limpeza::Executa(*Logon, {Limpeza::Caixa, Limpeza::Produtos}, "ANA"), Limpeza::kCaixaAberto);
        for (const char* t : {"FATURA", "PRODUTOS", "ESTFIC", "LOG", "CONTCAIXA", "HISTORICO"})
            QCOMPARE(Conta(t), QString(t == QString("HISTORICO") ? "0" : "1"));
    }

    // Cash and sales: the sales rows go; receivables, stock and the deletion log
    // stay detached from every period, and the next period starts at 1.
    void caixaFechado()
    {
        DB_FIXTURE(fx);
        Semeia();
        Logon->Executa("update CONTCAIXA set CAIXA = 0");
        QCOMPARE(Limpeza::Executa(*Logon, {Limpeza::Caixa}, "ANA"), QString());
        for (const char* t : {"FATURA", "SERVICO", "CABMESA", "CONTDATA", "CONTCAIXA"})
            QCOMPARE(Conta(t), QString("0"));
        QCOMPARE(Linhas("select OPERADOR, ACAO, CAIXA from LOG"), QStringList{"ANA|y|0"});
        QCOMPARE(Linhas("select CAIXA, CAIXABAIXA from RECARQ"), QStringList{"0|0"});
        QCOMPARE(Linhas("select CAIXA from ESTFIC"), QStringList{"0"});
        QCOMPARE(Conta("PRODUTOS"), QString("1"));
        QCOMPARE(Linhas("select OPERADOR, ACAO from HISTORICO"),
                 QStringList{"ANA|Limpa: Controle de Caixa/Faturamento"});
    }

    // A failing statement undoes the groups already run.
    void falha()
    {
        DB_FIXTURE(fx);
        Semeia();
        Logon->Executa("update CONTCAIXA set CAIXA = 0");
        fx.logon().ExecutaDdl("create exception FALHA_TESTE 'falha de teste'");
        fx.logon().ExecutaDdl("create trigger FALHA_TESTE for SANGRIA active before delete position 99 as begin "
                              "exception FALHA_TESTE; end");
        Logon->Executa("insert into SANGRIA (ID, CAIXA, VALOR, DC) values (1, 7, 5, '1')");
        QVERIFY_THROWS_EXCEPTION(SqlError, Limpeza::Executa(*Logon, {Limpeza::Produtos, Limpeza::Caixa}, "ANA"));
        for (const char* t : {"PRODUTOS", "ESTFIC", "FATURA", "CABMESA", "HISTORICO"})
            QCOMPARE(Conta(t), QString(t == QString("HISTORICO") ? "0" : "1"));
    }

    // The window runs only the fields holding exactly "S", after a confirmation
    // that names them; a no runs nothing.
    void janela()
    {
        DB_FIXTURE(fx);
        Semeia();
        Logon->Executa("update CONTCAIXA set CAIXA = 0");
        NomeOperador = "ANA";
        NomeLiberador.clear();
        TFormLimpa f;
        f.campos[0]->setText(" S");  // products: passes the exit check, but is not exactly "S"
        f.campos[1]->setText("S");   // stock card
        {
            Dialogs::Script s;
            s.Answer(false);
            f.BitBtn3Click();
            QCOMPARE(s.Questions().size(), 1);
            QVERIFY(s.Questions()[0].contains("Ficha de Movimento do estoque"));
            QVERIFY(!s.Questions()[0].contains("Arquivo de Produtos"));
            QCOMPARE(Conta("ESTFIC"), QString("1"));
        }
        Dialogs::Script s;
        s.Answer(true);
        f.BitBtn3Click();
        QCOMPARE(s.Notices(), QStringList{Limpeza::kConcluido});
        QCOMPARE(Conta("ESTFIC"), QString("0"));
        QCOMPARE(Conta("SERVICO"), QString("0"));
        QCOMPARE(Conta("PRODUTOS"), QString("1"));
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }
};

KESTROM_DB_TEST(TestLimpa)
#include "TestLimpa.moc"
