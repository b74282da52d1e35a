/*
 * Tests the kitchen ticket code: quantity formatting, the layout of batch and per-item tickets,
 * the order-number file, routing of pending items to printers or to the kitchen monitor, keeping
 * items pending when a printer fails, and the monitor page. The headers are checked against a
 * fixed moment, so every ticket shows 05/03/24 14:07:33. The helpers build the expected batch
 * header for an order number, read an item's kitchen state from MESA and install the captured
 * printers. Database tests seed comanda 000005 and add pending items per printer through the
 * comanda fixture.
 */
#include "foundation/Config.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/Cozinha.h"
#include "service/MonitorCozinha.h"
#include "ComandaFixture.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using PrintDevices::PrintJob;

namespace {

// Separator printed after each item of a batch ticket; the dash lines and equals lines are 37
// characters, the batch ticket's width.
const QString kSeparador = QStringLiteral("- - - - - - - - - - - - - - - - - - -");
const QString kTracos = QString(37, u'-');
const QString kIguais = QString(37, u'=');

// The batch ticket's lines before the items, for table 000005 and waiter 7 JOAO.
QStringList Cabecalho(int pedido)
{
    return {"*******  Controle Cozinha  ********",
            "             BAR DO ZE",
            kTracos,
            "PEDIDO       :" + QString::number(pedido),
            "COMANDA/MESA.:000005",
            "7 JOAO##",
            "05/03/24  -  14:07:33",
            kIguais,
            "QTD  COD  DESCRICAO   ",
            kIguais};
}

// Reads the item's COZINHA column as text. In these tests "0" means no longer pending and other
// values keep the item waiting.
QString Estado(qint64 id)
{
    return Logon->Valor("select COZINHA from MESA where ID = ?", {id}).toString();
}

// The printers the kitchen tests print on, the default one first.
void Impressoras(PrintCapture& cap)
{
    // The default printer comes first; the other names are the ones the setup files route printers
    // to.
    cap.printers = {PrintCapture::kDefaultPrinter, "Cozinha Quente", "Cozinha Fria", "Bar"};
}

}  // namespace

class TestCozinha : public QObject {
    Q_OBJECT

private slots:
    // Whole quantities are padded to three digits and never cut ("1234" stays). Fractions take
    // three decimals, with "Kg" only in the batch form.
    void quantities_data()
    {
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("lote");
        QTest::addColumn<QString>("item");
        QTest::newRow("whole") << "2" << "002" << "002";
        QTest::newRow("weighed") << "0,35" << "0,350Kg" << "0,350";
        QTest::newRow("more than three digits") << "1234" << "1234" << "1234";
        QTest::newRow("whole part and fraction") << "12,5" << "12,500Kg" << "12,500";
    }
    void quantities()
    {
        QFETCH(QString, quant);
        QFETCH(QString, lote);
        QFETCH(QString, item);
        // Decimal::Parse is dereferenced, so each quantity in the rows must parse.
        QCOMPARE(QuantidadeCozinha(*Decimal::Parse(quant)), lote);
        QCOMPARE(QuantidadeCozinhaItem(*Decimal::Parse(quant)), item);
    }

    // A phone-number comanda of a remote order, a long waiter, an 80-character
    // name in three pieces, a weighed item and add-ons.
    void batchTicketLayout()
    {
        RootFixture root;
        root.Write("bares/setup.INI", SetupCozinha({{9, "2"}}));
        CabecalhoCozinha c;
        c.pedido = 41;
        c.nomeMesa = c.mesa = "1198765432";
        c.remoto = true;
        c.cliente = "MARIA SILVA";
        c.garcomCodigo = "12";
        c.garcomNome = "JOSE DA SILVA SAURO PEREIRA";
        c.empresa = "BAR DO ZE";
        c.agora = Momento();
        // An 80-character name is split into lines of 37, 37 and 6 characters, the batch ticket's
        // width.
        const QString longo = QString(37, u'A') + QString(37, u'B') + QString(6, u'C');
        // The add-ons print uppercased after " +", cut to 20 characters in all, as in " +BACON
        // EXTRA CROCAN".
        const ItemCozinha a{1, "000012", longo, "1", *Decimal::Parse(u"0,35"), {"queijo", "bacon extra crocante demais"}};
        const ItemCozinha b{2, "000020", "ARROZ", "1", Decimal::FromInt(2), {}};
        ImpTexto t;
        TicketCozinha(t, c, {a, b});
        // A remote order adds the customer's name line and the DELIVERY line. The waiter line
        // carries no trailing marks, unlike the table header in Cabecalho.
        const QStringList esperado{"*******  Controle Cozinha  ********",
                                   "             BAR DO ZE",
                                   kTracos,
                                   "PEDIDO       :41",
                                   "COMANDA/MESA.:1198765432",
                                   "MARIA SILVA",
                                   "12 JOSE DA SILVA SAURO PEREIRA",
                                   "05/03/24  -  14:07:33",
                                   "                    D E L I V E R Y",
                                   kIguais,
                                   "QTD  COD  DESCRICAO   ",
                                   kIguais,
                                   "0,350Kg 000012",
                                   QString(37, u'A'),
                                   QString(37, u'B'),
                                   "CCCCCC",
                                   " +QUEIJO",
                                   " +BACON EXTRA CROCAN",
                                   kSeparador,
                                   "002 000020",
                                   "ARROZ",
                                   kSeparador,
                                   ".",
                                   "."};
        QCOMPARE(t.Lines, esperado);
        // The one-line form gives order, quantity and the name cut to 37 characters. The add-ons
        // are uncut, in parentheses, each followed by '/'.
        QCOMPARE(LinhaImpCozinha(41, a), "41 0,350Kg " + QString(37, u'A') + " (QUEIJO/BACON EXTRA CROCANTE DEMAIS/)");
        // With no add-ons there are no parentheses, only a trailing space.
        QCOMPARE(LinhaImpCozinha(41, b), QString("41 002 ARROZ "));
    }

    void itemTicketLayout()
    {
        RootFixture root;
        root.Write("bares/setup.INI", SetupCozinha());
        CabecalhoCozinha c;
        c.pedido = 7;
        c.nomeMesa = c.mesa = "000012";
        c.garcomCodigo = "3";
        c.garcomNome = "ANA";
        c.empresa = "CHURRASCARIA GAUCHA";
        c.agora = Momento();
        LinhaAcompanha molho;
        molho.Produto = "  molho especial da casa com ervas finas";
        LinhaAcompanha queijo;
        queijo.Produto = "queijo";
        queijo.Cod = 7;
        ImpTexto t;
        // The per-item ticket uses the quantity form with three decimals and no Kg.
        TicketCozinhaItem(t, c, *Decimal::Parse(u"1,5"), "MAMINHA", {molho, queijo});
        // This ticket uses a shorter star line and 29 dashes and 36 equals, instead of the batch
        // ticket's 37.
        const QStringList esperado{"*****  Controle Cozinha  *****",
                                   "        CHURRASCARIA GAUCHA",
                                   QString(29, u'-'),
                                   "PEDIDO       :7",
                                   "COMANDA/MESA.:000012",
                                   "3 ANA##",
                                   "05/03/24  -  14:07:33",
                                   QString(36, u'='),
                                   "Quant :1,500",
                                   "MAMINHA",
                                   "    000 +  MOLHO ESPECIAL D",
                                   "    007 +QUEIJO",
                                   "",
                                   kTracos,
                                   "."};
        QCOMPARE(t.Lines, esperado);
        // In the one-line text leading spaces are dropped and each add-on is cut to 26 characters
        // ("MOLHO ESPECIAL DA CASA COM").
        QCOMPARE(TextoAcompanhamentosItem({molho, queijo}), QString("(MOLHO ESPECIAL DA CASA COM/QUEIJO/)"));
    }

    void orderCounter_data()
    {
        // The marker keeps the file absent, so the missing-file case differs from a file with one
        // empty line.
        QTest::addColumn<QStringList>("arquivo");  // {"-"}: no file
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("depois");
        // A missing file, a non-number or an empty line all start the count at 1.
        QTest::newRow("no file") << QStringList{"-"} << 1 << "2";
        QTest::newRow("a number") << QStringList{"41"} << 41 << "42";
        QTest::newRow("no number") << QStringList{"abc"} << 1 << "2";
        QTest::newRow("empty line") << QStringList{""} << 1 << "2";
    }
    void orderCounter()
    {
        QFETCH(QStringList, arquivo);
        QFETCH(int, numero);
        QFETCH(QString, depois);
        RootFixture root;
        if (arquivo != QStringList{"-"})
            root.Write("bares/pedido.INI", arquivo);
        // Reading does not advance the counter; taking a number returns the current one and writes
        // the next, 41 leaving 42.
        QCOMPARE(LePedidoCozinha(), QString::number(numero));
        QCOMPARE(ProximoPedidoCozinha(), numero);
        QCOMPARE(LeConfigLinhas(kPedidoIni), QStringList{depois});
        // The panel: a typed number is the next ticket's; anything else restarts at 1.
        QVERIFY(GravaPedidoCozinha(" 57 "));
        QCOMPARE(ProximoPedidoCozinha(), 57);
        QVERIFY(GravaPedidoCozinha("x"));
        QCOMPARE(LePedidoCozinha(), QString("1"));
    }

    // Items for printers 1, 3 and 5: three tickets with consecutive order numbers,
    // each on its printers; only those items leave the pending state.
    void batchPrintsOneTicketPerPrinter()
    {
        DB_FIXTURE(fx);
        // Item takes a name, quantity and pending state; the state is the printer number, with "0"
        // already sent.
        SemeiaComanda();
        fx.Write("bares/setup.INI", SetupCozinha({{13, "Cozinha Quente"}, {14, "Cozinha Fria"}, {18, "Bar"}}));
        fx.Write("bares/pedido.INI", {"41"});
        const qint64 a = Item("PICANHA", "2", "1", {"queijo"});
        const qint64 b = Item("CAIPIRINHA", "0.35", "3");
        const qint64 c = Item("ARROZ", "1", "5");
        // State 8 is not among the printers printed here and must stay untouched.
        const qint64 outro = Item("FLAG DE OUTRO PROGRAMA", "1", "8");
        const qint64 enviado = Item("JA ENVIADO", "1", "0");
        PrintCapture cap;
        Impressoras(cap);
        Dialogs::Script script;
        // The comanda is given as "5" and still finds 000005, while the run below uses the full
        // number.
        const ResultadoCozinha r = ImprimeCozinha("5", {7, "BAR DO ZE", Momento()});
        QVERIFY2(r.mensagens.isEmpty(), qPrintable(r.mensagens.join('\n')));
        QCOMPARE(script.Texts(), QStringList());
        // Three tickets but four jobs: printer 5's ticket goes to two printers with the same text.
        // The number is taken per ticket, 41, 42 and 43, leaving 44 in the file.
        QCOMPARE(r.tickets, 3);
        QCOMPARE(r.enviados, 3);

        QCOMPARE(cap.jobs.size(), 4);
        const QStringList alvos{cap.jobs[0].target, cap.jobs[1].target, cap.jobs[2].target, cap.jobs[3].target};
        // Routing follows the setup: printer 1 to Cozinha Quente, 3 to Bar, 5 to Cozinha Quente
        // and Cozinha Fria.
        QCOMPARE(alvos, (QStringList{"Cozinha Quente", "Bar", "Cozinha Quente", "Cozinha Fria"}));
        QCOMPARE(cap.jobs[0].Lines(), (Cabecalho(41) + QStringList{"002 000012", "PICANHA", " +QUEIJO", kSeparador, "."}));
        QCOMPARE(cap.jobs[1].Lines(), (Cabecalho(42) + QStringList{"0,350Kg 000012", "CAIPIRINHA", kSeparador, "."}));
        const QStringList terceiro = Cabecalho(43) + QStringList{"001 000012", "ARROZ", kSeparador, "."};
        QCOMPARE(cap.jobs[2].Lines(), terceiro);
        QCOMPARE(cap.jobs[3].Lines(), terceiro);

        QCOMPARE(LeConfigLinhas(kPedidoIni), QStringList{"44"});
        for (qint64 id : {a, b, c, enviado})
            QCOMPARE(Estado(id), QString("0"));
        QCOMPARE(Estado(outro), QString("8"));

        // Nothing pending: no ticket, no order number; the waiter is told so.
        const ResultadoCozinha nada = ImprimeCozinha("000005", {7, "BAR DO ZE", Momento()});
        QCOMPARE(nada.tickets, 0);
        QCOMPARE(nada.mensagens, QStringList{kNadaParaCozinha});
        QCOMPARE(cap.jobs.size(), 4);
        QCOMPARE(ImprimeCozinha("  ").mensagens, QStringList{" Informar comanda  "});
    }

    // Printer 1 on the monitor: one COZINHA2 row per item; printer 2 on the
    // monitor: one COZINHA log row per item; no paper.
    void monitorRows()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        // Both monitor names, padded or not, send the items to the monitor, and no paper job
        // appears.
        fx.Write("bares/setup.INI", SetupCozinha({{13, " Monitor Cozinha "}, {14, "Monitor Cozinha"}}));
        fx.Write("bares/pedido.INI", {"41"});
        Item("PICANHA", "2", "1", {"queijo", "bacon extra crocante demais"});
        Item("FRANGO", "0.5", "1");
        Item("CAIPIRINHA", "3", "1");
        const qint64 arroz = Item("ARROZ", "1", "2");
        PrintCapture cap;
        const ResultadoCozinha r = ImprimeCozinha("000005", {7, "BAR DO ZE", Momento()});
        QVERIFY2(r.mensagens.isEmpty(), qPrintable(r.mensagens.join('\n')));
        QCOMPARE(cap.jobs.size(), 0);
        // The add-on text is cut to the column's width, so the closing parenthesis and the rest
        // are lost.
        QCOMPARE(Linhas("select HORA, MESA, GARCOM, CAIXA, PRODUTO, QUANT, COMPL from COZINHA2 where IDMESA is null order by ID"),
                 (QStringList{"05/03/24 14:07:33|000005|7|7|PICANHA|2|(QUEIJO/BACON EXTRA CROCANTE",
                              "05/03/24 14:07:33|000005|7|7|FRANGO|0.5|",
                              "05/03/24 14:07:33|000005|7|7|CAIPIRINHA|3|"}));
        // Printer 2's monitor row holds the one-line form with order 42: printer 1's batch had
        // already taken 41.
        QCOMPARE(Linhas("select HORA, MESA, GARCOM, CAIXA, PEDIDO from COZINHA"),
                 QStringList{"05/03/24 14:07:33|000005|7|7|42 001 ARROZ "});
        QCOMPARE(Linhas("select count(*) from MESA where COZINHA <> '0'"), QStringList{"0"});
        QCOMPARE(Estado(arroz), QString("0"));
    }

    // Printer 2 fails while printer 1 prints (in the preview, during which another
    // terminal launches an item): only what printer 1 received is marked; the next
    // command prints the new item on printer 1 and the failed ones on printer 2, once.
    void failedPrinterKeepsItsItemsPending()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        // "Visualizar" makes printer 1 a preview job, which is what gives the override below a
        // dialog to run in.
        fx.Write("bares/setup.INI", SetupCozinha({{13, "Visualizar"}, {14, "Cozinha Fria"}}));
        auto outro = fx.OutroTerminal();
        const qint64 a = Item("PICANHA", "1", "1");
        const qint64 b = Item("FRANGO", "1", "2");
        const qint64 c = Item("ARROZ", "1", "5");
        qint64 novo = 0;
        PrintCapture cap;
        Impressoras(cap);
        cap.showPreview = true;
        cap.failPrinters = {"Cozinha Fria"};
        // Runs while the preview is shown, in the middle of the print run; the other terminal adds
        // FEIJOADA there, once.
        Modal::Override preview([&](QDialog&) {
            if (!novo)
                novo = Item("FEIJOADA", "1", "1", {}, *outro);
            return 0;
        });
        Dialogs::Script script;
        ResultadoCozinha r = ImprimeCozinha("000005", {7, "BAR DO ZE", Momento()});
        // Printer 2's failures are reported twice, with one error notice each.
        QCOMPARE(r.falharam, (QList<int>{2, 2}));
        QCOMPARE(script.Notices().size(), 2);
        QVERIFY(script.Notices().first().startsWith("    Erro ao tentar imprimir     "));
        QCOMPARE(Estado(a), QString("0"));
        QCOMPARE(Estado(b), QString("2"));
        QCOMPARE(Estado(c), QString("2"));
        // The item added during the preview stays pending on printer 1, since it was not in the
        // batch that printer received.
        QCOMPARE(Estado(novo), QString("1"));
        // Only PICANHA counts as sent: the failed items keep state 2.
        QCOMPARE(r.enviados, 1);

        cap.Clear();
        cap.failPrinters.clear();
        r = ImprimeCozinha("000005", {7, "BAR DO ZE", Momento()});
        QVERIFY(r.falharam.isEmpty());
        // The retry prints two jobs: the preview with only the new item, and Cozinha Fria with the
        // two failed items but not PICANHA again.
        QCOMPARE(cap.jobs.size(), 2);
        QCOMPARE(cap.jobs[0].kind, PrintJob::Preview);
        QVERIFY(cap.jobs[0].text.contains("FEIJOADA"));
        QVERIFY(!cap.jobs[0].text.contains("PICANHA"));
        QCOMPARE(cap.jobs[1].target, QString("Cozinha Fria"));
        const QStringList fria = cap.jobs[1].Lines();
        QVERIFY(fria.contains("FRANGO") && fria.contains("ARROZ") && !fria.contains("PICANHA"));
        QCOMPARE(Linhas("select count(*) from MESA where COZINHA <> '0'"), QStringList{"0"});
    }

    // The page lists the queue oldest first, follows other terminals every second
    // and deletes the selected order after the question.
    void monitorPage()
    {
        DB_FIXTURE(fx);
        auto outro = fx.OutroTerminal();
        for (const char* p : {"PICANHA", "FRANGO", "ARROZ"})
            GravaMonitor(*Logon, {"05/03/24 14:07:33", "000005", "7", p, "", 7, Decimal::FromInt(2)});
        MonitorCozinha page;
        page.resize(1024, 600);
        page.show();
        QVERIFY(page.Timer->isActive());
        QCOMPARE(page.Timer->interval(), 1000);
        // Column 0 holds the comanda, 3 the product and 4 the quantity; the font must be at least
        // 20 points.
        QVERIFY(page.DBGrid2->font().pointSize() >= 20);
        QCOMPARE(page.DBGrid2->rowCount(), 3);
        QCOMPARE(page.DBGrid2->item(0, 3)->text(), QString("PICANHA"));
        QCOMPARE(page.DBGrid2->item(2, 3)->text(), QString("ARROZ"));
        QCOMPARE(page.DBGrid2->item(0, 0)->text(), QString("000005"));
        QCOMPARE(page.DBGrid2->item(0, 4)->text(), QString("2"));

        page.DBGrid2->setCurrentCell(1, 0);
        // The selection is read as an id so it can be checked after the next refresh.
        const qint64 frango = page.Selecionado();
        GravaMonitor(*outro, {"05/03/24 14:09:00", "000007", "3", "FEIJOADA", "", 7, Decimal::FromInt(1)});
        // Waits up to three seconds for the one-second timer to bring in the other terminal's row.
        QTRY_COMPARE_WITH_TIMEOUT(page.DBGrid2->rowCount(), 4, 3000);
        QCOMPARE(page.DBGrid2->item(3, 3)->text(), QString("FEIJOADA"));
        // The refresh keeps the same record selected rather than the same row position.
        QCOMPARE(page.Selecionado(), frango);

        {
            Dialogs::Script script;
            // The first click asks and, unanswered, takes No, so nothing is deleted; the second
            // click follows an explicit Yes.
            page.BitBtn8Click();
            QCOMPARE(script.shown.size(), 1);
            QCOMPARE(script.shown[0].kind, Dialogs::Shown::Question);
            QCOMPARE(script.shown[0].text, QString("Deseja Excluir Este Registro ?"));
            QCOMPARE(script.shown[0].caption, QString("Excluir"));
            QCOMPARE(page.DBGrid2->rowCount(), 4);  // No is the default
            script.Answer(true);
            page.BitBtn8Click();
        }
        QCOMPARE(page.DBGrid2->rowCount(), 3);
        // FRANGO, the selected record, is gone and the rest keep their id order.
        QCOMPARE(Linhas("select PRODUTO from COZINHA2 order by ID"), (QStringList{"PICANHA", "ARROZ", "FEIJOADA"}));
        page.hide();
        // Hiding the page stops the timer, so a closed page no longer polls.
        QVERIFY(!page.Timer->isActive());
    }
};

KESTROM_DB_TEST(TestCozinha)

#include "TestCozinha.moc"
