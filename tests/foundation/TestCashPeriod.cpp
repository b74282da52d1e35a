/*
 * Tests the cash period (opening, closing and reopening a numbered cash register period) against a
 * real database, both through CashPeriod and through the TFormAbrFec window. The helpers read and
 * set the shared state: CONTCAIXA holds the open number in CAIXA (0 when closed) and the last
 * number in NUMEDADOR, and each period adds a CONTDATA row. Before each test, init logs in MARIA
 * and sets CHEFE as the last releaser, so actions from the window are logged under CHEFE in the
 * history. The tests check numbering, refusals, a race between two terminals, rollback on failure,
 * and how the window parses the money value and handles keys and focus.
 */
#include "LoginSupport.h"
#include "foundation/CashPeriod.h"
#include "foundation/FormAbrFec.h"
#include "platform/Dialogs.h"
#include "platform/Relogio.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QPushButton>

// The cash period against a real database.
class TestCashPeriod : public QObject {
    Q_OBJECT

    struct Estado {
        // The open number, the highest number ever used and the count of periods created; taken
        // together they show whether anything was written.
        int caixa, numedador, periodos;
    };
    static Estado Le(TLogon& l)
    {
        return {CashPeriod::Aberto(l), l.Valor("select max(NUMEDADOR) from CONTCAIXA").toInt(),
                l.Valor("select count(*) from CONTDATA").toInt()};
    }
    static void Numera(TLogon& l, int caixa, int numedador)
    {
        // Updates every CONTCAIXA row, so the tests rely on the table holding one row.
        l.Executa("update CONTCAIXA set CAIXA = ?, NUMEDADOR = ?", {caixa, numedador});
    }
    static void Periodo(TLogon& l, int caixa)
    {
        // Adds a period row so the number counts as opened once and Reabre accepts it.
        l.Executa("insert into CONTDATA (CAIXA, DATA, ABERTURA, OPERADOR) values (?, current_date, 0, 'X')", {caixa});
    }

private slots:
    void init() { Entra("MARIA", 16, "N"); UltimoLiberador = "CHEFE"; }

    void primeira_abertura()
    {
        DB_FIXTURE(fx);
        fx.logon().Executa("delete from CONTCAIXA");
        const CashPeriod::Resultado r =
            CashPeriod::Abre(fx.logon(), QDate(2021, 12, 25), Decimal::FromMilli(150500), "MARIA", "CHEFE");
        QVERIFY(r.ok);
        QCOMPARE(r.caixa, 1);
        QCOMPARE(r.mensagem, CashPeriod::kAberto);
        QSqlQuery q(fx.logon().Db());
        QVERIFY(q.exec("select CAIXA, DATA, ABERTURA, OPERADOR from CONTDATA") && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toDate(), QDate(2021, 12, 25));
        QCOMPARE(Decimal::FromVariant(q.value(2)), Decimal::FromMilli(150500));
        QCOMPARE(q.value(3).toString(), QString("MARIA"));
        QCOMPARE(fx.logon().Valor("select count(*) from CONTCAIXA where CAIXA = 1 and NUMEDADOR = 1").toInt(), 1);
        QCOMPARE(Historico(fx.logon()), QStringList{"CHEFE:Abriu Caixa"});
    }

    void numeracao()
    {
        // After 41 was closed the next is 42, even when 12 was reopened and closed in between.
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Numera(l, 0, 41);
        Periodo(l, 12);
        // Reopening 12 puts 12 in CAIXA but leaves NUMEDADOR at 41, so reopening never moves the
        // numbering.
        QVERIFY(CashPeriod::Reabre(l, 12, "CHEFE").ok);
        QCOMPARE(Le(l).caixa, 12);
        QCOMPARE(Le(l).numedador, 41);
        // Opening is refused while 12 is open, and a second close is refused too.
        QCOMPARE(CashPeriod::Abre(l, QDate::currentDate(), {}, "MARIA", "CHEFE").mensagem, CashPeriod::kJaAberto);
        QCOMPARE(CashPeriod::Fecha(l, "CHEFE").mensagem, CashPeriod::kFechado);
        QCOMPARE(CashPeriod::Fecha(l, "CHEFE").mensagem, CashPeriod::kJaFechado);
        const CashPeriod::Resultado r = CashPeriod::Abre(l, QDate::currentDate(), {}, "MARIA", "ANA");
        // The new number is NUMEDADOR + 1 = 42, not 12 + 1; the periods are the inserted 12 and
        // the new 42.
        QCOMPARE(r.caixa, 42);
        QCOMPARE(Le(l).caixa, 42);
        QCOMPARE(Le(l).numedador, 42);
        QCOMPARE(Le(l).periodos, 2);
        QCOMPARE(Historico(l), (QStringList{"CHEFE:Reabriu Caixa", "CHEFE:Fechou Caixa", "ANA:Abriu Caixa"}));
    }

    void reabre_so_periodo_existente_data()
    {
        QTest::addColumn<int>("numero");
        // No CONTDATA rows exist, so every number is refused, the zero and negative ones included.
        QTest::newRow("never opened") << 5;
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -1;
    }
    void reabre_so_periodo_existente()
    {
        QFETCH(int, numero);
        DB_FIXTURE(fx);
        Numera(fx.logon(), 0, 4);
        const CashPeriod::Resultado r = CashPeriod::Reabre(fx.logon(), numero, "CHEFE");
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, QString("|    Caixa numero %1 nunca foi aberto...    |").arg(numero));
        QCOMPARE(Le(fx.logon()).caixa, 0);
        QVERIFY(Historico(fx.logon()).isEmpty());
    }

    void dois_terminais_abrem_juntos()
    {
        DB_FIXTURE(fx);
        Numera(fx.logon(), 0, 7);
        // A second connection to the same database, standing in for another terminal.
        std::unique_ptr<TLogon> outro = fx.OutroTerminal();
        CashPeriod::Resultado segundo;
        {
            // The second terminal's transaction starts before the first one commits.
            Transacao tr(*outro);
            // The second terminal reads the period as closed inside its transaction.
            QCOMPARE(CashPeriod::Aberto(*outro), 0);
            const CashPeriod::Resultado primeiro =
                CashPeriod::Abre(fx.logon(), QDate::currentDate(), Decimal::FromInt(10), "MARIA", "CHEFE");
            QVERIFY(primeiro.ok);
            // This must be refused even though the second terminal had read the period as closed,
            // so Abre cannot rely on that earlier read.
            segundo = CashPeriod::Abre(*outro, QDate::currentDate(), Decimal::FromInt(20), "JOSE", "ANA");
        }
        QVERIFY(!segundo.ok);
        QCOMPARE(segundo.mensagem, CashPeriod::kJaAberto);
        const Estado e = Le(fx.logon());
        // Only the first opening counts: 7 + 1 = 8, with one period and one history line.
        QCOMPARE(e.caixa, 8);
        QCOMPARE(e.numedador, 8);
        QCOMPARE(e.periodos, 1);
        QCOMPARE(Historico(fx.logon()), QStringList{"CHEFE:Abriu Caixa"});
        // And the second one, trying again, is told the period is open.
        QCOMPARE(CashPeriod::Abre(*outro, QDate::currentDate(), {}, "JOSE", "ANA").mensagem, CashPeriod::kJaAberto);
    }

    void falha_nao_anuncia_sucesso()
    {
        DB_FIXTURE(fx);
        Numera(fx.logon(), 0, 3);
        // Without the history table, the final step of opening fails after the period rows would
        // have been written.
        fx.logon().Executa("drop table HISTORICO");
        Dialogs::Script script;
        TFormAbrFec f;
        f.BitBtn2Click();
        f.Edit3->setText("10");
        f.BitBtn4Click();
        QCOMPARE(script.Notices().size(), 1);
        QVERIFY(script.Notices().first().startsWith("Erro ao abrir o caixa:"));
        QVERIFY(f.result() != QDialog::Accepted);
        // Nothing of the period was kept.
        QCOMPARE(Le(fx.logon()).caixa, 0);
        QCOMPARE(Le(fx.logon()).numedador, 3);
        QCOMPARE(Le(fx.logon()).periodos, 0);
    }

    void janela_abre_fecha_reabre()
    {
        // Freezes the clock so the date filled by BitBtn2Click equals Hoje even across midnight.
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        Numera(fx.logon(), 0, 0);
        Dialogs::Script script;
        {
            TFormAbrFec f;
            QCOMPARE(f.Label4->text(), QString("Caixa Fechado"));
            QVERIFY(f.Label6->text().isEmpty());
            // The operator comes from the login made in init.
            QCOMPARE(f.Edit1->text(), QString("MARIA"));
            // The date, the value and the confirm button stay disabled until BitBtn2 is clicked.
            QVERIFY(!f.MaskEdit1->isEnabled() && !f.Edit3->isEnabled() && !f.BitBtn4->isEnabled());
            f.BitBtn2Click();
            QCOMPARE(f.MaskEdit1->text(), Relogio::Hoje().toString("dd/MM/yy"));
            // A comma is read as the decimal sign: 150,5 is stored as 150500 thousandths.
            f.Edit3->setText("150,5");
            f.BitBtn4Click();
            QCOMPARE(script.Notices(), QStringList{CashPeriod::kAberto});
            QCOMPARE(f.result(), int(QDialog::Accepted));
            // The number is shown padded to seven digits.
            QCOMPARE(f.Label6->text(), QString("0000001"));
        }
        QCOMPARE(Decimal::FromVariant(fx.logon().Valor("select ABERTURA from CONTDATA where CAIXA = 1")),
                 Decimal::FromMilli(150500));
        // Clears the recorded dialogs so the checks below count only the second window.
        script.shown.clear();
        {
            fx.logon().Executa("insert into CABMESA (MESA) values ('000001')");
            fx.logon().Executa("insert into CABMESA (MESA) values ('000002')");
            fx.logon().Executa("insert into CABMESA (MESA) values ('000003')");
            TFormAbrFec f;
            QCOMPARE(f.Label4->text(), QString("Caixa Aberto"));
            script.Answer(false);
            f.BitBtn1Click();
            // The question counts the three CABMESA rows; answering no leaves period 1 open.
            QCOMPARE(script.Questions(), QStringList{"| Existe(m) 3 comanda(s) s/fechar!\n Fecha o caixa assim mesmo ?"});
            QCOMPARE(script.shown.last().caption, QString("Mensagem"));
            QCOMPARE(CashPeriod::Aberto(fx.logon()), 1);
            script.Answer(true);
            f.BitBtn1Click();
            QCOMPARE(script.Notices(), QStringList{CashPeriod::kFechado});
            QCOMPARE(f.Label4->text(), QString("Caixa Fechado"));
            QVERIFY(f.result() != QDialog::Accepted);  // the window stays open
            // Reopening runs only on "Confirmar", not when the field is left.
            f.BitBtn5Click();
            QVERIFY(f.Edit4->isEnabled() && f.BitBtn6->isEnabled());
            f.Edit4->setText("1");
            f.BitBtn3->setFocus();
            QCOMPARE(CashPeriod::Aberto(fx.logon()), 0);
            f.BitBtn6Click();
            QCOMPARE(CashPeriod::Aberto(fx.logon()), 1);
            QCOMPARE(f.Label6->text(), QString("0000001"));
            QVERIFY(!f.Edit4->isEnabled() && !f.BitBtn6->isEnabled());
            // Only the closing notice is recorded, so a successful reopening shows no notice.
            QCOMPARE(script.Notices().size(), 1);
        }
        // Each step is logged under CHEFE, the releaser set in init.
        QCOMPARE(Historico(fx.logon()), (QStringList{"CHEFE:Abriu Caixa", "CHEFE:Fechou Caixa", "CHEFE:Reabriu Caixa"}));
    }

    void janela_recusas()
    {
        DB_FIXTURE(fx);
        Numera(fx.logon(), 0, 0);
        Dialogs::Script script;
        TFormAbrFec f;
        f.BitBtn2Click();
        // An impossible date is refused with the generic fill-in message and nothing is written.
        f.MaskEdit1->setText("32/13/21");
        f.BitBtn4Click();
        QCOMPARE(script.Notices(), QStringList{"|        Preencha os Campos Data e Valor       |"});
        QCOMPARE(Le(fx.logon()).periodos, 0);
        // Another terminal opened a period meanwhile.
        Numera(fx.logon(), 1, 1);
        f.MaskEdit1->setText("01/02/21");
        f.BitBtn4Click();
        QCOMPARE(script.Notices().last(), CashPeriod::kJaAberto);
        QCOMPARE(Le(fx.logon()).periodos, 0);
        // Reopening a number that was never opened.
        Numera(fx.logon(), 0, 1);
        f.BitBtn5Click();
        // Text that is no number is read as 0, and the message names number 0.
        f.Edit4->setText("abc");
        f.BitBtn6Click();
        QCOMPARE(script.Notices().last(), QString("|    Caixa numero 0 nunca foi aberto...    |"));
        QCOMPARE(CashPeriod::Aberto(fx.logon()), 0);
        QVERIFY(Historico(fx.logon()).isEmpty());
    }

    // The opening float is read by the one money reader: thousands read, a
    // misplaced dot refused with the window's message, nothing opened.
    void valor_abertura_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("aviso");   // the first notice
        QTest::addColumn<int>("milesimos");   // ABERTURA stored (-1: nothing opened)
        QTest::newRow("thousands") << "1.234,56" << CashPeriod::kAberto << 1234560;
        // A single point with no comma is taken as the decimal sign: 12.5 gives 12500 thousandths.
        QTest::newRow("point as decimal") << "12.5" << CashPeriod::kAberto << 12500;
        QTest::newRow("misplaced thousands")
            << "1.23,45" << "  O campo \"Valor abertura do caixa\" precisa ser um número: 1.23,45  " << -1;
        QTest::newRow("above the column")
            << "9999999999999" << "  O campo \"Valor abertura do caixa\" aceita no máximo 999.999.999.999,99  " << -1;
    }
    void valor_abertura()
    {
        QFETCH(QString, texto);
        QFETCH(QString, aviso);
        QFETCH(int, milesimos);
        DB_FIXTURE(fx);
        Numera(fx.logon(), 0, 0);
        Dialogs::Script script;
        TFormAbrFec f;
        f.BitBtn2Click();
        f.Edit3->setText(texto);
        f.BitBtn4Click();
        // value(0) gives an empty string when no notice was shown.
        QCOMPARE(script.Notices().value(0), aviso);
        if (milesimos < 0)
            QCOMPARE(Le(fx.logon()).periodos, 0);
        else
            QCOMPARE(Decimal::FromVariant(fx.logon().Valor("select ABERTURA from CONTDATA")), Decimal::FromMilli(milesimos));
    }

    void enter_no_botao()
    {
        DB_FIXTURE(fx);
        Numera(fx.logon(), 0, 0);
        Dialogs::Script script;
        TFormAbrFec f;
        // Return on a button acts as a click, which enables the confirm button.
        QTest::keyClick(f.BitBtn2, Qt::Key_Return);
        QVERIFY(f.BitBtn4->isEnabled());
        // Return in the date field only moves focus on.
        QTest::keyClick(f.MaskEdit1, Qt::Key_Return);  // moves on, opens nothing
        QVERIFY(script.shown.isEmpty());
        QTest::keyClick(f.BitBtn4, Qt::Key_Return);
        // The value field was never typed into, yet the period opens.
        QCOMPARE(script.Notices(), QStringList{CashPeriod::kAberto});
    }

    // The opening float keeps every key typed, a thousands point included; a word
    // is refused naming the field when the field is left, and the focus stays.
    void valor_digitado()
    {
        DB_FIXTURE(fx);
        Dialogs::Script script;
        TFormAbrFec f;
        // The window must be shown and active for the focus changes below to be delivered.
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.BitBtn2->click();
        f.Edit3->setFocus();
        f.Edit3->clear();
        // Key by key, the text is kept as typed, the thousands point included, with no mask or
        // filter.
        QTest::keyClicks(f.Edit3, "1.234,56");
        QCOMPARE(f.Edit3->text(), QString("1.234,56"));
        f.Edit3->clear();
        QTest::keyClicks(f.Edit3, "5a");
        QCOMPARE(f.Edit3->text(), QString("5a"));
        QVERIFY(script.Notices().isEmpty());
        const QString recusa = "  O campo \"Valor abertura do caixa\" precisa ser um número: 5a  ";
        // Moving to the date field triggers the check on leaving the field; the refusal puts the
        // focus back.
        f.MaskEdit1->setFocus();  // left for the date
        QCOMPARE(script.Notices(), QStringList{recusa});
        QCOMPARE(f.focusWidget(), f.Edit3);
        // Return in the field runs the same check again and gives a second identical notice.
        QTest::keyClick(f.Edit3, Qt::Key_Return);
        QCOMPARE(script.Notices(), (QStringList{recusa, recusa}));
        QCOMPARE(f.focusWidget(), f.Edit3);
        // No refusal opens a period.
        QCOMPARE(Le(fx.logon()).periodos, 0);
    }
};

KESTROM_DB_TEST(TestCashPeriod)

#include "TestCashPeriod.moc"
