/*
 * Tests the pre-bill of a comanda at three levels: the pure text builders (column header, item
 * lines, totals), the confirmation that checks a request and marks the comanda, and the
 * interactive command that drives the closing form and, for deliveries, the dispatch form. Each
 * test builds a database with DB_FIXTURE, writes setup.INI, opens a comanda and launches items
 * through the support helpers. It then either calls the builders on a PedidoPreConta, or runs
 * ComandoPreConta with a Simula whose callback fills and answers each dialog. Printouts are caught
 * by PrintCapture and notices by Dialogs::Script, and the rows written are read back with Linhas
 * and Le. The global options, operator access and chosen courier are shared state read by the code
 * under test, so init resets them before every test.
 */
#include "closing/ComandaTeste.h"
#include "closing/FormFecSimples.h"
#include "closing/PreConta.h"
#include "closing/Teclado.h"
#include "closing/FormDelivere.h"
#include "foundation/Config.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Relogio.h"
#include "support/CasosCentavo.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// A fraction item's name of 80 characters.
const QString kFracao = "1/2 CALABRESA COM BORDA DE CATUPIRY E 1/2 PORTUGUESA SEM CEBOLA COM AZEITONAS PR";

// setup.INI with the lines given by number.
QStringList Setup(const QMap<int, QString>& linhas)
{
    // Every line not named stays empty, so a test sets only the lines it needs; each key must be
    // below SetupIni::Total, because s[] indexes the list and does not grow it.
    QStringList s(SetupIni::Total);
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it)
        s[it.key()] = it.value();
    return s;
}

QStringList SetupPadrao()
{
    return Setup({{0, "Taxa de Servico"}, {1, "10"}, {2, "5"}, {3, "S"}, {10, "Obrigado pela preferencia"},
                  {12, "Visualizar"}, {22, "Couvert Artistico"}});
}

// The globals and the cnpj and fax columns feed the printed header, where the fax appears after
// "Telefone :".
void Empresa()
{
    NomeEmpresa = "BAR DO ZE";
    EnderecoEmpresa = "RUA A, 1";
    CidadeEmpresa = "SALVADOR";
    EstadoEmpresa = "BA";
    Logon->Executa("update empresa set cnpj = '12.345.678/0001-90', fax = '(71) 3333-4444'");
}

// The comanda of the printed example: whole and fractional launches of one
// product, an item with add-ons, a fraction and a kit, an advance.
void ComandaExemplo()
{
    // Waiter 7 opens comanda 000012 for two people; the expected waiter line is "Garcon....:JOAO".
    Garcom(7, "JOAO");
    AbreComanda("000012", 7, 2);
    Lanca("000012", "20", "COCA", "1", "5");
    const qint64 pizza = Lanca("000012", "10", "PIZZA", "1", "42,5");
    // The add-ons get no line of their own, and the printed items total of 160,00 leaves them out:
    // 60 + 40 + 42,50 + 15 + 2,50.
    Adicional(pizza, "BACON", "2,5");
    Adicional(pizza, "OVO", "1");
    // This half unit of COCA stays on its own line, while the 1 and the 2 launched at the same
    // price are summed into one line of 3.
    Lanca("000012", "20", "COCA", "0,5", "5");
    // The "/1/2" code marks the fraction; its 80-character name is wrapped over several printed
    // lines.
    Lanca("000012", "/1/2", kFracao, "1", "40");
    Lanca("000012", "20", "COCA", "2", "5");
    Lanca("000012", "*5", "COMBO FAMILIA", "1", "60");
    // The update has no where clause; it sets the one open comanda's advance of 10,00, which
    // prints as "01 DINHEIRO 10,00" and is taken off the amount to receive.
    Logon->Executa("update cabmesa set valor = 10, pagamentoanti = '01 DINHEIRO'");
}

// Lines come ordered by code, with the "*5" kit first, then the fraction and PIZZA, and the
// fractional COCA after the whole one. The fraction name is cut every 37 characters, 37 + 37 + 6 =
// 80, and its values take a line of their own.
const QStringList kItensExemplo{"*5 COMBO FAMILIA    1  60,00   60,00",
                                "1/2 CALABRESA COM BORDA DE CATUPIRY E",
                                " 1/2 PORTUGUESA SEM CEBOLA COM AZEITO",
                                "NAS PR",
                                "                    1  40,00   40,00",
                                "PIZZA               1  42,50   42,50",
                                "COCA                3   5,00   15,00",
                                "COCA              0,5   5,00    2,50"};

// The lines after the items: the totals down to the closing message.
QStringList Totais(const QStringList& texto)
{
    const int de = int(texto.lastIndexOf(QString(37, '='))) + 1;
    const int ate = int(texto.indexOf(QString(37, '-'), de));
    return texto.mid(de, ate - de);
}

// The request carries a fixed moment, so the built text does not depend on the clock.
PedidoPreConta Pedido(int pessoas, bool servico, bool couvert)
{
    PedidoPreConta p;
    p.mesa = "000012";
    p.pessoas = pessoas;
    p.servico = servico;
    p.couvert = couvert;
    p.agora = QDateTime(QDate(2024, 3, 5), QTime(22, 40, 5));
    return p;
}

}  // namespace

class TestPreConta : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before every test function. Access 32 grants the bit that preBillNeedsBit32
    // takes away.
    void init()
    {
        OpcoesSCC4 = OpcoesSCC5 = 0;
        AcessoOperador = 32;
        EntregadorEscolhido.clear();
    }

    // Whole quantities before fractional ones, same product, name and price summed,
    // headings and names by the option bits.
    void itemLines_data()
    {
        // SCC4 512 hides the unit price column and SCC5 256 adds a code column; the rows cover the
        // four combinations.
        QTest::addColumn<int>("scc4");
        QTest::addColumn<int>("scc5");
        QTest::addColumn<QStringList>("linhas");
        // Without the code column, the kit still prints as "*5 COMBO". Code 20 at 5,00 sums 1 + 2
        // into 3. Code 21 at 6,00 keeps its own line although its name is also COCA.
        QTest::newRow("plain") << 0 << 0
                               << QStringList{"DESCRICAO          QTD  VALOR  TOTAL", "*5 COMBO            1  60,00   60,00",
                                              "COCA                3   5,00   15,00", "COCA                1   6,00    6,00",
                                              "COCA              0,5   5,00    2,50"};
        QTest::newRow("code shown") << 0 << 256
                                    << QStringList{"COD   DESCRICAO    QTD  VALOR  TOTAL", "*5 COMBO            1  60,00   60,00",
                                                   "20 COCA             3   5,00   15,00", "21 COCA             1   6,00    6,00",
                                                   "20 COCA           0,5   5,00    2,50"};
        QTest::newRow("unit price hidden") << 512 << 0
                                           << QStringList{"DESCRICAO                QTD   TOTAL", "*5 COMBO                   1   60,00",
                                                          "COCA                       3   15,00", "COCA                       1    6,00",
                                                          "COCA                     0,5    2,50"};
        QTest::newRow("both") << 512 << 256
                              << QStringList{"COD   DESCRICAO          QTD   TOTAL", "*5 COMBO                   1   60,00",
                                             "20 COCA                    3   15,00", "21 COCA                    1    6,00",
                                             "20 COCA                  0,5    2,50"};
    }
    void itemLines()
    {
        QFETCH(int, scc4);
        QFETCH(int, scc5);
        QFETCH(QStringList, linhas);
        // Parse is dereferenced directly, so every literal here must be a valid number with a
        // comma as decimal separator.
        const auto d = [](const char* t) { return *Decimal::Parse(QString::fromLatin1(t)); };
        const QList<ItemPreConta> itens{{"20", "COCA", d("1"), d("5")},   {"21", "COCA", d("1"), d("6")},
                                        {"20", "COCA", d("0,5"), d("5")}, {"20", "COCA", d("2"), d("5")},
                                        {"*5", "COMBO", d("1"), d("60")}};
        Decimal total;
        // The total comes out through the pointer: 60 + 15 + 6 + 2,50 = 83,50. Items that are
        // listed separately are not counted twice.
        QCOMPARE(QStringList{CabecalhoColunas(scc4, scc5)} + LinhasItens(itens, scc4, scc5, &total), linhas);
        QCOMPARE(total, d("83,5"));
    }

    // A weighed line's value and the items total round once to the cent.
    void valorDaLinha_data() { TabelaCentavo(); }
    // TabelaCentavo supplies quantity, price and expected value. The line must end with exactly
    // that value, and the total formatted to two places must equal it, so the line and the total
    // round the same way.
    void valorDaLinha()
    {
        QFETCH(QString, quant);
        QFETCH(QString, preco);
        QFETCH(QString, valor);
        Decimal total;
        const QStringList l = LinhasItens({{"20", "PICANHA", *Decimal::Parse(quant), *Decimal::Parse(preco)}}, 0, 0, &total);
        QCOMPARE(l.size(), 1);
        QVERIFY2(l[0].startsWith("PICANHA") && l[0].endsWith(" " + valor), qPrintable(l[0]));
        QCOMPARE(total.Format(2), valor);
    }

    // The pre-bill a waiter prints: service, couvert and an advance, company
    // header with address and CNPJ; the comanda is marked and JuntaMesa emptied.
    void waiterPrintsThePreBill()
    {
        // Service and couvert are both on in SetupPadrao, and the comanda carries an advance. This
        // shows every part of the totals block in one printout.
        DB_FIXTURE(fx);
        fx.Write("bares/setup.INI", SetupPadrao());
        Empresa();
        ComandaExemplo();
        OpcoesSCC5 = 512 + 128;
        // Joined comandas listed here must be gone once the pre-bill is confirmed.
        JuntaMesa = QStringList{"000012", "000013"};
        Dialogs::Script script;
        PrintCapture cap;
        QStringList padroes;
        // Any dialog other than the closing form is rejected. The form's fields are read before
        // the button is pressed, so the test checks the values the form fills in by itself.
        Simula usuario({}, {}, [&](QDialog& d) {
            auto* f = qobject_cast<TFormFecSimples*>(&d);
            if (!f)
                return int(QDialog::Rejected);
            padroes = QStringList{f->Edit2->text(), f->Edit1->text(), f->Edit12->text(), f->Edit13->text(),
                                  f->Edit15->text(), f->Edit22->text(), f->MaskEdit1->text(), f->Label24->text()};
            f->BitBtn1->click();
            return f->result();
        });
        QVERIFY(ComandoPreConta("000012", "ANA", nullptr));
        // The form opens on the comanda, the two people it was opened with, "S" to both charges,
        // no discount, and a heading of comanda and operator.
        QCOMPARE(padroes, (QStringList{"000012", "2", "S", "S", "N", "0", "", "000012 - ANA"}));
        QCOMPARE(script.Texts(), QStringList{});
        QCOMPARE(JuntaMesa, QStringList{});
        // Accepting the pre-bill sets status 1 and stores people, couvert and service. It leaves
        // fechado and delivery null for a table comanda.
        QCOMPARE(Linhas("select status, climesa, couver, taxa, fechado, delivery from cabmesa"),
                 QStringList{"1|2|S|S||"});
        QCOMPARE(LeConfigLinhas("ingred.INI"), QStringList{"N"});

        QCOMPARE(cap.jobs.size(), 1);
        QStringList texto = cap.Last().text;
        QVERIFY(texto.size() > 11);
        // The closing line carries the current date and time, so it is matched by pattern and then
        // blanked before the whole text is compared exactly.
        QVERIFY(QRegularExpression("^Fechamento:\\d\\d/\\d\\d/\\d\\d   \\d\\d:\\d\\d:\\d\\d$").match(texto[11]).hasMatch());
        texto[11] = "Fechamento:";
        QStringList esperado{"      PRE – FECHAMENTO DA CONTA",
                             "           Seja Bem Vindo",
                             "             BAR DO ZE",
                             "              RUA A, 1",
                             "            SALVADOR BA",
                             "      CNPJ: 12.345.678/0001-90",
                             "     Telefone : (71) 3333-4444",
                             "-------------------------------------",
                             "Com/Mesa..:000012",
                             "Garcon....:JOAO",
                             "Abertura  :20:15:00",
                             "Fechamento:",
                             "=====================================",
                             "DESCRICAO          QTD  VALOR  TOTAL",
                             "====================================="};
        esperado << kItensExemplo;
        // 160,00 items + 16,00 service (10%) + 10,00 couvert (5 × 2) = 186,00. The 10,00 advance
        // leaves 176,00 to receive, split into 88,00 for each of the 2 people.
        esperado << "====================================="
                 << "Total                         160,00"
                 << "Taxa de Servico                16,00"
                 << "Couvert Artistico              10,00"
                 << "                       -------------"
                 << "Total                         186,00"
                 << ""
                 << ""
                 << "01 DINHEIRO                    10,00"
                 << "A Receber                     176,00"
                 << "Desp p/Pessoas [2]             88,00"
                 << "-------------------------------------"
                 << "Obrigado pela preferencia"
                 << "-------------------------------------";
        // The printout ends with eight empty lines.
        for (int i = 0; i < 8; ++i)
            esperado << "";
        QCOMPARE(texto, esperado);
    }

    // People and discount that are no number are refused naming the field, with
    // nothing written or printed; an S/N answer showing "N" takes the "S" typed
    // after it.
    void typedFields()
    {
        DB_FIXTURE(fx);
        QStringList setup = SetupPadrao();
        setup[2] = "0";  // no couvert: "Confirma Couver" shows "N"
        fx.Write("bares/setup.INI", setup);
        Empresa();
        ComandaExemplo();
        Dialogs::Script script;
        PrintCapture cap;
        QStringList antes;
        Simula usuario({}, {}, [&](QDialog& d) {
            auto* f = qobject_cast<TFormFecSimples*>(&d);
            if (!f || !Ativa(*f))
                return int(QDialog::Rejected);
            const QMap<QString, QWidget*> campos{{"Edit1", f->Edit1}, {"Edit22", f->Edit22}, {"BitBtn1", f->BitBtn1}};
            // "abc" in people is refused on Enter, and the select-all then replaces it with 3. The
            // "S" typed after End replaces the "N" shown by the next question. "abc" in the
            // discount is refused when the button is clicked.
            Digita({"<clique:Edit1>", "abc", "<Enter>", "<Ctrl+A>", "3", "<Enter>", "<End>", "S", "<clique:Edit22>", "abc",
                    "<clique:BitBtn1>"},
                   campos);
            // Taken while the discount is still invalid: the row still has the values it was
            // opened with.
            antes = Linhas("select status, climesa, couver from cabmesa");
            // The notices expected below show the discount refused twice before the 10 replaces
            // it.
            Digita({"<Ctrl+A>", "10", "<clique:BitBtn1>"}, campos);
            return f->result();
        });
        QVERIFY(ComandoPreConta("000012", "ANA", nullptr));
        const QString pessoas = "  O campo \"Cliente a mesa\" precisa ser um número: abc  ";
        const QString desconto = "  O campo \"Desconto  (%)\" precisa ser um número: abc  ";
        QCOMPARE(script.Notices(), (QStringList{pessoas, desconto, desconto}));
        QCOMPARE(antes, QStringList{"0|2|N"});
        // The row shows the typed 3 people and the "S" that replaced "N", and the printed text
        // shows the 10% discount.
        QCOMPARE(Linhas("select status, climesa, couver, taxa from cabmesa"), QStringList{"1|3|S|S"});
        QCOMPARE(cap.jobs.size(), 1);
        QVERIFY(cap.Last().text.join('\n').contains("Desconto 10%"));
    }

    // The comanda is pre-billed whatever the printer does, and the cashier is told
    // when nothing came out: before the print set-up answers whether pre-bills
    // print, or when the printout failed. A set-up that says "N" prints nothing
    // by choice and says nothing.
    void nothingPrintedIsTold_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("aviso");  // the last notice, empty for none
        QTest::addColumn<int>("avisos");
        QTest::newRow("before the print set-up") << QStringList() << kPreContaSemConfiguracao << 1;
        QTest::newRow("set-up without the answer") << Setup({{12, "Visualizar"}}) << kPreContaSemConfiguracao << 1;
        QTest::newRow("set-up says N") << Setup({{3, "N"}, {12, "Visualizar"}}) << QString() << 0;
        // No such printer: the print boundary's own error, then what became of the pre-bill.
        QTest::newRow("printer fails") << Setup({{3, "S"}, {12, "IMPRESSORA INEXISTENTE"}}) << kPreContaNaoImpressa
                                       << 2;
    }
    void nothingPrintedIsTold()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, aviso);
        QFETCH(int, avisos);
        DB_FIXTURE(fx);
        if (!setup.isEmpty())
            fx.Write("bares/setup.INI", setup);
        Empresa();
        AbreComanda("000012", 7, 2);
        Lanca("000012", "20", "COCA", "1", "5");
        Dialogs::Script script;
        Simula usuario({}, {}, [&](QDialog& d) {
            auto* f = qobject_cast<TFormFecSimples*>(&d);
            if (!f || !Ativa(*f))
                return int(QDialog::Rejected);
            // Enter from the comanda through the people and both questions to the button.
            Digita({"<Enter>", "<Enter>", "<Enter>", "<Enter>"});
            // The four Enters must leave the focus on the button; rejecting otherwise makes the
            // assertions below fail.
            if (QApplication::focusWidget() != f->BitBtn1)
                return int(QDialog::Rejected);
            Digita({"<clique:BitBtn1>"}, {{"BitBtn1", f->BitBtn1}});
            return f->result();
        });
        QVERIFY(ComandoPreConta("000012", "ANA", nullptr));
        // Status 1 in every row: the comanda is marked whether or not anything was printed.
        QCOMPARE(Linhas("select status from cabmesa"), QStringList{"1"});
        QCOMPARE(script.Notices().size(), avisos);
        // With no notice expected, value(-1) returns an empty string, which matches the empty
        // aviso of the "N" row.
        QCOMPARE(script.Notices().value(avisos - 1), aviso);
    }

    void preBillNeedsBit32()
    {
        DB_FIXTURE(fx);
        AbreComanda("000012");
        // Every one of the 13 low bits except 32.
        AcessoOperador = 8191 - 32;
        JuntaMesa = QStringList{"000012"};
        Dialogs::Script script;
        Simula usuario({}, {});
        // The refusal comes before any dialog opens, and JuntaMesa is left as it was.
        QVERIFY(!ComandoPreConta("000012", "", nullptr));
        QCOMPARE(script.Notices(), QStringList{"  Função não autorizada...  "});
        QCOMPARE(usuario.janelas, 0);
        QCOMPARE(JuntaMesa, QStringList{"000012"});
    }

    void totals_data()
    {
        QTest::addColumn<QString>("itens");       // the one item's price
        QTest::addColumn<QString>("delivery");    // CABMESA.DELIVERY ("" null)
        QTest::addColumn<QString>("delytaxa");
        QTest::addColumn<QString>("minimo");      // Consumacao.INI
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<bool>("servico");
        QTest::addColumn<bool>("couvert");
        QTest::addColumn<int>("pessoas");
        QTest::addColumn<QString>("antecipado");
        QTest::addColumn<int>("scc5");
        QTest::addColumn<QStringList>("linhas");
        const QString traco = "                       -------------";
        // A minimum consumption of 50 over 30 adds "Consumacao 20,00". Service is then charged on
        // 50, 5,00, for 55,00, or 27,50 each for two people.
        QTest::newRow("minimum 50 over 30, service on 50")
            << "30" << "" << "" << "50" << "0" << true << false << 2 << "0" << 0
            << QStringList{"Total                          30,00", "Consumacao                     20,00",
                           "Total                          50,00", "Taxa de Servico                 5,00", traco,
                           "Total                          55,00", "", "", "A Receber                      55,00",
                           "Desp p/Pessoas [2]             27,50"};
        // A delivery fee of 5 drops service and couvert even though both were requested: 30 + 5 =
        // 35.
        QTest::newRow("delivery fee 5: no service, no couvert")
            << "30" << "5" << "5" << "0" << "0" << true << true << 1 << "0" << 0
            << QStringList{"Total                          30,00", "Tx de Entrega                   5,00", traco,
                           "Total                          35,00", "", "", "A Receber                      35,00",
                           "Desp p/Pessoas [1]             35,00"};
        // With delivery 0.01 and no fee, the bill is charged like a table: 3,00 service + 10,00
        // couvert for two, 43,00, 21,50 each.
        QTest::newRow("marker 0.01: service and couvert")
            << "30" << "0.01" << "" << "0" << "0" << true << true << 2 << "0" << 0
            << QStringList{"Total                          30,00", "Taxa de Servico                 3,00",
                           "Couvert Artistico              10,00", traco, "Total                          43,00", "", "",
                           "A Receber                      43,00", "Desp p/Pessoas [2]             21,50"};
        QTest::newRow("fee of 1,00 typed in the dispatch")
            << "30" << "1" << "1" << "0" << "0" << true << false << 1 << "0" << 0
            << QStringList{"Total                          30,00", "Tx de Entrega                   1,00", traco,
                           "Total                          31,00", "", "", "A Receber                      31,00",
                           "Desp p/Pessoas [1]             31,00"};
        // 40 less the 10 advance leaves 30, split 10,00 among 3 people.
        QTest::newRow("advance 10 on 40, 3 people")
            << "40" << "" << "" << "0" << "0" << false << false << 3 << "10" << 0
            << QStringList{"Total                          40,00", "", "", "01 DINHEIRO                    10,00",
                           "A Receber                      30,00", "Desp p/Pessoas [3]             10,00"};
        // 10% of 30 prints as 3,00 and leaves 27,00. No rule or second total is printed when only
        // a discount applies.
        QTest::newRow("discount 10%") << "30" << "" << "" << "0" << "10" << false << false << 1 << "0" << 0
                                      << QStringList{"Total                          30,00",
                                                     "Desconto 10%                    3,00", "", "",
                                                     "A Receber                      27,00",
                                                     "Desp p/Pessoas [1]             27,00"};
        // SCC5 4096 drops the per-person line; the row below drops it for zero people.
        QTest::newRow("SCC5 4096: no share per person")
            << "30" << "" << "" << "0" << "0" << false << false << 2 << "0" << 4096
            << QStringList{"Total                          30,00", "", "", "A Receber                      30,00"};
        QTest::newRow("no people: no share per person")
            << "30" << "" << "" << "0" << "0" << false << false << 0 << "0" << 0
            << QStringList{"Total                          30,00", "", "", "A Receber                      30,00"};
    }
    void totals()
    {
        QFETCH(QString, itens);
        QFETCH(QString, delivery);
        QFETCH(QString, delytaxa);
        QFETCH(QString, minimo);
        QFETCH(QString, desconto);
        QFETCH(bool, servico);
        QFETCH(bool, couvert);
        QFETCH(int, pessoas);
        QFETCH(QString, antecipado);
        QFETCH(int, scc5);
        QFETCH(QStringList, linhas);
        DB_FIXTURE(fx);
        fx.Write("bares/setup.INI", SetupPadrao());
        // The one line of Consumacao.INI is the minimum, "0" for none.
        fx.Write("bares/Consumacao.INI", {minimo});
        AbreComanda("000012");
        Lanca("000012", "10", "PIZZA", "1", itens);
        // An empty string in the table becomes a null QVariant, so the columns are written as null
        // and not as empty text.
        Logon->Executa("update cabmesa set delivery = ?, delytaxa = ?, valor = ?, pagamentoanti = '01 DINHEIRO'",
                       {delivery.isEmpty() ? QVariant() : delivery, delytaxa.isEmpty() ? QVariant() : delytaxa,
                        antecipado});
        PedidoPreConta p = Pedido(pessoas, servico, couvert);
        p.desconto = desconto;
        p.scc5 = scc5;
        QCOMPARE(Totais(TextoPreConta(p, *Logon)), linhas);
    }

    // STATUS 1 after every accepted confirmation, printed or not; refusals write nothing.
    void marks_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("scc5");
        QTest::addColumn<QString>("cozinha");
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<QString>("imprime");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<QString>("linha");   // status|climesa|couver|taxa afterwards
        // The request is for 4 people, with couvert and without service, so an accepted pre-bill
        // always writes "1|4|S|N". A refused one leaves the opened "2|N|N".
        QTest::newRow("open, printed") << 0 << 0 << "0" << "000012" << "S" << "" << "1|4|S|N";
        QTest::newRow("open, not printed") << 0 << 0 << "0" << "000012" << "N" << "" << "1|4|S|N";
        // A comanda already pre-billed is refused unless SCC5 bit 2 is set, as the next row shows.
        QTest::newRow("pre-billed refused") << 1 << 0 << "0" << "000012" << "S" << "  Comanda Fechada..  "
                                            << "1|2|N|N";
        QTest::newRow("pre-billed again with SCC5 bit 2") << 1 << 2 << "0" << "000012" << "S" << "" << "1|4|S|N";
        // Kitchen values 8 and 9 on an item both count as pending remote orders.
        QTest::newRow("remote order 8 pending")
            << 0 << 0 << "8" << "000012" << "S" << "|        Existe pedidos/palms remotos pendentes         |"
            << "0|2|N|N";
        QTest::newRow("remote order 9 pending")
            << 0 << 0 << "9" << "000012" << "S" << "|        Existe pedidos/palms remotos pendentes         |"
            << "0|2|N|N";
        QTest::newRow("not found") << 0 << 0 << "0" << "000099" << "S" << "  Mesa nao localizada.  " << "0|2|N|N";
    }
    void marks()
    {
        QFETCH(int, status);
        QFETCH(int, scc5);
        QFETCH(QString, cozinha);
        QFETCH(QString, mesa);
        QFETCH(QString, imprime);
        QFETCH(QString, recusa);
        QFETCH(QString, linha);
        DB_FIXTURE(fx);
        QStringList setup = SetupPadrao();
        setup[SetupIni::ImprimeConferencia] = imprime;
        fx.Write("bares/setup.INI", setup);
        AbreComanda("000012", 7, 2, status);
        Lanca("000012", "10", "PIZZA", "1", "30", cozinha);
        PedidoPreConta p = Pedido(4, false, true);
        p.mesa = mesa;
        p.scc5 = scc5;
        const ResultadoPreConta r = ConfirmaPreConta(p, *Logon);
        QCOMPARE(r.recusa, recusa);
        // Printing is asked for only when nothing refused the request and line ImprimeConferencia
        // says "S". The text is built exactly when it will print.
        QCOMPARE(r.imprime, recusa.isEmpty() && imprime == "S");
        QCOMPARE(r.texto.isEmpty(), !r.imprime);
        QCOMPARE(Linhas("select status, climesa, couver, taxa from cabmesa"), QStringList{linha});
    }

    void textThatCannotBeBuiltWritesNothing_data()
    {
        QTest::addColumn<QString>("servico");   // setup.INI's service percentage
        QTest::addColumn<QString>("desconto");  // as typed
        QTest::addColumn<int>("pessoas");
        QTest::addColumn<QString>("recusa");
        // A service percentage that is no number is refused with the conversion error itself, not
        // a field notice.
        QTest::newRow("service no number") << "dez" << "0" << 2 << "'dez' não é um valor de ponto flutuante válido";
        QTest::newRow("discount no number") << "10" << "10%" << 2
                                            << "  O campo \"Desconto  (%)\" precisa ser um número: 10%  ";
        QTest::newRow("discount above 100") << "10" << "150" << 2
                                            << "  O campo \"Desconto  (%)\" aceita no máximo 100,00  ";
        // A discount past 100 is refused with the same maximum however large it is.
        QTest::newRow("discount 99999999999") << "10" << "99999999999" << 2
                                              << "  O campo \"Desconto  (%)\" aceita no máximo 100,00  ";
        QTest::newRow("discount negative") << "10" << "-5" << 2
                                           << "  O campo \"Desconto  (%)\" não aceita valor negativo  ";
        // A negative count would print a negative couvert.
        QTest::newRow("people negative") << "10" << "0" << -3
                                         << "  O campo \"Cliente a mesa\" não aceita valor negativo  ";
        // People are bounded at 9.999.
        QTest::newRow("people past the bound") << "10" << "0" << 100000
                                               << "  O campo \"Cliente a mesa\" aceita no máximo 9.999  ";
        QTest::newRow("discount past two decimals")
            << "10" << "12,345" << 2 << "  O campo \"Desconto  (%)\" aceita no máximo 2 casas decimais  ";
    }
    // A charged service that is no number, or a discount that is no percentage,
    // stops before anything is written.
    void textThatCannotBeBuiltWritesNothing()
    {
        QFETCH(QString, servico);
        QFETCH(QString, desconto);
        QFETCH(int, pessoas);
        QFETCH(QString, recusa);
        DB_FIXTURE(fx);
        QStringList setup = SetupPadrao();
        setup[SetupIni::PercentualServico] = servico;
        fx.Write("bares/setup.INI", setup);
        AbreComanda("000012", 7, 2);
        Lanca("000012", "10", "PIZZA", "1", "30");
        PedidoPreConta p = Pedido(pessoas, true, false);
        p.desconto = desconto;
        const ResultadoPreConta r = ConfirmaPreConta(p, *Logon);
        QCOMPARE(r.recusa, recusa);
        // The row keeps the status, people and service it was opened with, whatever the reason for
        // the refusal.
        QCOMPARE(Linhas("select status, climesa, taxa from cabmesa"), QStringList{"0|2|N"});
    }

    // The delivery variant: the dispatch is asked after the checks, and the
    // pre-bill, the dispatch row and the comanda's fee are written together.
    void deliveryVariant_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("dispatch confirmed") << true;
        QTest::newRow("dispatch closed unconfirmed") << false;
    }
    void deliveryVariant()
    {
        QFETCH(bool, confirma);
        // The clock is frozen, so the dates read through Relogio below match the ones the code
        // writes.
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        fx.Write("bares/setup.INI", SetupPadrao());
        Empresa();
        Entregador(3, "ENTREGADOR TESTE");
        // The phone serves as comanda number and as client code; 988776655 fits in an int.
        const QString fone = "988776655";
        Logon->Executa("insert into clientes (codigo, nome, endereco, cendereco, cidade, estado, fax, ref) values "
                       "(?, 'ANA', 'RUA B, 2', 'APTO 3', 'SALVADOR', 'BA', '71 98877-6655', 'PERTO DA PRACA')",
                       {fone.toInt()});
        AbreComanda(fone, 7, 1, 0, fone.toInt());
        Logon->Executa("update cabmesa set obs = 'OBS'");
        Lanca(fone, "10", "PIZZA", "1", "40");
        Dialogs::Script script;
        PrintCapture cap;
        QStringList dadosDespacho;
        Simula usuario({}, {}, [&](QDialog& d) {
            // The dispatch form's fields are read before they are edited, and then filled with
            // time, fee, note and change. When unconfirmed, the form is rejected after filling,
            // and none of it is saved.
            if (auto* e = qobject_cast<TFormDelivere*>(&d)) {
                dadosDespacho = QStringList{e->Edit7->text(), e->Label3->text(), e->Label5->text(), e->Label8->text()};
                e->MaskEdit1->setText("21:30");
                e->Edit1->clear();
                // The fee is typed with a dot; it is stored as 5.5 and saved for the next dispatch
                // as "5,50".
                QTest::keyClicks(e->Edit1, "5.50");  // saved for the next dispatch as "5,50"
                e->Edit2->setText("TOCAR INTERFONE");
                e->Edit4->setText("TROCO P/ 100");
                if (!confirma)
                    return int(QDialog::Rejected);
                e->BitBtn1->click();
                return e->result();
            }
            // Every dialog other than the dispatch form is taken to be the closing form.
            auto* f = qobject_cast<TFormFecSimples*>(&d);
            f->MaskEdit1->setText("S");
            f->Edit13->setText("S");
            f->Edit12->setText("N");
            f->BitBtn1->click();
            return f->result();
        });
        QVERIFY(ComandoPreConta(fone, "ANA", nullptr));
        QCOMPARE(script.Texts(), QStringList{});
        // Both forms opened, the closing form and then the dispatch.
        QCOMPARE(usuario.janelas, 2);
        // The dispatch form opens with the phone, the comanda heading, the items value 40,00 and
        // control number 000001.
        QCOMPARE(dadosDespacho, (QStringList{fone, fone + " - ANA", "40,00", "000001"}));
        // fechado is set whether or not the dispatch was confirmed.
        QVERIFY(!Le("select fechado from cabmesa").isNull());
        QStringList texto = cap.Last().text;
        const int entrega = int(texto.indexOf("Com/Mesa..:" + fone)) + 1;
        QVERIFY(entrega > 0);
        const QString hoje = Relogio::Hoje().toString("dd/MM/yy");
        if (confirma) {
            // Confirmed, the fee goes into delivery and delytaxa. Courier 3 is stored as
            // delyentrega and vendedor, and the dispatch note replaces obs.
            QCOMPARE(Linhas("select status, climesa, taxa, couver, cast(delivery as varchar(20)), delytaxa, delyentrega, "
                            "vendedor, obs from cabmesa"),
                     QStringList{"1|1|S|N|5.500|5.5|3|3|TOCAR INTERFONE"});
            // The dispatch row holds the items value 40,00 in valor and the items plus fee, 40 +
            // 5,50 = 45,50, in motoboy.
            QCOMPARE(Linhas("select codigo, hora, data, cast(valor as varchar(20)), cast(motoboy as varchar(20)), "
                            "cliente from delivere"),
                     QStringList{"3|21:30|" + Relogio::Hoje().toString(Qt::ISODate) + "|40.000|45.500|" + fone
                                 + " - ANA"});
            QCOMPARE(EntregadorEscolhido, QStringLiteral("00003 - ENTREGADOR TESTE"));
            QCOMPARE(LeConfigLinhas("contdeli.INI"), QStringList{"000001"});
            QCOMPARE(LeConfigLinhas("Entregador.INI"), QStringList{"5,50"});
        } else {
            // Unconfirmed, delivery holds 0.010 with no fee and the waiter 7 stays as vendedor. No
            // dispatch row is written and no control counter is saved.
            QCOMPARE(Linhas("select status, taxa, cast(delivery as varchar(20)), delytaxa, vendedor, obs from cabmesa"),
                     QStringList{"1|S|0.010||7|1 " + fone + "OBS"});
            QCOMPARE(Le("select count(*) from delivere").toInt(), 0);
            QVERIFY(!ExisteConfig("contdeli.INI"));
        }
        // The twelve lines after the comanda line leave the courier's name blank when unconfirmed.
        // Control number 000001 is printed in both cases.
        QCOMPARE(texto.mid(entrega, 12),
                 (QStringList{"Entrega.:" + QString(confirma ? "00003 - ENTREGADOR TESTE" : ""),
                              "Controle N.:000001", "Data/Hora da Entrega.:" + hoje + " 20:15:00", "Cliente.:ANA",
                              ":RUA B, 2", ":APTO 3", ":SALVADOR - BA", ":71 98877-6655", "Referenc:PERTO DA PRACA",
                              "Observacao:", "TOCAR INTERFONE", "TROCO P/ 100"}));
        // Confirmed, the fee replaces service: 40 + 5,50 = 45,50. Unconfirmed, service is charged
        // on the items as at a table: 40 + 4,00 = 44,00.
        const QStringList totais = confirma ? QStringList{"Total                          40,00", "Tx de Entrega                   5,50",
                                        "                       -------------", "Total                          45,50",
                                        "", "", "A Receber                      45,50",
                                        "Desp p/Pessoas [1]             45,50"}
                          : QStringList{"Total                          40,00", "Taxa de Servico                 4,00",
                                        "                       -------------", "Total                          44,00",
                                        "", "", "A Receber                      44,00",
                                        "Desp p/Pessoas [1]             44,00"};
        QCOMPARE(Totais(texto), totais);
    }

    // Everything that can refuse the delivery pre-bill is checked before the
    // dispatch is asked for and before anything is written.
    void deliveryRefusedBeforeAnythingIsWritten()
    {
        DB_FIXTURE(fx);
        fx.Write("bares/setup.INI", SetupPadrao());
        Entregador(3, "ENTREGADOR TESTE");
        AbreComanda("988776655", 7, 1);
        // Kitchen value 9 leaves a remote order pending, which refuses the pre-bill.
        Lanca("988776655", "10", "PIZZA", "1", "40", "9");
        Dialogs::Script script;
        PrintCapture cap;
        int despachos = 0;
        Simula usuario({}, {}, [&](QDialog& d) {
            if (qobject_cast<TFormDelivere*>(&d)) {
                ++despachos;
                return int(QDialog::Rejected);
            }
            auto* f = qobject_cast<TFormFecSimples*>(&d);
            f->MaskEdit1->setText("S");
            f->BitBtn1->click();
            return f->result();
        });
        // The return value is not checked here; the notice and the untouched rows below show the
        // refusal.
        ComandoPreConta("988776655", "ANA", nullptr);
        QCOMPARE(script.Notices(), QStringList{"|        Existe pedidos/palms remotos pendentes         |"});
        QCOMPARE(despachos, 0);
        QCOMPARE(cap.jobs.size(), 0);
        // Status 0, null fechado and delivery, no service: nothing was written before the refusal.
        QCOMPARE(Linhas("select status, fechado, delivery, taxa from cabmesa"), QStringList{"0|||N"});
        QCOMPARE(Le("select count(*) from delivere").toInt(), 0);
    }
};

KESTROM_DB_TEST(TestPreConta)
#include "TestPreConta.moc"
