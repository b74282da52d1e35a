#include "DeliveryTeste.h"
#include "delivery/FormCadPedDeli.h"
#include "finance/Fechamento.h"
#include "finance/FormReCupom.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Two pizzas sold by size, two pastries without sizes, and an order of customer
// 9876 ANA with fee CENTRO 5,00 and deliverer 3 chosen, no item yet.
qint64 PedidoVazio()
{
    SemeiaDelivery();
    Logon->Executa("update PRODUTOS set NOME = 'CALABRESA', VALOR = 35, VFAMILIA = 50, VGRANDE = 40, VPEQUENA = 25 "
                   "where CODIGO = '000012'");
    const auto produto = [](const char* codigo, const char* nome, int valor, int vpequena) {
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, VPEQUENA, CLAS, CLASSE, COMPOSICAO, CUSTO) "
                       "values (?, ?, ?, ?, '1', 4, 'N', 2)",
                       {codigo, nome, valor, vpequena});
    };
    produto("000007", "MUSSARELA", 38, 29);
    produto("000020", "ESFIHA CARNE", 4, 0);
    produto("000021", "ESFIHA QUEIJO", 5, 0);
    Logon->Executa("insert into CLIENTES (ID, CODIGO, NOME) values (GEN_ID(CLIENTE,1), 9876, 'ANA')");
    const qint64 p = CriaPedido(*Logon);
    Logon->Executa("update DELIPED set MESA = '009876', NOME = 'ANA', TAXA = 5, VENDEDOR = 3 where ID = ?", {p});
    return p;
}

// The `n` lines of a printout that follow its line `cabeca`.
QStringList Depois(const QStringList& linhas, const QString& cabeca, int n)
{
    const qsizetype i = linhas.indexOf(cabeca);
    return i < 0 ? QStringList{"sem a linha " + cabeca} << linhas : linhas.mid(i + 1, n);
}

}  // namespace

// A half-and-half typed into the delivery order's code field reaches the kitchen,
// the deliverer, the customer and the cash report with both halves and its size.
class TestMeiaMeia : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        OpcoesSCC4 = OpcoesSCC5 = 0;
        NumTerminal = "01";
    }

    void fracaoDigitada_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("tamanho");  // arrow keys down the size list; -1: no list
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QStringList>("sabores");
        QTest::newRow("at PEQUENA") << "/12/7/" << 3 << "PEQUENA  1/2-CALABRESA 1/2-MUSSARELA" << "27,00"
                                    << QStringList{"000012", "000007"};
        QTest::newRow("without sizes") << "/20/21/" << -1 << "1/2-ESFIHA CARNE 1/2-ESFIHA QUEIJO" << "4,00"
                                       << QStringList{"000020", "000021"};
    }
    void fracaoDigitada()
    {
        QFETCH(QString, codigo);
        QFETCH(int, tamanho);
        QFETCH(QString, nome);
        QFETCH(QString, preco);
        QFETCH(QStringList, sabores);
        DB_FIXTURE(fx);
        const qint64 p = PedidoVazio();
        Dialogs::Script script;
        PrintCapture cap;
        TFormCadPedDeli f;
        f.Label1->setText(QString::number(p));
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));

        f.Edit2->setFocus();
        QTest::keyClicks(f.Edit2, codigo);
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        if (tamanho >= 0) {
            QCOMPARE(QApplication::focusWidget(), f.ComboBox1);
            for (int i = 0; i < tamanho; ++i)
                QTest::keyClick(f.ComboBox1, Qt::Key_Down);
            QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("4 PEQUENA"));
            QTest::keyClick(f.ComboBox1, Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), f.Edit4);
        QCOMPARE(f.ComboBox1->isVisible(), tamanho >= 0);
        QCOMPARE(f.Edit5->text(), preco);
        QTest::keyClick(f.Edit4, Qt::Key_Return);  // "Confirma"
        QCOMPARE(script.Notices(), QStringList{});
        QCOMPARE(Linhas("select codigo, nomep from mesa"), QStringList{codigo + "|" + nome});
        QCOMPARE(f.DBGrid1->item(0, 1)->text(), nome);
        const QString item = LinhaItem(QString(), "1", preco, preco);

        QTest::mouseClick(f.SpeedButton5, Qt::LeftButton);  // kitchen
        QCOMPARE(Depois(cap.Lines(), "QTD  COD  DESCRICAO   ", 4),
                 (QStringList{QString(37, '='), "001 " + codigo, nome, "- - - - - - - - - - - - - - - - - - -"}));
        cap.Clear();
        QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);  // note
        QCOMPARE(Depois(cap.Lines(), "DESCRICAO          QTD  VALOR  TOTAL", 4),
                 (QStringList{QString(37, '='), nome, item, QString(37, '=')}));
        cap.Clear();
        QTest::mouseClick(f.SpeedButton7, Qt::LeftButton);  // finalization and its receipt
        QCOMPARE(script.Notices(), QStringList{});
        QVERIFY(!f.isVisible());
        QCOMPARE(Depois(cap.Lines(), "DESCRICAO          QTD  VALOR  TOTAL", 4),
                 (QStringList{QString(37, '='), nome, item, QString(37, '=')}));

        // The sale's row carries the name; each flavour leaves the stock by half.
        QStringList estoque{codigo + "|" + nome + "|1"};
        for (const QString& s : sabores)
            estoque << s + "|" + ("#DELIvery " + nome).left(29) + "|0.5";
        QCOMPARE(Linhas("select codigo, historico, saida from estfic order by id"), estoque);

        // The reprint names it as the receipt did, whole, in pieces of 32.
        cap.Clear();
        TFormReCupom r;
        r.BitBtn3->click();
        QCOMPARE(Depois(cap.Lines(), " Qtdes      Valor      Total", 4),
                 (QStringList{QString(33, '='), nome.left(32), nome.mid(32),
                              "   1,000x " + preco.rightJustified(8) + "= " + preco.rightJustified(12)}));

        // The cash report's product line, code and name over two lines.
        const QStringList caixa = Fechamento::Monta(Fechamento::Le(*Logon, 7, 1), {true, true, false},
                                                    {"E", "", "", "", "7", "01"});
        const QString linha = codigo + " " + nome;
        QCOMPARE(Depois(caixa, linha.left(36), 1), QStringList{linha.mid(36, 36)});
    }
};

KESTROM_DB_TEST(TestMeiaMeia)
#include "TestMeiaMeia.moc"
