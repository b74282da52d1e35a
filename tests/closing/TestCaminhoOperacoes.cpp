// The middle of an evening at the service screen, walked with the keys a waiter
// and a cashier press: items launched and sent to the kitchen, an advance paid,
// items moved to another table, two tables merged into a third, an item deleted,
// the people counted; then the pre-bill and the payment. At every step the
// screen, the rows and the paper must tell the same story: nothing lost or
// doubled by a move, the advance booked once and deducted once.
#include "closing/FormCliMesa.h"
#include "closing/FormExcItemCom.h"
#include "closing/FormFecCom.h"
#include "closing/FormMudMes.h"
#include "closing/FormMudaMesa.h"
#include "closing/FormPagaantes.h"
#include "closing/Teclado.h"
#include "foundation/Janelas.h"
#include "foundation/LoginSupport.h"
#include "foundation/Shared.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/ComandaFixture.h"
#include "service/FormBalcao.h"
#include "support/DbFixture.h"
#include "support/Janela.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTableWidget>
#include <QTest>
#include <optional>

namespace {

QString T(const QLabel* l) { return l->text().trimmed(); }

// Shift with a digit of the keyboard's top row, on whatever has the focus.
void Shift(Qt::Key digito)
{
    QWidget* foco = QApplication::focusWidget();
    QVERIFY(foco);
    QTest::keyClick(foco, digito, Qt::ShiftModifier);
    QCoreApplication::processEvents();
}

// The item rows of a table: code|quantity|unit price.
QStringList Itens(const QString& mesa)
{
    return Linhas("select CODIGO, cast(QUANT as varchar(20)), cast(VALOR as varchar(20)) from MESA "
                  "where MESA = ? order by ID",
                  {mesa});
}

// The net quantity of every product over every open table.
QStringList Liquido()
{
    return Linhas("select CODIGO, cast(sum(QUANT) as varchar(20)) from MESA group by CODIGO order by CODIGO");
}

// The job printed on `alvo` whose first line is `titulo` (empty when none).
QStringList Impresso(const PrintCapture& cap, const QString& titulo)
{
    for (const auto& j : cap.jobs)
        if (!j.Lines().isEmpty() && j.Lines().first().contains(titulo))
            return j.Lines();
    return {};
}

// Period 7 open on 05/03/24, waiter 7 JOAO; PICANHA 20,00 for kitchen 1, CHOPP
// 8,50 without kitchen; cash and card; every comanda command without the
// supervisor; the receipt, the pre-bill and the notes on "Caixa", the kitchen
// on "Cozinha"; no service, no couvert; a comanda is paid after its pre-bill.
void Semeia(DbFixture& fx)
{
    SemeiaNoite();
    Logon->Executa("update EMPRESA set SCC4 = 1 + 2 + 4 + 8 + 16 + 256");
    NumTerminal = "3";
    fx.Write("bares/setup.INI", SetupCozinha({{3, "S"}, {6, "S"}, {10, "VOLTE SEMPRE"}, {12, "Caixa"}, {13, "Monitor Cozinha"},
                                              {15, "Caixa"}}));
    fx.Write("bares/fechasim.INI", {"S"});
    fx.Write("fechasim.INI", {"S"});
}

// The cashier's screen on the comandas page, with the user playing every dialog
// it opens through `digita` and the paper captured.
struct Caixa {
    Dialogs::Script s;
    PrintCapture cap;
    QStringList janelas;  // the dialogs opened, in order
    std::function<void(QDialog&)> digita;
    Modal::Override o{[this](QDialog& d) {
        janelas << d.windowTitle();
        if (!Ativa(d))
            return int(QDialog::Rejected);
        if (digita)
            digita(d);
        return d.result();
    }};
    std::optional<TFormBalcao> tela;
    TFormBalcao& f() { return *tela; }

    // Seeds the database and opens the screen on it.
    bool Abre(DbFixture& fx)
    {
        Semeia(fx);
        TFormBalcao& f = tela.emplace();
        cap.printers << "Caixa";
        if (!AtivaJanela(f))
            return false;
        f.PageControl1->setCurrentIndex(0);
        f.Timer1Timer();
        f.Edit1->setFocus();
        return true;
    }
    // The table typed over whatever the table field held.
    void Mesa(const QString& mesa)
    {
        TFormBalcao& f = *tela;
        f.Edit1->setFocus();
        f.Edit1->selectAll();
        Teclas(mesa + " Return");
    }
};

}  // namespace

class TestCaminhoOperacoes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { App::InstalaEnterNosBotoes(); }
    void init()
    {
        CaixaDeTeste();
    }

    // Two tables through an evening's commands, then the one left is paid.
    void noiteDeMesas()
    {
        DB_FIXTURE(fx);
        Caixa c;
        QVERIFY(c.Abre(fx));

        // Table 15: two PICANHA and three CHOPP; table 16: two CHOPP. F4 sends the
        // PICANHA to the kitchen monitor.
        Teclas("15 Return 7 Return 12 Return 2 F2 14 Return 3 Return F2 F4");
        c.Mesa("16");
        Teclas("7 Return 14 Return 2 Return F2");
        QCOMPARE(Itens("000015"), (QStringList{"000012|2.000|20.000", "000014|3.000|8.500"}));
        QCOMPARE(Itens("000016"), QStringList{"000014|2.000|8.500"});
        QCOMPARE(T(c.f().Label5), QString("17,00"));
        QCOMPARE(Linhas("select MESA, cast(QUANT as varchar(20)), PRODUTO from COZINHA2"),
                 QStringList{"000015|2.0000000|PICANHA"});
        const QStringList abertas{"Mesa não foi aberta, dejesa abrir?", "Mesa não foi aberta, dejesa abrir?"};
        QCOMPARE(c.s.Texts(), abertas);

        // Shift+7 on table 15: 10,00 paid in advance in cash; the screen deducts it.
        c.Mesa("15");
        c.f().Edit1->setFocus();
        c.digita = [&](QDialog& d) {
            auto* p = qobject_cast<TFormPagaantes*>(&d);
            QVERIFY(p);
            QCOMPARE(p->Edit1->text(), QString("000015"));
            Teclas("Tab 10 Return Return");
        };
        Shift(Qt::Key_Ampersand);
        QVERIFY(AtivaJanela(c.f()));
        QCOMPARE(T(c.f().Label5), QString("55,50"));
        QCOMPARE(T(c.f().Label37), QString("10,00"));
        QCOMPARE(Linhas("select MESA, cast(VALOR as varchar(20)), PAGAMENTOANTI from CABMESA order by MESA"),
                 (QStringList{"000015|10.000|01 Dinheiro", "000016||"}));
        QCOMPARE(Impresso(c.cap, "RECIBO PAGTO PACIAL").mid(8, 3),
                 (QStringList{"Pagamento  01 Dinheiro", "", "Valor      10,00"}));
        c.cap.Clear();

        // Shift+4: one of the three CHOPP of 15 moves to 16, the note printed.
        c.f().Edit1->setFocus();
        c.digita = [&](QDialog& d) {
            auto* m = qobject_cast<TFormMudMes*>(&d);
            QVERIFY(m);
            QCOMPARE(m->Edit1->text(), QString("000015"));
            m->Edit1->setFocus();
            Teclas("Return 16 Return");
            QCOMPARE(m->DBGrid1->rowCount(), 2);
            c.s.Type("1");
            const QRect r = m->DBGrid1->visualItemRect(m->DBGrid1->item(1, 0));
            QTest::mouseClick(m->DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(m->DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
            c.s.Answer(true);
            m->BitBtn1->setFocus();
            Teclas("Return");
        };
        Shift(Qt::Key_Dollar);
        QVERIFY(AtivaJanela(c.f()));
        QCOMPARE(T(c.f().Label5), QString("47,00"));
        QCOMPARE(Itens("000015"), (QStringList{"000012|2.000|20.000", "000014|2.000|8.500"}));
        QCOMPARE(Itens("000016"), (QStringList{"000014|2.000|8.500", "000014|1.000|8.500"}));
        QCOMPARE(Liquido(), (QStringList{"000012|2.000", "000014|5.000"}));
        QCOMPARE(Impresso(c.cap, "TROCA DE MESA").mid(8, 2),
                 (QStringList{"****  Transferido da MESA :000015****", "1 CHOPP                  8,50    8,50"}));
        c.cap.Clear();

        // "Troca de Mesa": 15 and 16 merged into 17, not open yet: every item, the
        // kitchen queue and the advance follow, once.
        c.digita = [&](QDialog& d) {
            auto* m = qobject_cast<TFormMudaMesa*>(&d);
            QVERIFY(m);
            m->Edit1->setFocus();
            Teclas("Return 16 Return Return Return Return 17 Return JUNTAR Return Return");
        };
        QTest::mouseClick(c.f().SpeedButton24, Qt::LeftButton);
        QVERIFY(AtivaJanela(c.f()));
        QCOMPARE(Linhas("select distinct MESA from MESA"), QStringList{"000017"});
        QCOMPARE(Liquido(), (QStringList{"000012|2.000", "000014|5.000"}));
        QCOMPARE(Linhas("select MESA, cast(VALOR as varchar(20)), PAGAMENTOANTI from CABMESA order by MESA"),
                 QStringList{"000017|10.000|01 Dinheiro"});
        QCOMPARE(Linhas("select MESA, cast(QUANT as varchar(20)), PRODUTO from COZINHA2"),
                 QStringList{"000017|2.0000000|PICANHA"});

        // One PICANHA of 17 deleted: a compensating row and one LOG row.
        c.Mesa("17");
        QCOMPARE(T(c.f().Label5), QString("72,50"));
        c.digita = [&](QDialog& d) {
            auto* e = qobject_cast<TFormExcItemCom*>(&d);
            QVERIFY(e);
            for (int i = 0; i < e->DBGrid1->rowCount(); ++i)
                if (e->DBGrid1->item(i, 1)->text().contains("PICANHA"))
                    QTest::mouseClick(e->DBGrid1->viewport(), Qt::LeftButton, {},
                                      e->DBGrid1->visualItemRect(e->DBGrid1->item(i, 1)).center());
            e->Edit2->setFocus();
            e->Edit2->selectAll();
            Teclas("1");
            QTest::mouseClick(e->SpeedButton1, Qt::LeftButton);
            e->Edit1->setFocus();
            Teclas("QUEIMOU Return Return");
        };
        QTest::mouseClick(c.f().SpeedButton21, Qt::LeftButton);
        QVERIFY(AtivaJanela(c.f()));
        QCOMPARE(T(c.f().Label5), QString("52,50"));
        QCOMPARE(T(c.f().Label37), QString("10,00"));
        QCOMPARE(Liquido(), (QStringList{"000012|1.000", "000014|5.000"}));
        QCOMPARE(Linhas("select MOTIVO, ACAO, CAIXA from LOG"),
                 QStringList{"QUEIMOU|C:000017 UN:1 R$:20,00 PD:PICANHA|7"});

        // Shift+6: two people at 17.
        c.digita = [&](QDialog& d) {
            auto* c = qobject_cast<TFormCliMesa*>(&d);
            QVERIFY(c);
            c->Edit1->setFocus();
            Teclas("17 Return 2 Return Return");
            d.reject();
        };
        c.f().Edit1->setFocus();
        Shift(Qt::Key_AsciiCircum);
        QVERIFY(AtivaJanela(c.f()));
        QCOMPARE(Linhas("select MESA, CLIMESA from CABMESA"), QStringList{"000017|2"});

        // F5 then F9 on 17, paid in cash: the advance booked once, deducted once.
        c.Mesa("17");
        QString aPagar;
        c.digita = [&](QDialog& d) {
            if (d.windowTitle() == "Fechamento para simples conferencia") {
                Teclas("Return Return N Return N Return Return");
            } else if (d.windowTitle() == "Recebimentos") {
                Teclas("17 Return N Return N Return");
            } else if (auto* fc = qobject_cast<TFormFecCom*>(&d)) {
                aPagar = T(fc->Label15);
                Teclas("1 Return " + aPagar + " Return F11");
            }
        };
        Teclas("F5");
        QVERIFY(AtivaJanela(c.f()));
        QCOMPARE(Linhas("select STATUS from CABMESA"), QStringList{"1"});
        // The pre-bill deducts the advance under its form, as the screen did.
        const QStringList preConta = Impresso(c.cap, "FECHAMENTO DA CONTA");
        const qsizetype j = preConta.indexOf("Total                          62,50");
        QVERIFY2(j > 0, qPrintable(preConta.join('\n')));
        QCOMPARE(preConta.mid(j + 3, 3),
                 (QStringList{"01 Dinheiro                    10,00", "A Receber                      52,50",
                              "Desp p/Pessoas [2]             26,25"}));
        c.cap.Clear();
        Teclas("F9");
        QVERIFY(AtivaJanela(c.f()));
        QCOMPARE(aPagar, QString("52,50"));
        QCOMPARE(Linhas("select cast(VALOR as varchar(20)), COMANDA from FATURA"), QStringList{"52.500|17"});
        const QString nota = Linhas("select NOTA from FATURA").value(0).rightJustified(6, u'0');
        QCOMPARE(Linhas("select DUPLICATA, cast(VALOR as varchar(20)) from RECARQ order by ID"),
                 (QStringList{"01-" + nota + "|10.000", "01-" + nota + "|52.500"}));
        QCOMPARE(Linhas("select CODIGO, cast(sum(SAIDA) as varchar(20)) from ESTFIC group by CODIGO order by CODIGO"),
                 (QStringList{"000012|1.000", "000014|5.000"}));
        QCOMPARE(Linhas("select count(*) from CABMESA") + Linhas("select count(*) from MESA")
                     + Linhas("select count(*) from COZINHA2"),
                 (QStringList{"0", "0", "0"}));
        const QStringList cupom = Impresso(c.cap, "FECHAMENTO DA CONTA");
        const qsizetype i = cupom.indexOf("PICANHA             1  20,00   20,00");
        QVERIFY2(i > 0, qPrintable(cupom.join('\n')));
        QCOMPARE(cupom.mid(i, 7),
                 (QStringList{"PICANHA             1  20,00   20,00", "CHOPP               5   8,50   42,50",
                              QString(37, u'='), "Total                          62,50",
                              "01 Dinheiro                    10,00", "Valor Pago                     52,50",
                              "Dinheiro                       52,50"}));
        QCOMPARE(c.janelas, (QStringList{".: Pagamento Parcial :. ", "Mudança de Mesa", ": Troca de Mesa :",
                                       "Exclui Lançamento Comanda", ": Numero de Clientes por mesa :",
                                       "Fechamento para simples conferencia", "Recebimentos", "Fechar Comanda"}));
        c.f().close();
    }

    // A pre-billed table reopened to take one more item, then deleted whole with
    // its advance: nothing of it stays behind, and the LOG keeps one row.
    void reabertaEExcluida()
    {
        DB_FIXTURE(fx);
        Caixa c;
        QVERIFY(c.Abre(fx));
        // Table 15: two PICANHA sent to the kitchen monitor, 10,00 paid in advance, F5.
        Teclas("15 Return 7 Return 12 Return 2 F2 F4");
        c.f().Edit1->setFocus();
        c.digita = [&](QDialog&) { Teclas("Tab 10 Return Return"); };
        Shift(Qt::Key_Ampersand);
        QVERIFY(AtivaJanela(c.f()));
        c.Mesa("15");
        c.digita = [&](QDialog&) { Teclas("Return Return N Return N Return Return"); };
        Teclas("F5");
        QVERIFY(AtivaJanela(c.f()));
        QCOMPARE(Linhas("select STATUS, cast(VALOR as varchar(20)) from CABMESA"), QStringList{"1|10.000"});
        c.cap.Clear();

        // Shift+5 reopens it; one CHOPP more, the advance still deducted.
        c.Mesa("15");
        c.digita = [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Reabrir Comanda"));
            Teclas("Return Return");
        };
        c.s.Answer(true);
        Shift(Qt::Key_Percent);
        QVERIFY(AtivaJanela(c.f()));
        QCOMPARE(Linhas("select STATUS, cast(VALOR as varchar(20)) from CABMESA"), QStringList{"0|10.000"});
        c.Mesa("15");
        Teclas("7 Return 14 Return 1 Return F2");
        QCOMPARE(Itens("000015"), (QStringList{"000012|2.000|20.000", "000014|1.000|8.500"}));
        QCOMPARE(T(c.f().Label5), QString("38,50"));
        QCOMPARE(T(c.f().Label37), QString("10,00"));

        // Shift+3 deletes it, the advance named before it is given back.
        c.digita = [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Excluir Comanda"));
            Teclas("Return CLIENTE Space FOI Space EMBORA Return Return");
        };
        c.s.Answer(true);
        c.f().Edit1->setFocus();
        Shift(Qt::Key_NumberSign);
        QVERIFY(AtivaJanela(c.f()));
        QCOMPARE(c.s.Texts(), (QStringList{"Mesa não foi aberta, dejesa abrir?", "Deseja reabrir essa mesa ?",
                                         "Esta comanda tem pagamento antecipado de 10,00 (01 Dinheiro).\n"
                                         "Ele sera devolvido em dinheiro.\n"
                                         "Deseja excluir a comanda assim mesmo ?"}));
        QCOMPARE(c.f().Edit1->text(), QString());
        QCOMPARE(T(c.f().Label5), QString("0,00"));
        QCOMPARE(T(c.f().Label37), QString("0,00"));
        QCOMPARE(Linhas("select count(*) from CABMESA") + Linhas("select count(*) from MESA")
                     + Linhas("select count(*) from COZINHA2"),
                 (QStringList{"0", "0", "0"}));
        // The advance taken and given back stays in the period's records.
        QCOMPARE(Linhas("select substring(DUPLICATA from 1 for 3), cast(VALOR as varchar(20)), CAIXA from RECARQ order by ID"),
                 (QStringList{"01-|10.000|7", "01-|-10.000|7"}));
        QCOMPARE(Linhas("select MOTIVO, ACAO, CAIXA from LOG"),
                 QStringList{"000015 CLIENTE FOI |Cmd Excl : Antecipado 10,00|7"});
        QCOMPARE(c.cap.jobs.size(), 1);
        QVERIFY2(c.cap.jobs[0].Lines().contains("Mesa :000015") && c.cap.jobs[0].Lines().contains(" CLIENTE FOI EMBORA"),
                 qPrintable(c.cap.jobs[0].Lines().join(u'\n')));
        QCOMPARE(c.janelas, (QStringList{".: Pagamento Parcial :. ", "Fechamento para simples conferencia",
                                       "Reabrir Comanda", "Excluir Comanda"}));
        c.f().close();
    }

    // Items moved or deleted before the kitchen got them: the kitchen gets every
    // one still ordered, under the table that now holds it, and none deleted.
    void antesDaCozinha_data()
    {
        QTest::addColumn<bool>("move");              // Shift+4 to table 16, else deleted
        QTest::addColumn<QString>("quant");          // PICANHA moved or deleted of the two
        QTest::addColumn<QStringList>("cozinha");    // MESA|QUANT|PRODUTO of the monitor
        QTest::newRow("one of two moved")
            << true << "1" << QStringList{"000015|1.0000000|PICANHA", "000016|1.0000000|PICANHA"};
        QTest::newRow("both moved") << true << "2" << QStringList{"000016|2.0000000|PICANHA"};
        QTest::newRow("one of two deleted") << false << "1" << QStringList{"000015|1.0000000|PICANHA"};
        QTest::newRow("both deleted") << false << "2" << QStringList{};
    }
    void antesDaCozinha()
    {
        QFETCH(bool, move);
        QFETCH(QString, quant);
        QFETCH(QStringList, cozinha);
        DB_FIXTURE(fx);
        Caixa c;
        QVERIFY(c.Abre(fx));
        // Table 15: two PICANHA not yet sent; table 16 open.
        Teclas("15 Return 7 Return 12 Return 2 F2");
        c.Mesa("16");
        Teclas("7 Return");
        c.Mesa("15");
        c.digita = [&](QDialog& d) {
            if (auto* m = qobject_cast<TFormMudMes*>(&d)) {
                m->Edit1->setFocus();
                Teclas("Return 16 Return");
                c.s.Type(quant);
                const QRect r = m->DBGrid1->visualItemRect(m->DBGrid1->item(0, 0));
                QTest::mouseClick(m->DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
                QTest::mouseDClick(m->DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
                m->BitBtn1->setFocus();
                Teclas("Return");
            } else if (auto* e = qobject_cast<TFormExcItemCom*>(&d)) {
                e->Edit2->setFocus();
                e->Edit2->selectAll();
                Teclas(quant);
                QTest::mouseClick(e->SpeedButton1, Qt::LeftButton);
                e->Edit1->setFocus();
                Teclas("ERRO Return Return");
            }
        };
        c.f().Edit1->setFocus();
        if (move) {
            Shift(Qt::Key_Dollar);
        } else {
            c.f().DBGrid3->setCurrentCell(0, 0);
            QTest::mouseClick(c.f().SpeedButton21, Qt::LeftButton);
        }
        QVERIFY(AtivaJanela(c.f()));
        c.Mesa("15");
        Teclas("F4");
        c.Mesa("16");
        Teclas("F4");
        QCOMPARE(Linhas("select MESA, cast(QUANT as varchar(20)), PRODUTO from COZINHA2 order by MESA"), cozinha);
        QCOMPARE(Linhas("select count(*) from MESA where COZINHA <> '0' or COZINHA is null"), QStringList{"0"});
        // A deletion is on record all the same.
        QCOMPARE(Linhas("select ACAO from LOG"),
                 move ? QStringList{}
                      : QStringList{"C:000015 UN:" + quant + " R$:" + QString::number(quant.toInt() * 20)
                                    + ",00 PD:PICANHA"});
    }
};
KESTROM_DB_TEST(TestCaminhoOperacoes)

#include "TestCaminhoOperacoes.moc"
