/*
 * Walks through a day of back-office work typed through the forms from the keyboard: opening a
 * cash period, withdrawals, top-ups and expenses, a payable title saved and paid, a customer's
 * current account, and a stock entry. Each slot seeds its own database fixture and fixes the
 * clock, so typed dates, stored rows and report headers agree. Stored rows are compared through
 * Linhas, and printed reports are read back from PrintCapture by title. Both are checked against
 * figures counted by hand. The dialog script queues answers to questions and collects notices for
 * the checks.
 */
#include "finance/FormCadDup.h"
#include "finance/FormCadDupX.h"
#include "finance/FormDesp.h"
#include "finance/FormFecMes.h"
#include "finance/FormFecha.h"
#include "finance/FormRelBaixa.h"
#include "finance/FormRelEmi.h"
#include "finance/FormRelPagarX.h"
#include "finance/Pagar.h"
#include "finance/FormSangria.h"
#include "foundation/FormAbrFec.h"
#include "foundation/JanelaCadastro.h"
#include "foundation/Shared.h"
#include "stock_reports/FormMovEst.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/Relogio.h"
#include "service/ComandaFixture.h"
#include "support/Caminho.h"
#include "support/DbFixture.h"
#include "support/Janela.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QToolButton>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Hoje gives the date as printed in report lines; HojeDigitos gives the digits typed into mask
// edits, which have no separators.
QString Hoje() { return Relogio::Hoje().toString("dd/MM/yy"); }
QString HojeDigitos() { return Relogio::Hoje().toString("ddMMyy"); }

}  // namespace

// One day of the back office as the manager types it: the figures of every report
// are the hand count of what was typed, every typed value is stored as typed, and
// no second save, second Enter or second F7 doubles a row.
class TestCaminhoRetaguarda : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { App::InstalaEnterNosBotoes(); }
    void init()
    {
        GerenteNoTerminal();
        UltimoLiberador = "GERENTE";
        NomeEmpresa = "BAR DO ZE";
    }

    // Opening the period, a withdrawal, a top-up and two expenses, then the
    // closing report and the revenue report of the day.
    void caixaDoDia()
    {
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        // Cost centres 1 and 2 fill the expense combo box; the arrow keys move between them.
        l.Executa("insert into CENTROCUSTO (ID, CODIGO, NOME) values (1, 1, 'BAR')");
        l.Executa("insert into CENTROCUSTO (ID, CODIGO, NOME) values (2, 2, 'COZINHA')");
        fx.Write("bares/setup.INI", SetupCozinha({{15, "Visualizar"}}));
        PrintCapture cap;
        Dialogs::Script s;

        {   // The period: date and float by the keyboard.
            TFormAbrFec f;
            QVERIFY(AtivaJanela(f));
            Aperta(f.BitBtn2);
            QCOMPARE(Foco(), f.MaskEdit1);
            Digita(HojeDigitos());
            Enter();
            QCOMPARE(Foco(), f.Edit3);
            // Troca replaces the field's text, so "1.250,75" with a thousands dot is stored as
            // 1250.75.
            Troca("1.250,75");
            Enter();
            QCOMPARE(Foco(), f.BitBtn4);
            Enter();
            QCOMPARE(s.Notices().value(0), QString("|             Foi Aberto Novo Caixa             |"));
            QCOMPARE(f.result(), int(QDialog::Accepted));
        }
        QCOMPARE(Linhas("select CAIXA, DATA, ABERTURA, OPERADOR from CONTDATA"),
                 QStringList{"1|" + Relogio::Hoje().toString(Qt::ISODate) + "|1250.75|GERENTE"});

        // Types a value, a type (1 or 2) and a history, then confirms. The report shows type 1
        // counted as a withdrawal and type 2 as a top-up. The first call's dot decimal is stored
        // as typed.
        const auto sangria = [&](const QString& valor, const QString& tipo, const QString& historico) {
            TFormSangria f;
            QVERIFY(AtivaJanela(f));
            f.Edit1->setFocus();
            Troca(valor);
            Enter();
            QCOMPARE(Foco(), f.Edit2);
            Troca(tipo);
            Enter();
            Digita(historico);
            Enter();
            QCOMPARE(Foco(), f.BitBtn1);
            Enter();
            QVERIFY2(f.result() == QDialog::Accepted, qPrintable(s.Notices().join('|')));
        };
        sangria("200.5", "1", "DEPOSITO BANCO");
        sangria("35,25", "2", "TROCO");
        QCOMPARE(Linhas("select CAIXA, TERMINAL, VALOR, DC, HISTORICO from SANGRIA order by ID"),
                 (QStringList{"1|2|200.5|1|DEPOSITO BANCO", "1|2|35.25|2|TROCO"}));

        {   // Two expenses, each with its cost centre.
            TFormDesp f;
            QVERIFY(AtivaJanela(f));
            Aperta(f.SpeedButton1);
            QCOMPARE(Foco(), f.Edit1);
            Digita("GAS DE COZINHA");
            Tecla(Qt::Key_Tab);
            Digita("89,90");
            f.ComboBox1->setFocus();
            // Down selects COZINHA for the first expense; Up on the second returns to centre 1, as
            // the stored CCUSTO values show.
            Tecla(Qt::Key_Down);
            QCOMPARE(f.ComboBox1->currentText(), QString("002  COZINHA"));
            Aperta(f.SpeedButton6);
            Aperta(f.SpeedButton1);
            Digita("GELO");
            Tecla(Qt::Key_Tab);
            Digita("12,35");
            f.ComboBox1->setFocus();
            Tecla(Qt::Key_Up);
            Aperta(f.SpeedButton6);
            Aperta(f.SpeedButton5);
        }
        QCOMPARE(Linhas("select CAIXA, TERMINAL, HISTORICO, VALOR, CCUSTO from DESPLOJA order by ID"),
                 (QStringList{"1|2|GAS DE COZINHA|89.9|2", "1|2|GELO|12.35|1"}));

        {   // The closing report of the period, as "Imprimir" and Enter print it.
            TFormFecha f;
            QVERIFY(AtivaJanela(f));
            // The form starts on period 1, the one just opened.
            QCOMPARE(f.Edit1->text(), QString("1"));
            f.Edit1->setFocus();
            Enter();
            QCOMPARE(Foco(), f.BitBtn2);
            Enter();
        }
        const QStringList fecha = Impresso(cap, "MOVIMENTO DO CAIXA");
        QCOMPARE(Linha(fecha, "Cx.:"), "Cx.:0000001 Data..:" + Hoje());
        QCOMPARE(Linha(fecha, "Operador:"), QString("Operador:GERENTE"));
        QCOMPARE(Linha(fecha, "Rec vendas dinheiro"), QString("Rec vendas dinheiro           0,00"));
        QCOMPARE(Linha(fecha, "Reforço Caixa(+)"), QString("Reforço Caixa(+)             35,25"));
        // 89,90 + 12,35 = 102,25.
        QCOMPARE(Linha(fecha, "Despesas(-)"), QString("Despesas(-)                 102,25"));
        QCOMPARE(Linha(fecha, "Sangria Caixa(-)"), QString("Sangria Caixa(-)            200,50"));
        QCOMPARE(Linha(fecha, "Fundo de Caixa(+)"), QString("Fundo de Caixa(+)         1.250,75"));
        // 0 - 102,25 + 35,25 - 200,50 + 1.250,75
        QCOMPARE(Linha(fecha, "Total c/Reserva"), QString("Total c/Reserva             983,25"));
        QCOMPARE(Linha(fecha, "GAS DE COZINHA"), QString("GAS DE COZINHA               89,90"));
        QCOMPARE(Linha(fecha, "Ttl das Despesas"), QString("Ttl das Despesas            102,25"));
    }

    // A payable title typed, saved with F7, then paid with F6, the payment date and
    // F7; the paid-titles report of the day.
    void tituloAPagar()
    {
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        fx.logon().Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME DISTRIBUIDORA')");
        PrintCapture cap;
        Dialogs::Script s;
        // Queued before the unknown title number makes the form ask whether to register it.
        s.Answer(true);  // "Dupolicata nao Localizada, Cadastra?"
        {
            TFormCadDupX f;
            QVERIFY(AtivaJanela(f));
            f.Edit1->setFocus();
            // Typed in lowercase; the stored title number is uppercase.
            Digita("nf-4512");
            Enter();
            QCOMPARE(s.Questions(), QStringList{"Dupolicata nao Localizada, Cadastra?"});
            QCOMPARE(Foco(), f.Edit2);
            Digita("7");
            Enter();
            QCOMPARE(f.Edit3->text(), QString("ACME DISTRIBUIDORA"));
            Enter();
            QCOMPARE(Foco(), f.MaskEdit1);
            Digita(HojeDigitos());
            Enter();
            Digita(HojeDigitos());
            Enter();
            QCOMPARE(Foco(), f.MaskEdit3);
            // The payment date is left blank here, so BAIXA stays empty until the F6 step fills
            // it.
            Enter();
            Digita("1.234,56");
            Enter();
            Digita("2,5");
            Tecla(Qt::Key_F7);
            QCOMPARE(Linhas("select DUPLICATA, CODIGO, NOME, VALOR, JUROS, BAIXA from PAGARQ"),
                     QStringList{"NF-4512|7|ACME DISTRIBUIDORA|1234.56|2.5|"});
            // Paid the same day: the title looked up by its number, F6, the date, F7.
            f.Edit1->setFocus();
            Digita("NF-4512");
            Enter();
            // The value is shown without a thousands separator.
            QCOMPARE(f.Edit4->text(), QString("1234,56"));
            Tecla(Qt::Key_F6);
            QCOMPARE(Foco(), f.MaskEdit3);
            Digita(HojeDigitos());
            Tecla(Qt::Key_F7);
            QVERIFY2(s.Notices().isEmpty(), qPrintable(s.Notices().join('|')));
        }
        // Still a single row: the payment updates the title in place, with today's date in BAIXA.
        QCOMPARE(Linhas("select DUPLICATA, VALOR, JUROS, BAIXA from PAGARQ"),
                 QStringList{"NF-4512|1234.56|2.5|" + Relogio::Hoje().toString(Qt::ISODate)});
        {
            TFormRelPagarX f(Pagar::Relatorio::Baixados);
            QVERIFY(AtivaJanela(f));
            f.RadioGroup1->SetItemIndex(0);
            f.MaskEdit1->setFocus();
            Digita(HojeDigitos());
            Enter();
            Digita(HojeDigitos());
            Aperta(f.BitBtn1);
        }
        const QStringList rel = Impresso(cap, "Relatório de Baixa");
        QVERIFY2(rel.join('\n').contains("1.234,56"), qPrintable(rel.join('\n')));
        // Exactly one total line, holding the value and the 2,50 interest.
        QCOMPARE(rel.filter("TOTAL GERAL").size(), 1);
        QVERIFY2(rel.filter("TOTAL GERAL").value(0).contains("1.234,56")
                     && rel.filter("TOTAL GERAL").value(0).contains("2,50"),
                 qPrintable(rel.join('\n')));
    }

    // The customer's current account: a sale on account (a debit) and a payment,
    // each confirmed with F7; the payment counted in the period's closing report,
    // the debtors listing and the customer's statement.
    void contaCorrente()
    {
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        // Till 3 is the one the payment is settled under, and CAIXABAIXA stores that 3.
        l.Executa("update CONTCAIXA set CAIXA = 3");
        l.Executa("insert into CONTDATA (ID, CAIXA, DATA, ABERTURA, OPERADOR) values (1, 3, current_date, 100, 'GERENTE')");
        l.Executa("insert into CLIENTES (CODIGO, NOME) values (5, 'MARIA DAS DORES')");
        fx.Write("bares/setup.INI", SetupCozinha({{15, "Visualizar"}}));
        PrintCapture cap;
        Dialogs::Script s;
        s.Answer(false);  // no receipt of payment
        {
            TFormCadDup f;
            QVERIFY(AtivaJanela(f));
            // Date, then Enter past Cupom/Serv, history, D or C, Enter past LV, and the value. F7
            // is pressed twice, and the grid count below proves the second press stores nothing.
            const auto lanca = [&](const QString& historico, const QString& dc, const QString& valor) {
                f.MaskEdit1->setFocus();
                Digita(HojeDigitos());
                Enter();
                Enter();  // Cupom/Serv
                Digita(historico);
                Enter();
                f.ComboBox2->setCurrentText(dc);
                Enter();
                Enter();  // LV
                QCOMPARE(Foco(), f.Edit4);
                Digita(valor);
                Tecla(Qt::Key_F7);
                Tecla(Qt::Key_F7);
            };
            f.Edit2->setFocus();
            Digita("5");
            Enter();
            QVERIFY2(f.Label3->text() == "MARIA DAS DORES", qPrintable(s.Notices().join("|") + Foco()->metaObject()->className() + f.Edit2->text()));
            lanca("CONSUMO DO MES", "D", "180,40");
            lanca("PAGAMENTO PARCIAL", "C", "120,15");
            QCOMPARE(f.DBGrid1->rowCount(), 2);
        }
        // The debit stays open, with no till and no VALOR3. The credit is settled under till 3
        // with VALOR3 equal to its value.
        QCOMPARE(Linhas("select CODIGO, NOME, VALOR, CAIXABAIXA, VALOR3, BAIXA is null from RECARQ order by ID"),
                 (QStringList{"5|CONSUMO DO MES|180.4|0||true", "5|PAGAMENTO PARCIAL|120.15|3|120.15|false"}));
        {
            TFormFecha f;
            QVERIFY(AtivaJanela(f));
            Aperta(f.BitBtn2);
        }
        const QStringList fecha = Impresso(cap, "MOVIMENTO DO CAIXA");
        // The customer's name is cut to 12 characters, followed by the date and the 120,15
        // received.
        QCOMPARE(Linha(fecha, "MARIA DAS DO"), "MARIA DAS DO - " + Hoje() + "     120,15");
        {
            TFormRelBaixa f;
            QVERIFY(AtivaJanela(f));
            f.RadioGroup1->SetItemIndex(0);
            Aperta(f.BitBtn1);
        }
        const QStringList devedores = Impresso(cap, "clientes em débito");
        // 180,40 - 120,15 = 60,25 still owed.
        QVERIFY2(devedores.join('\n').contains("60,25"), qPrintable(devedores.join('\n')));
        QVERIFY2(devedores.filter("TOTAL GERAL").value(0).contains("60,25"), qPrintable(devedores.join('\n')));
        {
            TFormRelEmi f;
            QVERIFY(AtivaJanela(f));
            f.RadioGroup1->SetItemIndex(0);
            f.Edit1->setFocus();
            Troca("5");
            Enter();
            QCOMPARE(f.Label2->text(), QString("MARIA DAS DORES"));
            Enter();
        }
        const QStringList extrato = Impresso(cap, "Conta Corrente - Cliente");
        QCOMPARE(extrato.filter("CONSUMO DO MES").size(), 1);
        QCOMPARE(extrato.filter("PAGAMENTO PARCIAL").size(), 1);
        // The payment line carries the balance after it, 60,25.
        QVERIFY2(extrato.filter("PAGAMENTO PARCIAL").value(0).contains("60,25"), qPrintable(extrato.join('\n')));
    }

    // Stock of the day: a manual entry typed field by field with Enter, a
    // three-decimal unit cost; the stock card keeps the quantity and values as typed,
    // the average cost follows them, and a second Enter books nothing.
    void estoqueDoDia()
    {
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        l.Executa("insert into PRODUTOS (ID, CODIGO, NOME, COMPOSICAO, VALOR, CUSTO) "
                  "values (GEN_ID(PRODUTOS,1), '000005', 'ARROZ', 'N', 9, 4)");
        l.Executa("insert into FORNECEDOR (CODIGO, NOME) values (7, 'ACME')");
        Dialogs::Script s;
        {
            TFormMovEst f;
            QVERIFY(AtivaJanela(f));
            f.Edit1->setFocus();
            Digita("5");
            Enter();
            // Code 5 is expanded to the six-digit product code.
            QCOMPARE(f.Edit1->text(), QString("000005"));
            Digita(HojeDigitos());
            Enter();
            Digita("COMPRA BALCAO");
            Enter();
            Digita("1");
            Enter();
            Digita("10,5");
            Enter();
            Troca("4,125");
            Enter();
            Troca("9,90");
            Enter();
            Troca("7");
            Enter();
            Enter();  // validity
            QCOMPARE(Foco(), f.BitBtn1);
            Enter();
            // The second Enter on the confirm button must not book the entry again; one stock row
            // remains.
            Enter();  // the entry just booked is not booked again
        }
        QCOMPARE(Linhas("select CODIGO, ENTRADA, SAIDA, VALOR, HISTORICO from ESTFIC order by ID"),
                 QStringList{"000005|10.5|0|9.9|COMPRA BALCAO"});
        // Both MEDIO and CUSTO take the typed unit cost 4,125, and VALOR the typed 9,90, in place
        // of the seeded 4 and 9.
        QCOMPARE(Linhas("select MEDIO, CUSTO, VALOR from PRODUTOS"), QStringList{"4.125|4.125|9.9"});
    }
};

KESTROM_DB_TEST(TestCaminhoRetaguarda)
#include "TestCaminhoRetaguarda.moc"
