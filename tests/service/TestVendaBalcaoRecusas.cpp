/*
 * Checks that RegistraVenda refuses any counter sale built by MontaVendaBalcao whose discount,
 * payments or quantities are out of range, giving a message and leaving FATURA, RECARQ, SERVICO
 * and ESTFIC empty. Every data row starts from a consumer's PICANHA sale at 21,00 with its own
 * quantity, then adds payments given as "form=amount" and a discount. One passing case pays up to
 * the total by card and the rest in cash, and shows how the change is recorded.
 */
#include "closing/RegistroVenda.h"
#include "service/ComandaFixture.h"
#include "service/VendaBalcao.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

// The counter sale's write refuses, writing nothing, the money its window should
// never pass: whatever reached it.
class TestVendaBalcaoRecusas : public QObject {
    Q_OBJECT

    static Decimal V(const QString& s) { return *Decimal::Parse(s); }

    // A consumer's counter sale of PICANHA at 21,00.
    static Balcao::DadosVenda Picanha(const QString& quant)
    {
        Balcao::DadosVenda d;
        Balcao::ItemBalcao a;
        a.Codigo = "000012";
        a.NomeP = "PICANHA";
        a.Quant = V(quant);
        a.Valor = V("21");
        d.itens = {a};
        d.cliente = "1";
        d.nomeCliente = "CONSUMIDOR";
        d.terminal = "2";
        return d;
    }

private slots:
    // Two PICANHA at 21,00: 42,00.
    void valoresRecusados_data()
    {
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("desconto");
        // Each entry is split at the first "=" into the form code and the amount; every line
        // carries the flag "S".
        QTest::addColumn<QStringList>("pagamentos");  // "form=amount"
        QTest::addColumn<QString>("mensagem");
        const QString inferior = "|       Valor informado inferior ao montante da conta      |";
        const QString limite = "  Valor negativo ou acima do limite na venda: a venda nao foi gravada  ";
        const QString alem = "  Pagamentos que nao sao em dinheiro passam do total: a venda nao foi gravada  ";
        // Two items make 42,00, so both 50 and 99999999999 are refused with the same cap of 42,00.
        QTest::newRow("discount over the items") << "2" << "50" << QStringList{"1=10"}
                                                 << "  O campo \"Descontos\" aceita no máximo 42,00  ";
        QTest::newRow("discount 99999999999") << "2" << "99999999999" << QStringList{"1=10"}
                                              << "  O campo \"Descontos\" aceita no máximo 42,00  ";
        QTest::newRow("negative discount") << "2" << "-8" << QStringList{"1=50"}
                                           << "  O campo \"Descontos\" não aceita valor negativo  ";
        QTest::newRow("negative items") << "-2" << "0" << QStringList{"1=10"} << limite;
        // 52 by card less 10 in cash nets 42, yet the negative line is refused, naming its form as
        // 01.
        QTest::newRow("negative cash beside a card") << "2" << "0" << QStringList{"2=52", "1=-10"}
                                                     << "  Pagamento negativo na forma 01: a venda nao foi gravada  ";
        QTest::newRow("card over the total") << "2" << "0" << QStringList{"2=50"} << alem;
        // A discount of 10 leaves 32, so 42 by card passes what is due.
        QTest::newRow("card over what the discount left") << "2" << "10" << QStringList{"2=42"} << alem;
        // 20 + 20 = 40 falls short of 42, as does no payment at all.
        QTest::newRow("short") << "2" << "0" << QStringList{"1=20", "2=20"} << inferior;
        QTest::newRow("nothing") << "2" << "0" << QStringList{} << inferior;
        QTest::newRow("cash past its column") << "2" << "0" << QStringList{"1=1000000000000"} << limite;
        // A counter sale has no deletion rows: every item sells something, within the launch's bound.
        QTest::newRow("quantity 0") << "0" << "0" << QStringList{"1=10"}
                                    << "  Quantidade 0 invalida no item PICANHA: a venda nao foi gravada  ";
        // 10000 × 21 = 210000 pays the items exactly, so only the quantity is refused.
        QTest::newRow("quantity past the launch's bound")
            << "10000" << "0" << QStringList{"1=210000"}
            << "  Quantidade 10000 invalida no item PICANHA: a venda nao foi gravada  ";
    }
    void valoresRecusados()
    {
        QFETCH(QString, quant);
        QFETCH(QString, desconto);
        QFETCH(QStringList, pagamentos);
        DB_FIXTURE(fx);
        SemeiaComanda(fx.logon());
        Balcao::DadosVenda d = Picanha(quant);
        for (const QString& p : pagamentos)
            d.pagamentos << LinhaPagamento{p.section('=', 0, 0).toInt(), "Forma", V(p.section('=', 1)), "S"};
        d.desconto = V(desconto);
        const ResultadoVenda r = RegistraVenda(Balcao::MontaVendaBalcao(d), fx.logon());
        QCOMPARE(r.estado, ResultadoVenda::Estado::Recusada);
        QTEST(r.mensagem, "mensagem");
        // Counts the rows of each table the sale would write; any row means part of the refused
        // sale was written.
        for (const char* t : {"FATURA", "RECARQ", "SERVICO", "ESTFIC"})
            QCOMPARE(Logon->Valor(QString("select count(*) from %1").arg(t)).toInt(), 0);
    }

    // Up to the total in a card and the rest in cash passes: the change leaves the cash.
    void cartaoAteOTotal()
    {
        DB_FIXTURE(fx);
        SemeiaComanda(fx.logon());
        Balcao::DadosVenda d = Picanha("2");
        d.pagamentos = {{2, "Cartao", V("40"), "S"}, {1, "Dinheiro", V("10"), "S"}};
        d.desconto = V("2");
        const ResultadoVenda r = RegistraVenda(Balcao::MontaVendaBalcao(d), fx.logon());
        QVERIFY2(r.Ok(), qPrintable(r.mensagem));
        // The first two characters of DUPLICATA hold the form code: 10 cash and 40 card against 40
        // due leave 10 change, written as a cash row of -10.
        QCOMPARE(Linhas("select substring(DUPLICATA from 1 for 2), VALOR from RECARQ order by ID"),
                 (QStringList{"01|10", "02|40", "01|-10"}));
    }
};

KESTROM_DB_TEST(TestVendaBalcaoRecusas)
#include "TestVendaBalcaoRecusas.moc"
