// A busy night at the front of house, walked with the keys a cashier presses: a
// table opened by its number, items launched by code (a complement chosen, a size,
// a typed half-and-half at a size, a weighed quantity, the same product twice),
// the kitchen tickets, the pre-bill, the payment with two forms and a discount;
// then counter sales. At every step the screen, the rows stored and the paper
// printed must tell the same story.
#include "closing/FormFecCom.h"
#include "closing/Teclado.h"
#include "foundation/Janelas.h"
#include "foundation/LoginSupport.h"
#include "foundation/Shared.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/ComandaFixture.h"
#include "service/FormBalcao.h"
#include "support/DbFixture.h"
#include "support/Janela.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// The rows of a grid as the screen shows them, "col0|col1|..." each.
QStringList Grade(const QTableWidget* g)
{
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i) {
        QStringList c;
        for (int j = 0; j < g->columnCount(); ++j)
            c << (g->item(i, j) ? g->item(i, j)->text().trimmed() : QString());
        r << c.join(u'|');
    }
    return r;
}

// A pt-BR amount ("127,90") as the NUMERIC text of the rows ("127.90").
QString Ponto(QString valor) { return valor.replace(u',', u'.'); }

QString T(const QLabel* l) { return l->text().trimmed(); }

// The job printed on `alvo` (an empty one when there is none).
QStringList Impresso(const PrintCapture& cap, const QString& alvo)
{
    for (const auto& j : cap.jobs)
        if (j.target == alvo)
            return j.Lines();
    return {};
}

// The item lines of a kitchen ticket: between the rule under its column heading
// and its closing rule, blank lines and the dashed separators left out.
QStringList ItensDaCozinha(const QStringList& ticket)
{
    QStringList r;
    const qsizetype cabecalho = ticket.indexOf(QRegularExpression("^QTD +(COD +)?DESCRICAO *$"));
    if (cabecalho < 0)
        return {QStringLiteral("(no ticket)")};
    for (qsizetype i = cabecalho + 2; i < ticket.size(); ++i) {
        const QString l = ticket[i];
        if (l == QString(36, u'-') || l == QStringLiteral("."))
            break;
        if (!l.trimmed().isEmpty() && !l.startsWith(QStringLiteral("- - -")))
            r << l;
    }
    return r;
}

// The lines of a receipt or pre-bill from its column heading's closing rule to the
// totals' last line before the message: what the customer checks.
QStringList Conta(const QStringList& papel)
{
    const qsizetype ini = papel.indexOf(QRegularExpression("DESCRICAO +QTD.*"));
    const qsizetype fim = papel.indexOf(QStringLiteral("VOLTE SEMPRE"));
    if (ini < 0 || fim < 0)
        return {QStringLiteral("(nothing printed)")};
    QStringList r = papel.mid(ini + 2, fim - ini - 3);
    r.removeAll(QString());
    return r;
}

}  // namespace

class TestCaminhoSalao : public QObject {
    Q_OBJECT

    // Period 7 open on 05/03/24, terminal 3, waiter 7 JOAO. PICANHA 20,00 (kitchen 1,
    // group 3 whose complement BACON costs 3,00); PIZZA with sizes (kitchen 2);
    // CALABRESA and MUSSARELA with sizes for halves (kitchen 2); QUEIJO by the kilo
    // and CHOPP 8,50, no kitchen. Service 10 %, couvert 5,00 a person; kitchen
    // tickets sent in batch; pre-bill and receipt on "Caixa", kitchens on "Cozinha
    // Quente" and "Cozinha Fria"; a comanda is paid after its pre-bill.
    static void Semeia(DbFixture& fx)
    {
        SemeiaNoite();
        Logon->Executa("insert into COMPLEMENTO (ID, CODIGO, NOME, GRUPO, VALOR) values (0, 1, 'BACON', 3, 3)");
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, VFAMILIA, VGRANDE, VPEQUENA, CLAS, CLASSE) "
                       "values ('000030', 'PIZZA', 49.9, 69.9, 59.9, 29.9, '2', 4)");
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, VFAMILIA, VGRANDE, VPEQUENA, CLAS, CLASSE, CUSTO) "
                       "values ('000031', 'CALABRESA', 40, 60, 50, 25, '2', 4, 11)");
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, VFAMILIA, VGRANDE, VPEQUENA, CLAS, CLASSE, CUSTO) "
                       "values ('000032', 'MUSSARELA', 36, 56, 46, 21, '2', 4, 9)");
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS, CLASSE) values ('000051', 'QUEIJO', 50, '0', 5)");
        Logon->Executa("insert into CLIENTES (CODIGO, NOME, BLOQUEIO) values (5, 'MARIA', 'N')");
        NumTerminal = "3";
        fx.Write("bares/setup.INI",
                 SetupCozinha({{0, "Taxa Servico"}, {1, "10"}, {2, "5,00"}, {3, "S"}, {6, "S"}, {10, "VOLTE SEMPRE"},
                               {12, "Caixa"}, {13, "Cozinha Quente"}, {14, "Cozinha Fria"}, {15, "Caixa"},
                               {22, "Couvert"}}));
        fx.Write("bares/fechasim.INI", {"S"});
        fx.Write("fechasim.INI", {"S"});
        fx.Write("bares/Senha.INI", {"40"});
    }

    // The sale's rows as read back: FATURA, RECARQ, SERVICO and ESTFIC.
    static QStringList Fatura()
    {
        return Linhas("select CAIXA, DATA, CLIENTE, cast(VALOR as varchar(20)), VENDEDOR, COMANDA, TERMINAL, BALCAO "
                      "from FATURA");
    }
    static QStringList Recarq()
    {
        return Linhas("select substring(DUPLICATA from 1 for 3), NOME, BAIXA, cast(VALOR as varchar(20)) from RECARQ "
                      "order by ID");
    }
    static QStringList Servico()
    {
        return Linhas("select TIPO, cast(VALOR as varchar(20)), CODIGO from SERVICO order by TIPO");
    }
    static QStringList Estfic()
    {
        return Linhas("select CODIGO, HISTORICO, cast(SAIDA as varchar(20)), cast(VALOR as varchar(20)), "
                      "coalesce(cast(NFISCAL as varchar(12)), '-') from ESTFIC order by ID");
    }

private slots:
    void initTestCase() { App::InstalaEnterNosBotoes(); }
    void init()
    {
        CaixaDeTeste();
    }

    // Table 15 from opening to payment. The rows differ in the payment start's
    // answers and in when the discount is typed in the closing dialog.
    void mesaDoComecoAoFim_data()
    {
        QTest::addColumn<QString>("recebimentos");  // keys of "Recebimentos" after the table
        QTest::addColumn<QString>("fechamento");    // keys of the closing dialog; "Desc" clicks the discount
        QTest::addColumn<QStringList>("naTela");    // amount to pay, then "Falta"/"Troco" and its amount
        QTest::addColumn<QStringList>("totais");    // the receipt's lines after the item lines
        QTest::addColumn<QStringList>("servico");
        QTest::addColumn<QStringList>("recarq");
        QTest::addColumn<QString>("fatura");
        QTest::addColumn<QString>("cliente");       // the customer the sale is booked to
        const QStringList comServico{"Total                         213,90", "Taxa Servico                   21,39",
                                     "Couvert                        10,00", "Descontos                       5,29",
                                     "                        ------------", "Total                         240,00",
                                     "Valor Pago                    250,00", "Dinheiro                       50,00",
                                     "Cartao                        200,00", "Troco                          10,00",
                                     "Desp p/Pessoas [2]            120,00"};
        const QStringList servicoCouvertDesconto{"1|21.390|7", "2|10.000|0", "6|5.290|0"};
        const QString pagamentos = "Desc 5,29 Return 2 Return 200 Return 1 Return 50 Return ";
        QTest::newRow("service and couvert, discount first")
            << "S Return S Return" << pagamentos + "F11"
            << QStringList{"240,00", "Troco", "10,00"}
            << comServico << servicoCouvertDesconto
            << QStringList{"01-||2024-03-05|50.000", "02-||2024-03-05|200.000", "01-|000015 - |2024-03-05|-10.000"}
            << "240.000" << "1";
        QTest::newRow("neither charged, discount after the payments")
            << "N Return N Return" << "2 Return 200 Return 1 Return 20 Return Desc 3,90 Return F11"
            << QStringList{"210,00", "Troco", "10,00"}
            << QStringList{"Total                         213,90", "Descontos                       3,90",
                           "                        ------------", "Total                         210,00",
                           "Valor Pago                    220,00", "Dinheiro                       20,00",
                           "Cartao                        200,00", "Troco                          10,00",
                           "Desp p/Pessoas [2]            105,00"}
            << QStringList{"6|3.900|0"}
            << QStringList{"01-||2024-03-05|20.000", "02-||2024-03-05|200.000", "01-|000015 - |2024-03-05|-10.000"}
            << "210.000" << "1";
        // The customer typed and F11 pressed at once, the field never left.
        QTest::newRow("customer typed, F11 at once")
            << "S Return S Return" << pagamentos + "Cli 5 F11"
            << QStringList{"240,00", "Troco", "10,00"}
            << comServico << servicoCouvertDesconto
            << QStringList{"01-|MARIA|2024-03-05|50.000", "02-|MARIA|2024-03-05|200.000",
                           "01-|000015 - |2024-03-05|-10.000"}
            << "240.000" << "5";
    }
    void mesaDoComecoAoFim()
    {
        QFETCH(QString, recebimentos);
        QFETCH(QString, fechamento);
        QFETCH(QStringList, naTela);
        QFETCH(QStringList, totais);
        QFETCH(QStringList, servico);
        QFETCH(QStringList, recarq);
        QFETCH(QString, fatura);
        QFETCH(QString, cliente);
        DB_FIXTURE(fx);
        Semeia(fx);
        Dialogs::Script s;
        PrintCapture cap;
        cap.printers << "Cozinha Quente" << "Cozinha Fria" << "Caixa";
        QStringList janelas, telaFechamento;
        TFormBalcao f;
        // The dialogs of F5 and F9, typed as the cashier does.
        Modal::Override o([&](QDialog& d) {
            janelas << d.windowTitle();
            if (!Ativa(d))
                return int(QDialog::Rejected);
            if (d.windowTitle() == "Fechamento para simples conferencia") {
                Teclas("Return 2 Return S Return S Return Return");
            } else if (d.windowTitle() == "Recebimentos") {
                Teclas("15 Return " + recebimentos);
            } else if (auto* fc = qobject_cast<TFormFecCom*>(&d)) {
                // "Desc" and "Cli": a click into the discount or the customer field.
                for (const QString& t : fechamento.split(u' ', Qt::SkipEmptyParts)) {
                    if (t == "Desc" || t == "Cli") {
                        QLineEdit* campo = t == "Desc" ? fc->Edit9 : fc->Edit12;
                        QTest::mouseClick(campo, Qt::LeftButton);
                        campo->selectAll();
                        continue;
                    }
                    if (t == "F11")
                        telaFechamento << T(fc->Label15) << fc->Label7->text() << T(fc->Label8);
                    Teclas(t);
                }
            }
            return d.result();
        });
        QVERIFY(AtivaJanela(f));
        f.PageControl1->setCurrentIndex(0);
        f.Timer1Timer();
        f.Edit1->setFocus();

        // The waiter asks for table 15: not open yet, the screen opens it.
        Teclas("15 Return");
        QCOMPARE(s.Questions(), QStringList{"Mesa não foi aberta, dejesa abrir?"});
        QCOMPARE(f.Edit1->text(), QString("000015"));
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        Teclas("7 Return");
        QCOMPARE(QApplication::focusWidget(), f.Edit3);

        // Two PICANHA with BACON chosen from the group's complements.
        Teclas("12 Return");
        QCOMPARE(f.Label9->text(), QString("PICANHA"));
        QCOMPARE(Grade(f.DBGrid4), QStringList{"X|BACON 3,00"});
        Teclas("2");
        QTest::mouseClick(f.DBGrid4->viewport(), Qt::LeftButton, {},
                          f.DBGrid4->visualItemRect(f.DBGrid4->item(0, 1)).center());
        Teclas("Space F2");
        // A GRANDE PIZZA, chosen with the arrows.
        Teclas("30 Return");
        QCOMPARE(QApplication::focusWidget(), f.ComboBox1);
        Teclas("Down Down Return");
        QCOMPARE(f.Edit5->text(), QString("59,90"));
        Teclas("F2");
        // Half CALABRESA, half MUSSARELA, typed, at the GRANDE size.
        Teclas("/31/32/ Return Down Down Return");
        QCOMPARE(f.Edit5->text(), QString("48,00"));
        QCOMPARE(f.Label9->text().trimmed(), QString("1/2-CALABRESA 1/2-MUSSARELA"));
        Teclas("F2");
        // Weighed cheese; then CHOPP twice, the quantity typed each time.
        Teclas("51 Return 0,350 F2 14 Return 2 F2 14 Return 3 Return F2");
        QCOMPARE(s.Texts(), QStringList{"Mesa não foi aberta, dejesa abrir?"});
        QCOMPARE(Grade(f.DBGrid3), (QStringList{"000014|7|CHOPP|5|42,50",
                                                "/31/32/|7|GRANDE  1/2-CALABRESA 1/2-MUSSARELA|1|48,00",
                                                "000030|7|GRANDE  PIZZA|1|59,90", "000012|7|PICANHA|2|46,00",
                                                "000051|7|QUEIJO|0,35|17,50"}));
        QCOMPARE(T(f.Label5), QString("213,90"));
        QCOMPARE(Linhas("select MESA, cast(QUANT as varchar(20)), CODIGO, NOMEP, COZINHA, cast(VALOR as varchar(20)), "
                        "VEND from MESA order by ID"),
                 (QStringList{"000015|2.000|000012|PICANHA|1|23.000|7",
                              "000015|1.000|000030|GRANDE  PIZZA|2|59.900|7",
                              "000015|1.000|/31/32/|GRANDE  1/2-CALABRESA 1/2-MUSSARELA|2|48.000|7",
                              "000015|0.350|000051|QUEIJO|0|50.000|7", "000015|2.000|000014|CHOPP|0|8.500|7",
                              "000015|3.000|000014|CHOPP|0|8.500|7"}));
        QCOMPARE(Linhas("select a.PRODUTO, cast(a.QUANT as varchar(20)), m.CODIGO from ACOMPMESA a "
                        "join MESA m on m.ID = a.IDMESA"),
                 QStringList{"BACON 3,00|3.000|000012"});

        // F4: each kitchen gets its own items, both halves named; nothing is owed after.
        Teclas("F4");
        QCOMPARE(ItensDaCozinha(Impresso(cap, "Cozinha Quente")),
                 (QStringList{"002 000012", "PICANHA", " +BACON 3,00"}));
        QCOMPARE(ItensDaCozinha(Impresso(cap, "Cozinha Fria")),
                 (QStringList{"001 000030", "GRANDE  PIZZA", "001 /31/32/", "GRANDE  1/2-CALABRESA 1/2-MUSSARELA"}));
        QCOMPARE(Linhas("select count(*) from MESA where COZINHA <> '0'"), QStringList{"0"});
        cap.Clear();

        // F5: the pre-bill for 2 people with couvert and service.
        Teclas("F5");
        QVERIFY(AtivaJanela(f));
        QCOMPARE(Linhas("select STATUS, CLIMESA, COUVER, TAXA from CABMESA where MESA = '000015'"),
                 QStringList{"1|2|S|S"});
        const QStringList itensNaConta{"GRANDE  1/2-CALABRESA 1/2-MUSSARELA", "                    1  48,00   48,00",
                                       "PICANHA             2  23,00   46,00", "CHOPP               5   8,50   42,50",
                                       "GRANDE  PIZZA       1  59,90   59,90", "QUEIJO           0,35  50,00   17,50",
                                       QString(37, u'=')};
        QCOMPARE(Conta(Impresso(cap, "Caixa")),
                 (itensNaConta + QStringList{"Total                         213,90",
                                            "Taxa Servico                   21,39",
                                            "Couvert                        10,00",
                                            "                       -------------",
                                            "Total                         245,29",
                                            "A Receber                     245,29",
                                            "Desp p/Pessoas [2]            122,65"}));
        cap.Clear();

        // F9: the payment start, then the closing dialog with a card and cash.
        Teclas("F9");
        QVERIFY(AtivaJanela(f));
        QCOMPARE(janelas, (QStringList{"Fechamento para simples conferencia", "Recebimentos", "Fechar Comanda"}));
        QCOMPARE(s.Texts(), QStringList{"Mesa não foi aberta, dejesa abrir?"});
        QCOMPARE(telaFechamento, naTela);
        QCOMPARE(Linhas("select count(*) from CABMESA") + Linhas("select count(*) from MESA"),
                 (QStringList{"0", "0"}));
        QCOMPARE(Fatura(), QStringList{"7|2024-03-05|000015 - |" + fatura + "|7|15|3|0"});
        QCOMPARE(Recarq(), recarq);
        QCOMPARE(Servico(), servico);
        const QString nota = Linhas("select NOTA from FATURA").value(0);
        QCOMPARE(Linhas("select distinct CODIGO from RECARQ"), QStringList{cliente});
        const QString cli = "Cli: " + cliente;
        QCOMPARE(Estfic(), (QStringList{"000012|" + cli + "   Valor: 23|2.000|23.000|" + nota,
                                        "000030|GRANDE  PIZZA|1.000|59.900|" + nota,
                                        "/31/32/|GRANDE  1/2-CALABRESA 1/2-MUSSARELA|1.000|48.000|" + nota,
                                        "000031|" + cli + "   Valor: 48|0.500|48.000|-",
                                        "000032|" + cli + "   Valor: 48|0.500|48.000|-",
                                        "000051|" + cli + "   Valor: 50|0.350|50.000|" + nota,
                                        "000014|" + cli + "   Valor: 8,5|2.000|8.500|" + nota,
                                        "000014|" + cli + "   Valor: 8,5|3.000|8.500|" + nota}));
        // The receipt tells the same figures as the screen and the rows.
        const QStringList cupom = Impresso(cap, "Caixa");
        QVERIFY2(cupom.contains(QStringLiteral("Com/Mesa..:000015 Cupom:%1").arg(nota.toInt(), 6, 10, QChar(u'0'))),
                 qPrintable(cupom.join('\n')));
        QVERIFY(cupom.contains("Cliente...:" + Recarq().value(0).section(u'|', 1, 1)));
        QCOMPARE(Conta(cupom), itensNaConta + totais);
        QCOMPARE(f.Edit1->text(), QString());
        f.close();
    }

    // Counter sales: the items typed, one of two alike removed with F5, then F9's
    // panel with a discount, a card and cash, and F7. The kitchen must get the items
    // the screen kept, with their complements and sizes, not their removed twins.
    void balcaoDoComecoAoFim_data()
    {
        QTest::addColumn<QString>("itens");        // keys from the code field on
        QTest::addColumn<int>("removida");         // the row removed with F5
        QTest::addColumn<QStringList>("grade");    // the item list then
        QTest::addColumn<QStringList>("quente");   // items of kitchen printer 1
        QTest::addColumn<QStringList>("fria");     // items of kitchen printer 2
        QTest::addColumn<QStringList>("cupom");    // the receipt's item lines
        QTest::addColumn<QStringList>("estfic");   // code|quantity|price of the stock rows
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("troco");
        QTest::addColumn<QString>("cliente");      // the customer typed before F7; empty: none
        QTest::addColumn<QString>("nome");         // the name the sale is booked to
        const QString grande = "30 Return Down Down Return Return Return Return ";
        const QString meia = "/31/32/ Return Down Down Return Return Return Return ";
        const QStringList meiaNoCupom{"GRANDE-1/2-CALABRESA 1/2-MUSSARELA", "                    1  48,00   48,00"};
        const QStringList meiaNoEstoque{"/31/32/|1.000|48.000", "000031|0.500|48.000", "000032|0.500|48.000"};
        QTest::newRow("the second of two PICANHA removed")
            << "12 Return BEM Space PASSADA Return Return Return 12 Return AO Space PONTO Return Return Return " + grande + meia
            << 1
            << QStringList{"PICANHA|1|20,00|20,00|BEM PASSADA", "GRANDE-PIZZA|1|59,90|59,90|",
                           "GRANDE-1/2-CALABRESA 1/2-MUSSARELA|1|48,00|48,00|"}
            << QStringList{"1 PICANHA", "BEM PASSADA"}
            << QStringList{"1 GRANDE-PIZZA", "1 GRANDE-1/2-CALABRESA 1/2-MUSSARELA"}
            << QStringList{"PICANHA             1  20,00   20,00", "GRANDE-PIZZA        1  59,90   59,90"} + meiaNoCupom
            << QStringList{"000012|1.000|20.000", "000030|1.000|59.900"} + meiaNoEstoque << "127,90" << "27,10"
            << "" << "Consumidor";
        QTest::newRow("the smaller of two pizzas removed")
            << grande + "30 Return Down Down Down Return Return Return Return " + meia
                   + "12 Return BEM Space PASSADA Return 2 Return Return"
            << 1
            << QStringList{"GRANDE-PIZZA|1|59,90|59,90|", "GRANDE-1/2-CALABRESA 1/2-MUSSARELA|1|48,00|48,00|",
                           "PICANHA|2|20,00|40,00|BEM PASSADA"}
            << QStringList{"2 PICANHA", "BEM PASSADA"}
            << QStringList{"1 GRANDE-PIZZA", "1 GRANDE-1/2-CALABRESA 1/2-MUSSARELA"}
            << QStringList{"GRANDE-PIZZA        1  59,90   59,90"} + meiaNoCupom
                   + QStringList{"PICANHA             2  20,00   40,00"}
            << QStringList{"000030|1.000|59.900"} + meiaNoEstoque + QStringList{"000012|2.000|20.000"} << "147,90"
            << "7,10" << "5" << "MARIA";
    }
    void balcaoDoComecoAoFim()
    {
        QFETCH(QString, itens);
        QFETCH(int, removida);
        QFETCH(QStringList, grade);
        QFETCH(QStringList, quente);
        QFETCH(QStringList, fria);
        QFETCH(QStringList, cupom);
        QFETCH(QStringList, estfic);
        QFETCH(QString, total);
        QFETCH(QString, troco);
        QFETCH(QString, cliente);
        QFETCH(QString, nome);
        DB_FIXTURE(fx);
        Semeia(fx);
        Logon->Executa("update EMPRESA set SCC4 = 1");  // no supervisor for a removal
        QStringList janelas;
        Modal::Override o([&](QDialog& d) {
            janelas << d.windowTitle();
            return int(QDialog::Rejected);
        });
        Dialogs::Script s;
        PrintCapture cap;
        cap.printers << "Cozinha Quente" << "Cozinha Fria" << "Caixa";
        TFormBalcao f;
        QVERIFY(AtivaJanela(f));
        f.PageControl1->setCurrentWidget(f.TabSheet2);
        f.Edit16->setFocus();

        Teclas(itens);
        QCOMPARE(f.DBGrid1->rowCount(), grade.size() + 1);
        f.DBGrid1->setCurrentCell(removida, 0);
        s.Answer(true);
        Teclas("F5");
        QCOMPARE(s.Texts(), QStringList{"Deseja Excluir Este Registro ?"});
        QCOMPARE(Grade(f.DBGrid1), grade);
        QCOMPARE(T(f.Label44), total);
        QCOMPARE(cap.jobs.size(), 0);

        // F9: 5,00 off, 100,00 on the card, 50,00 in cash; F7.
        Teclas("F9 5 Return 2 Return 100 Return Return 1 Return 50 Return Return");
        QCOMPARE(f.Label59->text(), QString("Troco"));
        QCOMPARE(T(f.Label56), troco);
        // The customer typed in its field, and F7 at once: the sale is booked to
        // the customer typed, under that customer's name, as the panel shows it.
        if (!cliente.isEmpty()) {
            QTest::mouseClick(f.Edit33, Qt::LeftButton);
            f.Edit33->selectAll();
            Teclas(cliente + " Return");
            // Enter moved on as Tab, and the customer's name is shown before F7.
            QVERIFY(!f.Edit33->hasFocus());
            QCOMPARE(f.Label61->text(), nome);
        }
        Teclas("F7");
        QCOMPARE(f.Label61->text(), nome);
        QCOMPARE(s.Texts(), QStringList{"Deseja Excluir Este Registro ?"});
        const QString aPagar = (*Decimal::Parse(total) - Decimal::FromInt(5)).Format(2);
        QCOMPARE(Fatura(), QStringList{"7|2024-03-05|" + nome + "|" + Ponto(total) + "0|0|0|3|1"});
        QCOMPARE(Recarq(), (QStringList{"01-|" + nome + "|2024-03-05|50.000", "02-|" + nome + "|2024-03-05|100.000",
                                        "01-|" + nome + "|2024-03-05|-" + Ponto(troco) + "0"}));
        QCOMPARE(Linhas("select distinct CODIGO from RECARQ"), QStringList{cliente.isEmpty() ? "1" : cliente});
        QCOMPARE(Servico(), QStringList{"6|5.000|0"});
        QCOMPARE(Linhas("select CODIGO, cast(SAIDA as varchar(20)), cast(VALOR as varchar(20)) from ESTFIC order by ID"),
                 estfic);

        // Printed after the records: a ticket per kitchen, then the receipt.
        QCOMPARE(cap.jobs.size(), 3);
        QCOMPARE(ItensDaCozinha(Impresso(cap, "Cozinha Quente")), quente);
        QCOMPARE(ItensDaCozinha(Impresso(cap, "Cozinha Fria")), fria);
        const QStringList papel = Conta(Impresso(cap, "Caixa"));
        QCOMPARE(papel.mid(0, cupom.size()), cupom);
        QCOMPARE(papel.mid(cupom.size()),
                 (QStringList{QString(36, u'='), "Total                         " + total.rightJustified(6),
                              "Descontos                       5,00", "                        ------------",
                              "Total                         " + aPagar.rightJustified(6),
                              "Dinheiro                       50,00", "Cartao                        100,00",
                              "Troco                          " + troco.rightJustified(5)}));
        QVERIFY(f.TabMesa.Vazia());
        QCOMPARE(janelas, QStringList());
        f.close();
    }

    // A cashier in a hurry at the table: F2 straight from the code field, the
    // quantity typed while the size list has the focus. What is stored is what the screen showed, and the
    // kitchen of the product gets it.
    void teclasRapidasNaMesa_data()
    {
        QTest::addColumn<QString>("teclas");    // from the code field of table 15 on
        QTest::addColumn<QString>("item");      // QUANT|NOMEP|VALOR|COZINHA of the row
        QTest::addColumn<QString>("tela");      // the item list's row
        QTest::addColumn<QString>("cozinha");   // the kitchen that prints it
        QTest::addColumn<QStringList>("papel"); // its lines on that kitchen's ticket
        QTest::newRow("F2 on a code not read yet")
            << "12 F2" << "1.000|PICANHA|20.000|1" << "000012|7|PICANHA|1|20,00" << "Cozinha Quente"
            << QStringList{"001 000012", "PICANHA"};
        QTest::newRow("F2 on a sized code not read yet")
            << "30 F2" << "1.000|FAMILIA  PIZZA|69.900|2" << "000030|7|FAMILIA  PIZZA|1|69,90" << "Cozinha Fria"
            << QStringList{"001 000030", "FAMILIA  PIZZA"};
        QTest::newRow("an add-on typed and not added, then F2")
            << "12 Return Return Return SEMSAL F2" << "1.000|PICANHA|20.000|1" << "000012|7|PICANHA|1|20,00"
            << "Cozinha Quente" << QStringList{"001 000012", "PICANHA", " +SEMSAL"};
        QTest::newRow("the quantity typed on the size list")
            << "30 Return 3 F2" << "3.000|FAMILIA  PIZZA|69.900|2" << "000030|7|FAMILIA  PIZZA|3|209,70"
            << "Cozinha Fria" << QStringList{"003 000030", "FAMILIA  PIZZA"};
        QTest::newRow("a half-and-half's size chosen, then the quantity typed")
            << "/31/32/ Return Down Down Down 12 F2" << "12.000|PEQUENA  1/2-CALABRESA 1/2-MUSSARELA|23.000|2"
            << "/31/32/|7|PEQUENA  1/2-CALABRESA 1/2-MUSSARELA|12|276,00" << "Cozinha Fria"
            << QStringList{"012 /31/32/", "PEQUENA  1/2-CALABRESA 1/2-MUSSARELA"};
    }
    void teclasRapidasNaMesa()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, item);
        QFETCH(QString, tela);
        QFETCH(QString, cozinha);
        QFETCH(QStringList, papel);
        DB_FIXTURE(fx);
        Semeia(fx);
        Dialogs::Script s;
        PrintCapture cap;
        cap.printers << "Cozinha Quente" << "Cozinha Fria" << "Caixa";
        TFormBalcao f;
        QVERIFY(AtivaJanela(f));
        f.PageControl1->setCurrentIndex(0);
        f.Timer1Timer();
        f.Edit1->setFocus();
        Teclas("15 Return 7 Return " + teclas);
        QCOMPARE(s.Texts(), QStringList{"Mesa não foi aberta, dejesa abrir?"});
        QCOMPARE(Linhas("select cast(QUANT as varchar(20)), NOMEP, cast(VALOR as varchar(20)), COZINHA from MESA"),
                 QStringList{item});
        QCOMPARE(Grade(f.DBGrid3), QStringList{tela});
        Teclas("F4");
        QCOMPARE(cap.jobs.size(), 1);
        QCOMPARE(cap.jobs[0].target, cozinha);
        QCOMPARE(ItensDaCozinha(cap.jobs[0].Lines()), papel);
        f.close();
    }
};
KESTROM_DB_TEST(TestCaminhoSalao)

#include "TestCaminhoSalao.moc"
