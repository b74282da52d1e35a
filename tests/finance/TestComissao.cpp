/*
 * Checks waiters' service and commission. ServicoGarcom and ComissaoGarcom read rows for a range
 * of periods and one waiter. TextoServico and ReciboComissao turn those rows into fixed-width
 * receipt lines, and the page-report forms render the same figures. The local helpers insert
 * SERVICO and ESTFIC rows directly, while other slots record real sales through VendaTeste. Print
 * jobs are observed through PrintCapture. The setup.INI lines written by RootFixture or the
 * fixture decide whether a receipt goes to a printer, a port or a preview.
 */
#include "finance/Comissao.h"
#include "finance/FormComGar.h"
#include "finance/FormComGarQui.h"
#include "finance/FormComissao.h"
#include "finance/RelatorioBase.h"
#include "finance/FormcomissaoQui.h"
#include "foundation/Config.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/PrintDevices.h"
#include "foundation/Cadastro.h"
#include "platform/PageReport.h"
#include "support/DbFixture.h"
#include "support/Janela.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"
#include "TestContaClienteVenda.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using VendaTeste::V;

namespace {

// Inserts one SERVICO row. The value goes in as text, and controle is the receipt number printed
// under "Nota".
void Servico(TLogon& l, int id, int tipo, int caixa, const char* valor, int garcom, int controle,
             const char* data = "2024-03-05")
{
    l.Executa("insert into SERVICO (ID, DATA, TIPO, CAIXA, VALOR, CODIGO, CONTROLE) values (?, ?, ?, ?, ?, ?, ?)",
              {id, QDate::fromString(data, Qt::ISODate), tipo, caixa, QString(valor), garcom, controle});
}

// Inserts one ESTFIC sale line of product '000012'. SAIDA holds the quantity, and nf may be a null
// QVariant to leave the receipt number empty.
void Vendido(TLogon& l, int id, int caixa, const char* quant, const char* valor, int garcom, const QVariant& nf,
           const char* data = "2024-03-05")
{
    l.Executa("insert into ESTFIC (ID, CODIGO, DATA, SAIDA, VALOR, VENDEDOR, NFISCAL, CAIXA) "
              "values (?, '000012', ?, ?, ?, ?, ?, ?)",
              {id, QDate::fromString(data, Qt::ISODate), QString(quant), QString(valor), garcom, nf, caixa});
}

// The text, n blanks, the rest: fixed-width lines written readably.
QString E(const QString& a, int n, const QString& b) { return a + QString(n, ' ') + b; }

// Sets the company globals printed at the head of every receipt. init calls it before each slot.
void Empresa()
{
    NomeEmpresa = "BAR DO ZE";
    EnderecoEmpresa = "AV BRASIL 1";
    CidadeEmpresa = "SANTOS";
    EstadoEmpresa = "SP";
}

}  // namespace

// Service per waiter and the waiters' commission: figures, texts, routing.
class TestComissao : public QObject {
    Q_OBJECT
private slots:
    void init() { Empresa(); }

    void servicoDoExemplo()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        // Rows 1 and 2 share receipt 120, so they add into one line (1,50 + 2,00 = 3,50). Row 3
        // gives receipt 121 with 3,10, and the total is 6,60. Only TIPO 1 counts.
        Servico(l, 1, 1, 7, "1.50", 3, 120);
        Servico(l, 2, 1, 7, "2.00", 3, 120);
        Servico(l, 3, 1, 7, "3.10", 3, 121);
        Servico(l, 4, 2, 7, "5.00", 3, 121);  // cover, discount, delivery fee: never
        Servico(l, 5, 6, 7, "5.00", 3, 121);
        Servico(l, 6, 9, 7, "5.00", 3, 121);
        Servico(l, 7, 1, 7, "9.00", 4, 121);  // another waiter
        Servico(l, 8, 1, 9, "9.00", 3, 130);  // outside the range
        // Periods 5 to 8, waiter 3.
        const QList<LinhaServico> s = ServicoGarcom(l, 5, 8, 3);
        // The body rule is 38 wide, while the rule under the title is 25.
        const QString r(38, '=');
        QCOMPARE(TextoServico(s, "00003 MARIA"),
                 (QStringList{"RELATORIO DE TAXA SERVICO", QString(25, '='), "BAR DO ZE", "AV BRASIL 1",
                              "SANTOS Estado.:SP", "Func.:00003 MARIA", r, "Data       Caixa     Nota      Taxa", r,
                              E("05/03/24  7", 12, "00120") + E("", 6, "3,50"), E("05/03/24  7", 12, "00121") + E("", 6, "3,10"), r,
                              E("", 32, "6,60")}));
        TFormcomissaoQui rel(s);
        rel.QRLabelGarcon = "00003 MARIA";
        // Detalhe gives the receipt, date, value padded to ten characters, period and waiter, in
        // that order.
        QCOMPARE(rel.Detalhe(s[0]), (QStringList{"120", "05/03/24", "      3,50", "7", "00003 MARIA"}));
        QCOMPARE(rel.Relatorio()->NumeroLinhas(), 2);
        // A range given the other way round yields no rows.
        QVERIFY(ServicoGarcom(l, 8, 5, 3).isEmpty());
        // With no rows the last line is still the total, 0,00, right-aligned.
        QCOMPARE(TextoServico({}, "x").last(), QString(25, ' ') + "       0,00");
    }

    // Comandas served by two waiters, closed by the sale recorder: each waiter's
    // service adds up, with the other's, to the service charged on the receipts.
    void servicoDasVendasGravadas()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        VendaTeste::Semeia(l);
        // Both comandas are split between waiters 7 and 8, so each waiter's share can be checked
        // against the whole.
        const ResultadoVenda a = VendaTeste::Fecha(l, "000005", {{"1", "33,33", 7}, {"2", "11,11", 8}}, "10", "0", false);
        const ResultadoVenda b = VendaTeste::Fecha(l, "000006", {{"3", "7,77", 8}, {"1", "1", 7}}, "10", "2", true);
        QVERIFY(a.Ok() && b.Ok());
        // All service charged with TIPO 1 must split exactly between the two waiters.
        const Decimal cobrado = Decimal::FromVariant(l.Valor("select sum(VALOR) from SERVICO where TIPO = 1"));
        QVERIFY(cobrado > Decimal());
        const Decimal s7 = SomaServico(ServicoGarcom(l, 7, 7, 7)), s8 = SomaServico(ServicoGarcom(l, 7, 7, 8));
        QCOMPARE((s7 + s8).Format(2), cobrado.Format(2));
        QCOMPARE(ServicoGarcom(l, 7, 7, 8).size(), 2);

        // The window reports through the text preview.
        TFormComissao w;
        // One entry per waiter, shown as a five-digit code and the name.
        QCOMPARE(w.ListBox1->count(), 2);
        QCOMPARE(w.ListBox1->item(0)->text(), QString("00007 JOAO"));
        w.Edit1->setText("7");
        w.Edit2->setText("7");
        // Row 1 is waiter 8, ANA, as the captured header then shows.
        w.ListBox1->setCurrentRow(1);
        PrintCapture cap;
        w.BitBtn1->click();
        QCOMPARE(cap.Last().kind, PrintDevices::PrintJob::Preview);
        QCOMPARE(cap.Last().text.value(5), QString("Func.:00008 ANA"));
        QCOMPARE(SomaServico(w.Linhas).Format(2), s8.Format(2));

        // A period that is no number, or a range the other way round, is refused.
        Dialogs::Script s;
        w.Edit1->setText("7x");
        QVERIFY(!CamposComissao::Seleciona(w.ListBox1, w.Edit1, w.Edit2));
        w.Edit1->setText("9");
        QVERIFY(!CamposComissao::Seleciona(w.ListBox1, w.Edit1, w.Edit2));
        // One notice per refusal: first the invalid period naming the text typed, then the
        // reversed range.
        QCOMPARE(s.Notices(), (QStringList{MensagemCaixaInvalido("7x"), kCaixaFinalAnterior}));
        w.Edit1->clear();  // an empty field is period 0
        QCOMPARE(CamposComissao::Seleciona(w.ListBox1, w.Edit1, w.Edit2)->de, 0);
    }

    void comissaoDoExemplo()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        // Receipt lines group by period. Period 7 adds 10 + 10 + 25,50 = 45,50 and shows 06/03.
        // Period 9 adds 3 × 4 = 12,00. Rows 5 and 6, with a null or zero receipt number, and row
        // 7, of another waiter, are left out.
        Vendido(l, 1, 7, "1", "10", 3, 120);
        Vendido(l, 2, 7, "1", "10", 3, 120);
        Vendido(l, 3, 7, "1", "25.50", 3, 121, "2024-03-06");
        Vendido(l, 4, 9, "3", "4", 3, 130, "2024-03-08");
        Vendido(l, 5, 9, "1", "99", 3, QVariant(QMetaType::fromType<int>()));  // no receipt number
        Vendido(l, 6, 9, "1", "99", 3, 0);
        Vendido(l, 7, 9, "1", "99", 4, 131);                                    // another waiter
        // Periods 1 to 10, waiter 3.
        const QList<LinhaComissao> c = ComissaoGarcom(l, 1, 10, 3);
        const QString r(34, '=');
        // The commission is 10% of 57,50, which is 5,75.
        QCOMPARE(ReciboComissao(c, "00003 MARIA", "10"),
                 (QStringList{"RECIBO DE COMISSAO", r, "BAR DO ZE", "AV BRASIL 1", "SANTOS Estado.:SP",
                              "Func.:00003 MARIA", r, "Data      Caixa             Valor", r,
                              E("06/03/24  7", 17, "45,50"), E("08/03/24  9", 17, "12,00"), r,
                              E("", 28, "57,50"), E("Comissao 10", 18, "5,75"), " ", " ",
                              QString(25, '-'), "00003 MARIA"}));
        // A percentage that is no number gives 0,00 but is printed as typed. The padding shrinks
        // by one so the value stays in the same column.
        QCOMPARE(ReciboComissao({}, "x", "abc").value(11), E("Comissao abc", 17, "0,00"));
    }

    void percentualComoDigitado_data()
    {
        QTest::addColumn<QString>("percentual");
        QTest::addColumn<QString>("soma");
        QTest::addColumn<QString>("comissao");
        QTest::addColumn<QString>("mostrado");
        // The paper shows the percentage as typed, the one the commission is computed from.
        QTest::newRow("2,25 of 100") << "2,25" << "100" << "2,25" << "2,25";
        // 57,50 × 2,25% = 1,29375, shown rounded to 1,29.
        QTest::newRow("2,25 of 57,50") << "2,25" << "57,5" << "1,29" << "2,25";
        QTest::newRow("10 of 57,50") << "10" << "57,5" << "5,75" << "10";
        QTest::newRow("no number") << "x" << "57,5" << "0,00" << "x";
        // A zero sum gives a zero commission whatever the percentage.
        QTest::newRow("empty range") << "10" << "0" << "0,00" << "10";
    }
    void percentualComoDigitado()
    {
        QFETCH(QString, percentual);
        QFETCH(QString, soma);
        QFETCH(QString, comissao);
        QFETCH(QString, mostrado);
        QCOMPARE(ValorComissao(percentual, *Decimal::Parse(soma)).Format(2), comissao);
        // Builds the page report from a single line carrying the sum under test.
        TFormComGarQui rel({LinhaComissao{7, QDate(2024, 3, 5), *Decimal::Parse(soma)}});
        rel.Percentual = percentual;
        QCOMPARE(rel.PercentualMostrado().trimmed(), mostrado);
        QCOMPARE(rel.TextoComissao(), comissao);
        // On the page the percentage typed is followed by the percent sign and then the
        // commission.
        QVERIFY(rel.Relatorio()->TextoPlano().contains(
            QRegularExpression("Comissão " + QRegularExpression::escape(mostrado) + " % +" + comissao)));
    }

    void gavetaSoQuandoPedida_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("gaveta");
        QTest::addColumn<bool>("comGaveta");
        QTest::addColumn<int>("tipo");
        // A printer name with drawer flag "s" counts regardless of case. " S" with a leading blank
        // and an empty destination also prints with the drawer.
        QTest::newRow("printer, drawer s") << "EPSON" << "s" << true << int(PrintDevices::PrintJob::Printer);
        QTest::newRow("printer, drawer S") << "" << " S" << true << int(PrintDevices::PrintJob::Printer);
        QTest::newRow("printer, no drawer") << "EPSON" << "N" << false << int(PrintDevices::PrintJob::Printer);
        // "Informa porta" sends the lines to a port without the drawer bytes.
        QTest::newRow("port: lines only") << "Informa porta" << "S" << false << int(PrintDevices::PrintJob::Port);
        QTest::newRow("preview") << "Visualizar" << "S" << false << int(PrintDevices::PrintJob::Preview);
    }
    void gavetaSoQuandoPedida()
    {
        QFETCH(QString, destino);
        QFETCH(QString, gaveta);
        QFETCH(bool, comGaveta);
        QFETCH(int, tipo);
        RootFixture root;
        // setup.INI is read by line index: 15 is the destination and 16 the drawer flag.
        QStringList setup(20);
        setup[15] = destino;
        setup[16] = gaveta;
        setup[8] = "1";
        root.Write("bares/setup.INI", setup);
        root.Write("bares/portas.INI", {"LPT1", "spool\\pagamento.txt"});
        PrintCapture cap;
        ImprimeReciboComissao({"RECIBO DE COMISSAO", "FIM"});
        QCOMPARE(cap.jobs.size(), 1);
        QCOMPARE(int(cap.Last().kind), tipo);
        // The drawer bytes are only compared against the end of the captured job.
        const QByteArray gavetaBytes("\x1d\xf9\x20\x00\x1b\x74\x08\x1b\x76\x8c\r\n", 12);
        // A preview job carries no bytes to check.
        if (tipo == int(PrintDevices::PrintJob::Preview))
            return;
        QCOMPARE(cap.Last().bytes.endsWith(gavetaBytes), comGaveta);
        QVERIFY(cap.Last().bytes.contains("RECIBO DE COMISSAO\r\nFIM\r\n"));
        // The pitch command goes to a printer, never to a port.
        QCOMPARE(cap.Last().bytes.startsWith("\x0f\r\n"), tipo == int(PrintDevices::PrintJob::Printer));
    }

    // The print button says what it does, as every other button of the window.
    void botoesComLegenda()
    {
        DB_FIXTURE(fx);
        TFormComGar w;
        QCOMPARE(w.BitBtn1->text(), QString("&Imprimir"));
        for (QPushButton* b : w.findChildren<QPushButton*>())
            QVERIFY2(!b->text().isEmpty(), qPrintable(b->toolTip()));
    }

    // A staff line that cannot be read is refused, and the button comes back.
    void linhaIlegivelRecusada()
    {
        DB_FIXTURE(fx);
        TFormComGar w;
        // A staff line that does not start with a number cannot give a waiter code.
        w.ListBox1->clear();
        w.ListBox1->addItem("ABCDE X");
        w.ListBox1->setCurrentRow(0);
        Dialogs::Script s;
        PrintCapture cap;
        w.BitBtn1->click();
        QCOMPARE(s.Notices(), QStringList{kSelecioneFuncionario});
        QVERIFY(cap.jobs.isEmpty());
        QVERIFY(w.BitBtn1->isEnabled());
        // TFormComissao with an empty list refuses too, adding a second notice.
        TFormComissao c;
        c.ListBox1->clear();
        c.BitBtn1->click();
        QCOMPARE(s.Notices().size(), 2);
    }

    // The commission of sales recorded by the sale recorder, on the receipt and the page alike.
    void comissaoDasVendasGravadas()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        VendaTeste::Semeia(l);
        // Waiter 7 sold 2 × 20 and 15,5 in period 7, so 55,50. 2,25% of that is 1,24875, printed
        // as 1,25.
        QVERIFY(VendaTeste::Fecha(l, "000005", {{"2", "20", 7}, {"1", "30", 8}}, "10", "0", false).Ok());
        QVERIFY(VendaTeste::Fecha(l, "000006", {{"1", "15,5", 7}}, "0", "0", true).Ok());
        TFormComGar w;
        w.Edit1->setText("7");
        w.Edit2->setText("7");
        w.Edit3->setText("2,25");
        w.ListBox1->setCurrentRow(0);
        QStringList setup(20);
        setup[15] = "Visualizar";
        fx.Write("bares/setup.INI", setup);
        PrintCapture cap;
        w.BitBtn1->click();
        // In imptexto, index 9 is the first detail line and index 12 the commission line.
        QCOMPARE(w.imptexto.value(9), E("05/03/24  7", 17, "55,50"));
        QCOMPARE(w.imptexto.value(12), E("Comissao 2,25", 16, "1,25"));
        QVERIFY(w.BitBtn1->isEnabled());
        // Index 1 switches to the page report. The override accepts its preview dialog so the
        // click returns.
        w.RadioGroup1->SetItemIndex(1);
        Modal::Override preview([](QDialog&) { return int(QDialog::Accepted); });
        w.BitBtn1->click();
        TFormComGarQui rel(w.TabComissao);
        rel.Percentual = w.Edit3->text();
        QCOMPARE(rel.TextoComissao(), QString("1,25"));

        // A percentage that is no number is refused naming its field, never counted as 0.
        Dialogs::Script s;
        w.RadioGroup1->SetItemIndex(0);
        w.Edit3->setText("abc");
        // Snapshot showing that a refused click leaves the earlier receipt text as it was.
        const QStringList antes = w.imptexto;
        w.BitBtn1->click();
        QCOMPARE(s.Notices(), QStringList{"  O campo \"Comissao\" precisa ser um número: abc  "});
        QVERIFY(w.TabComissao.isEmpty());
        QCOMPARE(w.imptexto, antes);
        QVERIFY(w.BitBtn1->isEnabled());
    }

    // A "." typed in the percentage is its decimal comma, so the receipt prints
    // "Comissao 8,50" and the page report the same percentage.
    void pontoDigitadoEhVirgula()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        l.Executa("insert into VENDEDOR (CODIGO, NOME) values (3, 'MARIA')");
        Vendido(l, 1, 7, "1", "100", 3, 120);
        QStringList setup(20);
        setup[15] = "Visualizar";
        fx.Write("bares/setup.INI", setup);
        TFormComGar w;
        QVERIFY(AtivaJanela(w));
        w.Edit1->setText("7");
        w.Edit2->setText("7");
        w.ListBox1->setCurrentRow(0);
        w.Edit3->setFocus();
        w.Edit3->selectAll();
        // Typed key by key, as a user would, so the field's own conversion of "." into "," runs.
        QTest::keyClicks(w.Edit3, "8.50");
        QCOMPARE(w.Edit3->text(), QString("8,50"));
        Dialogs::Script s;
        PrintCapture cap;
        w.BitBtn1->click();
        QCOMPARE(s.Notices(), QStringList());
        // 8,50% of 100 is 8,50.
        QCOMPARE(w.imptexto.value(12), E("Comissao 8,50", 16, "8,50"));
    }
};

KESTROM_DB_TEST(TestComissao)
#include "TestComissao.moc"
