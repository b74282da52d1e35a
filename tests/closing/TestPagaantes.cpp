/*
 * Tests the advance-payment window TFormPagaantes and the GravaAntecipado write behind it, each
 * test on its own database from DB_FIXTURE. A test creates the payment forms and a comanda, then
 * drives the window by clicks or keys, or calls the write directly. It then checks the cabmesa row
 * through Antecipado, the notices and texts caught by Dialogs::Script, and the print jobs caught
 * by PrintCapture. init runs before every slot and resets the option bits and the test company, so
 * rows of rights cannot leak their bits into later tests.
 */
#include "closing/ComandaTeste.h"
#include "closing/FormPagaantes.h"
#include "closing/Teclado.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Relogio.h"
#include "support/DbFixture.h"
#include "support/PrintCapture.h"
#include "support/TestRegistry.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <thread>

namespace {

// The notice expected when the typed comanda does not exist, as in the "comanda not found" row of
// refusals.
const QString kErro = QStringLiteral("|      Erro no Preenchimento     |");

void FormasPagamento()
{
    // Adds form 02 CARTAO and sets the valor column of both forms to 99, so advancesAddUp can
    // prove with a single distinct value that no advance rewrote that column.
    Logon->Executa("insert into formapaga (cd, nome, bx, valor) values (2, 'CARTAO', 'S', 99)");
    // Form 01, cash, is a new database's own.
    Logon->Executa("update formapaga set valor = 99 where cd = 1");
}

// Comanda 000012 holding 30,00 of items, which the advances of these tests fit.
void ComandaDe30()
{
    AbreComanda("000012");
    // One item of 30 makes the 30,00 bound that the "past the comanda" row of writeRefusals
    // expects: 30,01 is refused, naming 30,00 as the maximum.
    Lanca("000012", "000001", "PIZZA", "1", "30");
}

QStringList Antecipado(const QString& mesa = "000012")
{
    // One line per cabmesa row as "valor|pagamentoanti", for example "25.500|01 DINHEIRO"; a
    // comanda with no advance reads "|".
    return Linhas("select cast(valor as varchar(20)), pagamentoanti from cabmesa where mesa = ?", {mesa});
}

// Opens the window on the comanda as the command does and confirms an amount.
struct Janela {
    TFormPagaantes f;
    explicit Janela(const QString& mesa)
    {
        // The window runs its show-time code without appearing, so tests can run headless.
        f.setAttribute(Qt::WA_DontShowOnScreen);
        // The comanda is set before show() because the window loads it on showing; a short "12" is
        // read as 000012.
        f.Edit1->setText(mesa);
        f.show();
    }
    void Confirma(const QString& valor, int forma = 0)
    {
        // forma is a ComboBox1 index: 0 is "01 DINHEIRO", as advancesAddUp checks, and 1 is the
        // second form registered.
        f.ComboBox1->setCurrentIndex(forma);
        f.Edit2->setText(valor);
        f.BitBtn1->click();
    }
};

}  // namespace

class TestPagaantes : public QObject {
    Q_OBJECT
    Senhas::CustoMinimoParaTestes custo_;

private slots:
    void init()
    {
        // Zeroed for each test, because the rights rows set OpcoesSCC4 and would otherwise leave
        // it set.
        OpcoesSCC4 = OpcoesSCC5 = 0;
        EmpresaDeTeste();
    }

    // Each advance adds to what is stored and prints its own receipt; the report
    // scratch column of the payment forms is left alone.
    void advancesAddUp()
    {
        // Pins the clock, so the date the receipt prints equals the one built from Relogio::Hoje
        // below.
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        // Fifteen empty lines, then "Visualizar" on the sixteenth line, which holds the print
        // option; other tests put "Nao Imprimir" or "Informa porta" there.
        fx.Write("bares/setup.INI", QStringList(15) << "Visualizar");
        FormasPagamento();
        ComandaDe30();
        Dialogs::Script script;
        PrintCapture cap;
        {
            Janela j("12");
            QCOMPARE(j.f.ComboBox1->count(), 2);
            QCOMPARE(j.f.ComboBox1->itemText(0), QStringLiteral("01 DINHEIRO"));
            QCOMPARE(j.f.Label4->text(), QStringLiteral("0,00"));
            j.Confirma("10");
            QVERIFY(j.f.Gravado);
        }
        {
            // The second window shows the 10,00 already stored and proposes "0" as the new amount.
            Janela j("000012");
            QCOMPARE(j.f.Label4->text(), QStringLiteral("10,00"));
            QCOMPARE(j.f.Edit2->text(), QStringLiteral("0"));
            j.f.Edit2->clear();
            QTest::keyClicks(j.f.Edit2, "15.5");
            QCOMPARE(j.f.Edit2->text(), QStringLiteral("15.5"));  // kept as typed, read as 15,5
            j.f.BitBtn1->click();
            QCOMPARE(j.f.result(), int(QDialog::Accepted));
            // 10,00 stored plus 15,5 typed gives the 25,50 shown after the confirmation.
            QCOMPARE(j.f.Label4->text(), QStringLiteral("25,50"));
        }
        // No dialog text at all came up across both advances.
        QCOMPARE(script.Texts(), QStringList{});
        QCOMPARE(Antecipado(), QStringList{"25.500|01 DINHEIRO"});
        QCOMPARE(Linhas("select distinct valor from formapaga"), QStringList{"99"});
        QCOMPARE(cap.jobs.size(), 2);
        const QString hoje = Relogio::Hoje().toString("dd/MM/yy");
        // The last receipt shows only the 15,50 of this advance, not the 25,50 total.
        QCOMPARE(cap.Last().text, (QStringList{"RECIBO PAGTO PACIAL", "BAR DO ZE",
                                               QString(41, '='), "", "Mesa       000012", "", "Data       " + hoje, "",
                                               "Pagamento  01 DINHEIRO", "", "Valor      15,50", "", "",
                                               "Caixa __________________________", "", "", "", ""}));
    }

    // A terminal whose window still shows an older amount adds to what another
    // terminal stored meanwhile.
    void anotherTerminalsAdvanceIsKept()
    {
        DB_FIXTURE(fx);
        fx.Write("bares/setup.INI", QStringList(15) << "Nao Imprimir");
        FormasPagamento();
        ComandaDe30();
        // A second connection to the same database, standing for another terminal.
        auto outro = fx.OutroTerminal();
        QVERIFY(outro);
        Janela j("000012");
        QCOMPARE(j.f.Label4->text(), QStringLiteral("0,00"));
        QVERIFY(GravaAntecipado("000012", Decimal::FromInt(10), "01 DINHEIRO", *outro).estado == Antecipacao::Gravada);
        // The window read 0,00 before the other terminal stored 10, yet 15 more gives 25, so the
        // write adds to the stored value rather than to the window's figure.
        j.Confirma("15");
        QCOMPARE(Antecipado(), QStringList{"25.000|01 DINHEIRO"});
    }

    // Two terminals write at the same moment: the one that waited retries on what
    // the other committed instead of failing or overwriting it.
    void simultaneousAdvancesBothStay()
    {
        DB_FIXTURE(fx);
        ComandaDe30();
        ResultadoAntecipado segundo;
        QString erro;
        {
            // The open transaction keeps the row locked from its update until Commit, so the
            // thread's write has to wait.
            Transacao t(*Logon);
            Logon->Executa("update cabmesa set valor = coalesce(valor, 0) + 10, pagamentoanti = '01 DINHEIRO' "
                           "where mesa = '000012'");
            std::thread terminal([&] {
                TLogon l;
                // If the connection fails, erro is set and segundo stays unset, so the checks
                // below fail.
                if (!l.Conecta(fx.Banco(), &erro))
                    return;
                try {
                    segundo = GravaAntecipado("000012", Decimal::FromInt(15), "01 DINHEIRO", l);
                } catch (const SqlError& e) {
                    erro = e.Text();
                }
            });
            // Gives the thread time to reach the locked row before the lock is released.
            QThread::msleep(300);  // the other terminal is now waiting on the row
            // Releases the row; the waiting write then has to see 10 and add its 15 to make 25.
            t.Commit();
            terminal.join();
        }
        QCOMPARE(erro, QString());
        QVERIFY(segundo.estado == Antecipacao::Gravada);
        QCOMPARE(segundo.total, Decimal::FromInt(25));
        QCOMPARE(Antecipado(), QStringList{"25.000|01 DINHEIRO"});
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("mesa");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("forma");
        QTest::addColumn<QString>("aviso");
        const QString outraForma = "  Esta comanda ja tem pagamento antecipado em 01 DINHEIRO.\n"
                                   "  Use a mesma forma de pagamento.  ";
        QTest::newRow("comanda not found") << "99" << "10" << 0 << kErro;
        QTest::newRow("amount no number") << "12" << "dez" << 0 << QString("  O campo \"Valor\" precisa ser um número: dez  ");
        // Index 1 picks CARTAO, while the comanda already has its advance in 01 DINHEIRO.
        QTest::newRow("second form of payment") << "12" << "10" << 1 << outraForma;
    }
    void refusals()
    {
        QFETCH(QString, mesa);
        QFETCH(QString, valor);
        QFETCH(int, forma);
        QFETCH(QString, aviso);
        DB_FIXTURE(fx);
        FormasPagamento();
        ComandaDe30();
        // Every case starts with 5 already advanced in cash, so each refusal must leave "5.000|01
        // DINHEIRO" as it was.
        Logon->Executa("update cabmesa set valor = 5, pagamentoanti = '01 DINHEIRO'");
        Dialogs::Script script;
        PrintCapture cap;
        Janela j(mesa);
        j.Confirma(valor, forma);
        QCOMPARE(script.Notices(), QStringList{aviso});
        // A refusal stores nothing, keeps the window open and prints nothing.
        QVERIFY(!j.f.Gravado);
        QVERIFY(j.f.isVisible());
        QCOMPARE(Antecipado(), QStringList{"5.000|01 DINHEIRO"});
        QCOMPARE(cap.jobs.size(), 0);
    }

    // The keys of the issue: Enter in the comanda goes on to "Valor" (the "20"
    // typed next is the amount, never a product); nothing, or more than the
    // comanda holds, is refused naming "Valor" with nothing stored or printed and
    // the amount selected for the next try. The comanda holds 8,50 of items, 10 %
    // service unless the pre-bill switched it off and an advance of `pago` already.
    void keysAndBounds_data()
    {
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QStringList>("teclas");  // up to the refusal
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("depois");      // the amount typed over the selected one; empty: none
        QTest::addColumn<QString>("gravado");     // CABMESA.VALOR afterwards
        const QString nada = "  O campo \"Valor\" precisa ser maior que zero  ";
        const auto maximo = [](const char* v) { return QString("  O campo \"Valor\" aceita no máximo %1  ").arg(v); };
        QTest::newRow("Enter, Enter, Enter: 0 refused")
            << "N" << "0" << QStringList{"12", "<Enter>", "<Enter>", "<Enter>"} << nada << "" << "0.000";
        QTest::newRow("0,00 typed") << "N" << "0" << QStringList{"12", "<Enter>", "0,00", "<Enter>", "<Enter>"}
                                    << nada << "" << "0.000";
        // 8,50 of items with the service switched off makes 8,50 the most that can be taken, so 20
        // is refused.
        QTest::newRow("20 on 8,50 refused, then 8,50 taken")
            << "N" << "0" << QStringList{"12", "<Enter>", "20", "<Enter>", "<Enter>"} << maximo("8,50") << "8,50"
            << "8.500";
        // 8,50 plus 10 % service is 9,35, so 9,36 is one cent over; the retry "9.35" is typed with
        // a dot.
        QTest::newRow("the service counts: 9,35 taken")
            << "S" << "0" << QStringList{"12", "<Enter>", "9,36", "<Enter>", "<Enter>"} << maximo("9,35") << "9.35"
            << "9.350";
        // 5 already paid leaves 8,50 − 5 = 3,50; after the retry the stored total is 5 + 3,50 =
        // 8,50.
        QTest::newRow("what was paid before counts")
            << "N" << "5" << QStringList{"12", "<Enter>", "3,51", "<Enter>", "<Enter>"} << maximo("3,50") << "3,50"
            << "8.500";
        // 8,5 already paid leaves 0,00, so even 0,01 is refused and no retry is typed.
        QTest::newRow("paid in full: nothing more")
            << "N" << "8.5" << QStringList{"12", "<Enter>", "0,01", "<Enter>", "<Enter>"} << maximo("0,00") << ""
            << "8.500";
    }
    void keysAndBounds()
    {
        QFETCH(QString, taxa);
        QFETCH(QString, pago);
        QFETCH(QStringList, teclas);
        QFETCH(QString, aviso);
        QFETCH(QString, depois);
        QFETCH(QString, gravado);
        DB_FIXTURE(fx);
        // The service rate is 10 and the couvert 0, with "Visualizar" kept on line sixteen so a
        // taken advance prints.
        fx.Write("bares/setup.INI", QStringList{"Taxa Servico", "10", "0"} + QStringList(12) << "Visualizar");
        FormasPagamento();
        AbreComanda("000012");
        // status 1, like the pre-billed rows of boundAsTheClosingWillAsk, so the header's taxa
        // answer decides the service.
        Logon->Executa("update cabmesa set status = 1, taxa = ?, valor = ?, pagamentoanti = '01 DINHEIRO'", {taxa, pago});
        Lanca("000012", "000020", "CERVEJA", "1", "8,5");
        Dialogs::Script script;
        PrintCapture cap;
        TFormPagaantes f;
        QVERIFY(Ativa(f));
        f.Edit1->setFocus(Qt::OtherFocusReason);
        // With the comanda field selected, the first key replaces its text.
        f.Edit1->selectAll();
        Digita(teclas);
        QCOMPARE(script.Notices(), QStringList{aviso});
        QCOMPARE(cap.jobs.size(), 0);
        QVERIFY(f.isVisible());
        QCOMPARE(QApplication::focusWidget(), f.Edit2);
        // After a refusal, focus returns to Valor with its whole text selected, so the next typing
        // replaces it.
        QCOMPARE(f.Edit2->selectedText(), f.Edit2->text());
        if (!depois.isEmpty())
            Digita({depois, "<Enter>", "<Enter>"});
        // The accepted retry adds no second notice.
        QCOMPARE(script.Notices(), QStringList{aviso});
        QCOMPARE(Antecipado().value(0).section('|', 0, 0), gravado);
        QCOMPARE(cap.jobs.size(), depois.isEmpty() ? 0 : 1);
        QCOMPARE(f.Gravado, !depois.isEmpty());
        // Only the CERVEJA launched above exists, so no key, including the "20", launched a
        // product.
        QCOMPARE(Le("select count(*) from mesa").toInt(), 1);  // no product launched
    }

    // The bound is the bill the closing will ask: before the pre-bill has answered
    // its questions (the header still holds the opening's "N"), with the service and
    // couvert the set-up proposes; after it, with its answers. 37,50 of items.
    void boundAsTheClosingWillAsk_data()
    {
        QTest::addColumn<QStringList>("setup");   // service percentage, couvert per person; none: no setup.INI
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("couver");
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("saldo");
        const QStringList dez{"10", "0"};
        // 37,50 plus 10 % service is 41,25.
        QTest::newRow("not pre-billed: the proposed 10 %") << dez << 0 << "N" << "N" << "0" << "41,25";
        // 41,25 less the 10 already paid leaves 31,25.
        QTest::newRow("not pre-billed: less what was paid") << dez << 0 << "N" << "N" << "10" << "31,25";
        // 37,50 plus 3,75 of service plus 2 × 5,00 of couvert is 51,25.
        QTest::newRow("not pre-billed: couvert of 2 people too")
            << QStringList{"10", "5,00"} << 0 << "N" << "N" << "0" << "51,25";
        QTest::newRow("not pre-billed: nothing set up") << QStringList{"0", "0"} << 0 << "N" << "N" << "0" << "37,50";
        QTest::newRow("not pre-billed: no setup.INI yet") << QStringList{} << 0 << "N" << "N" << "0" << "37,50";
        // Once pre-billed, a taxa of "N" drops the service, leaving the 37,50 of items.
        QTest::newRow("pre-billed: service refused") << dez << 1 << "N" << "N" << "0" << "37,50";
        QTest::newRow("pre-billed: service charged") << dez << 1 << "S" << "N" << "0" << "41,25";
    }
    void boundAsTheClosingWillAsk()
    {
        QFETCH(QStringList, setup);
        QFETCH(int, status);
        QFETCH(QString, taxa);
        QFETCH(QString, couver);
        QFETCH(QString, pago);
        QFETCH(QString, saldo);
        DB_FIXTURE(fx);
        if (!setup.isEmpty())
            fx.Write("bares/setup.INI", QStringList{"Taxa Servico"} + setup);
        FormasPagamento();
        AbreComanda("000012", 7, 2, status);
        Logon->Executa("update cabmesa set taxa = ?, couver = ?, valor = ?, pagamentoanti = '01 DINHEIRO'",
                       {taxa, couver, pago});
        Lanca("000012", "000001", "PIZZA", "1", "37,5");
        const Decimal esperado = *Decimal::ParseAny(saldo);
        // Ten thousandths is one cent, so the first write asks one cent over the expected bound.
        const Decimal centavo = Decimal::FromMilli(10);
        const ResultadoAntecipado acima = GravaAntecipado("000012", esperado + centavo, "01 DINHEIRO", *Logon);
        QVERIFY(acima.estado == Antecipacao::Recusada);
        // The refusal names the bound itself, written as the row's saldo.
        QCOMPARE(acima.mensagem, QString("  O campo \"Valor\" aceita no máximo %1  ").arg(saldo));
        // Exactly the bound is taken.
        QVERIFY(GravaAntecipado("000012", esperado, "01 DINHEIRO", *Logon).estado == Antecipacao::Gravada);
    }

    // The write guards its own record, whatever the window passed: an amount of
    // nothing, below it or past the comanda, and a form whose code names no payment
    // form (the closing and the cash report book the advance under that code).
    void writeRefusals_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("aviso");
        const QString forma = "  O campo \"Forma de pagamento\" precisa ser uma forma de pagamento cadastrada  ";
        QTest::newRow("negative") << "-5" << "01 DINHEIRO" << "  O campo \"Valor\" não aceita valor negativo  ";
        QTest::newRow("nothing") << "0" << "01 DINHEIRO" << "  O campo \"Valor\" precisa ser maior que zero  ";
        QTest::newRow("past the comanda") << "30,01" << "01 DINHEIRO" << "  O campo \"Valor\" aceita no máximo 30,00  ";
        // "07" is a code that no row of formapaga holds.
        QTest::newRow("a code of no form") << "5" << "07 VALE" << forma;
        // The text carries no code, so it cannot be booked under a form.
        QTest::newRow("no code") << "5" << "VALE" << forma;
    }
    void writeRefusals()
    {
        QFETCH(QString, valor);
        QFETCH(QString, forma);
        DB_FIXTURE(fx);
        FormasPagamento();
        ComandaDe30();
        const ResultadoAntecipado r = GravaAntecipado("000012", *Decimal::ParseAny(valor), forma, *Logon);
        QVERIFY(r.estado == Antecipacao::Recusada);
        QTEST(r.mensagem, "aviso");
        // Every refusal leaves the comanda with no amount and no form.
        QCOMPARE(Antecipado(), QStringList{"|"});
    }

    // The receipt that does not print must not invite a second advance.
    void printFailureSaysTheAdvanceIsStored()
    {
        DB_FIXTURE(fx);
        // "Informa porta" makes the output port a choice among the lines of portas.INI.
        fx.Write("bares/setup.INI", QStringList(15) << "Informa porta");
        fx.Write("bares/portas.INI", {"LPT1", "LPT2"});
        FormasPagamento();
        ComandaDe30();
        Dialogs::Script script;
        PrintCapture cap;
        // Opening LPT2 fails, so the receipt of this advance does not print.
        cap.failOpen = {"LPT2"};
        Janela j("12");
        j.Confirma("10");
        // First the print error, then the notice that the advance was stored; the window still
        // closes as accepted.
        QCOMPARE(script.Notices().size(), 2);
        QVERIFY(script.Notices()[0].contains("Erro ao tentar imprimir"));
        QCOMPARE(script.Notices()[1],
                 QStringLiteral("  O pagamento antecipado foi gravado, mas o recibo nao foi impresso.  "));
        QVERIFY(j.f.Gravado);
        QCOMPARE(j.f.result(), int(QDialog::Accepted));
        QCOMPARE(Antecipado(), QStringList{"10.000|01 DINHEIRO"});
    }

    void rights_data()
    {
        QTest::addColumn<int>("scc4");
        QTest::addColumn<QString>("supervisor");
        QTest::addColumn<int>("dialogos");
        QTest::addColumn<bool>("abre");
        // Bit 16 of OpcoesSCC4 opens the window with no supervisor dialog.
        QTest::newRow("SCC4 bit 16: no supervisor") << 16 << QString() << 0 << true;
        QTest::newRow("supervisor with bit 32") << 0 << "CHEFE" << 1 << true;
        // CAIXA has every bit of 8191 except 32: one supervisor dialog comes up, the window never
        // opens and no notice is shown.
        QTest::newRow("supervisor without bit 32: silent") << 0 << "CAIXA" << 1 << false;
    }
    void rights()
    {
        QFETCH(int, scc4);
        QFETCH(QString, supervisor);
        QFETCH(int, dialogos);
        QFETCH(bool, abre);
        DB_FIXTURE(fx);
        fx.Write("bares/setup.INI", QStringList(15) << "Nao Imprimir");
        InsereUsuario(fx.logon(), "CHEFE", "C1", "N", 32);
        InsereUsuario(fx.logon(), "CAIXA", "K1", "S", 8191 - 32);
        Entra("MARIA", 8191, "S");
        OpcoesSCC4 = scc4;
        FormasPagamento();
        ComandaDe30();
        Dialogs::Script script;
        // Answers the supervisor prompt with the lowercase password, and if the window opens,
        // confirms 7 in the first form.
        Simula usuario(supervisor, supervisor == "CHEFE" ? "c1" : "k1", [](QDialog& d) {
            auto* f = qobject_cast<TFormPagaantes*>(&d);
            f->Edit2->setText("7");
            f->BitBtn1->click();
            return f->result();
        });
        // ComandoPagaAntes returns whether the window opened.
        QCOMPARE(ComandoPagaAntes("12", nullptr), abre);
        QCOMPARE(usuario.supervisor, dialogos);
        QCOMPARE(script.Texts(), QStringList{});
        QCOMPARE(Antecipado(), QStringList{abre ? "7.000|01 DINHEIRO" : "|"});
        QCOMPARE(MasterLiberado, QStringLiteral("S"));
    }
};

KESTROM_DB_TEST(TestPagaantes)
#include "TestPagaantes.moc"
