// Keys typed ahead: the key that opens a window and the keys after it, posted in one
// burst to the window that had the keyboard (as the desktop delivers them before
// the new window takes the focus), reach the new window's fields in their order.
#include "closing/Cupom.h"
#include "foundation/Config.h"
#include "foundation/Janelas.h"
#include "foundation/LoginSupport.h"
#include "foundation/Shared.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/TeclasAdiantadas.h"
#include "service/ComandaFixture.h"
#include "service/FormBalcao.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QKeyEvent>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// "F9 30 Return S" as key presses and releases, all posted at once to the window
// (the focus it has when each key is delivered decides the field, as on a desktop).
void Rajada(QWidget& janela, const QString& teclas)
{
    static const QHash<QString, Qt::Key> nomes{{"F2", Qt::Key_F2}, {"F5", Qt::Key_F5}, {"F6", Qt::Key_F6}, {"F7", Qt::Key_F7},
                                               {"F9", Qt::Key_F9},         {"F11", Qt::Key_F11},
                                               {"Return", Qt::Key_Return}, {"Escape", Qt::Key_Escape},
                                               {"Tab", Qt::Key_Tab}};
    QWindow* w = janela.window()->windowHandle();
    QVERIFY(w);
    const auto posta = [w](Qt::Key k, const QString& texto, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, k, m, texto));
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, k, m, texto));
    };
    for (const QString& t : teclas.split(u' ', Qt::SkipEmptyParts)) {
        if (t.startsWith("Alt+")) {
            posta(Qt::Key(t.back().toUpper().unicode()), t.back().toLower(), Qt::AltModifier);
            continue;
        }
        if (nomes.contains(t)) {
            posta(nomes.value(t), t == "Return" ? QStringLiteral("\r") : QString());
            continue;
        }
        for (QChar c : t)
            posta(Qt::Key(c.toUpper().unicode()), QString(c));
    }
}

// Should a window stay open, nothing in the burst closes it: this does.
struct Guarda {
    QTimer t;
    Guarda()
    {
        t.setInterval(30000);
        QObject::connect(&t, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        t.start();
    }
};

}  // namespace

class TestTeclasAdiantadas : public QObject {
    Q_OBJECT

    // Period 7, waiter 7 JOAO, table 000030 open with two PICANHA at 10,00 and no
    // pre-bill required; no printing set up.
    static void Semeia(DbFixture& fx)
    {
        SemeiaComanda();
        Logon->Executa("insert into CABMESA (MESA, VENDEDOR, STATUS, CLIENTE, TAXA, COUVER) "
                       "values ('000030', 7, 0, 1, 'N', 'N')");
        Item("PICANHA", "2", "0", {}, *Logon, "000030");
        Logon->Executa("update FORMAPAGA set NOME = 'Dinheiro', BX = 'S' where CD = 1");
        fx.Write("bares/fechasim.INI", {"N"});
        fx.Write("fechasim.INI", {"N"});
        DataCaixaAtual = "05/03/24";
    }
    // The burst, processed with every window it opens, until nothing waits.
    static void Digita(TFormBalcao& f, const QString& teclas)
    {
        Rajada(f, teclas);
        QCoreApplication::processEvents();
        QTRY_VERIFY_WITH_TIMEOUT(!TeclasAdiantadas::Retendo() && !QApplication::activeModalWidget(), 30000);
    }
    // What every burst runs under: scripted notices, a print capture, a guard.
    struct Sessao {
        Dialogs::Script s;
        PrintCapture cap;
        Guarda g;
    };
    static bool Abre(TFormBalcao& f, int pagina)
    {
        if (!AtivaJanela(f))
            return false;
        f.PageControl1->setCurrentIndex(pagina);
        // The screen's own first steps (the map built 100 ms after opening) are done.
        if (!EsperaTimer(*f.Timer1))
            return false;
        (pagina == 0 ? f.Edit1 : f.Edit16)->setFocus();
        return true;
    }

private slots:
    void initTestCase() { App::InstalaEnterNosBotoes(); }
    // Every burst twice: on an idle till, and on a busy one where each field's exit
    // step and each window's opening takes its time, events going on meanwhile (the
    // timers fire, the keys typed ahead arrive in the middle of the step).
    void initTestCase_data()
    {
        QTest::addColumn<int>("demora");
        QTest::newRow("idle") << 0;
        QTest::newRow("busy") << 250;
    }
    void init()
    {
        QFETCH_GLOBAL(int, demora);
        TeclasAdiantadas::DefineDemora(demora);
        TelaDeTeste();
        Entra("ANA", 32, "N");
    }
    void cleanup() { TeclasAdiantadas::DefineDemora(0); }

    // A table opened, its question answered, the waiter and two launches, typed in
    // one burst as the screen opens: two items on the right table with the right
    // quantities, nothing left in a field for the next key to join.
    void openAnswerAndTwoLaunches_data()
    {
        QTest::addColumn<QString>("mesa");
        QTest::newRow("table 10") << "10";
        QTest::newRow("table 11") << "11";
    }
    void openAnswerAndTwoLaunches()
    {
        QFETCH(QString, mesa);
        DB_FIXTURE(fx);
        Semeia(fx);
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS, CLASSE) values ('000014', 'CHOPP', 8.5, '0', 6)");
        Guarda g;
        PrintCapture cap;
        TFormBalcao f;
        QVERIFY(AtivaJanela(f));
        f.PageControl1->setCurrentIndex(0);
        f.Edit1->setFocus();  // the map is not built yet: its timer fires during the burst
        Digita(f, mesa + " Return S 7 Return 12 Return 2 Return F2 14 Return 3 Return F2");
        const QString nome = mesa.rightJustified(6, u'0');
        QCOMPARE(Linhas("select MESA, cast(QUANT as integer), CODIGO, VEND from MESA where MESA not in ('000005', '000030') order by ID"),
                 (QStringList{nome + "|2|000012|7", nome + "|3|000014|7"}));
        QCOMPARE(Linhas("select MESA, VENDEDOR from CABMESA where MESA not in ('000005', '000030')"), QStringList{nome + "|7"});
        QCOMPARE(QApplication::focusWidget(), f.Edit3);
        QCOMPARE((QStringList{f.Edit1->text(), f.Edit3->text(), f.Edit4->text()}), (QStringList{nome, "", "1"}));
        f.close();
    }

    // F2 typed on an item ready, the next item's keys right behind it: they wait
    // for the launch, however long it takes, and make the next item.
    void launchThenTheNextItem()
    {
        DB_FIXTURE(fx);
        Semeia(fx);
        Logon->Executa("insert into PRODUTOS (CODIGO, NOME, VALOR, CLAS, CLASSE) values ('000014', 'CHOPP', 8.5, '0', 6)");
        Sessao x;
        TFormBalcao f;
        QVERIFY(Abre(f, 0));
        Digita(f, "30 Return Return 12 Return 2");
        QCOMPARE(QApplication::focusWidget(), f.Edit4);
        Digita(f, "F2 14 Return 3 F2");
        // The table's own two PICANHA, then the two items.
        QCOMPARE(Linhas("select cast(QUANT as integer), CODIGO from MESA where MESA = '000030' order by ID"),
                 (QStringList{"2|000012", "2|000012", "3|000014"}));
        QCOMPARE(x.s.Notices(), QStringList{});
        QCOMPARE((QStringList{f.Edit3->text(), f.Edit4->text()}), (QStringList{"", "1"}));
        f.close();
    }

    // F9 on the comanda being served, then the comanda, the two questions and the
    // payment typed from memory: the payment start and the closing dialog get them.
    void payingTypedAhead()
    {
        DB_FIXTURE(fx);
        Semeia(fx);
        Sessao x;
        TFormBalcao f;
        QVERIFY(Abre(f, 0));
        f.Edit1->setText("5");  // another table on screen: the comanda is typed
        Digita(f, "F9 30 Return S Return N Return 1 Return Return F11");
        QCOMPARE(Linhas("select COMANDA, VALOR from FATURA"), QStringList{"30|20"});
        QCOMPARE(Linhas("select MESA from CABMESA order by MESA"), QStringList{"000005"});
        QCOMPARE(Linhas("select TIPO, VALOR from SERVICO"), QStringList{});  // no service: "N"
        // This terminal's print set-up was never confirmed: no receipt, and the cashier is told.
        QCOMPARE(x.s.Notices(), QStringList{kCupomSemConfiguracao});
        f.close();
    }

    // F5 and the pre-bill's people and switches typed from memory.
    void preBillTypedAhead()
    {
        DB_FIXTURE(fx);
        Semeia(fx);
        Sessao x;
        TFormBalcao f;
        QVERIFY(Abre(f, 0));
        f.Edit1->setText("30");
        Digita(f, "F5 30 Return 3 Return S Return N Return Return");
        QCOMPARE(Linhas("select STATUS, CLIMESA, COUVER, TAXA from CABMESA where MESA = '000030'"),
                 QStringList{"1|3|S|N"});
        f.close();
    }

    // An item half typed ("3" in "Quant.") when F5 pre-bills or F9 pays the
    // comanda goes with the bill: the entry is back at its presets.
    void billLeavesNoItemHalfTyped_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("estado");  // the comanda's STATUS after it; empty when paid
        QTest::newRow("F5") << "F5 30 Return 3 Return S Return N Return Return" << "1";
        QTest::newRow("F9") << "F9 30 Return S Return N Return 1 Return Return F11" << "";
    }
    void billLeavesNoItemHalfTyped()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, estado);
        DB_FIXTURE(fx);
        Semeia(fx);
        Sessao x;
        TFormBalcao f;
        QVERIFY(Abre(f, 0));
        Digita(f, "30 Return Return 12 Return 3");
        QCOMPARE(f.Edit4->text(), QString("3"));
        Digita(f, teclas);
        QCOMPARE(Linhas("select STATUS from CABMESA where MESA = '000030'"),
                 estado.isEmpty() ? QStringList() : QStringList{estado});
        QCOMPARE((QStringList{f.Edit3->text(), f.Edit4->text(), f.Edit6->text()}), (QStringList{"", "1", "0"}));
        f.close();
    }

    // The counter: F6's product search, the item's fields, then F9's payment panel
    // with a discount, a payment and F7, all in one burst.
    void counterTypedAhead()
    {
        DB_FIXTURE(fx);
        Semeia(fx);
        NumTerminal = "2";
        Sessao x;
        TFormBalcao f;
        QVERIFY(Abre(f, 1));
        Digita(f, "F6 PIC Return Return Return Return 2 Return Return F9 5 Return 1 Return 50 Return Return F7");
        QCOMPARE(Linhas("select VALOR, BALCAO from FATURA"), QStringList{"40|1"});
        QCOMPARE(Linhas("select TIPO, VALOR from SERVICO"), QStringList{"6|5"});
        QCOMPARE(Linhas("select VALOR from RECARQ order by VALOR"), (QStringList{"-15", "50"}));
        QCOMPARE(Linhas("select CODIGO, SAIDA from ESTFIC"), QStringList{"000012|2"});
        QCOMPARE(x.s.Notices(), QStringList{});
        f.close();
    }

    // A size chosen and the quantity typed straight after, in one burst: the digit
    // typed on the size list is the quantity, in its place among the keys.
    void sizeThenQuantityTypedAhead()
    {
        DB_FIXTURE(fx);
        Semeia(fx);
        SemeiaTamanhos();
        Sessao x;
        TFormBalcao f;
        QVERIFY(Abre(f, 0));
        Digita(f, "30 Return 7 Return");
        QCOMPARE(QApplication::focusWidget(), f.Edit3);
        Digita(f, "30 Return 3 F2");
        QCOMPARE(Linhas("select cast(QUANT as integer), CODIGO from MESA where CODIGO = '000030'"),
                 QStringList{"3|000030"});
        QCOMPARE(x.s.Notices(), QStringList{});
        f.close();
    }

    // The question of a table not open, answered by the letter typed right after the
    // table's Enter, on the real question box.
    void questionAnsweredByLetter_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<bool>("aberta");
        QTest::newRow("S") << "S" << true;
        QTest::newRow("s") << "s" << true;
        QTest::newRow("Alt+S") << "Alt+S" << true;
        QTest::newRow("N") << "N" << false;
        QTest::newRow("n") << "n" << false;
        QTest::newRow("Alt+N") << "Alt+N" << false;
        QTest::newRow("Enter: the default Sim") << "Return" << true;
    }
    void questionAnsweredByLetter()
    {
        QFETCH(QString, resposta);
        QFETCH(bool, aberta);
        DB_FIXTURE(fx);
        Semeia(fx);
        Guarda g;
        TFormBalcao f;
        QVERIFY(Abre(f, 0));
        f.Edit1->clear();
        Digita(f, "10 Return " + resposta + " 7 Return");
        QCOMPARE(Linhas("select MESA from CABMESA where MESA = '000010'").size(), aberta ? 1 : 0);
        // The keys after the answer reach the screen's fields: the waiter of the
        // table opened, or the table field kept on the name not opened.
        if (aberta)
            QCOMPARE(Linhas("select VENDEDOR from CABMESA where MESA = '000010'"), QStringList{"7"});
        f.close();
    }
};
KESTROM_DB_TEST(TestTeclasAdiantadas)

#include "TestTeclasAdiantadas.moc"
