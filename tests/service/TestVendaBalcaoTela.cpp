#include "closing/Cupom.h"
#include "foundation/Config.h"
#include "foundation/Janelas.h"
#include "foundation/LoginSupport.h"
#include "foundation/ProductCode.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/BalcaoFixture.h"
#include "service/FormBalcao.h"
#include "service/Lancamento.h"
#include "service/VendaBalcao.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// Selling at the counter through the service screen: items typed and weighed,
// the payment panel with discount and change, the customer, and the confirmation
// that records the sale once and prints after it.
class TestVendaBalcaoTela : public QObject {
    Q_OBJECT

    // Period 7 open on 05/03/24, terminal 2; PICANHA 20,00 on kitchen printer 1,
    // SUCO 2,00 without kitchen, a product 000051 of 50,00 for scale labels; cash
    // settled at the sale and an open form "Fiado"; the consumer and MARIA.
    static void Semeia(DbFixture& fx)
    {
        SemeiaComanda();
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS) values ('000013', 'SUCO', 2, '0')");
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS) values ('000051', 'QUEIJO', 50, '0')");
        Logon->Executa("update FORMAPAGA set NOME = 'Dinheiro', BX = 'S' where CD = 1");
        Logon->Executa("insert into FORMAPAGA (CD, NOME, BX) values (3, 'Fiado', 'N')");
        Logon->Executa("update CLIENTES set NOME = 'CONSUMIDOR' where CODIGO = 1");
        Logon->Executa("insert into CLIENTES (CODIGO, NOME, BLOQUEIO) values (5, 'MARIA', 'N')");
        DataCaixaAtual = "05/03/24";
        NumTerminal = "2";
        QStringList setup(23);
        setup[6] = "S";
        setup[9] = "1";
        setup[13] = "Visualizar";
        setup[15] = "Visualizar";
        fx.Write("bares/setup.INI", setup);
    }
    static void Item(TFormBalcao& f, const QString& codigo, const QString& quant = "1")
    {
        f.Edit16Enter();
        f.Edit16->setText(codigo);
        f.Edit16Exit();
        f.Edit17->setText(quant);
        f.SpeedButton22Click();
    }
    static void Paga(TFormBalcao& f, const QString& cod, const QString& valor)
    {
        f.Edit45->setText(cod);
        f.Edit46->setText(valor);
        f.BitBtn6Click();
    }
    static int Conta(const QString& tabela) { return Logon->Valor("select count(*) from " + tabela).toInt(); }
    static void NadaGravado()
    {
        for (const char* t : {"RECARQ", "FATURA", "SERVICO", "ESTFIC", "COZINHA2"})
            QCOMPARE(Conta(t), 0);
    }

private slots:
    void init()
    {
        Entra("ANA", 32, "N");
        OpcoesSCC5 = OpcoesSCC4 = 0;
        VendaBalcao.clear();
        NomeEmpresa = "BAR DO ZE";
        Janelas::RegistraTodas();
    }

    // 40,00 of PICANHA and 2,00 of SUCO paid with 50,00; the discount of 2,00 typed
    // after the payment raises the change to 10,00. The rows, then the prints.
    void saleWithDiscountAndChange()
    {
        DB_FIXTURE(fx);
        Semeia(fx);
        fx.Write("bares/Senha.INI", {"40"});
        Dialogs::Script s;
        PrintCapture cap;
        TFormBalcao f;
        DataCaixaAtual = "05/03/24";
        QCOMPARE(f.Edit27->text(), QString("41"));

        f.Edit16Enter();
        f.Edit16->setText("12");
        f.Edit16Exit();
        QCOMPARE(f.Edit16->text(), QString("000012"));
        QCOMPARE(f.Label32->text(), QString("PICANHA"));
        QCOMPARE(f.Edit18->text(), QString("20,00"));
        QCOMPARE(f.Edit26->text(), QString("1"));
        f.Edit17->setText("2");
        f.Edit28->setText("BEM PASSADA");
        f.SpeedButton22Click();
        QCOMPARE(LeConfig("c:\\kestrom\\Bares\\AVULSO.INI", 0), QString("1"));
        Item(f, "13");
        // Only the first item of the sale draws a number.
        QCOMPARE(LeConfig("c:\\kestrom\\Bares\\AVULSO.INI", 0), QString("1"));
        QCOMPARE(f.DBGrid1->rowCount(), 2);
        QCOMPARE(f.DBGrid1->item(0, 3)->text(), QString("40,00"));
        QCOMPARE(f.Label44->text(), QString("       42,00"));
        QCOMPARE(f.TabMesa.fila.size(), 1);
        QCOMPARE(f.TabMesa.itens[1].Mesa, QString("AV000001"));

        f.Edit33->setText("5");  // left over from an earlier sale
        f.Label61->setText("MARIA");
        f.SpeedButton34Click();
        QVERIFY(!f.Panel6->isHidden());
        QCOMPARE(f.Edit33->text(), QString("1"));
        QCOMPARE(f.Label61->text(), QString("CONSUMIDOR"));
        QCOMPARE(f.Edit46->text(), QString("42,00"));
        Paga(f, "1", "50");
        QCOMPARE(f.Label59->text(), QString("Troco"));
        QCOMPARE(f.Label56->text().trimmed(), QString("8,00"));
        f.Edit35->setText("2");
        f.Edit35Exit();
        QCOMPARE(f.Label56->text().trimmed(), QString("10,00"));
        QCOMPARE(f.Edit46->text(), QString("40,00"));
        QCOMPARE(cap.jobs.size(), 0);

        f.BitBtn5Click();
        QCOMPARE(s.Texts(), QStringList());
        const QString nota = Logon->Valor("select NOTA from FATURA").toString();
        const QString cupom = QString("%1").arg(nota.toInt(), 6, 10, QChar('0'));
        QCOMPARE(Linhas("select DATA, TIPO, CAIXA, VALOR, CODIGO, CONTROLE, TERMINAL from SERVICO"),
                 QStringList{"2024-03-05|6|7|2|0|" + nota + "|2"});
        QCOMPARE(Linhas("select DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VENDEDOR, NFISCAL, CAIXA, "
                        "TERMINAL, VALOR from RECARQ order by VALOR desc"),
                 (QStringList{"01-" + cupom + "|1|CONSUMIDOR|2024-03-05|2024-03-05|2024-03-05|0|" + nota + "|7|2|50",
                              "01-" + cupom + "|1|CONSUMIDOR|2024-03-05|2024-03-05|2024-03-05|0|" + nota +
                                  "|7|2|-10"}));
        // The receivables are the sale less the discount.
        QCOMPARE(Logon->Valor("select sum(VALOR) from RECARQ").toString(), QString("40"));
        QCOMPARE(Linhas("select CAIXA, DATA, CLIENTE, VALOR, VENDEDOR, COMANDA, TERMINAL, BALCAO from FATURA"),
                 QStringList{"7|2024-03-05|CONSUMIDOR|42|0|0|2|1"});
        QCOMPARE(Linhas("select CODIGO, HISTORICO, SAIDA, VALOR, NFISCAL, PEDIDO, VENDEDOR, CLIENTE, CAIXA, TERMINAL "
                        "from ESTFIC order by ID"),
                 (QStringList{"000012|Venda Balcao Valor: 20|2|20|" + nota + "|" + nota + "|0|1|7|2",
                              "000013|Venda Balcao Valor: 2|1|2|" + nota + "|" + nota + "|0|1|7|2"}));

        // Printed after the commit: the kitchen ticket of printer 1, then the receipt.
        QCOMPARE(cap.jobs.size(), 2);
        const QStringList cozinha = cap.jobs[0].Lines();
        QVERIFY(cozinha.contains("SENHA.:41"));
        QVERIFY(cozinha.contains("COMANDA/MESA.:AV000001"));
        QVERIFY(cozinha.contains("2 PICANHA"));
        QVERIFY(cozinha.contains("BEM PASSADA"));
        QVERIFY(!cozinha.join('\n').contains("SUCO"));
        QVERIFY(cap.jobs[1].Lines().contains(" Cupom:" + cupom + "   Senha..:41"));

        // Ready for the next customer.
        QCOMPARE(SenhaVenda, QString("41"));
        QCOMPARE(f.Edit27->text(), QString("42"));
        QCOMPARE(LeConfig("c:\\kestrom\\bares\\Senha.INI", 0), QString("42"));
        QCOMPARE(f.NumeroVenda, QString("AV000002"));
        QVERIFY(f.TabMesa.Vazia());
        QCOMPARE(f.TabMesa.fila.size(), 0);
        QCOMPARE(f.Label44->text(), QString("        0,00"));
        QVERIFY(f.Panel6->isHidden());
        for (const auto& r : f.TabRecebe)
            QCOMPARE(r.valor, 0.0);
    }

    // The recording fails inside its transaction: nothing is written or printed,
    // the sale stays; confirmed again it is recorded once under the same number.
    // A sized product is added at the price of the size on screen, however soon
    // F4 or the Enter chain follows the keys that chose the size.
    void sizeAddedAsShown_data()
    {
        QTest::addColumn<QString>("teclas");  // pressed from the size list on
        QTest::addColumn<QString>("item");    // name and unit price in the item list
        QTest::newRow("first size, F4 at once") << "F4" << "FAMILIA-PIZZA|69,90";
        QTest::newRow("down to GRANDE, F4") << "Down Down F4" << "GRANDE-PIZZA|59,90";
        QTest::newRow("typed 4, F4") << "4 F4" << "PEQUENA-PIZZA|29,90";
        QTest::newRow("down, Enter to the end") << "Down Return Return Return Return" << "MEDIA-PIZZA|49,90";
    }
    void sizeAddedAsShown()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, item);
        DB_FIXTURE(fx);
        Semeia(fx);
        SemeiaTamanhos("0");
        Dialogs::Script s;
        TFormBalcao f;
        QVERIFY(AtivaBalcao(f));
        Teclas("30 Return");
        QCOMPARE(QApplication::focusWidget(), f.ComboBox3);
        Teclas(teclas);
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(f.TabMesa.itens.size(), 1);
        QCOMPARE(f.DBGrid1->item(0, 0)->text() + "|" + f.DBGrid1->item(0, 2)->text(), item);
        f.close();
    }

    // The counter takes the comanda page's quantity rule: what it refuses is refused
    // at F4 with its reason, the quantity field keeps the focus and nothing is added.
    void quantityRefusedAtTheCounter_data()
    {
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("total");  // Label44 after the Enter chain; empty: refused
        QTest::newRow("negative") << "-1" << "";
        QTest::newRow("above the maximum") << "999999999" << "";
        QTest::newRow("letters") << "dois" << "";
        QTest::newRow("a good one") << "3" << "60,00";
    }
    void quantityRefusedAtTheCounter()
    {
        QFETCH(QString, quant);
        QFETCH(QString, total);
        DB_FIXTURE(fx);
        Semeia(fx);
        Dialogs::Script s;
        TFormBalcao f;
        QVERIFY(AtivaBalcao(f));
        Teclas("12 Return Return");
        QCOMPARE(QApplication::focusWidget(), f.Edit17);
        f.Edit17->selectAll();
        Teclas(quant + " Return Return");
        if (total.isEmpty()) {
            // Letters are refused naming the field at the first Enter; the
            // quantity rule refuses the rest when the item is added.
            QString erro;
            QVERIFY(!QuantidadeDigitada("Quantidade", quant, &erro));
            if (quant == "dois")
                QCOMPARE(erro, RecusaNumero("Quantidade", "dois"));
            // Past the field's bound the field rule refuses at the first Enter.
            if (quant == "999999999")
                erro = QStringLiteral("  O campo \"Quantidade\" aceita no máximo 9.999,999  ");
            QVERIFY(!s.Notices().isEmpty());
            QCOMPARE(s.Notices(), QStringList(s.Notices().size(), erro));
            QVERIFY(f.TabMesa.Vazia());
            QCOMPARE(f.DBGrid1->rowCount(), 0);
            QCOMPARE(QApplication::focusWidget(), f.Edit17);
            // F4 refuses it again.
            const int antes = int(s.Notices().size());
            Teclas("F4");
            QCOMPARE(s.Notices(), QStringList(antes + 1, erro));
            QVERIFY(f.TabMesa.Vazia());
        } else {
            QCOMPARE(s.Texts(), QStringList());
            QCOMPARE(f.Label44->text().trimmed(), total);
        }
        f.close();
    }

    // The counter's typed numbers - the item's price, the discount, "Valor Recebido"
    // - refuse a text that is no number with a message naming the field and keep
    // the focus there: nothing is added, stored or recorded until they read. Each
    // preset (the price, the discount, the form "01", the amount due) is selected
    // as its field is entered, so what is typed replaces it.
    void typedNumbersNamedAtTheCounter()
    {
        DB_FIXTURE(fx);
        Semeia(fx);
        Logon->Executa("update EMPRESA set SCC5 = 4");  // the price can be typed
        Dialogs::Script s;
        PrintCapture cap;
        TFormBalcao f;
        DataCaixaAtual = "05/03/24";
        QVERIFY(AtivaBalcao(f));
        const auto recusa = RecusaNumero;
        Teclas("12 Return Return Return Return");
        QCOMPARE(QApplication::focusWidget(), f.Edit18);
        QCOMPARE(f.Edit18->selectedText(), QString("20,00"));
        Teclas("abc Return");
        QCOMPARE(s.Notices(), QStringList{recusa("Valor", "abc")});
        QCOMPARE(QApplication::focusWidget(), f.Edit18);
        Teclas("F4");
        QCOMPARE(s.Notices(), QStringList(2, recusa("Valor", "abc")));
        QVERIFY(f.TabMesa.Vazia());
        f.Edit18->selectAll();
        Teclas("21,50 Return");
        QCOMPARE(f.TabMesa.itens.size(), 1);
        QCOMPARE(f.TabMesa.itens[0].Valor.Format(2), QString("21,50"));

        Teclas("F9");
        QVERIFY(!f.Panel6->isHidden());
        QCOMPARE(QApplication::focusWidget(), f.Edit35);
        QCOMPARE(f.Edit35->selectedText(), QString("0"));
        Teclas("abc Return");
        QCOMPARE(s.Notices().size(), 3);
        QCOMPARE(s.Notices().last(), recusa("Descontos", "abc"));
        QCOMPARE(QApplication::focusWidget(), f.Edit35);
        f.BitBtn5Click();  // F7
        QCOMPARE(s.Notices().size(), 4);
        QCOMPARE(s.Notices().last(), recusa("Descontos", "abc"));
        NadaGravado();
        f.Edit35->setFocus();
        f.Edit35->selectAll();
        Teclas("1,50 Return");
        QCOMPARE(QApplication::focusWidget(), f.Edit45);
        QCOMPARE(f.Edit45->selectedText(), QString("01"));
        Teclas("Return");
        QCOMPARE(QApplication::focusWidget(), f.Edit46);
        QCOMPARE(f.Edit46->selectedText(), QString("20,00"));
        Teclas("abc Return");
        QCOMPARE(s.Notices().size(), 5);
        QCOMPARE(s.Notices().last(), recusa("Valor Recebido", "abc"));
        QCOMPARE(QApplication::focusWidget(), f.Edit46);
        f.BitBtn6Click();  // "Confirma pagamento"
        QCOMPARE(s.Notices().size(), 6);
        QCOMPARE(s.Notices().last(), recusa("Valor Recebido", "abc"));
        for (const Balcao::FormaRecebe& r : f.TabRecebe)
            QCOMPARE(r.valor, 0.0);
        f.BitBtn5Click();
        QCOMPARE(s.Notices().size(), 7);
        QCOMPARE(s.Notices().last(), QString("   Valor Informado a menor   "));
        NadaGravado();
        f.Edit46->selectAll();
        Teclas("25 Return");
        f.BitBtn6Click();
        QCOMPARE(f.Label56->text().trimmed(), QString("5,00"));
        f.BitBtn5Click();
        QCOMPARE(s.Notices().size(), 7);
        QCOMPARE(Linhas("select VALOR from RECARQ order by VALOR"), (QStringList{"-5", "25"}));
        QCOMPARE(Linhas("select VALOR from SERVICO"), QStringList{"1.5"});
        f.close();
    }

    void failedConfirmationRetriedOnce()
    {
        DB_FIXTURE(fx);
        Semeia(fx);
        Dialogs::Script s;
        PrintCapture cap;
        TFormBalcao f;
        DataCaixaAtual = "05/03/24";
        Item(f, "12");
        f.SpeedButton34Click();
        Paga(f, "1", "20");
        Logon->Executa("create exception E_TESTE 'estoque fora do ar'");
        Logon->Executa("create trigger T_TESTE for ESTFIC before insert as begin exception E_TESTE; end");

        f.BitBtn5Click();
        QCOMPARE(s.Notices().size(), 1);
        QVERIFY(s.Notices().first().contains("Venda nao gravada"));
        NadaGravado();
        QCOMPARE(cap.jobs.size(), 0);
        QCOMPARE(f.TabMesa.itens.size(), 1);
        QVERIFY(!f.Panel6->isHidden());
        const qint64 numero = f.CupomPendente;
        QVERIFY(numero > 0);
        const QString gerador = Logon->Valor("select gen_id(BORDA, 0) from RDB$DATABASE").toString();

        Logon->Executa("drop trigger T_TESTE");
        f.BitBtn5Click();
        QCOMPARE(s.Notices().size(), 1);
        QCOMPARE(Logon->Valor("select gen_id(BORDA, 0) from RDB$DATABASE").toString(), gerador);
        QCOMPARE(Linhas("select NOTA, VALOR from FATURA"), QStringList{QString::number(numero) + "|20"});
        QCOMPARE(Conta("ESTFIC"), 1);
        QCOMPARE(Conta("RECARQ"), 1);
        QCOMPARE(f.CupomPendente, qint64(0));
        QCOMPARE(cap.jobs.size(), 2);
        QVERIFY(f.TabMesa.Vazia());
    }

    // A sale recorded under its drawn number is not written again when the same
    // sale is handed over once more (a commit whose answer was lost).
    void sameReceiptNumberRecordedOnce()
    {
        DB_FIXTURE(fx);
        Semeia(fx);
        Balcao::DadosVenda d;
        Balcao::ItemBalcao i;
        i.Codigo = "000012";
        i.NomeP = "PICANHA";
        i.Quant = Decimal::FromInt(1);
        i.Valor = Decimal::FromInt(20);
        d.itens = {i};
        d.pagamentos = {{1, "Dinheiro", Decimal::FromInt(20), "S"}};
        d.cliente = "1";
        d.nomeCliente = "CONSUMIDOR";
        d.terminal = "2";
        d.cupom = Logon->GeraId("BORDA");
        const Venda v = Balcao::MontaVendaBalcao(d);
        const ResultadoVenda a = RegistraVenda(v);
        QVERIFY2(a.Ok(), qPrintable(a.mensagem));
        QVERIFY(!a.jaGravada);
        QCOMPARE(a.numero, d.cupom);
        const ResultadoVenda b = RegistraVenda(v);
        QVERIFY(b.Ok());
        QVERIFY(b.jaGravada);
        QCOMPARE(b.cupom, a.cupom);
        QCOMPARE(Conta("FATURA"), 1);
        QCOMPARE(Conta("RECARQ"), 1);
        QCOMPARE(Conta("ESTFIC"), 1);
    }

    // The customer: an unknown code and credit for the consumer are refused before
    // anything is written; a blocked customer buys on credit only with a supervisor.
    void customerAndCreditRules()
    {
        DB_FIXTURE(fx);
        Semeia(fx);
        Logon->Executa("insert into CLIENTES (CODIGO, NOME, BLOQUEIO) values (9, 'JOSE', 'S')");
        Dialogs::Script s;
        PrintCapture cap;
        Modal::Override supervisor([](QDialog&) { return int(QDialog::Rejected); });
        TFormBalcao f;
        DataCaixaAtual = "05/03/24";
        Item(f, "12");
        f.SpeedButton34Click();
        Paga(f, "3", "20");

        f.Edit33->setText("99");
        f.Edit33Exit();
        QCOMPARE(s.Notices().last(), QString("    Cliente Não Localizado..       |"));
        QCOMPARE(f.Label61->text(), QString("CONSUMIDOR"));
        f.BitBtn5Click();
        QCOMPARE(s.Notices().last(), QString("    Cliente Não Localizado..       |"));
        NadaGravado();

        f.Edit33->setText("1");
        f.BitBtn5Click();
        QCOMPARE(s.Notices().last(), QString(" Forma de pagamento nao permitido para consumidor"));
        NadaGravado();

        f.Edit33->setText("9");
        f.Edit33Exit();
        QCOMPARE(s.Notices().last(), QString("  Cliente Bloqueado para Venda Fiado   "));
        QCOMPARE(f.Label61->text(), QString("JOSE"));
        const int pedidos = supervisor.calls;
        f.BitBtn5Click();
        QCOMPARE(supervisor.calls, pedidos + 1);
        QCOMPARE(s.Notices().last(), QString("  Cliente Bloqueado para Venda Fiado   "));
        NadaGravado();

        f.Edit33->setText("5");
        f.Edit33Exit();
        f.BitBtn5Click();
        QCOMPARE(Linhas("select CODIGO, NOME, BAIXA, VENCIMENTO, VALOR from RECARQ"),
                 QStringList{"5|MARIA||2024-03-05|20"});
        QCOMPARE(Linhas("select CLIENTE from FATURA"), QStringList{"MARIA"});
        QCOMPARE(cap.jobs.size(), 2);
    }

    // A weighed label sold automatically: the weight from the amount and the
    // price, the item added at once and the payment panel opened.
    void scaleLabelSoldAutomatically()
    {
        DB_FIXTURE(fx);
        Semeia(fx);
        Dialogs::Script s;
        PrintCapture cap;
        TFormBalcao f;
        DataCaixaAtual = "05/03/24";
        f.CheckBox6->setChecked(true);
        f.Edit16Enter();
        f.Edit16->setText("2005100125039");
        f.Edit16Exit();
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(f.TabMesa.itens.size(), 1);
        QCOMPARE(f.TabMesa.itens[0].Codigo, QString("000051"));
        QCOMPARE(f.TabMesa.itens[0].Quant, *Decimal::ParseSql(QString("2.501")));
        QCOMPARE(f.Label44->text().trimmed(), QString("125,05"));
        QVERIFY(!f.Panel6->isHidden());
        QCOMPARE(f.Edit46->text(), QString("125,05"));

        // A quantity or price that is no number is refused before anything is added.
        f.CheckBox6->setChecked(false);
        f.Edit16Enter();
        f.Edit16->setText("13");
        f.Edit16Exit();
        f.Edit17->setText("2x");
        f.SpeedButton22Click();
        QCOMPARE(s.Notices().last(), RecusaNumero("Quantidade", "2x"));
        QCOMPARE(f.TabMesa.itens.size(), 1);
    }

    // Removing an item; F9 without the right; per-item tickets for a quantity of 3.
    void removeRightsAndPerItemTickets()
    {
        DB_FIXTURE(fx);
        Semeia(fx);
        Dialogs::Script s;
        PrintCapture cap;
        TFormBalcao f;
        DataCaixaAtual = "05/03/24";
        f.CheckBox4->setChecked(true);
        f.CheckBox4Click();
        QCOMPARE(LeConfig("geratiks.ini", 0), QString("S"));
        Item(f, "12", "3");
        QCOMPARE(cap.jobs.size(), 3);
        QCOMPARE(cap.jobs[0].Lines().mid(0, 1), QStringList{"CONTROLE VENDA"});
        QVERIFY(cap.jobs[2].Lines().contains("PICANHA"));
        Item(f, "13");
        QCOMPARE(f.TabMesa.itens.size(), 2);

        OpcoesSCC4 = 1;  // no supervisor for removals
        f.DBGrid1->setCurrentCell(0, 0);
        s.Answer(true);
        f.SpeedButton33Click();
        QCOMPARE(s.Questions(), QStringList{"Deseja Excluir Este Registro ?"});
        QCOMPARE(f.TabMesa.itens.size(), 1);
        QCOMPARE(f.TabMesa.fila.size(), 0);
        QCOMPARE(f.Label44->text().trimmed(), QString("2,00"));

        Entra("ANA", 0, "N");
        f.SpeedButton34Click();
        QCOMPARE(s.Notices().last(), QString("  Função não autorizada...  "));
        QVERIFY(f.Panel6->isHidden());
        f.BitBtn5Click();
        NadaGravado();
    }

    // Printer 5 is printers 1 and 2; the copy on a named printer 2 is followed by
    // the drawer kick as a job of its own, a previewed copy is not.
    void printerFiveCopies_data()
    {
        QTest::addColumn<QString>("destino2");
        QTest::addColumn<int>("trabalhos");
        QTest::newRow("named printer") << PrintCapture::kDefaultPrinter << 3;
        QTest::newRow("preview") << "Visualizar" << 2;
    }
    void printerFiveCopies()
    {
        QFETCH(QString, destino2);
        QFETCH(int, trabalhos);
        DB_FIXTURE(fx);
        QStringList setup(23);
        setup[13] = PrintCapture::kDefaultPrinter;
        setup[14] = destino2;
        fx.Write("bares/setup.INI", setup);
        PrintCapture cap;
        const Balcao::CabecalhoBalcao c{"BAR DO ZE", "", "41", "AV000016", QDateTime::currentDateTime()};
        const Balcao::ItemFilaCozinha item{"1 PIZZA", "", "5", "000012", Decimal::FromInt(1)};
        QVERIFY(Balcao::ImprimeCozinhaBalcao(c, {item}, 1, *Logon).isEmpty());
        QCOMPARE(cap.jobs.size(), trabalhos);
        QVERIFY(cap.jobs[0].Lines().join("\n").contains("1 PIZZA"));
        QCOMPARE(cap.jobs[1].Lines().join("\n"), cap.jobs[0].Lines().join("\n"));
        if (trabalhos == 3)
            QCOMPARE(cap.jobs[2].Lines().value(0), ComandoGavetaCupom());
    }

    // The counter's receipt starts with the pitch command on a named printer; the
    // comanda's closing receipt does not.
    void receiptPitchCommand()
    {
        DB_FIXTURE(fx);
        QStringList setup(23);
        setup[6] = "S";
        setup[SetupIni::ComandoMatricial] = "1";
        setup[15] = PrintCapture::kDefaultPrinter;
        fx.Write("bares/setup.INI", setup);
        PrintCapture cap;
        ImpTexto t;
        t.Add("FECHAMENTO");
        ImprimeCupom(t, true);
        ImprimeCupom(t);
        QCOMPARE(cap.jobs.size(), 2);
        QCOMPARE(cap.jobs[0].Lines().value(0), QString(QChar(15)));
        QCOMPARE(cap.jobs[1].Lines().value(0), QString("FECHAMENTO"));
    }
};

KESTROM_DB_TEST(TestVendaBalcaoTela)

#include "TestVendaBalcaoTela.moc"
