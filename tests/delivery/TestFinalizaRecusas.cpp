/*
 * Tests that GravaFinalizacao refuses an order that ConfereFinalizacao accepted, whether the money
 * was changed after the check or the order changed in the database after the read. Pedido45 builds
 * one 45,00 order and Conferido45 runs the check on it. Each test then changes the returned
 * ResultadoFinalizacao or the tables, and records Pedido(p) and the row counts. It then calls
 * GravaFinalizacao and requires a refusal with the expected state and message, the order unchanged
 * and no new row in the five tables the write fills.
 */
#include "DeliveryTeste.h"
#include "delivery/FinalizaDelivery.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

// The delivery finalization's write takes the order as checked and refuses, writing
// nothing, the money no check should have let through: whatever reached it.
class TestFinalizaRecusas : public QObject {
    Q_OBJECT

    static Decimal V(const char* s) { return *Decimal::Parse(QString::fromLatin1(s)); }

    // ANA's order of 2 x 20,00 and the fee 5,00, deliverer 3, 50,00 received in cash.
    static qint64 Pedido45()
    {
        SemeiaDelivery();
        Logon->Executa("insert into CLIENTES (CODIGO, NOME) values (9876, 'ANA')");
        const qint64 p = CriaPedido(*Logon, QTime(20, 15, 0));
        ItemDelivery x = ItemDe(p, "000012", "X-BURGUER", "2", "20");
        x.pedido.taxa = 5;
        x.pedido.vendedor = 3;
        LancaItemDelivery(x, *Logon);
        // 2 x 20,00 plus the fee 5,00 is 45,00; 50,00 received on fp1 = 1 leaves 5,00 of change,
        // and form 1 is the cash form in the rows below.
        Logon->Executa("update deliped set recebido = 50, fp1 = 1 where id = ?", {p});
        return p;
    }

    // Pedido45 as the finalization reads it; false when its check refused it.
    static bool Conferido45(qint64& p, ResultadoFinalizacao& lido)
    {
        p = Pedido45();
        lido = ConfereFinalizacao(p, *Logon);
        return lido.conferido;
    }

private slots:
    // Runs before each test function, so every finalization runs as terminal 02.
    void init() { NumTerminal = "02"; }

    // Order of 2 x 20,00 and the fee 5,00: 45,00, checked with 50,00 in cash, then
    // changed as a window or a second path might pass it.
    void valoresRecusados_data()
    {
        // Three payment slots: form codes, 1 for cash and 2 for card going by the row names, with
        // 0 for an unused slot.
        QTest::addColumn<QList<int>>("formas");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("itens");  // the items' total
        QTest::addColumn<QString>("mensagem");
        const QString inferior = "|       Valor informado inferior ao montante da conta      |";
        const QString limite = "  Valor negativo ou acima do limite na venda: a venda nao foi gravada  ";
        const QString alem = "  Pagamentos que nao sao em dinheiro passam do total: a venda nao foi gravada  ";
        // Fee -50 plus items 40 gives -10, a negative sale, refused by the limit check.
        QTest::newRow("negative fee") << QList<int>{1, 0, 0} << QStringList{"50", "0", "0"} << "-50" << "40" << limite;
        QTest::newRow("negative items") << QList<int>{1, 0, 0} << QStringList{"50", "0", "0"} << "5" << "-40" << limite;
        // 200000 received covers 150000 + 40, so the refusal comes from the fee's size and not
        // from a short payment.
        QTest::newRow("fee past its FLOAT column")
            << QList<int>{1, 0, 0} << QStringList{"200000", "0", "0"} << "150000" << "40" << limite;
        // -10 + 55 is 45, exactly the total, so only the negative cash value can refuse it.
        QTest::newRow("negative cash beside a card")
            << QList<int>{1, 2, 0} << QStringList{"-10", "55", "0"} << "5" << "40"
            << "  Pagamento negativo na forma 01: a venda nao foi gravada  ";
        // Card 60 against a total of 45: money that is not cash cannot leave change.
        QTest::newRow("card over the total") << QList<int>{2, 0, 0} << QStringList{"60", "0", "0"} << "5" << "40" << alem;
        // Cash 20 and card 50 together cover 45, but the card alone passes the total.
        QTest::newRow("card and cash, card over") << QList<int>{1, 2, 0} << QStringList{"20", "50", "0"} << "5" << "40"
                                                  << alem;
        // 20 + 20 = 40 is under 45.
        QTest::newRow("short") << QList<int>{1, 2, 0} << QStringList{"20", "20", "0"} << "5" << "40" << inferior;
        QTest::newRow("nothing") << QList<int>{1, 0, 0} << QStringList{"0", "0", "0"} << "5" << "40" << inferior;
        // This card value is also over the total, yet the expected message is the limit one.
        QTest::newRow("card past its column")
            << QList<int>{2, 0, 0} << QStringList{"1000000000000", "0", "0"} << "5" << "40" << limite;
        // The single item is 2 x 20 = 40, but the caller's items total says 41.
        QTest::newRow("items total not the items")
            << QList<int>{1, 0, 0} << QStringList{"50", "0", "0"} << "5" << "41"
            << "  Os itens somam 40,00 e o total dos itens e 41,00: a venda nao foi gravada  ";
    }
    void valoresRecusados()
    {
        QFETCH(QList<int>, formas);
        QFETCH(QStringList, valores);
        QFETCH(QString, taxa);
        QFETCH(QString, itens);
        DB_FIXTURE(fx);
        qint64 p = 0;
        ResultadoFinalizacao lido;
        QVERIFY2(Conferido45(p, lido), qPrintable(lido.mensagem));
        // 45 confirms the check read 2 x 20 plus the 5 fee before anything is changed.
        QCOMPARE(lido.conta.Total(), V("45"));
        ContaDelivery& c = lido.conta;
        for (int k = 0; k < 3; ++k) {
            c.fp[k] = formas[k];
            c.recebidos[k] = V(qPrintable(valores[k]));
        }
        // Kept equal to the sum of the three slots, so only the values the row chose differ from a
        // consistent account.
        c.recebido = c.recebidos[0] + c.recebidos[1] + c.recebidos[2];
        c.taxa = V(qPrintable(taxa));
        c.totalItens = V(qPrintable(itens));
        // Recorded after the changes to the account, which do not touch the table, so the
        // comparison shows the write changed nothing.
        const QString antes = Pedido(p);
        const ResultadoFinalizacao r = GravaFinalizacao(lido, *Logon);
        QVERIFY(!r.ok);
        QCOMPARE(r.venda.estado, ResultadoVenda::Estado::Recusada);
        QTEST(r.mensagem, "mensagem");
        QCOMPARE(Pedido(p), antes);
        // The one item row is still there, and none of the tables below gains a row.
        QCOMPARE(Le("select count(*) from mesa").toInt(), 1);
        for (const char* t : {"fatura", "recarq", "servico", "estfic", "delific"})
            QCOMPARE(Le(QString("select count(*) from %1").arg(t)).toInt(), 0);
    }

    // Another terminal changes the order between the finalization's read and its
    // write: refused, nothing written, the order as that terminal left it.
    void pedidoMudou_data()
    {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("mensagem");
        const QString alterado = "  Pedido alterado em outro terminal... Confira o pedido e finalize novamente.  ";
        // Adding REFRI makes the stored order differ from the one read.
        QTest::newRow("an item added") << "item" << int(ResultadoVenda::Estado::Alterada) << alterado;
        QTest::newRow("the item taken off") << "remove" << int(ResultadoVenda::Estado::Alterada) << alterado;
        // Deleting the customer gives its own state, ClienteInvalido, instead of Alterada.
        QTest::newRow("the customer deleted") << "cliente" << int(ResultadoVenda::Estado::ClienteInvalido)
                                              << "    Cliente Não Localizado..       |";
    }
    void pedidoMudou()
    {
        QFETCH(QString, mudanca);
        DB_FIXTURE(fx);
        const qint64 p = Pedido45();
        // The read happens before the other terminal's change, so lido holds the old order.
        const ResultadoFinalizacao lido = ConfereFinalizacao(p, *Logon);
        QVERIFY2(lido.conferido, qPrintable(lido.mensagem));
        if (mudanca == "item") {
            ItemDelivery y = ItemDe(p, "000301", "REFRI", "1", "5");
            y.pedido.taxa = 5;
            y.pedido.vendedor = 3;
            LancaItemDelivery(y, *Logon);
        }
        if (mudanca == "remove")
            Logon->Executa("delete from mesa");
        if (mudanca == "cliente")
            Logon->Executa("delete from clientes");
        // Recorded after the other terminal's change, so the order must stay as that terminal left
        // it, not as it was read.
        const QString antes = Pedido(p);
        const int itens = Le("select count(*) from mesa").toInt();
        const ResultadoFinalizacao r = GravaFinalizacao(lido, *Logon);
        QVERIFY(!r.ok);
        // Compared as int because the data column holds the state as int.
        QTEST(int(r.venda.estado), "estado");
        QTEST(r.mensagem, "mensagem");
        QCOMPARE(Pedido(p), antes);
        QCOMPARE(Le("select count(*) from mesa").toInt(), itens);
        for (const char* t : {"fatura", "recarq", "servico", "estfic", "delific"})
            QCOMPARE(Le(QString("select count(*) from %1").arg(t)).toInt(), 0);
    }

    // The items reach the write as the order's stored rows hold them: an item the
    // caller changed (totals recomputed to match), or a row another terminal changed
    // after the read, is refused as a changed order, nothing written.
    void itensComoGravados_data()
    {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<QString>("diferenca");
        // Messages read "<value passed> e nao <value stored>": here the caller passes 1 where the
        // row holds 2.
        QTest::newRow("quantity lowered from 2 to 1") << "quant=1" << "quantidade 1 e nao 2";
        QTest::newRow("price lowered from 20,00 to 1,00") << "valor=1" << "preco 1,00 e nao 20,00";
        QTest::newRow("another product's code") << "codigo=000301" << "codigo 000301 e nao 000012";
        // The stored row becomes 1 while the read item keeps 2, so the message is reversed:
        // quantidade 2 e nao 1.
        QTest::newRow("the row lowered by another terminal") << "gravado" << "quantidade 2 e nao 1";
    }
    void itensComoGravados()
    {
        QFETCH(QString, mudanca);
        QFETCH(QString, diferenca);
        DB_FIXTURE(fx);
        qint64 p = 0;
        ResultadoFinalizacao lido;
        QVERIFY2(Conferido45(p, lido), qPrintable(lido.mensagem));
        // The only item of the order, X-BURGUER, code 000012.
        ItemPedido& i = lido.conta.itens[0];
        if (mudanca == "gravado")
            Logon->Executa("update mesa set quant = 1");
        else if (mudanca.startsWith("codigo="))
            i.codigo = mudanca.section('=', 1);
        else
            (mudanca.startsWith("quant=") ? i.quant : i.valor) = V(qPrintable(mudanca.section('=', 1)));
        // Keeps the items total matching the item passed (quant=1 gives 1 x 20 = 20; valor=1 gives
        // 2 x 1 = 2). The total check then passes and the refusal comes from the comparison with
        // the stored row.
        lido.conta.totalItens = Decimal::LineValue(i.quant, i.valor);
        const QString antes = Pedido(p);
        const ResultadoFinalizacao r = GravaFinalizacao(lido, *Logon);
        QVERIFY(!r.ok);
        QCOMPARE(r.venda.estado, ResultadoVenda::Estado::Alterada);
        QCOMPARE(r.mensagem, "  Item X-BURGUER difere do lancado no pedido (" + diferenca +
                                 "): a venda nao foi gravada  ");
        QCOMPARE(Pedido(p), antes);
        QCOMPARE(Le("select count(*) from mesa").toInt(), 1);
        for (const char* t : {"fatura", "recarq", "servico", "estfic", "delific"})
            QCOMPARE(Le(QString("select count(*) from %1").arg(t)).toInt(), 0);
    }
};

KESTROM_DB_TEST(TestFinalizaRecusas)
#include "TestFinalizaRecusas.moc"
