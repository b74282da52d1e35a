/*
 * Tests the sales reports in text and page form: the analytical period closing, sales per waiter,
 * products per waiter and group, the product ranking, the kit ranking and the period result. They
 * are tested both through the VendasRel functions and through the forms that print them. Each test
 * works on a fresh database copy from DB_FIXTURE. It writes period 7 with Semeia, which records a
 * comanda and a counter sale through RegistraVenda, and sometimes adds kit rows with SemeiaKit. It
 * then compares the produced lines with literal expected text, so any change of column width or
 * number format shows up as a mismatch.
 */
#include "closing/FormFecComDados.h"
#include "closing/RegistroVenda.h"
#include "closing/Totais.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/ComandaFixture.h"
#include "service/VendaBalcao.h"
#include "stock_reports/FormFecAnalitico.h"
#include "stock_reports/FormRelSaiABC.h"
#include "stock_reports/FormRelVenGar.h"
#include "stock_reports/FormSaiQuiABC.h"
#include "stock_reports/FormVendGarcom.h"
#include "stock_reports/VendasRelatorios.h"
#include "platform/PageReport.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

namespace {

// Stops the whole test process with qFatal instead of failing only the current test function, so a
// seed that did not record cannot be followed by comparisons against missing rows.
void Exige(bool ok)
{
    if (!ok)
        qFatal("fixture step failed");
}

// Parses dot-separated SQL decimal text such as "2.556" and dereferences the result unchecked, so
// every literal passed here must parse.
Decimal V(const char* s) { return *Decimal::ParseSql(QString::fromLatin1(s)); }
// The 36-hyphen rule that the text reports print between header, body and totals.
QString Traco() { return QString(36, u'-'); }

// One MESA row of comanda '000005', seller 7 and IDMESA 0. Quantity and value go through V and
// SqlDecimal, so "0.5" is stored as an exact decimal.
void ItemMesa(TLogon& l, const QString& codigo, const QString& nome, const char* quant, const char* valor)
{
    l.Executa("insert into MESA (ID, IDMESA, MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND) "
              "values (?, 0, '000005', ?, ?, ?, '0', ?, 7)",
              {l.GeraId("MESA"), SqlDecimal(V(quant)), codigo, nome, SqlDecimal(V(valor))});
}

// A counter sale of period 7 on terminal 2, paid in cash, through the recorder.
qint64 VendeNoBalcao(TLogon& l, const QList<Balcao::ItemBalcao>& itens, const char* pago)
{
    Balcao::DadosVenda d;
    d.itens = itens;
    d.pagamentos = {{1, "Dinheiro", V(pago), "S"}};
    d.cliente = "1";
    d.terminal = "02";
    d.data = QDate(2024, 3, 5);
    d.vendaBalcao = "N";
    // MontaVendaBalcao turns the counter data into a sale, and RegistraVenda writes it. The
    // returned numero is the receipt number that the reports print after "Nota :".
    const ResultadoVenda r = RegistraVenda(Balcao::MontaVendaBalcao(d), l);
    Exige(r.Ok());
    return r.numero;
}

// Receipt numbers of the two seeded sales. fechamentoAnalitico uses them to build the expected
// "Nota :" lines and to check their order.
struct Periodo {
    qint64 comanda = 0, balcao = 0;
};

// Period 7 on terminal 2 written by the recorders: comanda 000005 of waiter 7
// (2 PICANHA at 20,00, 1 PICANHA at 22,00, 0,5 REFRIGERANTE at 5,00 = 64,50) paid
// 50,00 cash and 20,00 card (change 5,50); a counter sale (2 AGUA at 3,50) paid
// 7,00 cash.
Periodo Semeia(TLogon& l)
{
    SemeiaComanda(l);
    // Company globals read by the report headers: "BAR DO ZE", "RUA A, 1" and "SANTOS Estado.:SP"
    // appear in the expected lines.
    NomeEmpresa = QStringLiteral("BAR DO ZE");
    EnderecoEmpresa = QStringLiteral("RUA A, 1");
    CidadeEmpresa = QStringLiteral("SANTOS");
    EstadoEmpresa = QStringLiteral("SP");
    // Opens cash period 7 with operator ANA. The reports and forms take their period 7 from here.
    l.Executa("insert into CONTDATA (ID, CAIXA, DATA, ABERTURA, OPERADOR) values (GEN_ID(CONTCAIXA, 1), 7, "
              "'2024-03-05', 100, 'ANA')");
    for (const char* f : {"1, 'Dinheiro', 'S'", "2, 'Cartao', 'S'"})
        l.Executa(QString("insert into FORMAPAGA (CD, NOME, BX) values (%1)").arg(f));
    // Groups 3 CARNES and 5 BEBIDAS. ProdutosGarcom with group 3 prints "CARNES" in its heading
    // and leaves out REFRIGERANTE, which belongs to group 5.
    l.Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS, 1), 3, 'CARNES')");
    l.Executa("insert into TIPOS (ID, CODIGO, NOME) values (GEN_ID(OUTROS, 1), 5, 'BEBIDAS')");
    l.Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLASSE) values ('000020', 'REFRIGERANTE', 5, 5)");
    l.Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLASSE) values ('000030', 'AGUA', 3.5, 5)");
    // Seller 8 ANA sorts before waiter 7 by name, so the waiter forms show her first.
    l.Executa("insert into VENDEDOR (CODIGO, NOME) values (8, 'ANA')");

    // Same code at two prices stays as two rows: 2 x 20,00 = 40,00, 1 x 22,00 = 22,00 and 0,5 x
    // 5,00 = 2,50, for a comanda total of 64,50.
    ItemMesa(l, "000012", "PICANHA", "2", "20");
    ItemMesa(l, "000012", "PICANHA", "1", "22");
    ItemMesa(l, "000020", "REFRIGERANTE", "0.5", "5");
    // Reads the MESA rows back as the closing screen reads them, giving the comanda id and items
    // that the sale is built from.
    const ComandaFechamento cf = LeComandaFechamento("000005", l);
    Venda v;
    v.mesa = "000005";
    v.idCabMesa = cf.id;
    v.legenda = "000005 - CONSUMIDOR";
    v.itens = cf.itens;
    v.pagamentos = {{1, "Dinheiro", V("50"), "S"}, {2, "Cartao", V("20"), "S"}};
    v.vendedor = 7;
    v.terminal = "02";
    v.data = QDate(2024, 3, 5);
    // Totals come from CalculaTotais over the items (64,50) and both payments (70,00), which
    // leaves 5,50 of change.
    EntradaTotais e;
    for (const ItemVenda& i : v.itens)
        e.itens << ItemTotal{i.quant, i.valor};
    e.pagamentos = v.pagamentos;
    v.totais = CalculaTotais(e);
    const ResultadoVenda rc = RegistraVenda(v, l);
    Exige(rc.Ok());

    // Counter sale of 2 AGUA at 3,50, paid exactly 7,00.
    return {rc.numero, VendeNoBalcao(l, {Balcao::ItemBalcao{"000030", V("2"), V("3.5"), "AV000001", "AGUA", "0"}}, "7")};
}

// A kit 000040 COMBO (group 10, cost 9) of one REFRIGERANTE and two AGUA, sold
// once at the counter for 30,00; and a manual exit of 50 AGUA, which is no sale.
void SemeiaKit(TLogon& l)
{
    // COMPOSICAO 'S' marks COMBO as composed. Its cost of 9 and group 10 reappear in the apura
    // test as "10:000040".
    l.Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CUSTO, CLASSE, COMPOSICAO) "
              "values ('000040', 'COMBO', 30, 9, 10, 'S')");
    // A three-decimal cost. Two AGUA cost 2,228, which is printed as 2,23 in the result's grand
    // total.
    l.Executa("update PRODUTOS set CUSTO = 1.114 where CODIGO = '000030'");
    l.Executa("insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (GEN_ID(KITPROD, 1), '000040', '000020', 1)");
    l.Executa("insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (GEN_ID(KITPROD, 1), '000040', '000030', 2)");
    VendeNoBalcao(l, {Balcao::ItemBalcao{"000040", V("1"), V("30"), "AV000002", "COMBO", "0"}}, "30");
    // A loss exit with no NFISCAL. The grouped read in somasComoUmaLeituraSimples needs NFISCAL,
    // and ranking and apura must leave these 50 units out.
    l.Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR) "
              "values (GEN_ID(ESTFIC, 1), '000030', '2024-03-05', 'PERDA', 50, 3.5)");
}

QStringList Nomes(const QList<VendasRel::LinhaRanking>& r)
{
    QStringList n;
    for (const auto& x : r)
        n << x.nome;
    return n;
}

// Compares line by line first, so a failure names the first differing line with both texts, and
// only then compares the sizes. A failed QVERIFY2 or QCOMPARE returns from this helper only, and
// the calling test keeps running.
void Compara(const QStringList& real, const QStringList& esperado)
{
    for (int i = 0; i < qMin(real.size(), esperado.size()); ++i)
        QVERIFY2(real[i] == esperado[i], qPrintable(QString("line %1: [%2] expected [%3]").arg(i).arg(real[i], esperado[i])));
    QCOMPARE(real.size(), esperado.size());
}

}  // namespace

class TestVendasTexto : public QObject {
    Q_OBJECT
private slots:
    // Each receipt once, in number order, its items once although two forms and
    // change paid it, its payments from the receivable rows.
    void fechamentoAnalitico()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        const Periodo p = Semeia(l);
        // Period 7 on terminal "02". The first nine lines are the fixed header, and everything
        // after them is the body checked below.
        const QStringList r = VendasRel::FechamentoAnalitico(l, 7, "02");
        QStringList esperado{"MOVIMENTO DO CAIXA", QString(32, u'='), "BAR DO ZE", "RUA A, 1",
                             "SANTOS Estado.:SP  term:02", "Cx.:0000007", Traco(),
                             "Qtd   Produto           Valor Total", Traco()};
        const QStringList texto = r.mid(esperado.size());
        Compara(r.mid(0, esperado.size()), esperado);
        const QString comanda = "Data:05/03/24 Nota :" + QString::number(p.comanda) + " R$ 64,50";
        const QString balcao = "Data:05/03/24 Nota :" + QString::number(p.balcao) + " R$ 7,00";
        QCOMPARE(texto.count(comanda), 1);
        QCOMPARE(texto.count(balcao), 1);
        // Receipts are printed in number order, so the comanda comes first exactly when its number
        // is the lower one.
        QVERIFY(texto.indexOf(comanda) < texto.indexOf(balcao) == (p.comanda < p.balcao));
        const int i = int(texto.indexOf(comanda));
        // The three item lines directly follow the comanda's line. The quantity is five wide
        // ("00002", "0,500") and the name is padded to a fixed column.
        QCOMPARE(texto.mid(i + 1, 3),
                 QStringList({"00002 PICANHA" + QString(11, u' ') + "  20,00  40,00",
                              "00001 PICANHA" + QString(11, u' ') + "  22,00  22,00",
                              "0,500 REFRIGERANTE" + QString(8, u' ') + "  5,00  2,50"}));
        // Only two PICANHA lines, so the items were printed once even though cash, card and change
        // all belong to the receipt.
        QCOMPARE(texto.filter("PICANHA").size(), 2);
        // The card payment line carries the terminal and the receipt number, with zero padding
        // allowed before the number.
        QVERIFY(texto.filter(QRegularExpression("^Cartao 02-0*" + QString::number(p.comanda) + "    R\\$ 20,00$")).size() == 1);
        QCOMPARE(texto.count("- - - - - - - - - - - - - - - - - - -"), 2);
        // The report ends with an empty line.
        QCOMPARE(r.last(), QString());

        // A period without sales: the header and one empty line.
        const QStringList vazio = VendasRel::FechamentoAnalitico(l, 8, "02");
        // With no sales for period 8 the report is the header plus one empty line. The header
        // still shows the period requested, as "Cx.:0000008".
        QCOMPARE(vazio.size(), esperado.size() + 1);
        QCOMPARE(vazio[5], QString("Cx.:0000008"));
    }

    // Sales per waiter: one entry per price, the total summed in memory; the
    // window refuses an end period before the start.
    void vendasPorGarcom()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Semeia(l);
        // Code "000000" takes every product, and the date is only the "Emitido em" line. The
        // one-product call below uses "000020" and gets a single block.
        const QStringList r = VendasRel::VendasPorGarcom(l, 7, 7, 7, "000000", QDate(2024, 3, 6));
        // One block per code and price, with the quantity to one decimal. The total, 40,00 + 22,00
        // + 2,50 = 64,50, is summed from the lines.
        Compara(r, {"       Vendas Por Garcons", QString(32, u'='), "BAR DO ZE", "Caixas de 7 a 7",
                    "Emitido em :06/03/24", Traco(), "Produtos               Qtd   Total", Traco(),
                    "Cx:05/03/24 / 7 Cod:000012", "PICANHA                2,0   40,00", "  ",
                    "Cx:05/03/24 / 7 Cod:000012", "PICANHA                1,0   22,00", "  ",
                    "Cx:05/03/24 / 7 Cod:000020", "REFRIGERANTE           0,5    2,50", "  ", Traco(),
                    "Total                        64,50", ""});
        const QStringList so = VendasRel::VendasPorGarcom(l, 7, 7, 7, "000020", QDate(2024, 3, 6));
        QCOMPARE(so.filter("Cod:").size(), 1);
        QCOMPARE(so[so.size() - 2], QString("Total                         2,50"));

        // Garcom takes the leading number of a combo entry ("007 JOAO" gives 7), and text with no
        // number gives 0.
        QCOMPARE(TFormRelVenGar::Garcom("007 JOAO"), 7);
        QCOMPARE(TFormRelVenGar::Garcom("X"), 0);
        fx.Write("bares/setup.INI", SetupCozinha({{15, "Nao Imprimir"}}));
        TFormRelVenGar f;
        QCOMPARE(f.ComboBox1->itemText(0), QString("008 ANA"));
        f.ComboBox1->setCurrentIndex(1);
        // An end period (3) before the start period (5) raises only the notice and prints nothing,
        // which is checked on the line after the script block.
        f.Edit1->setText("5");
        f.Edit2->setText("3");
        {
            Dialogs::Script s;
            f.ImprimirClick();
            QCOMPARE(s.Notices(), QStringList({" Data final menor que data inicial  "}));
        }
        QVERIFY(f.imptexto.Lines.isEmpty());
        f.Edit1->setText("7");
        f.Edit2->setText("7");
        // With a valid range the empty code field is filled with "000000", and the print button
        // stays enabled afterwards.
        f.ImprimirClick();
        QCOMPARE(f.Edit3->text(), QString("000000"));
        QVERIFY(f.imptexto.Lines.contains("Total                        64,50"));
        QVERIFY(f.BotaoImprimir->isEnabled());
    }

    // A period typed wrong and corrected with BackSpace is the period read: "3",
    // BackSpace, "7" reports period 7, not 37.
    void caixaCorrigidoComBackspace()
    {
        DB_FIXTURE(fx);
        Semeia(fx.logon());
        TFormRelVenGar f;
        f.ComboBox1->setCurrentIndex(1);
        for (QLineEdit* e : {f.Edit1, f.Edit2}) {
            // Ctrl+A selects the field's default text, so the typed "3" replaces it. Backspace
            // then removes the "3", and the field must read "7" instead of "37".
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, "3");
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, "7");
            QCOMPARE(e->text(), QString("7"));
        }
        // Forces a preview, so the print job is captured as Preview and no printer dialog is
        // shown. No dialog text is expected either.
        f.ForcarVisualizar->click();
        PrintCapture cap;
        Dialogs::Script s;
        f.BotaoImprimir->click();
        QCOMPARE(s.Texts(), QStringList());
        QCOMPARE(cap.Last().kind, PrintDevices::PrintJob::Preview);
        QVERIFY(cap.Last().text.contains("Caixas de 7 a 7"));
        QVERIFY(cap.Last().text.contains("Total                        64,50"));
    }

    // Products per waiter and group: a product at two prices gives two lines;
    // an empty filter takes everyone.
    void produtosGarcom()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Semeia(l);
        // Waiter 7, group 3, periods 7 to 7. The date strings only fill the heading, which is why
        // the call below can pass "a" and "b".
        const QStringList r = VendasRel::ProdutosGarcom(l, 7, 3, 7, 7, "05/03/24", "05/03/24");
        // 40,00 + 22,00 = 62,00. The two PICANHA prices stay on two lines, and REFRIGERANTE of
        // group 5 is left out.
        Compara(r, {"Venda de Produto (Garcom/Categoria)", Centraliza("BAR DO ZE"), Centraliza("RUA A, 1"),
                    Centraliza("SANTOS SP"), "Periodo de 05/03/24 a 05/03/24", "Garcom : JOAO   CARNES", Traco(),
                    "Produto                  Qtd/Total", Traco(),
                    "PICANHA                2       40,00", "PICANHA                1       22,00", Traco(),
                    "Total                          62,00", "", "", "", "", ""});
        // No waiter and no group: the comanda's 64,50 plus the counter's 7,00 gives 71,50. The
        // waiter name in the heading is then blank.
        const QStringList todos = VendasRel::ProdutosGarcom(l, std::nullopt, std::nullopt, 7, 7, "a", "b");
        QVERIFY(todos.contains("Total                          71,50"));
        QVERIFY(todos.contains("AGUA                   2        7,00"));
        QCOMPARE(todos[5], QString("Garcom :    "));

        TFormVendGarcom f;
        // The form opens on period 7 and the first waiter by name.
        QCOMPARE(f.Cx1->currentData().toLongLong(), 7);
        QCOMPARE(f.Vendedor->currentData().toLongLong(), 8);  // ANA: first by name
        f.Vendedor->setCurrentIndex(f.Vendedor->findData(7));
        f.Classe->setCurrentIndex(0);
        {
            // Any modal dialog that the print path opens returns 0 at once, so ImprimirClick runs
            // without a user.
            Modal::Override o([](QDialog&) { return 0; });
            f.ImprimirClick();
        }
        // Group index 0 applies no group filter. Waiter 7 then gets the whole comanda (64,50), but
        // not the counter sale.
        QVERIFY(f.imptexto.Lines.contains("Total                          64,50"));
    }

    // The ranking counts sale rows only: the items of the comanda (paid with two
    // forms and change) and of the counter sales, once each, so its total is the
    // period's sales; kit components and a manual exit stay out.
    void ranking()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Semeia(l);
        SemeiaKit(l);
        // 1,5 more REFRIGERANTE ties it with AGUA at 2.
        VendeNoBalcao(l, {Balcao::ItemBalcao{"000020", V("1.5"), V("5"), "AV000003", "REFRIGERANTE", "0"}}, "7.5");
        const QDate dia(2024, 3, 5);
        const auto r = VendasRel::Ranking(l, dia, dia, std::nullopt);
        QCOMPARE(r.size(), 4);
        QCOMPARE(r[0].codigo, QString("000012"));
        QCOMPARE(r[0].nome, QString("PICANHA"));
        QCOMPARE(r[0].quan, V("3"));
        QCOMPARE(r[0].total, V("62"));
        QCOMPARE(r[0].data, dia);
        // The tie of AGUA and REFRIGERANTE at 2 units has no fixed order, so the two names are
        // compared as a set.
        QCOMPARE(QSet<QString>({r[1].nome, r[2].nome}), QSet<QString>({"AGUA", "REFRIGERANTE"}));
        QCOMPARE(r[1].quan, V("2"));
        QCOMPARE(r[2].quan, V("2"));
        QCOMPARE(r[3].nome, QString("COMBO"));
        Decimal total;
        for (const auto& x : r)
            total += x.total;
        // The sum of the ranking totals must equal the receipts of the period, which is
        // cross-checked on the next line against FATURA.
        QCOMPARE(total, V("109"));  // 64,50 + 7,00 + 30,00 + 7,50: the receipts' sum
        QCOMPARE(l.Valor("select sum(VALOR) from FATURA where CAIXA = 7").toString().toDouble(), 109.0);

        // One waiter; another day.
        QCOMPARE(Nomes(VendasRel::Ranking(l, dia, dia, 7)), QStringList({"PICANHA", "REFRIGERANTE"}));
        QVERIFY(VendasRel::Ranking(l, dia.addDays(1), dia.addDays(2), std::nullopt).isEmpty());

        // The page: average price, total, the period and waiter in the heading.
        const auto pagina = TFormSaiQuiABC(r, "05/03/24 a 05/03/24 Garcon :00000  Todos");
        QCOMPARE(pagina->PapelUsado(), PageReport::Papel::Carta);
        const QString texto = pagina->TextoPlano();
        QVERIFY(texto.contains("PERIODO DE05/03/24 a 05/03/24 Garcon :00000  Todos"));
        // Average price 62,00 / 3 = 20,67, printed between the quantity and the total.
        QVERIFY(texto.contains(QRegularExpression("000012\\s+05/03/24\\s+PICANHA\\s+3,0\\s+20,67\\s+62,00")));
        QVERIFY(texto.contains(QRegularExpression("Total\\s+109,00")));
    }

    // Kits: the composed product's sale row by its name, not its components.
    void kits()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Semeia(l);
        SemeiaKit(l);
        // Two exit rows with a blank code and a null code, both with the history "KIT FESTA". The
        // kit ranking counts them under that name: 2 + 1 = 3 units, and 3 x 12,50 = 37,50.
        l.Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR) "
                  "values (GEN_ID(ESTFIC, 1), '  ', '2024-03-05', 'KIT FESTA', 2, 12.5)");
        l.Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR) "
                  "values (GEN_ID(ESTFIC, 1), null, '2024-03-05', 'KIT FESTA', 1, 12.5)");
        const QDate dia(2024, 3, 5);
        const auto r = VendasRel::RankingKits(l, dia, dia);
        QCOMPARE(Nomes(r), QStringList({"KIT FESTA", "COMBO"}));
        QCOMPARE(r[0].quan, V("3"));
        QCOMPARE(r[0].total, V("37.5"));
        QCOMPARE(r[1].total, V("30"));
        // 37,50 + 30,00 = 67,50 on the kit page.
        QVERIFY(TFormKitVendQui(r, "05/03/24 a 05/03/24")->TextoPlano().contains(QRegularExpression("Total\\s+67,50")));
    }

    // The result of periods: sale rows of the periods only, groups as text
    // (10, 3, 5), cost from the product, the difference from rounded figures.
    void apura()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Semeia(l);
        SemeiaKit(l);
        // With PICANHA costing 12, its result is 3 x 12 = 36 of cost against 62 of sales, which
        // leaves 26.
        l.Executa("update PRODUTOS set CUSTO = 12 where CODIGO = '000012'");
        // A sale row of period 6 for 9 PICANHA. It counts only when period 6 is in the range:
        // Apura(6, 7) gives 3 + 9 = 12.
        l.Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, CAIXA, TERMINAL) "
                  "values (GEN_ID(ESTFIC, 1), '000012', '2024-03-01', 'Cli: 1', 9, 20, 900, 6, 1)");
        const auto r = VendasRel::Apura(l, 7, 7);
        QStringList codigos;
        for (const auto& a : r)
            codigos << a.classe + ":" + a.codigo;
        // Groups sort as text, so "10" comes before "3", which comes before "5". Within a group
        // the lines are ordered by code.
        QCOMPARE(codigos, QStringList({"10:000040", "3:000012", "5:000020", "5:000030"}));
        QCOMPARE(r[1].quant, V("3"));
        QCOMPARE(r[1].venda, V("62"));
        QCOMPARE(r[1].CustoTotal(), V("36"));
        QCOMPARE(r[1].Apurado(), V("26"));
        QCOMPARE(r[3].quant, V("2"));  // the manual exit and the kit's components left out
        QCOMPARE(r[0].venda, V("30"));
        QCOMPARE(VendasRel::Apura(l, 6, 7)[1].quant, V("12"));
        QVERIFY(VendasRel::Apura(l, 8, 9).isEmpty());

        // One unit at 2,556 costing 1,114: 1,11 and 2,56 printed, 1,45 apurado.
        const VendasRel::LinhaApura u{"000030", "AGUA", "5", V("1"), V("1.114"), V("2.556")};
        QCOMPARE(u.Apurado(), V("1.45"));

        const auto pagina = TFormApuQui(r, "Caixas de numeros 7 a 7");
        QCOMPARE(pagina->PapelUsado(), PageReport::Papel::A4);
        const QString texto = pagina->TextoPlano();
        QVERIFY(texto.indexOf("CENTRO DE CUSTO : 10") < texto.indexOf("CENTRO DE CUSTO : 3"));
        QVERIFY(texto.contains(QRegularExpression("000012  PICANHA\\s+3,0\\s+36,00\\s+62,00\\s+26,00")));
        // Quantities 1 + 3 + 0,5 + 2 = 6,5. Costs 9 + 36 + 2,23 = 47,23. Sales 30 + 62 + 2,50 + 7
        // = 101,50. Result 101,50 - 47,23 = 54,27.
        QVERIFY(texto.contains(QRegularExpression("Total Geral\\s+6,5\\s+47,23\\s+101,50\\s+54,27")));

        // Code strings compare as numbers: 2 comes before 10, leading zeros do not count, and an
        // empty code sorts first.
        QCOMPARE(VendasRel::ComparaNumeros("2", "10"), -1);
        QCOMPARE(VendasRel::ComparaNumeros("", "1"), -1);
        QCOMPARE(VendasRel::ComparaNumeros("000010", "9"), 1);
    }

    // The difference rounds each figure to the cent, half away from zero, for
    // returns too; the report's line shows the code and 25 characters of the name
    // without the blanks the cut leaves.
    void apurado_data()
    {
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("venda");
        QTest::addColumn<QString>("apurado");
        // Columns are quantity, unit cost, sale value and the expected result in SQL text. In the
        // last row, 3 x 0,335 = 1,005 becomes -1,01 and -10,005 becomes -10,01, so the result is
        // -10,01 - (-1,01) = -9,00.
        QTest::newRow("sale half up") << "1" << "0" << "2.555" << "2.560";
        QTest::newRow("sale below half") << "1" << "0" << "2.554" << "2.550";
        QTest::newRow("return half away") << "1" << "0" << "-2.555" << "-2.560";
        // -0,004 rounds to zero, and the expected "0.000" carries no minus sign.
        QTest::newRow("less than a cent back") << "1" << "0" << "-0.004" << "0.000";
        QTest::newRow("returned units") << "-3" << "0.335" << "-10.005" << "-9.000";
    }
    void apurado()
    {
        QFETCH(QString, quant);
        QFETCH(QString, custo);
        QFETCH(QString, venda);
        QFETCH(QString, apurado);
        // Leading blanks in the code and name. The name's first 25 characters end in a blank,
        // which the printed line must drop before the figures.
        const VendasRel::LinhaApura l{" 000031", " PRODUTO COM O NOME LONGO E MAIS", "5", V(qPrintable(quant)),
                                      V(qPrintable(custo)), V(qPrintable(venda))};
        QCOMPARE(l.Apurado().ToSql(), apurado);
        const QString texto = TFormApuQui({l}, "Caixas de numeros 1 a 1")->TextoPlano();
        QVERIFY2(texto.contains(QRegularExpression("\\b000031  PRODUTO COM O NOME LONGO\\s+-?\\d")), qPrintable(texto));
    }

    // The ranking and the result answer what one plain grouped read of the rows
    // answers: a code over several days and periods summed once, a trailing blank
    // in its code ignored, the earliest date; a code with no product unnamed in the
    // ranking and named after its first row in the result; the result's unit cost
    // from the code's lowest ID, also when a
    // blank-padded copy of the code holds it.
    void somasComoUmaLeituraSimples()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        l.Executa("insert into PRODUTOS (CODIGO, NOME, CUSTO, CLASSE) values ('000001', 'ALFA', 2, 1)");
        l.Executa("insert into PRODUTOS (CODIGO, NOME, CUSTO, CLASSE) values ('000002', 'BETA', 3, 2)");
        const QDate d0(2024, 5, 1);
        // dia is an offset from d0, caixa is the period, and nfiscal is left null through semNota
        // for the row that must not count as a sale.
        struct Linha {
            const char* codigo;
            int dia, caixa, vendedor;
            const char* saida;
            const char* valor;
            const char* custo;
            const char* historico;
            QVariant nfiscal;
        };
        const QVariant semNota(QMetaType::fromType<int>());
        // Each row's trailing comment aside, the rows probe one rule each: a code padded with a
        // blank in front or at the end, a code with no product, a row without a note, a blank
        // code, and a period (6) outside later ranges.
        const QList<Linha> linhas{
            {" 000001", 3, 2, 8, "1.5", "12.5", "7", "C", 1},  // the lowest ID, blank-padded
            {"000001", 6, 4, 7, "1", "10", "5", "A", 2},
            {"000001", 0, 1, 7, "2", "11", "6", "B", 3},
            {"000002", 2, 2, 8, "4", "3.333", "0", "D", 4},
            {"000002 ", 5, 3, 7, "4", "3", "0", "E", 5},
            {"/000001/00002", 1, 1, 7, "1", "42", "0", "PIZZA MEIA A MEIA", 6},
            {"/000001/00002", 6, 4, 8, "1", "42", "0", "PIZZA Z", 7},
            {"000002", 4, 3, 7, "9", "1", "0", "COMPONENTE", semNota},
            {"   ", 4, 3, 7, "1", "1", "0", "BRANCO", 8},
            {"000001", 9, 6, 7, "5", "1", "0", "FORA", 9},
        };
        for (const Linha& x : linhas)
            l.Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, CUSTO, NFISCAL, VENDEDOR, CAIXA, "
                      "TERMINAL) values (GEN_ID(ESTFIC, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
                      {x.codigo, d0.addDays(x.dia), x.historico, SqlDecimal(V(x.saida)), SqlDecimal(V(x.valor)),
                       QString::fromLatin1(x.custo).toDouble(), x.nfiscal, x.vendedor, x.caixa});

        // The name is left out of the compared text, so the grouped read and the ranking are
        // matched on code, earliest date, quantity and total only.
        auto texto = [](const VendasRel::LinhaRanking& x) {
            return QStringList{x.codigo, x.data.toString(Qt::ISODate), x.quan.ToSql(), x.total.ToSql()}.join('|');
        };
        // Windows of 1, 2, 5, 7 and 10 days from d0, each for all waiters and for waiter 7.
        for (int dias : {1, 2, 5, 7, 10})
            for (const std::optional<qint64> vendedor : {std::optional<qint64>(), std::optional<qint64>(7)}) {
                // The one grouped read the slices stand for.
                QString sql = "select e.CODIGO || '', '', min(e.DATA), sum(e.SAIDA), "
                              "sum(cast(e.SAIDA * coalesce(e.VALOR, 0) as numeric(18, 2))) from ESTFIC e "
                              "where e.DATA between ? and ? and e.SAIDA <> 0 and e.NFISCAL is not null "
                              "and e.VEND is null and trim(e.CODIGO) <> ''";
                QVariantList v{d0, d0.addDays(dias - 1)};
                if (vendedor) {
                    sql += " and e.VENDEDOR = ?";
                    v << *vendedor;
                }
                QSet<QString> esperado;
                QSqlQuery& q = l.ExecutaSql("Pesquisa2", sql + " group by e.CODIGO || ''", v, "open");
                while (q.next())
                    esperado << texto({q.value(0).toString().trimmed(), QString(), q.value(2).toDate(), Decimal::FromVariant(q.value(3)),
                                       Decimal::FromVariant(q.value(4))});
                q.finish();
                QSet<QString> real;
                for (const auto& x : VendasRel::Ranking(l, d0, d0.addDays(dias - 1), vendedor))
                    real << texto(x);
                // Compared as sets, so the ranking's order does not matter here.
                QCOMPARE(real, esperado);
            }
        // The first seven days leave out the FORA row. Quantities are 8 for BETA, 3 for ALFA, 2
        // for the pizza code and 1,5 for the code with a leading blank. That last code matches no
        // product, so its name is empty, and it is shown trimmed as "000001".
        const auto r = VendasRel::Ranking(l, d0, d0.addDays(6), std::nullopt);
        QCOMPARE(Nomes(r), QStringList({"BETA", "ALFA", "", ""}));
        QCOMPARE(r[2].codigo, QString("/000001/00002"));
        QCOMPARE(r[0].quan, V("8"));
        QCOMPARE(r[1].quan, V("3"));
        QCOMPARE(r[1].total, V("32"));
        QCOMPARE(r[1].data, d0);
        QCOMPARE(r[3].codigo, QString("000001"));

        // Periods 1 to 4. The padded and plain 000001 rows join here: 1,5 + 1 + 2 = 4,5 units and
        // 18,75 + 10 + 22 = 50,75. The unit cost is 7, from the padded row, which has the lowest
        // ID. The pizza code has no group and takes the name of its first row.
        const auto a = VendasRel::Apura(l, 1, 4);
        QStringList apurado;
        for (const auto& x : a)
            apurado << QStringList{x.classe, x.codigo, x.nome, x.quant.ToSql(), x.custo.ToSql(), x.venda.ToSql()}.join('|');
        // Each sale row's value is rounded to the cent before it is added: 4 x 3,333 gives 13,33.
        QCOMPARE(apurado, QStringList({"|/000001/00002|PIZZA MEIA A MEIA|2.000|0.000|84.000",
                                       "1|000001|ALFA|4.500|7.000|50.750", "2|000002|BETA|8.000|3.000|25.330"}));
        // In period 1 only the ID 3 row of 000001 remains, with cost 6. In period 4 only the ID 2
        // row remains, with cost 5.
        QCOMPARE(VendasRel::Apura(l, 1, 1)[1].custo, V("6"));
        QCOMPARE(VendasRel::Apura(l, 4, 4)[1].custo, V("5"));
        QCOMPARE(VendasRel::Apura(l, 2, 3).size(), 2);
        // A start period after the end period gives nothing.
        QVERIFY(VendasRel::Apura(l, 4, 1).isEmpty());
    }

    void janelaAnalitico()
    {
        DB_FIXTURE(fx);
        Semeia(fx.logon());
        // The form takes its terminal field from NumTerminal and its period from the open period
        // 7.
        NumTerminal = "02";
        TFormFecAnalitico f;
        QCOMPARE(f.Edit1->text(), QString("7"));
        QCOMPARE(f.Edit17->text(), QString("02"));
        Modal::Override o([](QDialog&) { return 0; });
        f.ImprimirClick();
        // Printing opens exactly one dialog, and both receipts appear in the printed lines.
        QCOMPARE(o.calls, 1);
        QCOMPARE(f.imptexto.Lines.filter("Nota :").size(), 2);
    }
};

KESTROM_DB_TEST(TestVendasTexto)
#include "TestVendasTexto.moc"
