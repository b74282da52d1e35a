/*
 * Checks ConfirmaItem, which books one comanda item without the screen, against a fresh database
 * in each test. It covers the rows written to MESA, ACOMPMESA and CABMESA, the values derived from
 * the typed fields, and the refusals that must leave every table, printer and order counter
 * untouched. Further tests race two terminals and a concurrent table deletion, and check the
 * kitchen ticket's text and where setup.INI routes it. Every test starts from the item built by
 * Picanha and the context from Agora, changes what it needs, and writes setup.INI before
 * launching.
 */
#include "foundation/Config.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "service/Cozinha.h"
#include "service/Lancamento.h"
#include "ComandaFixture.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Foco = FocoLancamento;

// Parses the add-on price from a literal with a decimal comma and dereferences the result, so only
// literals the parser accepts belong here. X holds the mark the tests use to leave an add-on out.
LinhaAcompanha Acomp(const QString& x, const QString& produto, const char* valor)
{
    LinhaAcompanha a;
    a.X = x;
    a.Produto = produto;
    a.Valor = *Decimal::Parse(QString::fromLatin1(valor));
    return a;
}

// Two kept add-ons (one priced 2,50) and one still marked "X", on a PICANHA of 20,00.
ItemComanda Picanha()
{
    // mesa "5" and garcom "007" come back as 000005 and 7. The stored value is the item plus its
    // kept add-ons: 20,00 + 2,50 + 0 = 22,5, with the X-marked BACON left out.
    ItemComanda i;
    i.mesa = "5";
    i.garcom = "007";
    i.codigo = "000012";
    i.quantidade = "2";
    i.valor = "20,00";
    i.cozinha = "1";
    i.nome = "PICANHA";
    i.acompanha = {Acomp("", "QUEIJO 2,50", "2,5"), Acomp("X", "BACON 3,00", "3"), Acomp("", "SEM CEBOLA", "0")};
    return i;
}

ContextoLancamento Agora()
{
    // The first member is the period, 7 here; refusals sets it to 0 for a closed period. Momento
    // gives the fixed moment that the HORA2, ticket and monitor checks expect.
    return {7, Momento()};
}

}  // namespace

// Registered so FocoLancamento can be a data column and be read back by QFETCH.
Q_DECLARE_METATYPE(FocoLancamento)

class TestLancamento : public QObject {
    Q_OBJECT

private slots:
    // The item row, its two add-ons tied by the item's own ID, and the header's time.
    void launchWithTwoAddOns()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        // Default kitchen setup, under which no ticket goes out, as the ticket check below
        // confirms.
        fx.Write("bares/setup.INI", SetupCozinha());
        Dialogs::Script script;
        const ResultadoLancamento r = ConfirmaItem(Picanha(), Agora());
        QVERIFY2(r.lancado, qPrintable(r.mensagens.join('\n')));
        QVERIFY(r.fimComum);
        // A clean launch shows no dialog text.
        QCOMPARE(script.Texts(), QStringList());
        QCOMPARE(r.mesa, QString("000005"));
        QCOMPARE(r.garcom, QString("7"));
        QCOMPARE(r.valor, QString("22,5"));
        QVERIFY(!r.ticket);
        const QString id = QString::number(r.id);
        // A single MESA row. IDMESA is 0 since no ticket was printed, VALOR 22.5 includes the kept
        // add-on, COMPL is empty and VEND comes from waiter 007.
        QCOMPARE(Linhas("select ID, IDMESA, MESA, QUANT, COMPLEMENTO, CODIGO, NOMEP, COZINHA, VALOR, COMPL, VEND "
                        "from MESA"),
                 QStringList{id + "|0|000005|2|0000050000120733|000012|PICANHA|1|22.5||7"});
        // Each kept add-on points at its item through both CODIGO and IDMESA, and its QUANT column
        // holds the add-on's price, 2.5 and 0. BACON, marked X, gets no row.
        QCOMPARE(Linhas("select PRODUTO, CODIGO, IDMESA, QUANT, COD from ACOMPMESA order by ID"),
                 (QStringList{"QUEIJO 2,50|" + id + "|" + id + "|2.5|0", "SEM CEBOLA|" + id + "|" + id + "|0|0"}));
        // The launch stamps HORA2 on table 000005's header.
        QCOMPARE(Linhas("select HORA2 from CABMESA where MESA = '000005'"), QStringList{"14:07:33.000"});
    }

    // What the row stores from the fields as typed.
    void storedValues_data()
    {
        QTest::addColumn<QString>("garcom");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("tamanhos");
        QTest::addColumn<QString>("juntar");
        QTest::addColumn<bool>("promocao");
        QTest::addColumn<QString>("esperado");  // VEND|CODIGO|NOMEP|VALOR; COMPL "=ID" when it is the row's ID
        QTest::newRow("waiter 007") << "007" << "PICANHA" << "000012" << false << "N" << false
                                    << "7|000012|PICANHA|22.5|";
        // When the product carries a large-size price and the size is "3 GRANDE", the size name
        // goes before the product name with two spaces. VALOR still stays 22.5 from the typed
        // 20,00, not vgrande.
        QTest::newRow("size name first") << "7" << "PICANHA" << "000012" << true << "N" << false
                                         << "7|000012|GRANDE  PICANHA|22.5|";
        // JUNTAR 'S' keeps the item apart by writing its own ID in COMPL.
        QTest::newRow("kept apart") << "7" << "PICANHA" << "000012" << false << "S" << false
                                    << "7|000012|PICANHA|22.5|=ID";
        // With the placeholder name and a bare code, the product is looked up. 12 is padded to
        // 000012, the name comes from PRODUTOS, and VALOR is its 30 + 2,50 = 32.5.
        QTest::newRow("unresolved code resolved here") << "7" << "Digite 0 [zero] para pesquisar produto" << "12"
                                                       << false << "N" << false << "7|000012|PICANHA BOVINA|32.5|";
        // With the asterisked code and promocao set, VALOR is 17.5, which is the CUBAGEM of 15 set
        // below plus the 2,50 add-on.
        QTest::newRow("unresolved, promotion") << "7" << "Nome do Produto" << "*12" << false << "N" << true
                                               << "7|000012|PICANHA BOVINA|17.5|";
    }
    void storedValues()
    {
        QFETCH(QString, garcom);
        QFETCH(QString, nome);
        QFETCH(QString, codigo);
        QFETCH(bool, tamanhos);
        QFETCH(QString, juntar);
        QFETCH(bool, promocao);
        QFETCH(QString, esperado);
        DB_FIXTURE(fx);
        SemeiaComanda();
        // Every product gets the same name, a price of 30 and a CUBAGEM of 15, with JUNTAR from
        // the row, so the resolved cases have known numbers.
        Logon->Executa("update PRODUTOS set JUNTAR = ?, NOME = 'PICANHA BOVINA', VALOR = 30, CUBAGEM = 15", {juntar});
        fx.Write("bares/setup.INI", SetupCozinha());
        ItemComanda i = Picanha();
        i.garcom = garcom;
        i.nome = nome;
        i.codigo = codigo;
        i.promocao = promocao;
        // The size is set in every row; only the tamanhos row also gives the product a large-size
        // price.
        i.tamanho = "3 GRANDE";
        if (tamanhos) {
            Produto p;
            p.vgrande = Decimal::FromInt(45);
            i.produto = p;
        }
        Dialogs::Script script;
        const ResultadoLancamento r = ConfirmaItem(i, Agora());
        QVERIFY2(r.lancado, qPrintable(r.mensagens.join('\n')));
        // "=ID" stands for the new row's ID, which is known only after the launch.
        esperado.replace("=ID", QString::number(r.id));
        QCOMPARE(Linhas("select VEND, CODIGO, NOMEP, VALOR, COMPL from MESA"), QStringList{esperado});
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<Foco>("foco");
        QTest::addColumn<bool>("fimComum");
        // Messages are compared exactly, padding spaces included.
        QTest::newRow("period closed on the screen") << "caixa tela" << " Caixa Fechado   " << Foco::Nenhum << false;
        QTest::newRow("period closed by another terminal") << "caixa banco" << " Caixa Fechado   " << Foco::Nenhum
                                                           << false;
        // Each fimComum row ends the common way, with no message and no field to focus.
        QTest::newRow("pre-billed table") << "pre-conta" << "" << Foco::Nenhum << true;
        QTest::newRow("missing table") << "sem mesa" << "" << Foco::Nenhum << true;
        QTest::newRow("table 0") << "mesa 0" << "" << Foco::Nenhum << true;
        QTest::newRow("no table") << "mesa vazia" << "" << Foco::Edit1 << false;
        QTest::newRow("no waiter") << "sem garcom" << " Informar um Atendente   " << Foco::Edit2 << false;
        // A waiter the waiter field refused is no waiter for F2 either.
        QTest::newRow("waiter 8, no such") << "garcom 8" << " Atendente não localizado....   " << Foco::Edit2 << false;
        QTest::newRow("waiter AB") << "garcom AB" << " Atendente não localizado....   " << Foco::Edit2 << false;
        QTest::newRow("no product code") << "sem codigo" << " Informar um Produto   " << Foco::Edit3 << false;
        QTest::newRow("a lone asterisk") << "asterisco" << " Informar um Produto   " << Foco::Edit3 << false;
        QTest::newRow("unresolved code not found") << "nao localizado" << "  Produto não Localizado  " << Foco::Edit3
                                                   << false;
        QTest::newRow("price not a number") << "preco" << "  O campo \"Valor\" precisa ser um número: 2O,00  "
                                            << Foco::Edit5 << false;
        QTest::newRow("negative price") << "preco negativo" << "  O campo \"Valor\" não aceita valor negativo  "
                                        << Foco::Edit5 << false;
    }
    void refusals()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        QFETCH(Foco, foco);
        QFETCH(bool, fimComum);
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", SetupCozinha({{5, "S"}, {13, "Nao Imprimir"}}));
        ItemComanda i = Picanha();
        ContextoLancamento c = Agora();
        // Closed on the screen: the context carries period 0.
        if (caso == "caixa tela")
            c.caixa = 0;
        // Closed elsewhere: the context still says 7, but CONTCAIXA now holds 0.
        if (caso == "caixa banco")
            Logon->Executa("update CONTCAIXA set CAIXA = 0");
        if (caso == "pre-conta")
            Logon->Executa("update CABMESA set STATUS = 1");
        if (caso == "sem mesa")
            i.mesa = "6";
        // A table number of spaces and zeros is refused like a missing table, without a message.
        if (caso == "mesa 0")
            i.mesa = " 000 ";
        if (caso == "mesa vazia")
            i.mesa = "  ";
        if (caso == "sem garcom")
            i.garcom = " ";
        if (caso == "garcom 8")
            i.garcom = "008";
        if (caso == "garcom AB") {
            i.garcom = "AB";  // not taken for waiter 1 either
            Logon->Executa("insert into VENDEDOR (CODIGO, NOME) values (1, 'CAIXA')");
        }
        if (caso == "sem codigo")
            i.codigo = "";
        // An asterisk alone with the placeholder name leaves no code to look up.
        if (caso == "asterisco")
            i.codigo = " * ", i.nome = "Digite 0 [zero] para pesquisar produto";
        if (caso == "nao localizado")
            i.codigo = "99", i.nome = "Nome do Produto";
        if (caso == "preco")
            i.valor = "2O,00";
        if (caso == "preco negativo")
            i.valor = "-20,00";
        Dialogs::Script script;
        PrintCapture cap;
        const ResultadoLancamento r = ConfirmaItem(i, c);
        // Whatever the refusal, nothing is written or printed: no item or add-on row, no HORA2,
        // the header's VENDEDOR still 7, no monitor row, no print job and no order counter.
        QVERIFY(!r.lancado);
        QCOMPARE(r.mensagens, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(r.foco, foco);
        QCOMPARE(r.fimComum, fimComum);
        QCOMPARE(script.Texts(), QStringList());
        QCOMPARE(Linhas("select count(*) from MESA"), QStringList{"0"});
        QCOMPARE(Linhas("select count(*) from ACOMPMESA"), QStringList{"0"});
        QCOMPARE(Linhas("select HORA2 from CABMESA where HORA2 is not null"), QStringList());
        QCOMPARE(Linhas("select VENDEDOR from CABMESA"), QStringList{"7"});
        QCOMPARE(Linhas("select count(*) from COZINHA2"), QStringList{"0"});
        QCOMPARE(cap.jobs.size(), 0);
        QCOMPARE(LeConfigLinhas(kPedidoIni), QStringList());
    }

    // The quantity field: empty launches one; 0, letters and what does not fit
    // the quantity's columns are refused before anything is written.
    void quantities_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");  // QUANT stored; empty when refused
        QTest::addColumn<QString>("mensagem");
        // An empty field books one unit.
        QTest::newRow("empty") << "" << "1" << "";
        QTest::newRow("zero") << "0" << "" << "  O campo \"Quant.\" precisa ser maior que zero  ";
        QTest::newRow("decimal comma") << "2,5" << "2.5" << "";
        // The largest quantity accepted.
        QTest::newRow("largest") << "9999,999" << "9999.999" << "";
        QTest::newRow("a word") << "dois" << "" << "  O campo \"Quant.\" precisa ser um número: dois  ";
        QTest::newRow("digits and letters") << "2x" << "" << "  O campo \"Quant.\" precisa ser um número: 2x  ";
        // Above the maximum, the message names the limit rather than the typed text.
        QTest::newRow("one too many") << "10000" << "" << "Quantidade acima do permitido: o máximo é 9999,999.";
        QTest::newRow("nine nines") << "999999999" << "" << "Quantidade acima do permitido: o máximo é 9999,999.";
    }
    void quantities()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        QFETCH(QString, mensagem);
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", SetupCozinha());
        ItemComanda i = Picanha();
        i.quantidade = digitado;
        Dialogs::Script script;
        const ResultadoLancamento r = ConfirmaItem(i, Agora());
        QCOMPARE(r.lancado, !gravado.isEmpty());
        QCOMPARE(r.mensagens, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // Every quantity refusal sends focus back to the quantity field.
        if (!r.lancado)
            QCOMPARE(r.foco, Foco::Edit4);
        QCOMPARE(Linhas("select QUANT from MESA"), gravado.isEmpty() ? QStringList() : QStringList{gravado});
    }

    // Two terminals launch the same product on one table in the same second: each
    // add-on lands on its own item. Then a third terminal deletes the table while
    // both launch again: nothing lands on the closed table.
    void twoTerminalsAndAClosedTable()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", SetupCozinha());
        // A second connection acting as terminal B, passed to ConfirmaItem as an extra argument.
        auto b = fx.OutroTerminal();
        ItemComanda queijo = Picanha();
        queijo.acompanha = {Acomp("", "QUEIJO", "2")};
        ItemComanda bacon = Picanha();
        bacon.acompanha = {Acomp("", "BACON", "3")};
        const ResultadoLancamento ra = ConfirmaItem(queijo, Agora());
        const ResultadoLancamento rb = ConfirmaItem(bacon, Agora(), *b);
        QVERIFY(ra.lancado && rb.lancado);
        // The two items differ only by their add-on, giving VALOR 20 + 2 = 22 and 20 + 3 = 23. The
        // join requires each add-on's CODIGO to equal its own item's ID, so a crossed add-on would
        // break the pairs.
        QCOMPARE(Linhas("select m.VALOR, a.PRODUTO from MESA m join ACOMPMESA a on a.IDMESA = m.ID "
                        "and a.CODIGO = cast(m.ID as varchar(14)) order by m.ID"),
                 (QStringList{"22|QUEIJO", "23|BACON"}));

        // The closing terminal holds the table's deletion open while A launches.
        std::atomic<int> passo{0};
        const QString banco = fx.Banco();
        // The closing terminal runs on its own thread and connection. It deletes table 000005's
        // header and items inside a transaction, sets passo to 1, and keeps the transaction open
        // for 300 ms before committing; passo is -1 if it could not connect.
        std::thread fecha([&] {
            TLogon c;
            if (!c.Conecta(banco)) {
                passo = -1;
                return;
            }
            {
                Transacao tr(c);
                c.Executa("delete from CABMESA where MESA = '000005'");
                c.Executa("delete from MESA where MESA = '000005'");
                passo = 1;
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                tr.Commit();
            }
            c.Desconecta();
        });
        // The main thread waits until the deletion is in place or the connection has failed; the
        // next check tells the two apart.
        while (passo == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QCOMPARE(int(passo), 1);
        Dialogs::Script script;
        // A launches while the deletion is still uncommitted. B launches only after the join, once
        // the deletion has committed.
        const ResultadoLancamento a2 = ConfirmaItem(queijo, Agora());
        fecha.join();
        const ResultadoLancamento b2 = ConfirmaItem(bacon, Agora(), *b);
        // Neither launch books anything; both end the common way without messages, and MESA stays
        // empty.
        QVERIFY(!a2.lancado && !b2.lancado);
        QVERIFY(a2.fimComum && b2.fimComum);
        QCOMPARE(a2.mensagens + b2.mensagens, QStringList());
        QCOMPARE(Linhas("select count(*) from MESA"), QStringList{"0"});
        QCOMPARE(Linhas("select count(*) from ACOMPMESA a where not exists "
                        "(select 1 from MESA m where m.ID = a.IDMESA)"),
                 QStringList{"2"});  // the first two items' add-ons, left by the closing
    }

    void itemTicketLayout()
    {
        DB_FIXTURE(fx);
        SemeiaComanda();
        // Kitchen tickets are on with "Cozinha Quente" as the first destination, and the order
        // counter starts at 41.
        fx.Write("bares/setup.INI", SetupCozinha({{5, "S"}, {13, "Cozinha Quente"}}));
        fx.Write("bares/pedido.INI", {"41"});
        PrintCapture cap;
        // The printer must be known to the capture to receive the job.
        cap.printers << "Cozinha Quente";
        Dialogs::Script script;
        const ResultadoLancamento r = ConfirmaItem(Picanha(), Agora());
        QVERIFY(r.lancado && r.ticket);
        QCOMPARE(r.pedido, 41);
        QCOMPARE(cap.jobs.size(), 1);
        QCOMPARE(cap.jobs[0].target, QString("Cozinha Quente"));
        // The X-marked BACON is left out of the ticket too, and quantity 2 prints as 002.
        QCOMPARE(cap.jobs[0].Lines(), (QStringList{"*****  Controle Cozinha  *****",
                                                   "             BAR DO ZE",
                                                   QString(29, u'-'),
                                                   "PEDIDO       :41",
                                                   "COMANDA/MESA.:000005",
                                                   "7 JOAO##",
                                                   "05/03/24  -  14:07:33",
                                                   QString(36, u'='),
                                                   "Quant :002",
                                                   "PICANHA",
                                                   "    000 +QUEIJO 2,50",
                                                   "    000 +SEM CEBOLA",
                                                   "",
                                                   QString(37, u'-'),
                                                   "."}));
        // One ticket advances the order counter from 41 to 42.
        QCOMPARE(LeConfigLinhas(kPedidoIni), QStringList{"42"});
        // Once the ticket is out, IDMESA holds the item's ID and COZINHA drops to 0.
        QCOMPARE(Linhas("select IDMESA, COZINHA from MESA"), QStringList{QString::number(r.id) + "|0"});
    }

    // Where the per-item ticket goes, and what the item still owes the kitchen.
    void itemTicketRouting_data()
    {
        QTest::addColumn<QString>("cozinha");
        QTest::addColumn<QString>("envia");     // setup.INI line 5
        QTest::addColumn<QString>("imprime");   // setup.INI line 4
        QTest::addColumn<QString>("destino1");
        QTest::addColumn<QString>("destino2");
        QTest::addColumn<bool>("falha1");       // printer "Cozinha Quente" fails
        QTest::addColumn<QStringList>("papel"); // printers that got a job
        QTest::addColumn<int>("monitor");       // COZINHA2 rows
        QTest::addColumn<QString>("estado");    // MESA.COZINHA afterwards
        QTest::addColumn<bool>("ticket");
        const QString q = "Cozinha Quente", f = "Cozinha Fria", m = "Monitor Cozinha";
        // Kitchen 1 prints only to the first destination; kitchen 5 uses both.
        QTest::newRow("paper") << "1" << "S" << "S" << q << f << false << QStringList{q} << 0 << "0" << true;
        // A destination named "Monitor Cozinha" gets a COZINHA2 row instead of a print job.
        QTest::newRow("monitor") << "1" << "S" << "S" << m << f << false << QStringList{} << 1 << "0" << true;
        QTest::newRow("5: paper and monitor") << "5" << "S" << "S" << q << m << false << QStringList{q} << 1 << "0"
                                              << true;
        QTest::newRow("5: both on paper") << "5" << "S" << "S" << q << f << false << QStringList{q, f} << 0 << "0"
                                          << true;
        // When printer 1 fails, COZINHA keeps 1 and the failure is reported. This holds even for
        // kitchen 5, whose second destination still prints.
        QTest::newRow("printer 1 fails") << "1" << "S" << "S" << q << f << true << QStringList{} << 0 << "1" << true;
        QTest::newRow("5: printer 1 fails") << "5" << "S" << "S" << q << f << true << QStringList{f} << 0 << "1"
                                            << true;
        QTest::newRow("5: printer 1 fails, 2 on monitor") << "5" << "S" << "S" << q << m << true << QStringList{} << 1
                                                          << "1" << true;
        QTest::newRow("batch sending") << "1" << "N" << "S" << q << f << false << QStringList{} << 0 << "1" << false;
        QTest::newRow("kitchen tickets off") << "2" << "S" << "N" << q << f << false << QStringList{} << 0 << "2"
                                             << false;
        // Kitchen 0 owes the kitchen nothing, so no ticket goes out.
        QTest::newRow("no kitchen printer") << "0" << "S" << "S" << q << f << false << QStringList{} << 0 << "0"
                                            << false;
    }
    void itemTicketRouting()
    {
        QFETCH(QString, cozinha);
        QFETCH(QString, envia);
        QFETCH(QString, imprime);
        QFETCH(QString, destino1);
        QFETCH(QString, destino2);
        QFETCH(bool, falha1);
        QFETCH(QStringList, papel);
        QFETCH(int, monitor);
        QFETCH(QString, estado);
        QFETCH(bool, ticket);
        DB_FIXTURE(fx);
        SemeiaComanda();
        fx.Write("bares/setup.INI", SetupCozinha({{4, imprime}, {5, envia}, {13, destino1}, {14, destino2}}));
        PrintCapture cap;
        cap.printers << "Cozinha Quente" << "Cozinha Fria";
        // Jobs sent to "Cozinha Quente" fail inside the capture.
        if (falha1)
            cap.failPrinters = {"Cozinha Quente"};
        Dialogs::Script script;
        ItemComanda i = Picanha();
        i.cozinha = cozinha;
        const ResultadoLancamento r = ConfirmaItem(i, Agora());
        QVERIFY(r.lancado);
        QCOMPARE(r.ticket, ticket);
        QStringList alvos;
        for (const auto& j : cap.jobs)
            alvos << j.target;
        QCOMPARE(alvos, papel);
        // Failed destinations are reported by number, and a failure shows one notice.
        QCOMPARE(r.falharam, falha1 ? QList<int>{1} : QList<int>{});
        QCOMPARE(script.Notices().size(), falha1 ? 1 : 0);
        const QString id = QString::number(r.id);
        // IDMESA holds the item's ID only when a ticket went out, and 0 otherwise.
        QCOMPARE(Linhas("select IDMESA, COZINHA from MESA"), QStringList{(ticket ? id : "0") + "|" + estado});
        QStringList linhasMonitor;
        // Each monitor row carries the table, the waiter, the period, the quantity and the kept
        // add-ons joined by slashes inside parentheses.
        for (int k = 0; k < monitor; ++k)
            linhasMonitor << id + "|3|05/03/24 14:07:33|000005|7|7|PICANHA|2|(QUEIJO 2,50/SEM CEBOLA/)";
        QCOMPARE(Linhas("select IDMESA, GRUPO, HORA, MESA, GARCOM, CAIXA, PRODUTO, QUANT, COMPL from COZINHA2"),
                 linhasMonitor);

        // What a failed printer still owes goes out with the batch command, once.
        if (falha1) {
            // With the capture cleared and the printer working again, the batch command for table
            // 000005 prints what the failure left owed. That is one job to Cozinha Quente, COZINHA
            // back to 0, and no extra monitor row.
            cap.Clear();
            cap.failPrinters.clear();
            const ResultadoCozinha b = ImprimeCozinha("000005", {7, "BAR DO ZE", Momento()});
            QCOMPARE(b.falharam, QList<int>{});
            QCOMPARE(cap.jobs.size(), 1);
            QCOMPARE(cap.jobs[0].target, QString("Cozinha Quente"));
            QCOMPARE(Linhas("select COZINHA from MESA"), QStringList{"0"});
            QCOMPARE(Linhas("select count(*) from COZINHA2"), QStringList{QString::number(monitor)});
        }
    }
};

KESTROM_DB_TEST(TestLancamento)

#include "TestLancamento.moc"
