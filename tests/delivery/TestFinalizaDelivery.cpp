/*
 * Tests the closing of a delivery order, from its printed texts to the rows the sale writes.
 * PedidoFixo seeds one order with a fee, a deliverer and three kinds of item, and SemImpressao
 * routes the receipt nowhere so finalization runs without a printer. The first tests check the
 * text builders and the kitchen monitor send. Later ones check FinalizaPedido's writes to recarq,
 * servico, fatura, delific and estfic and its removal of the order, then the page and window
 * paths, how payment slots take the change, and refusals. The last tests use a second terminal and
 * the Logon->rastro statement hook to show that a race, or a failure at any statement, leaves one
 * sale or none.
 */
#include "DeliveryTeste.h"
#include "delivery/FinalizaDelivery.h"
#include "delivery/ImpressaoDelivery.h"
#include "delivery/FormCadPedDeli.h"
#include "foundation/Config.h"
#include "foundation/Janelas.h"
#include "platform/Modal.h"
#include "service/FormBalcaoInterno.h"
#include "foundation/SharedRoutines.h"
#include "service/Cozinha.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

namespace {

// Order 57's rows: customer 9876 ANA, fee CENTRO 5,00, deliverer 3; items
// X-BURGUER 2 x 20,00 with CATUPIRY, a half-and-half and the combo kit.
qint64 PedidoFixo(const QString& recebido = "0", int fp1 = 1)
{
    // Seeds the shared delivery rows, then customer 9876, whose phone the texts show as 009876.
    SemeiaDelivery();
    Logon->Executa("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO, CENDERECO, CIDADE, ESTADO, REF) values "
                   "(GEN_ID(CLIENTE,1), 9876, 'ANA', 'RUA B, 2', 'CENTRO', 'SALVADOR', 'BA', 'PERTO DA PRACA')");
    const qint64 p = CriaPedido(*Logon, QTime(20, 15, 0));
    // The add-on's value of 3 lifts the burger to 23,00 a unit, so the items come to 2 x 23 + 55 +
    // 25 = 126,00; with the 5,00 fee the order is due 131,00.
    ItemDelivery x = ItemDe(p, "000012", "X-BURGUER", "2", "20");
    x.pedido.taxa = 5;
    x.pedido.vendedor = 3;
    x.pedido.obs = "TOCAR INTERFONE";
    x.adicionais = {Adicional("Catupiry 3,00", "3")};
    LancaItemDelivery(x, *Logon);
    // The half-and-half is coded with slashes around both halves' codes, and finalization turns it
    // into one stock row per half.
    LancaItemDelivery(ItemDe(p, "/000101/000102/", "FAMILIA  PIZZA CALABRESA", "1", "55"), *Logon);
    LancaItemDelivery(ItemDe(p, "000300", "COMBO", "1", "25"), *Logon);
    // Payment is written after the items; recebido arrives as text and is stored as a number, with
    // "0" meaning nothing was entered.
    Logon->Executa("update deliped set recebido = ?, fp1 = ? where id = ?", {recebido.toDouble(), fp1, p});
    return p;
}

// The receipt goes nowhere ("Nao Imprimir" on setup.INI line 15).
void SemImpressao(DbFixture& fx)
{
    // setup.INI is read by line index: 23 lines, all empty except the receipt printer.
    QStringList setup(23);
    setup[15] = kNaoImprimir;
    fx.Write("bares/setup.INI", setup);
}

// This is the header the note tests expect, matching the NomeEmpresa set in init and the company
// phone.
QStringList Empresa() { return {Centraliza("BAR DO ZE"), Centraliza("Telefone : 3333-4444"), Tracos()}; }

}  // namespace

class TestFinalizaDelivery : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // These globals are read by the finalization and reset before each test; NumTerminal "02"
        // lands as terminal 2 in the rows checked below.
        OpcoesSCC5 = 0;
        NumTerminal = "02";
        NomeEmpresa = "BAR DO ZE";
    }

    void pedacos_data()
    {
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QList<int>>("pedacos");
        // Pieces hold at most 37 characters, so 80 splits as 37 + 37 + 6.
        QTest::newRow("37") << 37 << QList<int>{37};
        QTest::newRow("38") << 38 << QList<int>{37, 1};
        QTest::newRow("80") << 80 << QList<int>{37, 37, 6};
    }
    void pedacos()
    {
        QFETCH(int, tamanho);
        QFETCH(QList<int>, pedacos);
        QString nome;
        for (int i = 0; i < tamanho; ++i)
            nome += QChar(u'A' + i % 26);
        const QStringList l = PedacosNome(nome, false);
        QList<int> t;
        for (const QString& s : l)
            t << int(s.size());
        QCOMPARE(t, pedacos);
        QCOMPARE(l.join(QString()), nome);
    }

    void observacao()
    {
        const QString obs = "CASA AMARELA NO FIM DA RUA, PORTAO AZUL, TOCAR A CAMPAINHA DUAS VEZES E ESPERAR "
                            "O CACHORRO SAIR";
        // Lines hold at most 38 characters and break only at spaces: "CASA AMARELA NO FIM DA RUA,
        // PORTAO" has 34 characters, and adding " AZUL," would make 40.
        const QStringList l = QuebraObservacao(obs);
        for (const QString& s : l)
            QVERIFY(s.size() <= 38);
        // Joining with single spaces gives back the text, so each break uses up exactly one space
        // and no word is cut.
        QCOMPARE(l.join(' '), obs);
        QCOMPARE(l.first(), QStringLiteral("CASA AMARELA NO FIM DA RUA, PORTAO"));
    }

    // The kitchen ticket line by line: weights, add-ons in capitals, long names.
    void ticket()
    {
        ItemPedido a{1, "000012", "X-BURGUER", Decimal::FromInt(2), Decimal::FromInt(23), 0, {"Catupiry 3,00", "sem cebola"}};
        // FromMilli(500) is 0,500 of a weighed item; the ticket prints it as "0,500Kg", where a
        // unit item prints a three-digit count such as 002.
        ItemPedido b{2, "000123", "QUEIJO KG", Decimal::FromMilli(500), Decimal::FromInt(9), 0, {}};
        const QStringList l = TicketDelivery(57, "009876", "ANA", "BAR DO ZE", QDateTime(QDate(2024, 3, 5), QTime(20, 15, 3)),
                                             {a, b}, 2);
        const QStringList esperado{"*******  Controle Cozinha  ********",
                                   Centraliza("BAR DO ZE"),
                                   QString(37, '-'),
                                   "PEDIDO       :57",
                                   "Telefone    .:009876",
                                   "ANA",
                                   "05/03/24  -  20:15:03",
                                   "                    D E L I V E R Y",
                                   QString(37, '='),
                                   "QTD  COD  DESCRICAO   ",
                                   QString(37, '='),
                                   "002 000012",
                                   "X-BURGUER",
                                   " +CATUPIRY 3,00",
                                   " +SEM CEBOLA",
                                   "- - - - - - - - - - - - - - - - - - -",
                                   "0,500Kg 000123",
                                   "QUEIJO KG",
                                   "- - - - - - - - - - - - - - - - - - -",
                                   ".",
                                   "."};
        // Each item prints its quantity and code on one line and its name on the next, then any
        // add-ons uppercased after " +", then a dashed separator.
        QCOMPARE(l, esperado);
    }

    // Sent to the monitor twice: one row per item, pedido.INI never goes back, stage MONTANDO.
    void cozinhaMonitor()
    {
        DB_FIXTURE(fx);
        const qint64 p = PedidoFixo();
        QStringList setup(23);
        setup[13] = kMonitorCozinha;
        fx.Write("bares/setup.INI", setup);
        fx.Write("bares/pedido.INI", {"5000"});
        QVERIFY(ImprimeCozinhaDelivery(p, false, *Logon));
        QVERIFY(ImprimeCozinhaDelivery(p, false, *Logon));
        // Sending twice still leaves one row per item. The table is "D" plus the order id, the
        // waiter is DELIVERY, and the add-on sits in compl as "(CATUPIRY 3,00/)".
        QCOMPARE(Linhas("select mesa, garcom, caixa, produto, quant, compl from cozinha2 order by produto"),
                 (QStringList{QString("D%1|DELIVERY|7|COMBO|1|").arg(p),
                              QString("D%1|DELIVERY|7|FAMILIA  PIZZA CALABRESA|1|").arg(p),
                              QString("D%1|DELIVERY|7|X-BURGUER|2|(CATUPIRY 3,00/)").arg(p)}));
        // The monitor path does not use up the ticket number in pedido.INI.
        QCOMPARE(LeConfigLinhas(kPedidoIni).value(0), QStringLiteral("5000"));
        QCOMPARE(Le("select status from deliped").toString(), QStringLiteral("MONTANDO"));
    }

    // The note line by line; the order's own deliverer is named.
    void nota()
    {
        DB_FIXTURE(fx);
        const qint64 p = PedidoFixo("150");
        // A different deliverer is set here to show that the note names the order's own deliverer,
        // not the one chosen last.
        EntregadorEscolhido = "00009 - OUTRO";
        const auto c = LeContaDelivery(p, *Logon);
        QVERIFY(c);
        // The date passed is the delivery date printed; the order time comes from CriaPedido's
        // 20:15.
        QStringList l = NotaEntrega(*c, Empresa(), QDate(2024, 3, 5));
        const QStringList esperado{"    SIMPLES CONFERENCIA DA CONTA",
                                   "           Delivery",
                                   Centraliza("BAR DO ZE"),
                                   Centraliza("Telefone : 3333-4444"),
                                   Tracos(),
                                   QString("Pedido..: %1").arg(p),
                                   "Entrega.: MOTOBOY",
                                   "Telefone: 009876",
                                   "Entrega.: 05/03/24 Pedido: 20:15:00",
                                   "Cliente.: ANA",
                                   "Endereco: RUA B, 2",
                                   "Bairro..: CENTRO",
                                   "Cidade..: SALVADOR - BA",
                                   "Referenc:",
                                   "  PERTO DA PRACA",
                                   "Observacao:",
                                   "TOCAR INTERFONE",
                                   Iguais(),
                                   "DESCRICAO          QTD  VALOR  TOTAL",
                                   Iguais(),
                                   "X-BURGUER",
                                   LinhaItem("", "2", "23,00", "46,00"),
                                   "FAMILIA  PIZZA CALABRESA",
                                   LinhaItem("", "1", "55,00", "55,00"),
                                   "COMBO",
                                   LinhaItem("", "1", "25,00", "25,00"),
                                   Iguais(),
                                   LinhaValor("Total", "126,00"),
                                   LinhaValor("Tx de Entrega", "5,00"),
                                   LinhaValor("Sub-Total", "131,00"),
                                   LinhaValor("DINHEIRO", "150,00"),
                                   LinhaValor("Recebido", "150,00"),
                                   LinhaValor("Troco", "19,00"),
                                   Tracos(),
                                   "",
                                   "",
                                   " ----------------------------",
                                   " ANA",
                                   "",
                                   "Entrega:",
                                   "MOTOBOY",
                                   "", "", "", ""};
        // Worked totals: items of 126,00 plus the 5,00 fee make 131,00, and 150,00 received in
        // cash leaves 19,00 change.
        QCOMPARE(l, esperado);
    }

    void valorInferior_data()
    {
        QTest::addColumn<QString>("recebido");
        QTest::addColumn<bool>("recusado");
        QTest::newRow("nothing entered") << "0" << false;
        // Against 35,00 due, 34,99 is refused, while 0 counts as nothing entered rather than as an
        // amount below.
        QTest::newRow("34,99") << "34.99" << true;
        QTest::newRow("35,004") << "35.004" << false;
        QTest::newRow("50") << "50" << false;
    }
    void valorInferior()
    {
        QFETCH(QString, recebido);
        QFETCH(bool, recusado);
        QCOMPARE(ValorInferior(*Decimal::ParseSql(recebido), Decimal::FromInt(35)), recusado);
    }

    // A finalized order's rows: receipt, payments netted of the change, fee,
    // deliverer ledger, stock-out rows (plain, kit, fraction); the order is gone.
    void finaliza()
    {
        DB_FIXTURE(fx);
        SemImpressao(fx);
        const qint64 p = PedidoFixo("150");
        // A monitor row is added for the order's table so the test can see finalization remove it
        // too.
        Logon->Executa("insert into cozinha2 (id, mesa, produto) values (1, ?, 'X')", {MesaPedido(p)});
        const ResultadoFinalizacao r = FinalizaPedido(p, *Logon, QDate(2024, 3, 5));
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        const QString nr = QString::number(r.venda.numero);
        // recarq's single row holds the 131 due, not the 150 received, because the 19 change is
        // netted off. Its duplicata is slot "01-" plus the receipt number, and it is settled on
        // the finalization date.
        QCOMPARE(Linhas("select duplicata, codigo, nome, vendedor, nfiscal, caixa, terminal, valor, baixa, vencimento "
                        "from recarq"),
                 QStringList{"01-" + r.venda.cupom + "|9876|ANA|0|" + nr + "|7|2|131|2024-03-05|2024-03-05"});
        // servico tipo 9 books the 5,00 fee to deliverer 3.
        QCOMPARE(Linhas("select tipo, valor, codigo, controle, caixa, terminal from servico"),
                 QStringList{"9|5|3|" + nr + "|7|2"});
        // fatura holds the items' 126 apart from the 5 fee, with deliverer 3 as both vendedor and
        // delyentrega.
        QCOMPARE(Linhas("select nota, cliente, valor, vendedor, comanda, delyentrega, delytaxa, caixa, terminal "
                        "from fatura"),
                 QStringList{nr + "|ANA|126|3|" + nr + "|3|5|7|2"});
        QCOMPARE(Linhas("select codigo, data, valorentrega, comissao from delific"),
                 QStringList{"3|2024-03-05|126|131"});
        // The stock-out rows are: the burger at a price that includes its add-on; the
        // half-and-half row plus 0.5 of each half with nfiscal 0; and the combo's component rows
        // 000301 x1 and 000302 x2 with nfiscal 0, then the combo row itself.
        QCOMPARE(Linhas("select codigo, historico, saida, valor, nfiscal from estfic where pedido = ? order by id",
                        {r.venda.numero}),
                 (QStringList{"000012|Cli: 009876   Valor: 23|2|23|" + nr,
                              "/000101/000102|FAMILIA  PIZZA CALABRESA|1|55|" + nr,
                              "000101|#DELIvery FAMILIA  PIZZA CALA|0.5|55|0",
                              "000102|#DELIvery FAMILIA  PIZZA CALA|0.5|55|0",
                              "000301|Cli: 009876   Valor: 25|1|25|0",
                              "000302|Cli: 009876   Valor: 25|2|25|0",
                              "000300|COMBO|1|25|" + nr}));
        // The order, its items, its add-ons and its monitor rows are all removed.
        for (const char* t : {"deliped", "mesa", "acompmesa", "cozinha2"})
            QCOMPARE(Le(QString("select count(*) from %1").arg(t)).toInt(), 0);
    }

    // "&Finalizar Retorno" on the page only opens the order typed; Cancel and a
    // number not listed open nothing. Nothing is finalized or written either way.
    void paginaSoAbre_data()
    {
        QTest::addColumn<QString>("digitado");  // "PEDIDO": the order's number; empty: Cancel
        QTest::addColumn<int>("janelas");
        QTest::addColumn<QStringList>("avisos");
        QTest::newRow("typed") << "PEDIDO" << 1 << QStringList{};
        QTest::newRow("typed with a leading zero") << "0PEDIDO" << 1 << QStringList{};
        QTest::newRow("cancel") << QString() << 0 << QStringList{};
        QTest::newRow("not listed") << "999" << 0 << QStringList{" Pedido não Localizado..  "};
    }
    void paginaSoAbre()
    {
        QFETCH(QString, digitado);
        QFETCH(int, janelas);
        QFETCH(QStringList, avisos);
        DB_FIXTURE(fx);
        Janelas::RegistraTodas();
        SemImpressao(fx);
        const qint64 p = PedidoFixo();
        // Snapshot of the order, to show that the page path changes nothing on it.
        const QString antes = Pedido(p);
        PaginaDelivery pg;
        // Loads the page's list, in which the typed number must be found.
        pg.Reseleciona();
        Dialogs::Script script;
        if (digitado.isEmpty())
            script.Type(std::nullopt);
        else
            script.Type(QString(digitado).replace("PEDIDO", QString::number(p)));
        // The window opened is left at once, as by its close box.
        QString aberto;
        // Every modal window is rejected as soon as its pending events have run; the opened
        // order's number is read from Label1.
        Modal::Override m([&](QDialog& d) {
            QCoreApplication::processEvents();
            if (auto* f = qobject_cast<TFormCadPedDeli*>(&d))
                aberto = f->Label1->text();
            d.reject();
            return int(QDialog::Rejected);
        });
        pg.SpeedButton35Click();
        // One window opens for a listed number, and none for Cancel or an unknown number.
        QCOMPARE(m.calls, janelas);
        if (janelas)
            QCOMPARE(aberto, QString::number(p));
        QCOMPARE(script.Notices(), avisos);
        QCOMPARE(Pedido(p), antes);
        // All three items remain.
        QCOMPARE(Le("select count(*) from mesa").toInt(), 3);
        for (const char* t : {"fatura", "recarq", "servico", "estfic", "delific"})
            QCOMPARE(Le(QString("select count(*) from %1").arg(t)).toInt(), 0);
    }

    // The window's own button finalizes the order on show.
    void finalizaDaJanela()
    {
        DB_FIXTURE(fx);
        Janelas::RegistraTodas();
        SemImpressao(fx);
        const qint64 p = PedidoFixo();
        Dialogs::Script script;
        // While the window is shown, its finalize button is pressed and the dialog's own result is
        // returned.
        Modal::Override m([](QDialog& d) {
            QCoreApplication::processEvents();
            if (auto* f = qobject_cast<TFormCadPedDeli*>(&d))
                f->SpeedButton7Click();
            return d.result();
        });
        Janelas::AbreCom("TFormCadPedDeli", nullptr, {QString::number(p)});
        QCOMPARE(script.Notices(), QStringList{});
        QCOMPARE(Le("select count(*) from deliped").toInt(), 0);
        // The duplicata uses fatura.nota padded to six digits, and 131 is booked even though
        // nothing was received (recebido 0).
        QCOMPARE(Linhas("select duplicata, valor from recarq"), QStringList{"01-" + Le("select nota from fatura")
                                                                                      .toString()
                                                                                      .rightJustified(6, '0') +
                                                                            "|131"});
    }

    // Where the cash was typed: the change always leaves the cash payment. The
    // other forms passing the total would give change out of a card: refused,
    // naming the slot, nothing booked. Items 126,00 + fee 5,00.
    void pagamentos_data()
    {
        QTest::addColumn<QList<int>>("formas");
        QTest::addColumn<QList<int>>("valores");
        QTest::addColumn<QStringList>("recebiveis");  // form, amount, settled; empty: refused
        // Worked: 100 cash + 50 card = 150 against 131, and the 19 change comes out of the cash:
        // 100 − 19 = 81.
        QTest::newRow("cash 1, change") << QList<int>{1, 2, 0} << QList<int>{100, 50, 0}
                                        << QStringList{"01|81|1", "02|50|1"};
        // With the cash in slot 2, it becomes 50 − 19 = 31, and the card keeps its 100.
        QTest::newRow("card 1, cash 2, change") << QList<int>{2, 1, 0} << QList<int>{100, 50, 0}
                                                << QStringList{"01|31|1", "02|100|1"};
        // Slot 1 holds 0 and books nothing; 120 + 20 = 140 gives 9 change, so the cash is 20 − 9 =
        // 11.
        QTest::newRow("slot 1 empty, card 2, cash 3, change") << QList<int>{1, 2, 1} << QList<int>{0, 120, 20}
                                                              << QStringList{"01|11|1", "02|120|1"};
        // 50 + 31 + 50 is exactly 131, so there is no change; the 31 of form 3 is the one row left
        // unsettled.
        QTest::newRow("cash 3, exact") << QList<int>{2, 3, 1} << QList<int>{50, 31, 50}
                                       << QStringList{"01|50|1", "02|50|1", "03|31|0"};
        // Paying 145 with only 5 in cash cannot give the 14 change, and the next row's 140 with no
        // cash cannot give 9.
        QTest::newRow("card above the total") << QList<int>{2, 1, 0} << QList<int>{140, 5, 0} << QStringList{};
        QTest::newRow("no cash, above together") << QList<int>{3, 2, 0} << QList<int>{100, 40, 0} << QStringList{};
    }
    void pagamentos()
    {
        QFETCH(QList<int>, formas);
        QFETCH(QList<int>, valores);
        QFETCH(QStringList, recebiveis);
        DB_FIXTURE(fx);
        const qint64 p = PedidoFixo();
        // All three slots are written together, so each data row defines the whole payment.
        Logon->Executa("update deliped set fp1 = ?, fp2 = ?, fp3 = ?, recebido = ?, recebido2 = ?, recebido3 = ? "
                       "where id = ?",
                       {formas[0], formas[1], formas[2], valores[0], valores[1], valores[2], p});
        const ResultadoFinalizacao r = FinalizaPedido(p, *Logon);
        if (recebiveis.isEmpty()) {
            const int fp[3] = {formas[0], formas[1], formas[2]};
            const Decimal recebido[3] = {Decimal::FromInt(valores[0]), Decimal::FromInt(valores[1]),
                                         Decimal::FromInt(valores[2])};
            QVERIFY(!r.ok);
            // The expected refusal text comes from RecusaTroco with the same slots and the 131
            // due, and nothing may reach recarq or fatura.
            QCOMPARE(r.mensagem, RecusaTroco(fp, recebido, Decimal::FromInt(131)));
            QCOMPARE(Le("select count(*) from recarq").toInt() + Le("select count(*) from fatura").toInt(), 0);
            return;
        }
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QStringList esperado;
        // Each expected duplicata is the slot prefix joined to this finalization's receipt number.
        for (const QString& e : recebiveis)
            esperado << e.section('|', 0, 0) + "-" + r.venda.cupom + "|" + e.section('|', 1);
        QCOMPARE(Linhas("select duplicata, valor, case when baixa is null then 0 else 1 end from recarq "
                        "order by duplicata"),
                 esperado);
    }

    // Another terminal finalizes the order after this one read it, before this
    // one's transaction (the claim then finds the row gone) or inside it, just
    // before the claim (the claim then conflicts): refused, one sale stays.
    void outroTerminalFinaliza_data()
    {
        QTest::addColumn<bool>("naTransacao");
        QTest::newRow("after the read") << false;
        QTest::newRow("at the claim") << true;
    }
    void outroTerminalFinaliza()
    {
        QFETCH(bool, naTransacao);
        DB_FIXTURE(fx);
        const qint64 p = PedidoFixo("131");
        auto outro = fx.OutroTerminal();
        // This step reads and checks the order; GravaFinalizacao later writes from this snapshot,
        // which the other terminal makes stale.
        const ResultadoFinalizacao lido = ConfereFinalizacao(p, *Logon);
        QVERIFY(lido.conferido);
        bool feito = false;
        // feito makes the other terminal finalize only once, the first time the hook fires.
        const auto finalizaOutro = [&] {
            feito = true;
            QVERIFY(FinalizaPedido(p, *outro).ok);
        };
        if (naTransacao)
            Logon->rastro = [&](const QString& sql, const QVariantList&) {
                if (!feito && sql.contains("delete from DELIPED"))
                    finalizaOutro();
            };
        else
            finalizaOutro();
        const ResultadoFinalizacao r = GravaFinalizacao(lido, *Logon);
        // The hook is cleared before the assertions so their queries cannot trigger it.
        Logon->rastro = nullptr;
        QVERIFY(feito);
        QVERIFY(!r.ok);
        // Exactly one sale remains, the other terminal's: one fatura, 131 in recarq and one
        // delific.
        QCOMPARE(r.mensagem, kPedidoJaFinalizado);
        QCOMPARE(Le("select count(*) from fatura").toInt(), 1);
        QCOMPARE(Linhas("select sum(valor) from recarq"), QStringList{"131"});
        QCOMPARE(Le("select count(*) from delific").toInt(), 1);
    }

    // Refusals change nothing, not even the payment an order without amounts
    // would have been paid with.
    void recusas_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("aviso");
        // Each row breaks one precondition of the seeded order; here 130 received is below the 131
        // due.
        QTest::newRow("amount below") << "update deliped set recebido = 130" << kValorInferior;
        QTest::newRow("no fee") << "update deliped set taxa = 0" << kTaxaObrigatoria;
        QTest::newRow("no deliverer") << "update deliped set vendedor = 0" << kEntregadorObrigatorio;
        QTest::newRow("period closed") << "update contcaixa set caixa = 0"
                                       << "|       Caixa Fechado...  Favor Abrir primeiro o Caixa.       |";
        QTest::newRow("no items") << "delete from mesa" << kPedidoSemItens;
    }
    void recusas()
    {
        QFETCH(QString, sql);
        QFETCH(QString, aviso);
        DB_FIXTURE(fx);
        const qint64 p = PedidoFixo();
        Logon->Executa(sql);
        // The recebido columns are part of the snapshot, so a refusal cannot fill in payment
        // amounts.
        const QString antes = Pedido(p) + Linhas("select recebido, recebido2, recebido3 from deliped").join(';');
        const qint64 itens = Le("select count(*) from mesa").toLongLong();
        const ResultadoFinalizacao r = FinalizaPedido(p, *Logon);
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, aviso);
        QCOMPARE(Pedido(p) + Linhas("select recebido, recebido2, recebido3 from deliped").join(';'), antes);
        QCOMPARE(Le("select count(*) from mesa").toLongLong(), itens);
        for (const char* t : {"fatura", "recarq", "servico", "estfic", "delific"})
            QCOMPARE(Le(QString("select count(*) from %1").arg(t)).toInt(), 0);
    }

    // Two terminals finalize the same order: one sale, the second is told.
    void doisTerminais()
    {
        DB_FIXTURE(fx);
        const qint64 p = PedidoFixo("131");
        auto outro = fx.OutroTerminal();
        // The first finalization succeeds; the second finds the order gone and writes no second
        // sale.
        const ResultadoFinalizacao a = FinalizaPedido(p, *Logon);
        const ResultadoFinalizacao b = FinalizaPedido(p, *outro);
        QVERIFY(a.ok);
        QVERIFY(!b.ok);
        QCOMPARE(Le("select count(*) from fatura").toInt(), 1);
        QCOMPARE(Le("select count(*) from recarq").toInt(), 1);
    }

    // A failure at any statement of the finalization leaves nothing written and the order in place.
    void falhaEmCadaSentenca()
    {
        DB_FIXTURE(fx);
        const qint64 p = PedidoFixo("131");
        int total = 0;
        {
            // Counts the statements of a finalization on a copy of the order.
            const qint64 antes = Logon->statements;
            Transacao t;
            FinalizaPedido(p, *Logon);
            // The loop below expects the order to be present, so this counting run must leave
            // nothing behind when t ends.
            total = int(Logon->statements - antes);
        }
        // At least four statements are required, so the loop cannot pass without injecting a
        // failure.
        QVERIFY(total >= 4);
        for (int n = 1; n <= total; ++n) {
            int k = 0;
            Logon->rastro = [&](const QString& sql, const QVariantList&) {
                // Only the nth statement throws and the earlier ones run, so each pass fails one
                // step further into the finalization.
                if (++k == n)
                    throw SqlError(QStringLiteral("falha injetada"), sql);
            };
            const ResultadoFinalizacao r = FinalizaPedido(p, *Logon);
            // The hook is cleared before the checks so their own queries are not counted or
            // failed.
            Logon->rastro = nullptr;
            QVERIFY2(!r.ok, qPrintable(QString::number(n)));
            // After the failure, the order and its three items are still in place and no table was
            // written.
            QCOMPARE(Le("select count(*) from deliped").toInt(), 1);
            QCOMPARE(Le("select count(*) from mesa").toInt(), 3);
            for (const char* t : {"fatura", "recarq", "servico", "estfic", "delific"})
                QCOMPARE(Le(QString("select count(*) from %1").arg(t)).toInt(), 0);
        }
    }
};

KESTROM_DB_TEST(TestFinalizaDelivery)
#include "TestFinalizaDelivery.moc"
