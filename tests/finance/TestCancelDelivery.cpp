#include "delivery/DeliveryTeste.h"
#include "delivery/FinalizaDelivery.h"
#include "finance/Cancelamento.h"
#include "foundation/Impressao.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// Receipts not printed, the delivery registers seeded.
void Prepara(DbFixture& fx)
{
    QStringList setup(23);
    setup[15] = kNaoImprimir;
    fx.Write("bares/setup.INI", setup);
    SemeiaDelivery();
    Logon->Executa("insert into CLIENTES (ID, CODIGO, NOME) values (GEN_ID(CLIENTE,1), 9876, 'ANA')");
}

}  // namespace

// Cancelling a finalized delivery order.
class TestCancelDelivery : public QObject {
    Q_OBJECT
private slots:
    // A delivery order: its note, receivable, fee, stock and the deliverer's ledger row.
    void delivery()
    {
        DB_FIXTURE(fx);
        Prepara(fx);
        const qint64 p = CriaPedido(*Logon, QTime(20, 15, 0));
        ItemDelivery x = ItemDe(p, "000012", "X-BURGUER", "2", "20");
        x.pedido.taxa = 5;
        x.pedido.vendedor = 3;
        LancaItemDelivery(x, *Logon);
        LancaItemDelivery(ItemDe(p, "000300", "COMBO", "1", "25"), *Logon);
        Logon->Executa("update deliped set recebido = 70, fp1 = 1 where id = ?", {p});
        const ResultadoFinalizacao r = FinalizaPedido(p, *Logon, QDate(2024, 3, 5));
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        // Another delivery of the same deliverer stays in the ledger.
        Logon->Executa("insert into DELIFIC (ID, CODIGO, DATA, VALORENTREGA, COMISSAO) values (99, 3, '2024-03-05', 10, 15)");
        QCOMPARE(Linhas("select count(*) from DELIFIC"), QStringList{"2"});
        QCOMPARE(Cancelamento::Cancela(*Logon, r.venda.numero, "CARLOS"), QString());
        QCOMPARE(Linhas("select (select count(*) from RECARQ) + (select count(*) from FATURA) + "
                        "(select count(*) from SERVICO) + (select count(*) from ESTFIC) from RDB$DATABASE"),
                 QStringList{"0"});
        QCOMPARE(Linhas("select ID from DELIFIC"), QStringList{"99"});
    }

    // Two deliveries alike (same deliverer, day and values) leave two identical
    // ledger rows: cancelling one sale takes one row, the other sale keeps its own.
    void entregasIguais()
    {
        DB_FIXTURE(fx);
        Prepara(fx);
        QList<qint64> cupons;
        for (int n = 0; n < 2; ++n) {
            const qint64 p = CriaPedido(*Logon);
            ItemDelivery x = ItemDe(p, "000012", "X-BURGUER", "1", "20");
            x.pedido.taxa = 5;
            x.pedido.vendedor = 3;
            LancaItemDelivery(x, *Logon);
            const ResultadoFinalizacao r = FinalizaPedido(p, *Logon, QDate(2024, 3, 5));
            QVERIFY2(r.ok, qPrintable(r.mensagem));
            cupons << r.venda.numero;
        }
        QCOMPARE(Linhas("select codigo, data, valorentrega, comissao from DELIFIC"),
                 (QStringList{"3|2024-03-05|20|25", "3|2024-03-05|20|25"}));
        QCOMPARE(Cancelamento::Cancela(*Logon, cupons[0], "CARLOS"), QString());
        QCOMPARE(Linhas("select count(*) from DELIFIC"), QStringList{"1"});
        QCOMPARE(Linhas("select count(*) from FATURA"), QStringList{"1"});
        QCOMPARE(Cancelamento::Cancela(*Logon, cupons[1], "CARLOS"), QString());
        QCOMPARE(Linhas("select count(*) from DELIFIC"), QStringList{"0"});
    }
};

KESTROM_DB_TEST(TestCancelDelivery)
#include "TestCancelDelivery.moc"
