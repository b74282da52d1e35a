#include "closing/Cupom.h"
#include "closing/RegistroVenda.h"
#include "closing/Totais.h"
#include "finance/FormReCupom.h"
#include "foundation/Shared.h"
#include "service/ComandaFixture.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

Decimal V(const char* s) { return *Decimal::ParseAny(QString::fromLatin1(s)); }

ItemVenda Item(const QString& codigo, const QString& nomep, const char* quant, const char* valor)
{
    ItemVenda i{Logon->GeraId("MESA"), codigo, nomep, V(quant), V(valor), 7};
    Logon->Executa("insert into MESA (ID, IDMESA, MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND) "
                   "values (?, 0, '000005', ?, ?, ?, '0', ?, 7)",
                   {i.id, SqlDecimal(i.quant), codigo, nomep, SqlDecimal(i.valor)});
    return i;
}

}  // namespace

// The reprint rebuilds, from the stored rows, the receipt the closing printed.
class TestReCupom : public QObject {
    Q_OBJECT
private slots:
    void igualAoOriginal_data()
    {
        QTest::addColumn<QString>("servico");
        QTest::addColumn<QString>("dinheiro");  // paid in cash; the rest left open in form 3
        QTest::newRow("change") << "10" << "150";
        QTest::newRow("open part, no service") << "0" << "50";
    }
    void igualAoOriginal()
    {
        QFETCH(QString, servico);
        QFETCH(QString, dinheiro);
        DB_FIXTURE(fx);
        SemeiaComanda();
        OpcoesSCC4 = 0;
        OpcoesSCC5 = 0;
        Logon->Executa("delete from FORMAPAGA");
        Logon->Executa("insert into FORMAPAGA (ID, CD, NOME, BX) values (1, 1, 'Dinheiro', 'S')");
        Logon->Executa("insert into FORMAPAGA (ID, CD, NOME, BX) values (3, 3, 'Fiado', 'N')");
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, COMPOSICAO) values ('K1', 'KIT FAMILIA', 30, 'S')");
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CUSTO) values ('C1', 'PAO', 2, 1)");
        Logon->Executa("insert into KITPROD (CODIGO, CODPROD, QUANT) values ('K1', 'C1', 2)");
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR) values ('000101', 'CALABRESA', 40)");
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR) values ('000102', 'MUSSARELA', 40)");
        Venda v;
        v.mesa = "000005";
        v.legenda = "000005";
        v.nomeCliente = "Consumidor";
        v.vendedor = 7;
        v.terminal = "02";
        v.data = QDate(2024, 3, 5);
        v.itens = {Item("000012", "PICANHA", "2", "20"), Item("*K1", "KIT FAMILIA", "1", "30"),
                   Item("/000101/000102/", "1/2 CALABRESA 1/2 MUSSARELA", "1", "40"), Item("000012", "PICANHA", "0,5", "20")};
        EntradaTotais e;
        for (const ItemVenda& i : v.itens)
            e.itens << ItemTotal{i.quant, i.valor};
        e.percentualServico = V(qPrintable(servico));
        e.couver = false;
        const Decimal aPagar = CalculaTotais(e).aPagar;
        const Decimal pago = V(qPrintable(dinheiro));
        v.pagamentos = {{1, "Dinheiro", pago, "S"}};
        if (pago < aPagar)
            v.pagamentos << LinhaPagamento{3, "Fiado", aPagar - pago, "N"};
        e.pagamentos = v.pagamentos;
        v.totais = CalculaTotais(e);
        const ResultadoVenda r = RegistraVenda(v);
        QVERIFY2(r.Ok(), qPrintable(r.mensagem));

        ImpTexto original;
        ExtrasCupom x;
        x.garcom = "JOAO";
        x.momento = QDateTime(v.data, QTime(0, 0));
        MontaCupom(original, v, r, x);

        ImpTexto reimpresso;
        const qint64 id = Logon->Valor("select ID from FATURA").toLongLong();
        QVERIFY(MontaReCupom(reimpresso, *Logon, id));
        QCOMPARE(reimpresso.Lines, original.Lines);
        QVERIFY(!MontaReCupom(reimpresso, *Logon, id + 1000));
    }
};

KESTROM_DB_TEST(TestReCupom)
#include "TestReCupom.moc"
