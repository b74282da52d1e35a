/*
 * Checks the delivery order's rules through their free functions and two register forms, with each
 * database test starting from its own fixture. Data-driven slots feed tables of typed text into
 * the pure helpers for telephone, change, payment slots and the proposed second amount, then
 * compare the exact result or refusal text. The database slots create orders with CriaPedido, add
 * items with LancaItemDelivery, and read rows back with Linhas, Le and Pedido to see what each
 * call wrote or left alone. Several cases open a second connection through the fixture to show how
 * a change made there is detected and refused.
 */
#include "DeliveryTeste.h"
#include "closing/PreConta.h"
#include "delivery/FormEntregador.h"
#include "delivery/FormTaxaEnt.h"
#include "foundation/AlteradoEmOutroTerminal.h"
#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "foundation/ProductCode.h"
#include "support/CorridaGeraId.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QToolButton>

// The order's logic without its window: creation, telephone, totals, items,
// deletions and the two registers.
class TestPedidoDelivery : public QObject {
    Q_OBJECT
private slots:
    void telefone_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("guardado");  // empty: refused
        // Short numbers come back left-padded with zeros to six digits, so 9876 becomes 009876,
        // and eight digits come back unchanged. Blanks around the number are dropped, but a blank
        // inside it, a letter, a sign, or a value too large for 32 bits is refused.
        QTest::newRow("short") << "9876" << "009876";
        QTest::newRow("eight digits") << "98765432" << "98765432";
        QTest::newRow("blanks around") << " 9876 " << "009876";
        QTest::newRow("blank inside") << "0011 2233" << "";
        QTest::newRow("letters") << "98A76" << "";
        QTest::newRow("sign") << "-9876" << "";
        QTest::newRow("beyond 32 bits") << "71988887777" << "";
        QTest::newRow("empty") << "" << "";
    }
    void telefone()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, guardado);
        // value_or turns a refused telephone into an empty string, so one compare covers both
        // outcomes.
        QCOMPARE(FoneNormalizado(digitado).value_or(QString()), guardado);
    }

    void troco_data()
    {
        QTest::addColumn<QString>("recebido");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("valor");
        // The received amount minus the total decides the label: a difference of zero or more is
        // Troco, a negative one is Falta with its size, so 30 against 35 gives Falta 5,00.
        QTest::newRow("exact") << "35" << "35" << "Troco" << "0,00";
        QTest::newRow("change") << "50" << "35" << "Troco" << "15,00";
        QTest::newRow("short") << "30" << "35" << "Falta" << "5,00";
        QTest::newRow("nothing") << "0" << "35" << "Falta" << "35,00";
    }
    void troco()
    {
        QFETCH(QString, recebido);
        QFETCH(QString, total);
        QFETCH(QString, rotulo);
        QFETCH(QString, valor);
        const Troco t = CalculaTroco(*Decimal::Parse(recebido), *Decimal::Parse(total));
        QCOMPARE(t.rotulo, rotulo);
        QCOMPARE(t.valor.Format(2), valor);
    }

    // Change only out of cash: the other forms, added slot by slot, may reach the
    // total and never pass it; the first slot that passes it is named.
    void trocaSoDoDinheiro_data()
    {
        QTest::addColumn<QList<int>>("formas");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<int>("slot");  // -1: accepted
        // As the rows bear out, form 1 is cash and is left out of the sum, while any other form, 0
        // included, is added. In the fourth row the card's 20 stays under 25, then form 3 adds 6
        // to reach 26, so slot index 1 is named.
        QTest::newRow("card equal to the total") << QList<int>{2, 1, 1} << QStringList{"25", "0", "0"} << -1;
        QTest::newRow("card a cent above") << QList<int>{2, 1, 1} << QStringList{"25.01", "0", "0"} << 0;
        QTest::newRow("cash above, card under") << QList<int>{1, 2, 1} << QStringList{"50", "10", "0"} << -1;
        QTest::newRow("cash in slot 3, cards 1 and 2 above") << QList<int>{2, 3, 1} << QStringList{"20", "6", "50"} << 1;
        QTest::newRow("no form above") << QList<int>{1, 1, 0} << QStringList{"0", "0", "30"} << 2;
        QTest::newRow("negative slot ignored") << QList<int>{2, 2, 1} << QStringList{"25", "-5", "0"} << -1;
    }
    void trocaSoDoDinheiro()
    {
        QFETCH(QList<int>, formas);
        QFETCH(QStringList, valores);
        QFETCH(int, slot);
        // RecusaTroco takes C arrays, so the row's list is copied into a fixed array of three.
        const int fp[3] = {formas[0], formas[1], formas[2]};
        Decimal recebido[3];
        for (int k = 0; k < 3; ++k)
            recebido[k] = *Decimal::ParseSql(valores[k]);
        int nomeado = -1;
        const QString r = RecusaTroco(fp, recebido, Decimal::FromInt(25), &nomeado);
        // nomeado is only compared when a refusal text came back; the message numbers slots from
        // 1, hence slot + 1.
        QCOMPARE(r.isEmpty() ? -1 : nomeado, slot);
        if (slot >= 0)
            QCOMPARE(r, QStringLiteral("  O campo \"Valor %1\" passa do total do pedido (25,00): o troco só sai do "
                                       "dinheiro  ").arg(slot + 1));
    }

    void proposta_data()
    {
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QString>("terceiro");
        QTest::addColumn<QString>("segundo");  // empty: nothing proposed
        // The proposal is the total less the first and third amounts: 35 - 20 - 10 = 5,00. Nothing
        // is proposed when nothing is left or the first field is blank. A first value that is not
        // a number counts as nothing paid, so the whole 35,00 is proposed.
        QTest::newRow("rest to the second") << "20,00" << "0,00" << "15,00";
        QTest::newRow("third counts") << "20,00" << "10,00" << "5,00";
        QTest::newRow("all paid") << "35,00" << "0" << "";
        QTest::newRow("more than due") << "50" << "" << "";
        QTest::newRow("first blank") << "" << "0" << "";
        QTest::newRow("not a number: the whole total") << "abc" << "0" << "35,00";
    }
    void proposta()
    {
        QFETCH(QString, primeiro);
        QFETCH(QString, terceiro);
        QFETCH(QString, segundo);
        const auto p = PropostaSegundo(Decimal::FromInt(35), primeiro, terceiro);
        QCOMPARE(p ? p->Format(2) : QString(), segundo);
    }

    // Two terminals creating orders at once get two orders, each its own.
    void novoPedidoDoisTerminais()
    {
        DB_FIXTURE(fx);
        auto outro = fx.OutroTerminal();
        // Each connection is given its own clock time, so the stored HORA can be checked order by
        // order.
        const qint64 a = CriaPedido(*Logon, QTime(20, 15, 0));
        const qint64 b = CriaPedido(*outro, QTime(20, 15, 1));
        QVERIFY(a != b);
        // Pedido joins the order's columns with |. As the other checks fill them, these are
        // telephone, name, value, status, fee and deliverer. A fresh order has no value, the
        // PEDIDO status, a fee of 0 and a deliverer of 0.
        QCOMPARE(Pedido(a), QStringLiteral("| ||PEDIDO|0|0|1|2|3"));
        QCOMPARE(Le("select count(*) from deliped").toInt(), 2);
        QCOMPARE(Le("select pagamento from deliped where id = ?", {b}).toInt(), 0);
        QCOMPARE(Le("select hora from deliped where id = ?", {a}).toTime(), QTime(20, 15, 0));
        // Only the time is written at creation; DATA stays null.
        QVERIFY(Le("select data from deliped where id = ?", {a}).isNull());
    }

    // A telephone no customer has adds one with only its code, once.
    void clienteDoFone()
    {
        DB_FIXTURE(fx);
        QString recusa;
        // The refusal text comes only through the out-parameter and is printed if the first call
        // fails. The second call must return the same customer instead of adding another.
        const auto a = ClienteDoFone("009876", *Logon, &recusa);
        QVERIFY2(a, qPrintable(recusa));
        QCOMPARE(ClienteDoFone("009876", *Logon), a);
        // Only CODIGO is set, so the name and address come back empty.
        QCOMPARE(Linhas("select codigo, nome, endereco from clientes where codigo = 9876"), QStringList{"9876||"});
    }

    // Two complements on a price of 20 and a quantity of 2: VALOR 25, add-ons linked
    // by the item's ID, the order's total with its fee.
    void itemComAdicionais()
    {
        DB_FIXTURE(fx);
        SemeiaDelivery();
        const qint64 p = CriaPedido(*Logon);
        ItemDelivery i = ItemDe(p, "000012", "X-BURGUER", "2", "20");
        i.pedido.taxa = 5;
        i.pedido.vendedor = 3;
        i.adicionais = {Adicional("CATUPIRY 3,00", "3"), Adicional("BACON 2,00", "2")};
        const ResultadoItem r = LancaItemDelivery(i, *Logon);
        QVERIFY2(r.recusa.isEmpty(), qPrintable(r.recusa));
        // VALOR holds the unit price plus the add-ons, 20 + 3 + 2 = 25. COMPL holds the item's own
        // ID, which the add-on rows repeat in CODIGO and IDMESA.
        QCOMPARE(Linhas("select mesa, codigo, nomep, quant, valor, cozinha, compl, vend from mesa"),
                 QStringList{QString("D%1|000012|X-BURGUER|2|25|0|%2|0").arg(p).arg(r.id)});
        // Ordered by QUANT, which carries each add-on's price here, so BACON at 2 comes before
        // CATUPIRY at 3.
        QCOMPARE(Linhas("select produto, produtos2, codigo, idmesa, quant, cod from acompmesa order by quant"),
                 (QStringList{QString("BACON 2,00|BACON 2,00|%1|%1|2|0").arg(r.id),
                              QString("CATUPIRY 3,00|CATUPIRY 3,00|%1|%1|3|0").arg(r.id)}));
        // The order's value is 2 × 25 = 50 plus the fee of 5, giving 55.00, while TotalItens on
        // the next check leaves the fee out.
        QCOMPARE(Pedido(p), QStringLiteral("009876|ANA|55.00|PEDIDO|5|3|1|2|3"));
        QCOMPARE(TotalItens(MesaPedido(p), *Logon).Format(2), QStringLiteral("50,00"));
    }

    // Refusals write no item: no open period, the order gone on another terminal,
    // an observation too long.
    void itemRecusado_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("period closed") << 0 << " Caixa Fechado   ";
        // The test replaces this row's expected text with MensagemPedidoSumiu, since that message
        // includes the order's ID.
        QTest::newRow("order finalized elsewhere") << 1 << "order";
        QTest::newRow("observation too long") << 2 << "  A observação aceita no máximo 220 caracteres  ";
    }
    void itemRecusado()
    {
        QFETCH(int, caso);
        QFETCH(QString, aviso);
        DB_FIXTURE(fx);
        SemeiaDelivery();
        const qint64 p = CriaPedido(*Logon);
        ItemDelivery i = ItemDe(p, "000012", "X-BURGUER", "1", "20");
        if (caso == 0)
            Logon->Executa("update CONTCAIXA set CAIXA = 0");
        if (caso == 1) {
            auto outro = fx.OutroTerminal();
            QVERIFY(ExcluiPedido(p, *outro));
            aviso = MensagemPedidoSumiu(p);
        }
        if (caso == 2)
            i.pedido.obs = QString(221, 'A');
        QCOMPARE(LancaItemDelivery(i, *Logon).recusa, aviso);
        // Every refusal must leave both item tables empty, add-ons included.
        QCOMPARE(Le("select count(*) from mesa").toInt(), 0);
        QCOMPARE(Le("select count(*) from acompmesa").toInt(), 0);
    }

    // A blank telephone never wipes the stored one; a gone order is refused.
    void gravaPedido()
    {
        DB_FIXTURE(fx);
        const qint64 p = CriaPedido(*Logon);
        GravacaoPedido g;
        g.id = p;
        g.fone = "009876";
        // Thirty-five N's are sent, and the stored name keeps 30, as the Pedido check shows.
        g.nome = QString(35, 'N');
        g.valor = Decimal::FromInt(12);
        g.vendedor = 3;
        QCOMPARE(GravaPedido(g, *Logon), QString());
        // The second save has a blank telephone and no deliverer, and the stored 009876 and 3
        // stay. The value 13 replaces 12, while the name also stays the first one rather than
        // OUTRO.
        g.fone.clear();
        g.nome = "OUTRO";
        g.vendedor.reset();
        g.valor = Decimal::FromInt(13);
        QCOMPARE(GravaPedido(g, *Logon), QString());
        QCOMPARE(Pedido(p), "009876|" + QString(30, 'N') + "|13.00|PEDIDO|0|3|1|2|3");
        Logon->Executa("delete from deliped");
        // With the row gone, the save returns the same message as the other paths where an order
        // has vanished.
        QCOMPARE(GravaPedido(g, *Logon), MensagemPedidoSumiu(p));
    }

    // Deleting an item takes its add-ons and writes its LOG row; deleting the order
    // and the clean-up leave no item, add-on or monitor row, and numbers go on.
    void exclusoes()
    {
        DB_FIXTURE(fx);
        SemeiaDelivery();
        const qint64 a = CriaPedido(*Logon);
        const qint64 b = CriaPedido(*Logon);
        ItemDelivery i = ItemDe(a, "000012", "X-BURGUER", "2", "20");
        i.adicionais = {Adicional("CATUPIRY 3,00", "3")};
        const qint64 item = LancaItemDelivery(i, *Logon).id;
        LancaItemDelivery(ItemDe(a, "000301", "REFRI", "1", "5"), *Logon);
        LancaItemDelivery(ItemDe(b, "000301", "REFRI", "1", "5"), *Logon);
        // Kitchen monitor rows for both orders, so the checks show that deleting a removes only
        // a's row.
        Logon->Executa("insert into cozinha2 (id, mesa, produto) values (1, ?, 'X')", {MesaPedido(a)});
        Logon->Executa("insert into cozinha2 (id, mesa, produto) values (2, ?, 'X')", {MesaPedido(b)});
        // An item on the ordinary table 000005, outside any delivery order, which no deletion here
        // may touch.
        Logon->Executa("insert into mesa (mesa, codigo, nomep, quant, valor) values ('000005', '000012', 'X', 1, 1)");

        QVERIFY(ExcluiItemDelivery(a, item, "GERENTE", *Logon));
        // A second delete of the same item returns false.
        QVERIFY(!ExcluiItemDelivery(a, item, "GERENTE", *Logon));
        // The LOG amount 46,00 is the quantity 2 times a VALOR of 23, the price of 20 plus the 3
        // add-on.
        QCOMPARE(Linhas("select operador, motivo, acao from log"),
                 QStringList{QString("GERENTE|D%1|C:D%1 UN:2 R$:46,00 PD:X-BURGUER").arg(a)});
        QCOMPARE(Le("select count(*) from acompmesa").toInt(), 0);
        // After the item goes, a's value drops to 5.00, the REFRI that is left.
        QCOMPARE(Le("select cast(valor as varchar(20)) from deliped where id = ?", {a}).toString(), "5.00");

        QVERIFY(ExcluiPedido(a, *Logon));
        QVERIFY(!ExcluiPedido(a, *Logon));
        QCOMPARE(Linhas("select mesa from mesa order by mesa"), (QStringList{"000005", MesaPedido(b)}));
        QCOMPARE(Linhas("select mesa from cozinha2"), QStringList{MesaPedido(b)});

        // The clean-up returns 1, matching the single order b left after a's deletion, and the
        // table 000005 row survives it.
        QCOMPARE(LimpaDelivery(*Logon), 1);
        QCOMPARE(Linhas("select mesa from mesa"), QStringList{"000005"});
        QCOMPARE(Le("select count(*) from cozinha2").toInt(), 0);
        QCOMPARE(Le("select count(*) from deliped").toInt(), 0);
        // IDs keep rising after everything is cleared, so a new order does not reuse b's number.
        QVERIFY(CriaPedido(*Logon) > b);
    }

    // The same code costs the same on the order as on the comanda page.
    void precoIgualComanda_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("tamanho");  // empty: no size chosen
        QTest::addColumn<QString>("preco");
        // Each code is resolved once for each screen and must be priced the same on both; a code
        // shorter than six digits resolves as its padded form.
        QTest::newRow("plain, padded") << "12" << "" << "20,00";
        QTest::newRow("sized product, size 1") << "101" << "1 FAMILIA" << "50,00";
        QTest::newRow("sized product, size 2") << "000102" << "2 MEDIA" << "40,00";
        QTest::newRow("scale label") << "2012300045000" << "" << "9,00";
        QTest::newRow("fraction, size 1") << "/000101/000102/" << "1 FAMILIA" << "55,00";
    }
    void precoIgualComanda()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, tamanho);
        QFETCH(QString, preco);
        DB_FIXTURE(fx);
        SemeiaDelivery();
        for (Tela tela : {Tela::Comanda, Tela::Delivery}) {
            ContextoCodigo c;
            c.tela = tela;
            // Both screens get the same first size, so sized codes resolve the same way.
            c.primeiroTamanho = "1 FAMILIA";
            const ItemCodigo r = ResolveCodigo(codigo, c);
            QVERIFY(r.Resolvido());
            Preco p = r.preco;
            // When a size is named, its price replaces the resolved one; a code with no product
            // passes null.
            if (!tamanho.isEmpty())
                p = PrecoSaidaTamanho(tela, r.codigo, r.produto ? &*r.produto : nullptr, tamanho, true, 0);
            QCOMPARE(p.Texto(), preco);
        }
    }

    // The amounts received go into FLOAT columns: the largest amount whose cents
    // survive is stored as typed, anything beyond or below zero is refused and
    // nothing changes.
    void valoresRecebidos_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("aceito");
        // 131072 is 2^17. At or above it, a single-precision FLOAT's 24-bit significand spaces
        // values 1/64 apart, too coarse for a cent, so 131072.01 is refused. Below it the spacing
        // is 1/128, so 131071.99 survives.
        QTest::newRow("largest exact") << "131072.00" << true;
        QTest::newRow("cents of a large one") << "131071.99" << true;
        QTest::newRow("a cent beyond") << "131072.01" << false;
        QTest::newRow("1.234.567,89") << "1234567.89" << false;
        QTest::newRow("negative") << "-0.01" << false;
    }
    void valoresRecebidos()
    {
        QFETCH(QString, valor);
        QFETCH(bool, aceito);
        DB_FIXTURE(fx);
        const qint64 p = CriaPedido(*Logon);
        const int fp[3] = {1, 2, 3};
        // Each slot is tried alone against a total of 25, with the other two left at the default
        // Decimal.
        for (int slot = 0; slot < 3; ++slot) {
            Decimal recebido[3];
            recebido[slot] = *Decimal::ParseSql(valor);
            QCOMPARE(GravaPagamento(p, fp, recebido, Decimal::FromInt(25), *Logon).isEmpty(), aceito);
            const auto lido = LePedido(p, *Logon);
            // A refused amount leaves the slot at the default Decimal.
            QCOMPARE(lido->recebido[slot], aceito ? recebido[slot] : Decimal());
            // With the amounts, the total they were taken against.
            QCOMPARE(lido->conferido, aceito ? std::optional(Decimal::FromInt(25)) : std::nullopt);
            // Resets all three amounts and CONFERIDO, so the next slot starts from zero.
            Logon->Executa("update deliped set recebido = 0, recebido2 = 0, recebido3 = 0, conferido = null");
        }
    }

    // A district is saved by its name, changed in its row, kept while an order uses it.
    void taxas()
    {
        DB_FIXTURE(fx);
        QCOMPARE(SalvaTaxa("CENTRO", "5,50"), QString());
        // The row's ID is kept to prove that the next save of CENTRO changes that row instead of
        // adding one.
        const QVariant id = Le("select id from entrega");
        QCOMPARE(SalvaTaxa("CENTRO", "6"), QString());
        // 21 characters, one past the 20 the field accepts.
        QCOMPARE(SalvaTaxa("BAIRRO COM NOME LONGO", "1"), QStringLiteral("  O campo \"Bairro\" aceita no máximo 20 caracteres  "));
        // A fee that is no number is refused naming the field, never saved as 0.
        QCOMPARE(SalvaTaxa("PONTE", "cinco"), QStringLiteral("  O campo \"taxa\" precisa ser um número: cinco  "));
        QCOMPARE(SalvaTaxa("PONTE", "8,5O"), QStringLiteral("  O campo \"taxa\" precisa ser um número: 8,5O  "));
        QCOMPARE(Le("select count(*) from entrega where bairro = 'PONTE'").toInt(), 0);
        QCOMPARE(SalvaTaxa("PONTE", "0"), QString());
        QCOMPARE(SalvaTaxa("CENTRO", "-5"), QStringLiteral("  O campo \"taxa\" não aceita valor negativo  "));
        QCOMPARE(Linhas("select id, bairro, taxa from entrega order by bairro"),
                 (QStringList{id.toString() + "|CENTRO|6", Le("select id from entrega where bairro = 'PONTE'").toString() + "|PONTE|0"}));
        const qint64 p = CriaPedido(*Logon);
        // TAXA on the order holds the district's ID here, and while it does, ExcluiTaxa refuses.
        Logon->Executa("update deliped set taxa = ? where id = ?", {id, p});
        QVERIFY(!ExcluiTaxa(id.toLongLong()).isEmpty());
        Logon->Executa("update deliped set taxa = 0");
        QCOMPARE(ExcluiTaxa(id.toLongLong()), QString());
        // Only PONTE is left.
        QCOMPARE(Le("select count(*) from entrega").toInt(), 1);
        // The value is formatted with a comma and two decimals, and an empty value gives 0,00.
        QCOMPARE(TaxaEscolhida(QVariant(5.5)), QStringLiteral("5,50"));
        QCOMPARE(TaxaEscolhida(QVariant()), QStringLiteral("0,00"));
    }

    // The register's fee field typed key by key: "abc" is refused at Enter, and
    // "8,5O" (a letter O) at "Confirme", each naming the field; nothing is saved,
    // the focus stays in the field. "8,50" then saves 8,50.
    void taxaDigitada()
    {
        DB_FIXTURE(fx);
        Dialogs::Script script;
        TFormTaxaEnt f;
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);  // "Novo"
        // Typed in lower case; the field shows it in capitals, as ABC in the notice and 8,5O after
        // 8,5o show.
        QTest::keyClicks(f.Edit1, "centro");
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        QTest::keyClicks(f.Edit2, "abc");
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        QCOMPARE(script.Notices(), QStringList{"  O campo \"taxa\" precisa ser um número: ABC  "});
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        QTest::keyClicks(f.Edit2, "8,5o");
        QCOMPARE(f.Edit2->text(), QStringLiteral("8,5O"));
        f.BitBtn1->click();
        QCOMPARE(script.Notices().size(), 2);
        QCOMPARE(script.Notices().last(), QStringLiteral("  O campo \"taxa\" precisa ser um número: 8,5O  "));
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        QCOMPARE(Le("select count(*) from entrega").toInt(), 0);
        QTest::keyClicks(f.Edit2, "8,50");
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        // No new notice after the valid 8,50: the count stays at the two refusals.
        QCOMPARE(script.Notices().size(), 2);
        QCOMPARE(Linhas("select bairro, taxa from entrega"), QStringList{"CENTRO|8.5"});
        // The form is closed with reject after the save.
        f.reject();
    }

    // B shows CENTRO at 5, A saves 7 for it, B's 6 is refused naming the fee and
    // stays typed; shown again, B's change saves, and so does its next one.
    void taxaAlteradaEmOutroTerminal()
    {
        DB_FIXTURE(fx);
        QCOMPARE(SalvaTaxa("CENTRO", "5"), QString());
        auto outro = fx.OutroTerminal();
        Dialogs::Script script;
        // B is built before A's save and shows the fee it read, 5,00.
        auto b = std::make_unique<TFormTaxaEnt>();
        QCOMPARE(b->Edit2->text(), QStringLiteral("5,00"));
        {
            // Inside this block the form is built under NoTerminal with the other connection, and
            // it saves CENTRO at 7.
            NoTerminal a(*outro);
            TFormTaxaEnt fa;
            fa.Edit2->setText("7");
            QTest::mouseClick(fa.BitBtn1, Qt::LeftButton);
        }
        QCOMPARE(Linhas("select bairro, taxa from entrega"), QStringList{"CENTRO|7"});
        b->Edit2->setText("6");
        QTest::mouseClick(b->BitBtn1, Qt::LeftButton);
        QCOMPARE(script.Notices(), QStringList{AlteradoEmOutroTerminal::Recusa({"taxa"})});
        // The refusal keeps the typed 6 in the field, and the stored fee stays 7.
        QCOMPARE(b->Edit2->text(), QStringLiteral("6"));
        QCOMPARE(Linhas("select bairro, taxa from entrega"), QStringList{"CENTRO|7"});
        // A new form reads 7,00. The two saves after it both pass, so a save does not leave the
        // form judging its next save against the old value.
        b = std::make_unique<TFormTaxaEnt>();
        QCOMPARE(b->Edit2->text(), QStringLiteral("7,00"));
        for (const char* taxa : {"6", "6,5"}) {
            b->Edit2->setText(taxa);
            QTest::mouseClick(b->BitBtn1, Qt::LeftButton);
        }
        QCOMPARE(Linhas("select bairro, taxa from entrega"), QStringList{"CENTRO|6.5"});
        // The only notice is the earlier refusal.
        QCOMPARE(script.Notices().size(), 1);
        // A district typed that is not the row shown is saved by its name as before.
        b->Edit1->setText("PONTE");
        b->Edit2->setText("3");
        QTest::mouseClick(b->BitBtn1, Qt::LeftButton);
        QCOMPARE(Linhas("select bairro, taxa from entrega order by bairro"), (QStringList{"CENTRO|6.5", "PONTE|3"}));
        QCOMPARE(script.Notices().size(), 1);
    }

    // "&Novo" proposes the next code; confirming adds, then changes the same row.
    void entregadores()
    {
        DB_FIXTURE(fx);
        // Codes 1, 2 and 7 exist, so the proposed code is 8, one past the highest, not the first
        // gap.
        for (int c : {1, 2, 7})
            Entregador(c, "E" + QString::number(c));
        Dialogs::Script script;
        TFormEntregador f;
        f.SpeedButton1Click();
        // The proposed code is shown padded to six digits.
        QCOMPARE(f.Edit1->text(), QStringLiteral("000008"));
        QTest::keyClicks(f.Edit2, QString(45, 'j'));
        f.Edit5->setText("BA");
        f.SpeedButton8Click();
        QCOMPARE(Linhas("select codigo, nome, estado from delicad where codigo = 8"),
                 QStringList{"8|" + QString(39, 'J') + "|BA"});
        const QVariant id = Le("select id from delicad where codigo = 8");
        f.Edit2->setText("NOVO NOME");
        f.SpeedButton8Click();
        // The ID is the same after the rename, so the second confirm changed the row it added.
        QCOMPARE(Linhas("select id, nome from delicad where codigo = 8"), QStringList{id.toString() + "|NOVO NOME"});
        // Neither save raised any dialog text.
        QCOMPARE(script.Texts(), QStringList{});
    }
};

KESTROM_DB_TEST(TestPedidoDelivery)
#include "TestPedidoDelivery.moc"
