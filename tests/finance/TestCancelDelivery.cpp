#include "delivery/DeliveryTeste.h"
#include "delivery/FinalizaDelivery.h"
#include "finance/Cancelamento.h"
#include "finance/FormCancel.h"
#include "finance/FormReCupom.h"
#include "foundation/Cadastro.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "foundation/Impressao.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTableWidgetItem>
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

// Customer 9876's order of two X-BURGUER of 20,00 and a COMBO of 25,00, fee
// 5,00 (70,00 in all), deliverer 3, its amounts stored by `pagamento` (the SET
// of an update of its DELIPED row), finalized on 05/03/24.
ResultadoFinalizacao Vende(const QString& pagamento)
{
    const qint64 p = CriaPedido(*Logon, QTime(20, 15, 0));
    ItemDelivery x = ItemDe(p, "000012", "X-BURGUER", "2", "20");
    x.pedido.taxa = 5;
    x.pedido.vendedor = 3;
    LancaItemDelivery(x, *Logon);
    LancaItemDelivery(ItemDe(p, "000300", "COMBO", "1", "25"), *Logon);
    Logon->Executa("update deliped set " + pagamento + " where id = ?", {p});
    return FinalizaPedido(p, *Logon, QDate(2024, 3, 5));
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
        const ResultadoFinalizacao r = Vende("recebido = 70, fp1 = 1");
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

    // A delivery order of 65,00 in items and a fee of 5,00, paid 70,00: its
    // reprint, the cancellation list and question, and the log all say 70,00, the
    // reprint with the fee on its own line as the receipt printed it.
    void totaisComTaxa()
    {
        DB_FIXTURE(fx);
        Prepara(fx);
        const ResultadoFinalizacao r = Vende("recebido = 50, fp1 = 1, recebido2 = 20, fp2 = 2");
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        const qint64 n = r.venda.numero;
        QCOMPARE(Linhas("select sum(valor) from recarq"), QStringList{"70"});

        ImpTexto t;
        QVERIFY(MontaReCupom(t, *Logon, Le("select id from fatura").toLongLong()));
        const QStringList totais = t.Lines.mid(t.Lines.indexOf(QString(33, '-')), 5);
        QCOMPARE(totais, (QStringList{QString(33, '-'), "Total                       65,00",
                                      "Tx de Entrega                5,00", "Servico/Couver               0,00",
                                      "Total                       70,00"}));
        {
            TFormReCupom f;
            QCOMPARE(f.DBGrid1->item(0, 5)->text(), QStringLiteral("70,00"));
        }

        QCOMPARE(Cancelamento::Le(*Logon, n).total, Decimal::FromInt(70));
        NomeLiberador = "CARLOS";
        TFormCancel f;
        QCOMPARE(f.DBGrid1->Valor("CUPOM").toLongLong(), n);
        QCOMPARE(f.DBGrid1->item(0, 3)->text(), QStringLiteral("70,00"));
        f.DBGrid1CellClick();
        Dialogs::Script s;
        s.Answer(true);
        f.BitBtn1Click();
        QCOMPARE(s.Questions().size(), 1);
        QVERIFY2(s.Questions().first().contains("total 70,00"), qPrintable(s.Questions().first()));
        QCOMPARE(s.Notices(), QStringList{Cancelamento::kExtornada});
        QCOMPARE(Linhas("select acao from LOG"), QStringList{"Cupom " + QString::number(n) + " Total 70,00"});
        QCOMPARE(Linhas("select count(*) from DELIFIC"), QStringList{"0"});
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
