/*
 * Exercises the purchase-order and stock-entry paths against a database fixture. Compras builds
 * orders, their items, totals and printed form. ImportaPedido and ProcessaNF turn an order into an
 * invoice that books stock-card rows and removes the order, while ConfirmaMovEst and TFormMovEst
 * book manual movements. The tests seed products and card rows with the EstoqueTeste helpers
 * Produto and Ficha, then read the tables back with Linhas, Num and Medio. Results are compared as
 * text: ToSql with three decimals and a point, Format with a comma.
 */
#include "EstoqueTeste.h"
#include "platform/PageReport.h"
#include "platform/ReportBands.h"
#include "stock_reports/Auditoria.h"
#include "stock_reports/Compras.h"
#include "stock_reports/FormCompraQui.h"
#include "stock_reports/FormMovEst.h"
#include "stock_reports/Movimentos.h"
#include "foundation/PtBr.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QTest>

using namespace EstoqueTeste;

class TestComprasNF : public QObject {
    Q_OBJECT
private slots:
    // Each terminal's number comes from the counter it raised itself, never from
    // a copy read earlier: turns of two terminals give 1, 2, 3.
    void numerosDePedidoDeDoisTerminais()
    {
        DB_FIXTURE(fx);
        // With no company row the counter has nowhere to start from, so the first order must still
        // come out as 1.
        Logon->Executa("delete from EMPRESA");
        auto outro = fx.OutroTerminal();
        QCOMPARE(Compras::Novo(fx.logon()), 1);  // no company row yet: the first order is 1
        QCOMPARE(Compras::Novo(*outro), 2);
        QCOMPARE(Compras::Novo(fx.logon()), 3);
        // Three distinct codes show that no two turns handed out the same number, and the stored
        // counter ends at the last one.
        QCOMPARE(Linhas("select count(distinct CODIGO) from COMPRAS"), 3);
        QCOMPARE(Linhas("select SCL5 from EMPRESA"), 3);
    }

    void itensTotaisEFormulario()
    {
        DB_FIXTURE(fx);
        Produto("000001", "ARROZ", 1, "0", "4.5");
        Produto("000002", "FEIJAO");
        const int n = Compras::Novo(fx.logon());
        // The typed code "1" is matched to "000001". The fifth field drives the IPI: 10% of 10 ×
        // 5,00 gives the 5,00 in the totals, and the second item adds none.
        QVERIFY(Compras::GravaItem(fx.logon(), n, {"1", "10", "5,00", "18", "10"}).isEmpty());
        QVERIFY(Compras::GravaItem(fx.logon(), n, {"2", "4", "2,50", "0", "0"}).isEmpty());
        // An unknown product returns this fixed padded message and writes no item.
        QCOMPARE(Compras::GravaItem(fx.logon(), n, {"9", "1", "1", "0", "0"}),
                 QString("|        Erro no preenchimento....         |"));
        QList<Compras::Item> itens = Compras::Itens(fx.logon(), n);
        QCOMPARE(itens.size(), 2);
        QCOMPARE(itens[0].codigo, QString("000001"));
        QCOMPARE(itens[0].nome, QString("ARROZ"));
        Compras::Totais t = Compras::Totaliza(itens);
        // 10 × 5,00 + 4 × 2,50 = 60,00 for the order; adding 5,00 IPI gives a total of 65,00,
        // which TotalTexto pads to twelve characters.
        QCOMPARE(t.pedido.Format(2), QString("60,00"));
        QCOMPARE(t.ipi.Format(2), QString("5,00"));
        QCOMPARE(Compras::TotalTexto(t.Geral()), QString("       65,00"));
        // A change keeps a decimal quantity and replaces the item in place.
        QVERIFY(Compras::GravaItem(fx.logon(), n, {"2", "2,5", "2,50", "0", "0"}, itens[1].id).isEmpty());
        itens = Compras::Itens(fx.logon(), n);
        QCOMPARE(itens.size(), 2);
        // ToSql shows three decimals, so "2.500" proves that the typed 2,5 was not cut to a whole
        // unit.
        QCOMPARE(itens[1].quant.ToSql(), QString("2.500"));
        // Changing an item another terminal deleted writes nothing.
        QVERIFY(!Compras::GravaItem(fx.logon(), n, {"1", "1", "1", "0", "0"}, 999999).isEmpty());
        QCOMPARE(Compras::Itens(fx.logon(), n).size(), 2);

        Compras::Cabecalho c = *Compras::Le(fx.logon(), n);
        c.prazo = "30 DIAS";
        // A zero supplier is accepted by SalvaCabecalho.
        c.forne = 0;
        QVERIFY(Compras::SalvaCabecalho(fx.logon(), c).isEmpty());
        c.obs = QString(61, 'X');
        // A 61-character note is refused.
        QVERIFY(!Compras::SalvaCabecalho(fx.logon(), c).isEmpty());
        const auto rel = TFormCompraQui(LeDadosCompraQui(fx.logon(), c, itens.mid(0, 1) + itens.mid(1), Compras::Totaliza(itens)));
        // The form is laid out to a fixed number of data lines whatever the item count, here two.
        QCOMPARE(rel->Bandas()->dados.Linhas(), Compras::kLinhasFormulario);
        const QString texto = rel->TextoPlano();
        QVERIFY(texto.contains("PEDIDO DE COMPRAS"));
        QVERIFY(texto.contains("ARROZ"));
        QVERIFY(texto.contains("SUB-TOTAL"));

        Compras::Exclui(fx.logon(), n);
        // Deleting the order also removes its items from COMPPED, and Primeiro then finds no
        // order.
        QCOMPARE(Linhas("select count(*) from COMPPED"), 0);
        QVERIFY(!Compras::Primeiro(fx.logon()));
    }

    void notaImportadaDoPedido()
    {
        DB_FIXTURE(fx);
        Produto("000001", "ARROZ", 1, "0", "9", "6");
        const int n = Compras::Novo(fx.logon());
        QVERIFY(Compras::GravaItem(fx.logon(), n, {"1", "10", "10", "0", "10"}).isEmpty());
        const std::optional<PedidoImportado> p = ImportaPedido(fx.logon(), n);
        QVERIFY(p);
        QCOMPARE(p->linhas.size(), 1);
        // Cost 11,00 is the order price 10 plus its 10% IPI; 10 units at 11,00 give the 110,00
        // total.
        QCOMPARE(p->linhas[0].custo.Format(2), QString("11,00"));
        QCOMPARE(p->linhas[0].venda.Format(2), QString("6,00"));
        QCOMPARE(TotalCusto(p->linhas).Format(2), QString("110,00"));

        // The fields are the invoice number, its date, the note, the imported lines and the order
        // it closes.
        DadosNF d{"4512", "01/03/24", "Pedido n." + QString::number(n), p->linhas, n};
        d.linhas << LinhaNF{"000001", "ARROZ", Decimal::FromInt(5), *Decimal::Parse(u"3,2"), Decimal::FromInt(6)};
        QVERIFY(ProcessaNF(fx.logon(), d, QDate(2024, 3, 9)).isEmpty());
        QCOMPARE(Linhas("select count(*) from ESTFIC where NFISCAL = 4512 and SAIDA is null"), 2);
        // The history is "NF:" plus the number, then "OBS:" plus the note.
        QCOMPARE(Logon->Valor("select first 1 HISTORICO from ESTFIC").toString(), QString("NF:4512 OBS:Pedido n.1"));
        // 10 at 11, then 5 at 3,20 over 10 at 11: (110 + 16) / 15
        QCOMPARE(Medio("000001").ToSql(), QString("8.400"));
        // The product's cost becomes the cost of the last line booked, 3,20.
        QCOMPARE(Num("select CUSTO from PRODUTOS").ToSql(), QString("3.200"));
        // Booking an invoice tied to an order deletes that order and its items.
        QCOMPARE(Linhas("select count(*) from COMPRAS"), 0);
        QCOMPARE(Linhas("select count(*) from COMPPED"), 0);
        // The history is cut to 29 characters, so the note keeps only its first 16.
        QCOMPARE(HistoricoNF("12345", "UMA OBSERVACAO BEM LONGA AQUI"), QString("NF:12345 OBS:UMA OBSERVACAO B"));
    }

    // A bad invoice writes nothing and keeps its lines and its order.
    void notaRecusadaNaoGrava_data()
    {
        QTest::addColumn<QString>("nota");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("number with letters") << "45A" << "000001";
        QTest::newRow("blank number") << "" << "000001";
        QTest::newRow("number too large") << "99999999999" << "000001";
        QTest::newRow("unknown product") << "12" << "000077";
    }
    // The varied field sits on the second line, so a bad line after a good one must still stop the
    // whole invoice.
    void notaRecusadaNaoGrava()
    {
        QFETCH(QString, nota);
        QFETCH(QString, codigo);
        DB_FIXTURE(fx);
        Produto("000001", "ARROZ", 1, "2");
        const int n = Compras::Novo(fx.logon());
        QVERIFY(Compras::GravaItem(fx.logon(), n, {"1", "1", "1", "0", "0"}).isEmpty());
        DadosNF d{nota, "01/03/24", "", {}, n};
        d.linhas << LinhaNF{"000001", "ARROZ", Decimal::FromInt(5), Decimal::FromInt(3), Decimal::FromInt(6)}
                 << LinhaNF{codigo, "X", Decimal::FromInt(1), Decimal::FromInt(1), Decimal::FromInt(1)};
        QVERIFY(!ProcessaNF(fx.logon(), d, QDate(2024, 3, 9)).isEmpty());
        QCOMPARE(d.linhas.size(), 2);
        QCOMPARE(Linhas("select count(*) from ESTFIC"), 0);
        // The stored average of 2 from Produto stays as it was.
        QCOMPARE(Medio("000001").ToSql(), QString("2.000"));
        QCOMPARE(Linhas("select count(*) from COMPRAS"), 1);
    }

    // A bar that sells before booking the supplier's note: a product without an
    // average weighs its cost, by the manual entry and by the invoice alike, and
    // the report at average cost values it at its cost.
    void vendidoAntesDaEntrada()
    {
        DB_FIXTURE(fx);
        Produto("000001", "CERVEJA", 1, "0", "3.5", "8.5");
        Produto("000002", "FRITAS", 1, "0", "8", "20");
        // With MEDIO null, the average-price report and every later entry must fall back on each
        // product's cost.
        Logon->Executa("update PRODUTOS set MEDIO = null");
        Ficha("000001", QDate(2024, 3, 1), "", "3", "VENDA");
        Ficha("000002", QDate(2024, 3, 1), "", "1", "VENDA");
        const QDate hoje(2024, 3, 9);
        Logon->Executa("update ESTFIC set CLIENTE = 5");
        // Both sales were given customer 5, so both rows fall into this customer's exits.
        const ReportData r = Auditoria::SaidasCliente(fx.logon(), QDate(2024, 3, 1), hoje, 5, Auditoria::Preco::Medio);
        QCOMPARE(r.linhas.size(), 2);
        const int preco = int(r.campos.indexOf("PRECO"));
        QCOMPARE(Decimal::FromVariant(r.linhas[0][preco]).ToSql(), QString("3.500"));
        // The prices are the costs 3,50 and 8, in product order.
        QCOMPARE(Decimal::FromVariant(r.linhas[1][preco]).ToSql(), QString("8.000"));

        DadosMovEst e{"000001", "05/03/24", "COMPRA", "1", "24", "3,50", "8,50", ""};
        // 24 at 3,50 over a balance of −3 whose null average reads as 3,50: (−10,50 + 84) / 21 =
        // 3,50.
        QVERIFY(ConfirmaMovEst(fx.logon(), e, hoje).isEmpty());
        QCOMPARE(Medio("000001").ToSql(), QString("3.500"));
        DadosNF d{"4512", "05/03/24", "", {}, std::nullopt};
        d.linhas << LinhaNF{"000002", "FRITAS", Decimal::FromInt(10), Decimal::FromInt(8), Decimal::FromInt(20)};
        QVERIFY(ProcessaNF(fx.logon(), d, hoje).isEmpty());
        // 10 at 8 over −1 whose average reads as cost 8 leaves 8,000.
        QCOMPARE(Medio("000002").ToSql(), QString("8.000"));
    }

    void movimentoManual()
    {
        DB_FIXTURE(fx);
        Produto("000123", "SUCO", 1, "2", "2", "8.5");
        Ficha("000123", QDate(2024, 1, 1), "2500", "");
        Logon->Executa("update PRODUTOS set VALIDADE = '2025-01-31'");
        const QDate hoje(2024, 3, 9);
        // An exit: one row at the loaded price, the product untouched.
        DadosMovEst s{"123", "", "", "0", "3", "", "8,50", ""};
        QVERIFY(ConfirmaMovEst(fx.logon(), s, hoje).isEmpty());
        // The blank date takes today and the blank history takes "->".
        QCOMPARE(s.data, QString("09/03/24"));
        QCOMPARE(s.historico, QString("->"));
        QCOMPARE(Num("select SAIDA from ESTFIC where HISTORICO = '->'").ToSql(), QString("3.000"));
        QCOMPARE(Num("select ENTRADA from ESTFIC where HISTORICO = '->'").ToSql(), QString("0.000"));
        QCOMPARE(Num("select VALOR from ESTFIC where HISTORICO = '->'").ToSql(), QString("8.500"));
        // An entry over 2497 at 2: (4994 + 309) / 2600; cost and price stored, validity kept when blank.
        DadosMovEst e{"000123", "05/03/24", "COMPRA", "1", "103", "3,00", "9", "  /  /  "};
        QVERIFY(ConfirmaMovEst(fx.logon(), e, hoje).isEmpty());
        QCOMPARE(Medio("000123").ToSql(), QString("2.040"));
        QCOMPARE(Num("select VALOR from PRODUTOS").ToSql(), QString("9.000"));
        QCOMPARE(Logon->Valor("select VALIDADE from PRODUTOS").toDate(), QDate(2025, 1, 31));
        // Refusals write nothing.
        const int antes = Linhas("select count(*) from ESTFIC");
        // A blank movement code gets its own prompt, before the quantity is checked.
        DadosMovEst semCodigo{"000123", "", "", " ", "1", "", "", ""};
        QCOMPARE(ConfirmaMovEst(fx.logon(), semCodigo, hoje), QString("  Cod Movimento: (0) Saida / (1) Entrada  "));
        DadosMovEst semQuant{"000123", "", "", "1", "x", "", "", ""};
        QVERIFY(!ConfirmaMovEst(fx.logon(), semQuant, hoje).isEmpty());
        DadosMovEst semProduto{"ABC", "", "", "1", "1", "", "", ""};
        QCOMPARE(ConfirmaMovEst(fx.logon(), semProduto, hoje), kProdutoNaoLocalizado);
        // None of the three refusals added a card row.
        QCOMPARE(Linhas("select count(*) from ESTFIC"), antes);
    }

    // A validity typed for one product never reaches the next: the field is
    // emptied after each booking and whenever the product code is left.
    void validadeDoMovimentoManual()
    {
        DB_FIXTURE(fx);
        Produto("000001", "ARROZ");
        Produto("000002", "FEIJAO");
        TFormMovEst f;
        // Calling each Exit handler after setText stands for leaving the field, since the clearing
        // is tied to leaving the product code.
        const auto entrada = [&](const char* codigo, const char* validade) {
            f.Edit1->setText(codigo);
            f.Edit1Exit();
            f.MaskEdit2->setText("1");
            f.MaskEdit2Exit();
            f.Edit3->setText("1");
            if (validade)
                f.MaskEdit3->setText(validade);
        };
        entrada("1", "31/12/25");
        f.BitBtn1Click();
        // Booking empties the validity field, so nothing parses from it.
        QCOMPARE(PtBr::ParseDate(f.MaskEdit3->text()), std::nullopt);
        entrada("2", "01/06/26");
        f.Edit1->setText("1");
        f.Edit1Exit();  // another product: its validity is not this one's
        QCOMPARE(PtBr::ParseDate(f.MaskEdit3->text()), std::nullopt);
        // nullptr leaves the validity field as the earlier exit left it.
        entrada("2", nullptr);
        f.BitBtn1Click();
        QCOMPARE(Logon->Valor("select VALIDADE from PRODUTOS where CODIGO = '000001'").toDate(), QDate(2025, 12, 31));
        // The second product's booking carried no validity, so its column stays null.
        QVERIFY(Logon->Valor("select VALIDADE from PRODUTOS where CODIGO = '000002'").isNull());
        QCOMPARE(Linhas("select count(*) from ESTFIC"), 2);
    }
};
// KESTROM_DB_TEST registers this class to run against the database fixture.
KESTROM_DB_TEST(TestComprasNF)

#include "TestComprasNF.moc"
