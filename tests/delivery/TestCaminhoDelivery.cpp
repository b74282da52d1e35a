// A busy night's delivery order walked with the keyboard from the service screen's
// delivery page to the reports: what the screens show, what is stored and what
// is printed are compared at every step.
#include "DeliveryTeste.h"
#include "delivery/FormCadPedDeli.h"
#include "delivery/FormEntCom.h"
#include "delivery/FormPCEDelivere.h"
#include "delivery/FormVenDiaDely.h"
#include "foundation/Janelas.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/FormBalcaoInterno.h"
#include "support/DbFixture.h"
#include "support/Janela.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Sized pizzas 000101 CALABRESA and 000007 MUSSARELA beside the delivery seed,
// customer 9876 ANA on record, period 7 listed for the reports.
void Semeia()
{
    SemeiaDelivery();
    Logon->Executa("update PRODUTOS set NOME = 'CALABRESA', VPEQUENA = 25 where CODIGO = '000101'");
    Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, VFAMILIA, VPEQUENA, CLAS, CLASSE, COMPOSICAO, CUSTO) "
                   "values ('000007', 'MUSSARELA', 38, 52, 29, '1', 4, 'N', 2)");
    Logon->Executa("insert into CLIENTES (ID, CODIGO, NOME, ENDERECO, CENDERECO) "
                   "values (GEN_ID(CLIENTE,1), 9876, 'ANA', 'RUA A, 1', 'CENTRO')");
    Logon->Executa("insert into CONTDATA (ID, CAIXA, DATA) values (GEN_ID(CONTCAIXA, 1), 7, current_date)");
}

// Keys typed into whatever has the focus, each key where the focus is when it comes.
void Digita(const QString& texto)
{
    for (const QChar c : texto)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}
void Tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), k, m);
}
// A field's text typed over: select all, type, Enter.
void Sobre(const QString& texto)
{
    Tecla(Qt::Key_A, Qt::ControlModifier);
    Digita(texto);
    Tecla(Qt::Key_Return);
}

// The item grid as the screen shows it: "code|name|quant|price|total" per row.
QStringList Grade(const QTableWidget* g)
{
    QStringList l;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList c;
        for (int k = 0; k < g->columnCount(); ++k)
            c << (g->item(r, k) ? g->item(r, k)->text() : QString());
        l << c.join('|');
    }
    return l;
}

// The lines of a printout between the line `de` (excluded) and the next line `ate`.
QStringList Entre(const QStringList& linhas, const QString& de, const QString& ate)
{
    const qsizetype i = linhas.indexOf(de);
    if (i < 0)
        return QStringList{"sem a linha " + de} << linhas;
    const qsizetype j = linhas.indexOf(ate, i + 1);
    return linhas.mid(i + 1, j < 0 ? -1 : j - i - 1);
}

// The item block of the note and the receipt, from the grid as shown: the name, then
// quantity, price and total.
QStringList ItensImpressos(const QStringList& grade)
{
    QStringList l;
    for (const QString& linha : grade) {
        const QStringList c = linha.split('|');
        l << c[1] << LinhaItem(QString(), c[2], c[3], c[4]);
    }
    return l;
}

// The kitchen ticket's item block from the grid as shown and each item's add-ons.
QStringList ItensCozinha(const QStringList& grade, const QHash<QString, QStringList>& adicionais)
{
    QStringList l;
    for (const QString& linha : grade) {
        const QStringList c = linha.split('|');
        l << c[2].rightJustified(3, '0') + " " + c[0] << c[1];
        for (const QString& a : adicionais.value(c[0]))
            l << " +" + a;
        l << "- - - - - - - - - - - - - - - - - - -";
    }
    return l;
}

// The deliverer list, reached by Enter from the customer: its first deliverer
// chosen with the arrow key, Enter on to the fee list.
void EscolheEntregador(TFormCadPedDeli& f)
{
    QCOMPARE(QApplication::focusWidget(), f.DBLookupComboBox1);
    Tecla(Qt::Key_Down);
    QCOMPARE(f.DBLookupComboBox1->currentText(), QStringLiteral("MOTOBOY"));
    Tecla(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.DBLookupComboBox2);
}

// The order window on a new order of customer 9876 ANA with fee CENTRO and
// deliverer 3, shown and active, the cursor clicked into the product code.
bool AbreNoCodigo(TFormCadPedDeli& f)
{
    const qint64 p = CriaPedido(*Logon);
    Logon->Executa("update DELIPED set MESA = '009876', NOME = 'ANA', TAXA = 5, VENDEDOR = 3 where ID = ?", {p});
    f.Label1->setText(QString::number(p));
    if (!AtivaJanela(f))
        return false;
    QTest::mouseClick(f.Edit2, Qt::LeftButton);
    return QApplication::focusWidget() == f.Edit2;
}

const QString kCabecalhoItens = QStringLiteral("DESCRICAO          QTD  VALOR  TOTAL");
const QString kRegra = QString(37, '=');
const QString kTracos = QString(37, '-');

}  // namespace

class TestCaminhoDelivery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Janelas::RegistraTodas();
        App::InstalaEnterNosBotoes();
    }
    void init()
    {
        OpcoesSCC4 = 256;  // items deleted without the supervisor
        OpcoesSCC5 = 0;
        NumTerminal = "01";
        NomeEmpresa.clear();
        AcessoOperador = 32;  // the cashier: cash functions
    }

    // The phone attendant takes the order, prints it for the kitchen and the
    // deliverer, edits it after printing and prints again; the cashier finalizes it
    // from the page with the payments brought back and runs the evening's reports.
    void pedidoDaNoite_data()
    {
        QTest::addColumn<bool>("novo");         // a customer typed in, or one on record
        QTest::addColumn<bool>("cartao");       // cash 50 and the rest by card, or all in cash with change
        QTest::addColumn<bool>("acrescenta");   // after printing: an item added, or one removed
        QTest::newRow("new customer, cash, item added") << true << false << true;
        QTest::newRow("customer on record, card, item removed") << false << true << false;
    }
    void pedidoDaNoite()
    {
        QFETCH(bool, novo);
        QFETCH(bool, cartao);
        QFETCH(bool, acrescenta);
        DB_FIXTURE(fx);
        Semeia();
        if (novo)
            Logon->Executa("delete from CLIENTES where CODIGO = 9876");
        Dialogs::Script script;
        PrintCapture cap;
        QStringList grade;  // the item grid as the attendant left it
        QString total;
        qint64 numero = 0;
        int janela = 0;      // order windows opened
        int relatorios = 0;  // the other windows of the page opened
        Modal::Override m([&](QDialog& d) {
            if (auto* f = qobject_cast<TFormCadPedDeli*>(&d)) {
                [&] {
                    QVERIFY(AtivaJanela(*f));
                    if (++janela == 1)
                        Atende(*f, novo, cartao, acrescenta, script, cap, numero, grade, total);
                    else
                        Finaliza(*f, cartao, grade, total, cap);
                }();
            } else if (auto* pc = qobject_cast<TFormPCEDelivere*>(&d)) {
                ++relatorios;
                // Delivery orders are settled by their finalization: nothing is left to account for.
                [&] { QCOMPARE(pc->DBGrid1->rowCount(), 0); }();
            } else if (auto* r = qobject_cast<TRelatorioDelivery*>(&d)) {
                ++relatorios;
                [&] {
                    QVERIFY(AtivaJanela(*r));
                    QTest::mouseClick(r->BotaoImprimir, Qt::LeftButton);
                }();
            }
            if (d.isVisible())
                d.reject();
            return d.result();
        });
        PaginaDelivery pg;
        QVERIFY(AtivaJanela(pg));
        QTest::mouseClick(pg.SpeedButton39, Qt::LeftButton);  // "&Novo Pedido"
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(script.Notices(), QStringList{MensagemTotalAlterado(total)});
        const QString cliente = novo ? QStringLiteral("JOAO DA SILVA") : QStringLiteral("ANA");
        // The page lists the order as the window left it.
        QCOMPARE(pg.DBGrid6->rowCount(), 1);
        QStringList listado;
        const QStringList esperado{QString::number(numero), "009876", "SAIU P/ENTREGA", cliente, total};
        for (int c : {0, 1, 2, 4, 5})
            listado << pg.DBGrid6->item(0, c)->text();
        QCOMPARE(listado, esperado);
        QCOMPARE(Linhas("select nome, endereco, cendereco, cidade, estado, cep, ref from clientes where codigo = 9876"),
                 QStringList{novo ? "JOAO DA SILVA|RUA DAS FLORES, 12|ICARAI|NITEROI|RJ|24220000|PORTAO AZUL"
                                  : "ANA|RUA NOVA, 5|CENTRO||||"});
        if (novo)
            QCOMPARE(Le("select ddd from clientes where codigo = 9876").toInt(), 21);
        QCOMPARE(Linhas("select obs from deliped"), QStringList{"TROCO PARA 100"});

        // The cashier, the deliverer back: the order typed in, the payments brought back.
        script.Type(QString::number(numero));
        QTest::mouseClick(pg.SpeedButton35, Qt::LeftButton);  // "&Finalizar Retorno/Pagamento"
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(janela, 2);
        QCOMPARE(script.Notices(), QStringList{MensagemTotalAlterado(total)});
        QCOMPARE(pg.DBGrid6->rowCount(), 0);
        const QString nr = Le("select nota from fatura").toString().rightJustified(6, '0');
        const QString n = QString::number(nr.toInt());
        const QStringList recibo = cap.Lines();
        QVERIFY2(recibo.contains("Pedido:" + QString::number(numero) + "  Fone:009876 Cupom:" + nr),
                 qPrintable(recibo.join('\n')));
        QVERIFY(recibo.contains("Cliente:" + cliente));
        const QString itens = acrescenta ? "86,00" : "73,00";
        QStringList pagos;
        if (cartao)
            pagos << LinhaValor("DINHEIRO", "50,00") << LinhaValor("CARTAO", "28,00");
        else
            pagos << LinhaValor("DINHEIRO", total);
        const QStringList conta = QStringList{kRegra} + ItensImpressos(grade) + QStringList{kRegra} +
                                  QStringList{LinhaValor("Total", itens), LinhaValor("Tx de Entrega", "5,00")} + pagos +
                                  QStringList{LinhaValor("Recebido", total)};
        QCOMPARE(Entre(recibo, kCabecalhoItens, kTracos), conta);

        // The sale's rows, each figure as the screen and the receipt showed it.
        const QString sItens = acrescenta ? "86" : "73";
        const QString fatura =
            QStringList{QString::number(nr.toInt()), "7", cliente, sItens, "3", QString::number(nr.toInt()), "3", "5", "1"}.join('|');
        QCOMPARE(Linhas("select nota, caixa, cliente, valor, vendedor, comanda, delyentrega, delytaxa, terminal "
                        "from fatura"),
                 QStringList{fatura});
        QStringList recarq;
        if (cartao)
            recarq << "01-" + nr + "|50|S" << "02-" + nr + "|28|S";
        else
            recarq << "01-" + nr + "|" + (acrescenta ? "91" : "78") + "|S";
        QCOMPARE(Linhas("select duplicata, valor, cast(iif(baixa is null, 'N', 'S') as varchar(1)) from recarq "
                        "where codigo = 9876 and nfiscal = ? and caixa = 7 and terminal = 1 order by duplicata",
                        {nr}),
                 recarq);
        QCOMPARE(Linhas("select tipo, valor, codigo, controle from servico"), QStringList{"9|5|3|" + n});
        QCOMPARE(Linhas("select codigo, valorentrega, comissao from delific"),
                 QStringList{"3|" + sItens + "|" + (acrescenta ? "91" : "78")});
        QStringList estoque{"000012|2|23|" + n, "/101/7/|1|27|" + n, "000101|0.5|27|", "000007|0.5|27|"};
        estoque << (acrescenta ? QStringList{"000301|1|5|" + n, "000302|1|8|" + n} : QStringList{});
        QCOMPARE(Linhas("select codigo, saida, valor, coalesce(nfiscal, '') from estfic where pedido = ? order by id",
                        {nr}),
                 estoque);
        for (const char* t : {"deliped", "mesa", "cozinha2"})
            QCOMPARE(Le(QString("select count(*) from %1").arg(t)).toInt(), 0);

        // The evening's delivery reports, each on its first choices.
        QTest::mouseClick(pg.SpeedButton45, Qt::LeftButton);  // "Prestação Contas Entregas"
        cap.Clear();
        QTest::mouseClick(pg.SpeedButton40, Qt::LeftButton);  // "Comissao Entrega"
        const QStringList comissao = cap.Lines();
        QVERIFY2(comissao.contains(LinhaValor("Total", "5,00")), qPrintable(comissao.join('\n')));
        QVERIFY2(std::any_of(comissao.begin(), comissao.end(),
                             [&](const QString& l) { return l.contains(" " + n + " ") && l.contains("5,00"); }),
                 qPrintable(comissao.join('\n')));
        cap.Clear();
        QTest::mouseClick(pg.SpeedButton41, Qt::LeftButton);  // "Rel Vendas"
        const QStringList vendas = cap.Lines();
        QVERIFY2(vendas.contains(CompletaEspacos(AlinhaDireita("0", 6, Decimal::FromInt(nr.toInt())) + " " + cliente, 27) +
                                 " " + AlinhaDireita("0.00", 8, *Decimal::Parse(sItens))),
                 qPrintable(vendas.join('\n')));
        QVERIFY(vendas.contains(CompletaEspacos("VALOR ENTREGAS", 27) + " " + AlinhaDireita("0.00", 8, Decimal::FromInt(5))));
        QVERIFY(vendas.contains(CompletaEspacos("TOTAL", 27) + " " + AlinhaDireita("0.00", 8, *Decimal::Parse(QString(acrescenta ? "91" : "78")))));
        QCOMPARE(relatorios, 3);
        QCOMPARE(script.Notices(), QStringList{MensagemTotalAlterado(total)});
    }

    // Prices may be edited: a price typed over the one the size proposed is the
    // price stored, shown and printed; a size chosen after it prices again.
    void precoDigitadoNoTamanho_data()
    {
        QTest::addColumn<QString>("teclas");  // after "101": the rest of the code, then keys ("\r": Enter)
        QTest::addColumn<QString>("gravado");
        QTest::newRow("typed over the size's price") << "\r\r\r45\r" << "FAMILIA  CALABRESA|45";
        QTest::newRow("half-and-half typed over") << "/7/\r\r\r40\r" << "FAMILIA  1/2-CALABRESA 1/2-MUSSARELA|40";
        QTest::newRow("size's price kept") << "\r\r\r\r" << "FAMILIA  CALABRESA|50";
    }
    void precoDigitadoNoTamanho()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, gravado);
        DB_FIXTURE(fx);
        Semeia();
        OpcoesSCC5 = 4;
        Dialogs::Script script;
        PrintCapture cap;
        TFormCadPedDeli f;
        QVERIFY(AbreNoCodigo(f));
        Digita(teclas.startsWith('/') ? "/101" : "101");
        for (const QChar c : teclas) {
            if (c == '\r')
                Tecla(Qt::Key_Return);
            else
                Digita(QString(c));
        }
        QCOMPARE(script.Notices(), QStringList{});
        QCOMPARE(Linhas("select nomep, valor from mesa"), QStringList{gravado});
        QCOMPARE(f.DBGrid1->item(0, 3)->text(), gravado.section('|', 1) + ",00");
    }

    // Enter in a field without a step of its own goes on to the next field, as
    // in every other: it never presses the item line's "Confirma" in its place.
    void enterSegue()
    {
        DB_FIXTURE(fx);
        Semeia();
        const qint64 p = CriaPedido(*Logon);
        Dialogs::Script script;
        TFormCadPedDeli f;
        f.Label1->setText(QString::number(p));
        QVERIFY(AtivaJanela(f));
        Digita("9876");
        Tecla(Qt::Key_Return);
        // The deliverer chosen, Enter: the fee, Enter: the product code.
        for (int i = 0; i < 8; ++i)
            Tecla(Qt::Key_Return);
        EscolheEntregador(f);
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        // The observation remembered while the item is on the line.
        Digita("12");
        Tecla(Qt::Key_Return);
        QTest::mouseClick(f.DBEdit11, Qt::LeftButton);
        Digita("sem troco");
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        QCOMPARE(Le("select count(*) from mesa").toInt(), 0);
        // A name typed over the product's, Enter: the quantity, typed after it.
        Tecla(Qt::Key_Return);
        QTest::mouseClick(f.Edit3, Qt::LeftButton);
        Tecla(Qt::Key_End);
        Digita(" duplo");
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Edit4);
        QCOMPARE(Le("select count(*) from mesa").toInt(), 0);
        Digita("2");
        Tecla(Qt::Key_Return);
        QCOMPARE(script.Notices(), QStringList{});
        QCOMPARE(Linhas("select nomep, quant from mesa"), QStringList{"X-BURGUER duplo|2"});
    }

    // An add-on typed and left in its field goes with the item however the
    // panel is left (the button "Incluir", "Confirma", a click back on the
    // quantity), reaches the kitchen, and never rides on the next item.
    void adicionalDigitado_data()
    {
        QTest::addColumn<QString>("saida");
        QTest::newRow("Incluir") << "incluir";
        QTest::newRow("Confirma") << "confirma";
        QTest::newRow("click on the quantity") << "quantidade";
    }
    void adicionalDigitado()
    {
        QFETCH(QString, saida);
        DB_FIXTURE(fx);
        Semeia();
        Dialogs::Script script;
        PrintCapture cap;
        TFormCadPedDeli f;
        QVERIFY(AbreNoCodigo(f));
        Digita("12");
        Tecla(Qt::Key_Return);
        Digita("2");
        QTest::mouseClick(f.SpeedButton4, Qt::LeftButton);  // "Poçoes"
        Digita("bem passado");
        if (saida == "incluir") {
            QTest::mouseClick(f.SpeedButton13, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), f.Edit4);
            const int ultima = f.DBGrid4->rowCount() - 1;
            QCOMPARE(f.DBGrid4->item(ultima, 1)->text(), QStringLiteral("BEM PASSADO"));
            QCOMPARE(f.DBGrid4->item(ultima, 0)->text(), QString());
            Tecla(Qt::Key_Return);
        } else if (saida == "confirma") {
            QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
        } else {
            QTest::mouseClick(f.Edit4, Qt::LeftButton);
            QVERIFY(!f.Panel3->isVisible());
            Tecla(Qt::Key_Return);
        }
        // Another item begun with an add-on typed, then left for a drink.
        QTest::mouseClick(f.Edit2, Qt::LeftButton);
        Digita("12");
        Tecla(Qt::Key_Return);
        QTest::mouseClick(f.SpeedButton4, Qt::LeftButton);
        Digita("sem sal");
        QTest::mouseClick(f.Edit2, Qt::LeftButton);
        Tecla(Qt::Key_A, Qt::ControlModifier);
        Digita("301");
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Return);
        QCOMPARE(script.Notices(), QStringList{});
        QCOMPARE(Linhas("select m.codigo, m.quant, a.produto from mesa m left join acompmesa a on a.idmesa = m.id "
                        "order by m.id"),
                 (QStringList{"000012|2|BEM PASSADO", "000301|1|"}));
        QTest::mouseClick(f.SpeedButton5, Qt::LeftButton);
        const QStringList ticket{kRegra,      "002 000012", "X-BURGUER", " +BEM PASSADO", "- - - - - - - - - - - - - - - - - - -",
                                 "001 000301", "REFRI",      "- - - - - - - - - - - - - - - - - - -"};
        QCOMPARE(Entre(cap.Lines(), "QTD  COD  DESCRICAO   ", "."), ticket);
    }

private:
    // The phone attendant's part, in the order window opened by "&Novo Pedido".
    static void Atende(TFormCadPedDeli& f, bool novo, bool cartao, bool acrescenta, Dialogs::Script& script,
                       PrintCapture& cap, qint64& numero, QStringList& gradeFinal, QString& totalFinal)
    {
        numero = f.Pedido();
        QCOMPARE(QApplication::focusWidget(), f.Edit1);
        Digita("9876");
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.DBEdit2);
        QCOMPARE(f.Edit1->text(), QStringLiteral("009876"));
        if (novo) {
            QCOMPARE(f.DBEdit2->text(), QString());
            for (const char* t : {"joao da silva", "rua das flores, 12", "icarai", "niteroi", "rj", "24220000", "21",
                                  "portao azul"})
                Sobre(t);
        } else {
            QCOMPARE(f.DBEdit2->text(), QStringLiteral("ANA"));
            // She moved: the address typed over.
            Tecla(Qt::Key_Return);
            QCOMPARE(f.DBEdit3->text(), QStringLiteral("RUA A, 1"));
            Sobre("rua nova, 5");
            for (int i = 0; i < 6; ++i)
                Tecla(Qt::Key_Return);
        }
        EscolheEntregador(f);
        Tecla(Qt::Key_Down);
        QCOMPARE(f.DBLookupComboBox2->currentText(), QStringLiteral("CENTRO  5,00"));
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        QTest::mouseClick(f.DBEdit11, Qt::LeftButton);  // the observation
        Digita("troco para 100");
        QTest::mouseClick(f.Edit2, Qt::LeftButton);

        // Two X-BURGUER with CATUPIRY chosen and SEM CEBOLA typed, the quantity typed over the preset.
        Digita("12");
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Edit4);
        QCOMPARE(f.Edit4->text(), QStringLiteral("1"));
        QTest::mouseClick(f.SpeedButton4, Qt::LeftButton);  // "Poçoes"
        QCOMPARE(QApplication::focusWidget(), f.Edit44);
        Digita("sem cebola");
        Tecla(Qt::Key_Return);
        QCOMPARE(f.DBGrid4->rowCount(), 3);
        const QRect catupiry = f.DBGrid4->visualRect(f.DBGrid4->model()->index(0, 1));
        QCOMPARE(f.DBGrid4->item(0, 1)->text(), QStringLiteral("CATUPIRY 3,00"));
        // A double click as the desktop delivers it: a click, then the double click.
        QTest::mouseClick(f.DBGrid4->viewport(), Qt::LeftButton, {}, catupiry.center());
        QTest::mouseDClick(f.DBGrid4->viewport(), Qt::LeftButton, {}, catupiry.center());
        QCOMPARE(f.DBGrid4->item(0, 0)->text(), QString());
        Tecla(Qt::Key_Return);  // from the add-on grid to the quantity
        QCOMPARE(QApplication::focusWidget(), f.Edit4);
        Digita("2");  // over the preset 1
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        // A half-and-half typed, at the size PEQUENA.
        Digita("/101/7/");
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.ComboBox1);
        for (int i = 0; i < 3; ++i)
            Tecla(Qt::Key_Down);
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("4 PEQUENA"));
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Edit4);
        QCOMPARE(f.Edit5->text(), QStringLiteral("27,00"));
        Tecla(Qt::Key_Return);
        // A drink at its preset quantity.
        Digita("301");
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Return);
        QCOMPARE(script.Notices(), QStringList{});
        const QStringList grade{"000012|X-BURGUER|2|23,00|46,00",
                                "/101/7/|PEQUENA  1/2-CALABRESA 1/2-MUSSARELA|1|27,00|27,00",
                                "000301|REFRI|1|5,00|5,00"};
        QCOMPARE(Grade(f.DBGrid1), grade);
        QCOMPARE(f.Label7->text(), QStringLiteral("83,00"));
        QCOMPARE(Linhas("select m.codigo, m.nomep, m.quant, m.valor from mesa m where m.mesa = ? order by m.id",
                        {MesaPedido(numero)}),
                 (QStringList{"000012|X-BURGUER|2|23", "/101/7/|PEQUENA  1/2-CALABRESA 1/2-MUSSARELA|1|27",
                              "000301|REFRI|1|5"}));
        QCOMPARE(Linhas("select a.produto, a.quant from acompmesa a join mesa m on m.id = a.idmesa order by a.id"),
                 (QStringList{"CATUPIRY 3,00|3", "SEM CEBOLA|0"}));
        const QString cliente = novo ? QStringLiteral("JOAO DA SILVA") : QStringLiteral("ANA");

        // The payment: cash 100,00 with change, or cash 50,00 and the rest by card.
        QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);  // "Forma de Pagamento"
        QCOMPARE(QApplication::focusWidget(), f.DBLookupComboBox3);
        QCOMPARE(f.DBLookupComboBox3->currentText(), QStringLiteral("DINHEIRO"));
        QCOMPARE(f.DBEdit10->text(), QStringLiteral("83,00"));
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.DBEdit10);
        Digita(cartao ? "50" : "100");
        Tecla(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.DBLookupComboBox4);
        QCOMPARE(f.DBLookupComboBox4->currentText(), QStringLiteral("CARTAO"));
        QCOMPARE(f.DBEdit12->text(), cartao ? QStringLiteral("33,00") : QStringLiteral("0,00"));
        QCOMPARE(f.Label9->text() + " " + f.Label10->text(),
                 cartao ? QStringLiteral("Troco 0,00") : QStringLiteral("Troco 17,00"));
        QTest::mouseClick(f.SpeedButton12, Qt::LeftButton);  // "Confirmar"
        QVERIFY(!f.Panel7->isVisible());
        QCOMPARE(Linhas("select fp1, recebido, fp2, recebido2, fp3, recebido3 from deliped"),
                 QStringList{cartao ? "1|50|2|33|3|0" : "1|100|2|0|3|0"});
        QCOMPARE(script.Notices(), QStringList{});

        // The kitchen ticket and the delivery note, each item as the grid shows it.
        const QHash<QString, QStringList> adicionais{{"000012", {"CATUPIRY 3,00", "SEM CEBOLA"}}};
        const auto imprime = [&](QPushButton* botao) {
            cap.Clear();
            QTest::mouseClick(botao, Qt::LeftButton);
            return cap.Lines();
        };
        const auto cozinha = [&](const QStringList& grade) {
            const QStringList ticket = imprime(f.SpeedButton5);
            QCOMPARE(Linhas("select status from deliped"), QStringList{"MONTANDO"});
            for (const QString& l : QStringList{"PEDIDO       :" + QString::number(numero), "Telefone    .:009876", cliente})
                QVERIFY2(ticket.contains(l), qPrintable(l + "\n" + ticket.join('\n')));
            QCOMPARE(Entre(ticket, "QTD  COD  DESCRICAO   ", "."), QStringList{kRegra} + ItensCozinha(grade, adicionais));
        };
        const auto entrega = [&](const QStringList& grade, const QString& itens, const QString& total,
                                 const QStringList& pagos, const QString& troco) {
            const QStringList nota = imprime(f.SpeedButton6);
            QCOMPARE(Linhas("select status from deliped"), QStringList{"SAIU P/ENTREGA"});
            for (const QString& l : QStringList{"Pedido..: " + QString::number(numero), "Telefone: 009876", "Cliente.: " + cliente,
                                     QString("Endereco: ") + (novo ? "RUA DAS FLORES, 12" : "RUA NOVA, 5"),
                                     QString("Bairro..: ") + (novo ? "ICARAI" : "CENTRO"), QString("MOTOBOY")})
                QVERIFY2(nota.contains(l), qPrintable(l + "\n" + nota.join('\n')));
            if (novo)
                QCOMPARE(Entre(nota, "Cidade..: NITEROI - RJ", "Observacao:"), (QStringList{"Referenc:", "  PORTAO AZUL"}));
            QCOMPARE(Entre(nota, "Observacao:", kRegra), QStringList{"TROCO PARA 100"});
            QStringList recebido{LinhaValor("Recebido", cartao ? total : "100,00")};
            if (!troco.isEmpty())
                recebido << LinhaValor("Troco", troco);
            const QStringList conta = QStringList{kRegra} + ItensImpressos(grade) + QStringList{kRegra} +
                                      QStringList{LinhaValor("Total", itens), LinhaValor("Tx de Entrega", "5,00")} +
                                      QStringList{LinhaValor("Sub-Total", total)} + pagos + recebido;
            QCOMPARE(Entre(nota, kCabecalhoItens, kTracos), conta);
        };
        cozinha(grade);
        entrega(grade, "78,00", "83,00",
                cartao ? QStringList{LinhaValor("DINHEIRO", "50,00"), LinhaValor("CARTAO", "33,00")}
                       : QStringList{LinhaValor("DINHEIRO", "100,00")},
                cartao ? QString() : QStringLiteral("17,00"));
        QCOMPARE(script.Notices(), QStringList{});

        // After printing: fries added, or the drink taken off.
        QStringList depois = grade;
        if (acrescenta) {
            QTest::mouseClick(f.Edit2, Qt::LeftButton);
            Digita("302");
            Tecla(Qt::Key_Return);
            Tecla(Qt::Key_Return);
            depois << "000302|BATATA|1|8,00|8,00";
        } else {
            const QRect refri = f.DBGrid1->visualRect(f.DBGrid1->model()->index(2, 1));
            QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, refri.center());
            script.Answer(true);
            QTest::mouseClick(f.SpeedButton10, Qt::LeftButton);  // "&Excluir"
            QCOMPARE(script.Questions(), QStringList{"Deseja Excluir Este Registro ?"});
            depois.removeLast();
        }
        QCOMPARE(Grade(f.DBGrid1), depois);
        totalFinal = acrescenta ? QStringLiteral("91,00") : QStringLiteral("78,00");
        QCOMPARE(f.Label7->text(), totalFinal);
        // The kitchen gets the order as it is now; the note first shows the new
        // total against the payment.
        cozinha(depois);
        QCOMPARE(script.Notices(), QStringList{});
        QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
        QCOMPARE(script.Notices(), QStringList{MensagemTotalAlterado(totalFinal)});
        QVERIFY(f.Panel7->isVisible());
        if (cartao) {
            // The card charges what is due now.
            QTest::mouseClick(f.DBEdit12, Qt::LeftButton);
            Tecla(Qt::Key_A, Qt::ControlModifier);
            Digita("28");
            Tecla(Qt::Key_Return);
            QCOMPARE(f.Label9->text() + " " + f.Label10->text(), QStringLiteral("Troco 0,00"));
        } else {
            QCOMPARE(f.Label9->text() + " " + f.Label10->text(),
                     acrescenta ? QStringLiteral("Troco 9,00") : QStringLiteral("Troco 22,00"));
        }
        QTest::mouseClick(f.SpeedButton12, Qt::LeftButton);  // "Confirmar"
        const QString itensDepois = acrescenta ? QStringLiteral("86,00") : QStringLiteral("73,00");
        entrega(depois, itensDepois, totalFinal,
                cartao ? QStringList{LinhaValor("DINHEIRO", "50,00"), LinhaValor("CARTAO", "28,00")}
                       : QStringList{LinhaValor("DINHEIRO", "100,00")},
                cartao ? QString() : (acrescenta ? QStringLiteral("9,00") : QStringLiteral("22,00")));
        QCOMPARE(Linhas("select cast(valor as varchar(20)) from deliped"), QStringList{QString(totalFinal).replace(',', '.')});
        gradeFinal = depois;
        QTest::mouseClick(f.SpeedButton8, Qt::LeftButton);  // "Sair"
        QVERIFY(!f.isVisible());
    }

    // The cashier's part, in the order window opened by "&Finalizar Retorno/Pagamento":
    // the payments brought back typed, then the finalization and its receipt.
    static void Finaliza(TFormCadPedDeli& f, bool cartao, const QStringList& grade, const QString& total,
                         PrintCapture& cap)
    {
        QCOMPARE(Grade(f.DBGrid1), grade);
        QCOMPARE(f.Label7->text(), total);
        if (!cartao) {
            // The customer paid the exact amount in cash after all.
            QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
            QCOMPARE(f.DBEdit10->text(), QStringLiteral("100,00"));
            Tecla(Qt::Key_Return);
            Digita(total);
            Tecla(Qt::Key_Return);
            QCOMPARE(f.Label9->text() + " " + f.Label10->text(), QStringLiteral("Troco 0,00"));
            QTest::mouseClick(f.SpeedButton12, Qt::LeftButton);
        }
        cap.Clear();
        QTest::mouseClick(f.SpeedButton7, Qt::LeftButton);  // "&Finalizar Retorno/Pagamento"
        QVERIFY(!f.isVisible());
    }
};

KESTROM_DB_TEST(TestCaminhoDelivery)
#include "TestCaminhoDelivery.moc"
