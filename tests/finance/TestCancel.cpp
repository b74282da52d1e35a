#include "closing/RegistroVenda.h"
#include "closing/Totais.h"
#include "finance/Cancelamento.h"
#include "finance/ItemMesa.h"
#include "finance/FormCancel.h"
#include "finance/FormVenDia.h"
#include "platform/PageReport.h"
#include "foundation/Cadastro.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "service/ComandaFixture.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {

// A comanda's sale recorded by the closing's own recorder: 10 % service, part
// paid in cash and part left open in form 3.
ResultadoVenda Vende(const QString& mesa, const QList<ItemVenda>& itens, const QDate& data)
{
    Venda v;
    v.mesa = mesa;
    v.legenda = mesa;
    v.itens = itens;
    v.vendedor = 7;
    v.terminal = "02";
    v.data = data;
    EntradaTotais e;
    for (const ItemVenda& i : itens)
        e.itens << ItemTotal{i.quant, i.valor};
    e.percentualServico = V("10");
    e.couver = false;
    const Decimal total = CalculaTotais(e).aPagar;
    v.pagamentos = {{1, "Dinheiro", V("10"), "S"}, {3, "Fiado", total - V("10"), "N"}};
    e.pagamentos = v.pagamentos;
    v.totais = CalculaTotais(e);
    const ResultadoVenda r = RegistraVenda(v);
    if (!r.Ok())
        qFatal("sale not recorded: %s", qPrintable(r.mensagem));
    return r;
}

// Table 000005 with a plain item, a kit and a half-and-half (stock rows that carry
// the receipt only in PEDIDO), and table 000006 closed the day before.
QPair<ResultadoVenda, ResultadoVenda> DuasVendas()
{
    SemeiaComanda();
    Logon->Executa("insert into CABMESA (MESA, VENDEDOR, STATUS, CLIENTE) values ('000006', 7, 0, 0)");
    Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, COMPOSICAO) values ('K1', 'KIT FAMILIA', 30, 'S')");
    Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CUSTO) values ('C1', 'PAO', 2, 1)");
    Logon->Executa("insert into KITPROD (CODIGO, CODPROD, QUANT) values ('K1', 'C1', 2)");
    Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CUSTO) values ('000101', 'CALABRESA', 40, 3)");
    Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CUSTO) values ('000102', 'MUSSARELA', 40, 4)");
    const ResultadoVenda outra = Vende("000006", {Item("000006", "000012", "PICANHA", "1", "20")}, QDate(2024, 3, 4));
    const ResultadoVenda a = Vende("000005",
                                   {Item("000005", "000012", "PICANHA", "2", "20"),
                                    Item("000005", "*K1", "KIT FAMILIA", "1", "30"),
                                    Item("000005", "/000101/000102/", "1/2 CALABRESA 1/2 MUSSARELA", "1", "40")},
                                   QDate(2024, 3, 5));
    return {a, outra};
}

int Conta(const QString& sql, qint64 n) { return Logon->Valor(sql, {n}).toInt(); }

// The rows a receipt left behind: receivables, note, fees, stock.
QList<int> RestosEstfic(qint64 n)
{
    return {Conta("select count(*) from RECARQ where NFISCAL = ?", n), Conta("select count(*) from FATURA where NOTA = ?", n),
            Conta("select count(*) from SERVICO where CONTROLE = ?", n),
            Logon->Valor("select count(*) from ESTFIC where NFISCAL = ? or PEDIDO = ?", {n, n}).toInt()};
}

}  // namespace

// Cancelling a sale reverses every row the recorder wrote under its receipt, in
// one transaction, and logs it; nothing of any other sale is touched.
class TestCancel : public QObject {
    Q_OBJECT
private slots:
    void comanda()
    {
        DB_FIXTURE(fx);
        const auto [a, outra] = DuasVendas();
        const QList<int> antesOutra = RestosEstfic(outra.numero);
        QCOMPARE(RestosEstfic(a.numero), (QList<int>{2, 1, 1, 6}));
        QCOMPARE(Cancelamento::Cancela(*Logon, a.numero, "CARLOS"), QString());
        QCOMPARE(RestosEstfic(a.numero), (QList<int>{0, 0, 0, 0}));
        QCOMPARE(RestosEstfic(outra.numero), antesOutra);
        QCOMPARE(Linhas("select OPERADOR, MOTIVO, CAIXA, ACAO from LOG"),
                 QStringList{"CARLOS|Cancela Venda|7|Cupom " + QString::number(a.numero) + " Total 121,00"});
        // Once gone, the same number is refused and nothing more is logged.
        QCOMPARE(Cancelamento::Cancela(*Logon, a.numero, "CARLOS"), Cancelamento::kInexistente);
        QCOMPARE(Cancelamento::Cancela(*Logon, 0, "CARLOS"), Cancelamento::kSelecione);
        QCOMPARE(Cancelamento::Cancela(*Logon, 987654, "CARLOS"), Cancelamento::kInexistente);
        QCOMPARE(Linhas("select count(*) from LOG"), QStringList{"1"});
    }

    // After a cancellation the period's sales report no longer lists the note and
    // the log report shows who cancelled it.
    void relatorios()
    {
        DB_FIXTURE(fx);
        const auto [a, outra] = DuasVendas();
        QCOMPARE(Cancelamento::Cancela(*Logon, a.numero, "CARLOS"), QString());
        BandReport vendas = TFormVenDiaQui("7");
        vendas.dados = ReportData::DaConsulta(
            Logon->ExecutaSql("Pesquisa", "select * from fatura where caixa = ? order by nota", {7}, "open"));
        const QString tv = PageReport(std::move(vendas)).TextoPlano();
        QVERIFY2(tv.contains("Caixa de Numero.:7") && tv.contains("22,00") && !tv.contains("121,00") &&
                     tv.contains("Total"),
                 qPrintable(tv));
        BandReport log = TFormRelCanQui();
        log.dados = ReportData::DaConsulta(Logon->ExecutaSql("Pesquisa", "select * from LOG where caixa = ?", {7}, "open"));
        const QString tl = PageReport(std::move(log)).TextoPlano();
        QVERIFY2(tl.contains("Relatório de Itens Cancelados") && tl.contains("CARLOS") && tl.contains("Cancela Venda"),
                 qPrintable(tl));
    }

    // A statement failing anywhere leaves every row of the receipt and no log.
    void falha_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::newRow("stock") << "ESTFIC";
        QTest::newRow("fee") << "SERVICO";
        QTest::newRow("log") << "LOG";
    }
    void falha()
    {
        QFETCH(QString, tabela);
        DB_FIXTURE(fx);
        const auto [a, outra] = DuasVendas();
        Q_UNUSED(outra);
        fx.logon().ExecutaDdl("create exception FALHA_TESTE 'falha de teste'");
        fx.logon().ExecutaDdl(QString("create trigger FALHA_TESTE for %1 active before %2 position 99 as begin "
                                      "exception FALHA_TESTE; end")
                                  .arg(tabela, tabela == "LOG" ? "insert" : "delete"));
        QVERIFY_THROWS_EXCEPTION(SqlError, Cancelamento::Cancela(*Logon, a.numero, "CARLOS"));
        QCOMPARE(RestosEstfic(a.numero), (QList<int>{2, 1, 1, 6}));
        QCOMPARE(Linhas("select count(*) from LOG"), QStringList{"0"});
    }

    // The window: the list starts on the newest receipt; the items and the date
    // come from the receipt typed, not from the line last picked; a no keeps the sale.
    void janela()
    {
        DB_FIXTURE(fx);
        const auto [a, outra] = DuasVendas();
        NomeLiberador = "CARLOS";
        TFormCancel f;
        QCOMPARE(f.DBGrid1->Linhas(), 2);  // one line per receipt
        QCOMPARE(f.DBGrid1->currentRow(), 0);
        QCOMPARE(f.DBGrid1->Valor("CUPOM").toLongLong(), a.numero);
        for (int r = 0; r < 2; ++r)  // money with a comma and two decimals
            QVERIFY2(QRegularExpression("^-?[0-9]+,[0-9]{2}$").match(f.DBGrid1->item(r, 3)->text()).hasMatch(),
                     qPrintable(f.DBGrid1->item(r, 3)->text()));
        f.DBGrid1->setCurrentCell(1, 0);
        f.DBGrid1CellClick();
        QCOMPARE(f.Edit1->text(), QString::number(outra.numero));
        QCOMPARE(f.Label5->text(), QString("04/03/24"));
        f.Edit1->setText(QString::number(a.numero));
        f.BitBtn3Click();
        QCOMPARE(f.Label5->text(), QString("05/03/24"));
        QCOMPARE(f.Memo1->toPlainText().split('\n').size(), 3);  // the rows carrying the number in NFISCAL
        {
            Dialogs::Script s;
            s.Answer(false);
            f.BitBtn1Click();
            QCOMPARE(s.Questions().size(), 1);
            QCOMPARE(RestosEstfic(a.numero), (QList<int>{2, 1, 1, 6}));
        }
        Dialogs::Script s;
        s.Answer(true);
        f.BitBtn1Click();
        QCOMPARE(s.Notices(), QStringList{Cancelamento::kExtornada});
        QCOMPARE(RestosEstfic(a.numero), (QList<int>{0, 0, 0, 0}));
        QCOMPARE(f.DBGrid1->Linhas(), 1);
        QCOMPARE(f.Edit1->text(), QString());
        f.Edit1->setText("ABC");
        f.BitBtn1Click();
        QCOMPARE(f.Edit1->text(), QString("0"));
        QCOMPARE(s.Notices().last(), Cancelamento::kSelecione);
    }

    // A busy year's list: the newest receipts first, a page at a time; scrolled to
    // its foot the list reads the next older page, down to the first receipt; a
    // receipt typed by number far below the pages read is found and shown with
    // the older ones after it. Receivables without a number (payments on account)
    // are no receipt; a number typed by hand above the generator's comes first.
    void listaPorPaginas()
    {
        DB_FIXTURE(fx);
        const int n = 4 * Cancelamento::kPagina + 50;
        Logon->Executa(QString("execute block as declare k integer = 1; begin while (k <= %1) do begin "
                               "insert into RECARQ (ID, DUPLICATA, CODIGO, EMISSAO, VALOR, NFISCAL, CAIXA) values "
                               "(gen_id(RECARQ, 1), '01-' || :k, 1, dateadd(:k / 100 day to date '2024-01-01'), "
                               ":k, :k, 1 + :k / 100); "
                               "if (mod(:k, 7) = 0) then insert into RECARQ (ID, DUPLICATA, CODIGO, EMISSAO, VALOR, "
                               "NFISCAL, CAIXA) values (gen_id(RECARQ, 1), '02-' || :k, 1, "
                               "dateadd(:k / 100 day to date '2024-01-01'), 1, :k, 1 + :k / 100); "
                               "k = k + 1; end end")
                           .arg(n));
        Logon->Valor(QString("select gen_id(BORDA, %1) from rdb$database").arg(n));
        Logon->Executa("insert into RECARQ (ID, CODIGO, EMISSAO, BAIXA, VALOR, CAIXABAIXA) "
                       "values (gen_id(RECARQ, 1), 1, '2024-02-01', '2024-02-01', 10, 5)");
        Logon->Executa("insert into RECARQ (ID, DUPLICATA, CODIGO, EMISSAO, VALOR, NFISCAL, CAIXA) "
                       "values (gen_id(RECARQ, 1), '01-9000', 1, '2024-02-02', 3, 9000, 6)");
        TFormCancel f;
        f.resize(640, 600);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const auto cupom = [&f](int linha) { return f.DBGrid1->item(linha, 1)->text().toInt(); };
        QCOMPARE(f.DBGrid1->currentRow(), 0);
        QCOMPARE(cupom(0), 9000);
        QCOMPARE(cupom(1), n);
        QCOMPARE(f.DBGrid1->item(1, 3)->text(), QString::number(n + (n % 7 == 0)) + ",00");
        const int primeira = f.DBGrid1->Linhas();
        QVERIFY2(primeira > Cancelamento::kPagina / 2 && primeira < 2 * Cancelamento::kPagina,
                 qPrintable(QString::number(primeira)));
        QScrollBar* barra = f.DBGrid1->verticalScrollBar();
        for (int vez = 0; vez < 50 && cupom(f.DBGrid1->Linhas() - 1) != 1; ++vez) {
            QCoreApplication::processEvents();  // the grid lays its new rows out
            barra->setValue(barra->maximum());
        }
        QCOMPARE(f.DBGrid1->Linhas(), n + 1);
        QCOMPARE(cupom(f.DBGrid1->Linhas() - 1), 1);
        for (int r = 1; r < f.DBGrid1->Linhas(); ++r)
            QCOMPARE(cupom(r), n + 1 - r);

        TFormCancel g;
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QVERIFY(g.DBGrid1->Linhas() < n);
        g.Edit1->setFocus();
        QTest::keyClicks(g.Edit1, "17");
        QTest::keyClick(g.Edit1, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // "OK"
        QCOMPARE(g.DBGrid1->Valor("CUPOM").toInt(), 17);
        QCOMPARE(g.Edit1->text(), QString("17"));
        QCOMPARE(g.Label5->text(), QString("01/01/24"));
        QCOMPARE(g.DBGrid1->item(g.DBGrid1->currentRow() + 1, 1)->text(), QString("16"));
    }
};

KESTROM_DB_TEST(TestCancel)
#include "TestCancel.moc"
