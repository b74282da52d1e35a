/*
 * Drives the counter-and-table service screen (TFormBalcao) against a real database per case,
 * through DB_FIXTURE. The cases cover: the period labels and buttons, the menu, groups and
 * settings read at creation, caption wrapping, the supervisor-guarded cash window, leaving the
 * table field, the table maps, key routing and the purges of badly named tables. Dialogs::Script
 * records and answers the screen's messages and questions, and Modal::Override stands in for modal
 * windows. The screen reads and writes shared globals such as CaixaAtual and OpcoesSCC5, so init
 * resets them before each case.
 */
#include "foundation/CashPeriod.h"
#include "foundation/FormAbrFec.h"
#include "foundation/Janelas.h"
#include "foundation/LoginSupport.h"
#include "foundation/Shared.h"
#include "foundation/Startup.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "platform/Relogio.h"
#include "service/FormBalcao.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// The service screen against a real database: the period state, opening and
// choosing tables, the map, the keys and the closing purge.
class TestBalcao : public QObject {
    Q_OBJECT

    Senhas::CustoMinimoParaTestes custo_;  // supervisors confirm without the slow hash

    // Opens a period for 05/03/24 with operator ANA and releaser CHEFE and answers its number; on
    // a fresh fixture database that number is 1, which the cases compare against.
    static int AbreCaixa(TLogon& l = *Logon)
    {
        return CashPeriod::Abre(l, QDate(2024, 3, 5), {}, "ANA", "CHEFE").caixa;
    }
    // Writes one CABMESA header with fixed FECHADO and HORA times; an empty edely is stored as
    // NULL rather than as an empty string, so only the map case's "S" marks a row.
    static void Mesa(const QString& nome, int status = 0, int vendedor = 0, const QString& edely = QString())
    {
        Logon->Executa("insert into CABMESA (MESA, STATUS, VENDEDOR, EDELY, FECHADO, HORA) values "
                       "(?, ?, ?, ?, '20:15:00', '19:00:00')",
                       {nome, status, vendedor, edely.isEmpty() ? QVariant() : QVariant(edely)});
    }
    // Adds one CHOPP item worth 8 to the named table; the map case later reads it back as "CHOPP"
    // and "8,00" in DBGrid3.
    static void Item(const QString& mesa)
    {
        Logon->Executa("insert into MESA (MESA, CODIGO, NOMEP, QUANT, VALOR, VEND) values (?, '000001', 'CHOPP', 1, 8, 1)",
                       {mesa});
    }
    // Only the first column of each row is kept, as text, in the order the select gives.
    static QStringList Lista(const char* sql)
    {
        QStringList r;
        QSqlQuery& q = Logon->ExecutaSql("pesquisa", sql, {}, "open");
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    // Table headers sorted by name, so expected lists are written in ascending order.
    static QStringList Mesas() { return Lista("select MESA from CABMESA order by MESA"); }

private slots:
    // The screen reads these globals, and they outlive a case, so each case starts logged in as
    // ANA with no period, no options and an empty second printer port;
    // creationReadsGroupsAndSettings then proves that port is filled to "M".
    void init()
    {
        Entra("ANA", 0, "N");
        CaixaAtual = 0;
        DataCaixaAtual.clear();
        OpcoesSCC5 = OpcoesSCC4 = 0;
        PortaImpressora2.clear();
        Janelas::RegistraTodas();
    }

    void creationShowsThePeriod_data()
    {
        QTest::addColumn<bool>("aberto");
        QTest::newRow("no open period") << false;
        QTest::newRow("period open") << true;
    }
    // With a period open the labels show its number padded to seven digits and its date, and F5,
    // F9 and F3's neighbours are enabled; without one the number is 0000000, the date is blank and
    // the buttons are off.
    void creationShowsThePeriod()
    {
        QFETCH(bool, aberto);
        DB_FIXTURE(fx);
        if (aberto)
            QCOMPARE(AbreCaixa(), 1);
        Dialogs::Script s;
        TFormBalcao f;
        QCOMPARE(s.Texts().join(" | "), QString());
        QCOMPARE(CaixaAtual, aberto ? 1 : 0);
        QCOMPARE(f.Label12->text(), aberto ? QString("-- >  Caixa Aberto  <--") : QString("-- >  Caixa Fechado  <--"));
        QCOMPARE(f.Label14->text(), aberto ? QString("Caixa N. 0000001  05/03/24") : QString("Caixa N. 0000000  "));
        QCOMPARE(f.SpeedButton29->isEnabled(), aberto);
        QCOMPARE(f.SpeedButton2->isEnabled(), aberto);
        QCOMPARE(f.SpeedButton34->isEnabled(), aberto);
        QCOMPARE(f.SpeedButton2->text(), QString("[F9]\nPagamento\nComanda"));

        // F5 and F9 act through their buttons, and only while those are enabled.
        QSignalSpy f5(f.SpeedButton29, &QToolButton::clicked), f9(f.SpeedButton2, &QToolButton::clicked);
        // The events go straight to AppMessage, whose result says whether it consumed the key; it
        // is true only when the matching button is enabled and was clicked.
        QKeyEvent k5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier), k9(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
        QCOMPARE(f.AppMessage(&k5), aberto);
        QCOMPARE(f.AppMessage(&k9), aberto);
        QCOMPARE(f5.count(), aberto ? 1 : 0);
        QCOMPARE(f9.count(), aberto ? 1 : 0);
    }

    // Entries of windows still to come stay hidden; every window of this menu is built
    // now, so each entry shows (a class misnamed in the screen's table would hide one).
    void menuHidesWindowsNotBuilt()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;
        TFormBalcao f;
        for (QAction* topo : f.MainMenu1->actions()) {
            QVERIFY2(topo->isVisible(), qPrintable(topo->text()));
            // Separators carry no window, so only real entries must be visible.
            for (QAction* a : topo->menu()->actions())
                QVERIFY2(a->isSeparator() || a->isVisible(), qPrintable(a->objectName()));
        }
    }

    void creationReadsGroupsAndSettings()
    {
        DB_FIXTURE(fx);
        Logon->Executa("insert into TIPOS (CODIGO, NOME, ATIVO) values (1, 'PIZZAS DE CALABRESA', 'S')");
        Logon->Executa("insert into TIPOS (CODIGO, NOME, ATIVO) values (2, 'INATIVO', 'N')");
        Logon->Executa("insert into TIPOS (CODIGO, NOME) values (3, 'BEBIDAS')");
        Logon->Executa("update EMPRESA set SCC5 = 8, SCC4 = 2");
        QDir(fx.Root()).mkpath("bares/imagens");
        QImage foto(8, 8, QImage::Format_RGB32);
        foto.fill(Qt::red);
        QVERIFY(foto.save(fx.Root() + "/bares/imagens/g000001.JPG", "JPG"));
        // The file's 41 shows up as 42 in Edit27, and geratiks.ini's "S" ticks CheckBox4.
        fx.Write("bares/Senha.INI", {"41"});
        fx.Write("bares/geratiks.ini", {"S"});
        // The first line becomes PortaImpressora; the test expects the second and third printer
        // ports to come out as "M" from this file.
        fx.Write("KESSETUP.INI", {"LPT2", "0", "  ", "", "S"});

        TFormBalcao f;
        QCOMPARE(OpcoesSCC5, 8);
        QCOMPARE(OpcoesSCC4, 2);
        // Active groups only (one never set counts as active); a picture where its file is.
        QCOMPARE(f.BotoesGrupo.size(), 2);
        QCOMPARE(f.BotoesGrupo[0]->text(), QString("PIZZAS DE\nCALABRESA"));
        QVERIFY(!f.BotoesGrupo[0]->icon().isNull());
        QCOMPARE(f.BotoesGrupo[1]->text(), QString("BEBIDAS"));
        QVERIFY(f.BotoesGrupo[1]->icon().isNull());
        QCOMPARE(f.BotoesGrupo2.size(), 2);
        // Logon->CGrupo holds the same two active groups as the buttons.
        QCOMPARE(Logon->CGrupo.size(), 2);
        QCOMPARE(f.Edit27->text(), QString("42"));
        QVERIFY(f.CheckBox4->isChecked());
        QCOMPARE(PortaImpressora, QString("LPT2"));
        QCOMPARE(PortaImpressora2, QString("M"));
        QCOMPARE(PortaImpressora3, QString("M"));
        // Bit 8 of SCC5 opens on the counter sale; the touch page shows the maps.
        f.show();
        QCOMPARE(f.PageControl1->currentIndex(), 1);
        QCOMPARE(f.PageControl2->currentIndex(), 1);
    }

    void wrapButtonCaption_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("legenda");
        // Words are trimmed and joined by "\r" lines; a first word too long for a line stays whole
        // with what follows it, and "SUCOS" padded with blanks comes back bare.
        QTest::newRow("three lines") << "PIZZA DE CALABRESA GRANDE" << "PIZZA DE\rCALABRESA\rGRANDE";
        QTest::newRow("a long first word stays whole") << "REFRIGERANTES LATA" << "REFRIGERANTES LATA";
        QTest::newRow("short") << "  SUCOS " << "SUCOS";
        QTest::newRow("a long later word ends it") << "VINHO TINTOSSECOSSUAVES X" << "VINHO\rTINTOSSECOSSUAVES X";
    }
    void wrapButtonCaption()
    {
        QFETCH(QString, nome);
        QFETCH(QString, legenda);
        QCOMPARE(WrapButtonCaption(nome), legenda);
    }

    void cashWindowFromTheMenu()
    {
        DB_FIXTURE(fx);
        InsereUsuario(*Logon, "CHEFE", "123", "N", 16);
        TFormBalcao f;
        QVERIFY(!f.SpeedButton2->isEnabled());
        int janelas = 0;
        // Each modal window is answered by its type: the supervisor prompt gets CHEFE's password,
        // the open/close window is replaced by opening the period directly under the current
        // operator and releaser, and any other window is rejected.
        Modal::Override o([&](QDialog& d) {
            if (auto* a = qobject_cast<TFormAcessos*>(&d))
                return RespondeSupervisor(*a, "CHEFE", "123");
            if (qobject_cast<TFormAbrFec*>(&d)) {
                ++janelas;
                CashPeriod::Abre(*Logon, QDate(2024, 3, 5), {}, NomeOperador, NomeLiberador);
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        Dialogs::Script s;
        f.AbrFecMovimentodoCaixa1Click();
        QCOMPARE(janelas, 1);
        QCOMPARE(CaixaAtual, 1);
        QCOMPARE(f.Label12->text(), QString("-- >  Caixa Aberto  <--"));
        QCOMPARE(f.Label14->text(), QString("Caixa N. 0000001  05/03/24"));
        QVERIFY(f.SpeedButton29->isEnabled() && f.SpeedButton2->isEnabled());
        QVERIFY(s.Texts().isEmpty());

        // A supervisor without bit 16 gets no window.
        InsereUsuario(*Logon, "BIA", "9", "N", 8);
        // BIA's rights value is 8, without the 16 bit that CHEFE has, so her confirmation must not
        // open the cash window.
        Modal::Override recusa([&](QDialog& d) {
            auto* a = qobject_cast<TFormAcessos*>(&d);
            return a ? RespondeSupervisor(*a, "BIA", "9") : int(QDialog::Accepted);
        });
        f.AbrFecMovimentodoCaixa1Click();
        QCOMPARE(s.Notices(), QStringList{TFormBalcao::kAcessoNegado});
        // Only the supervisor prompt reached the override; the cash window was never shown.
        QCOMPARE(recusa.calls, 1);
    }

    // Needs the tables module (NormalizaEntradaMesa, AtuaMesa, AbreMesa, CaixaAbertoAgora).
    void edit1Exit_data()
    {
        // Per row: the typed text, the queued Yes/No answers, the questions and notices expected,
        // Edit1 and Edit2 after leaving, and the CABMESA and RESERVA names left behind.
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QList<bool>>("respostas");
        QTest::addColumn<QStringList>("perguntas");
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("garcom");
        QTest::addColumn<QStringList>("mesas");
        QTest::addColumn<QStringList>("reservas");
        const QString abrir = "Mesa não foi aberta, dejesa abrir?";
        const QStringList existentes{"000007", "RESERV"};
        // "12" is padded to "000012" and opened after Yes; "café" becomes "CAFE" and No leaves no
        // header; "(F)7" picks the existing 000007 and fills its waiter 3.
        QTest::newRow("new, Yes opens it") << "12" << QList<bool>{true} << QStringList{abrir} << QStringList()
                                           << "000012" << "" << QStringList{"000007", "000012", "RESERV"}
                                           << QStringList{"RESERV"};
        QTest::newRow("new, No writes nothing") << "café" << QList<bool>{false} << QStringList{abrir} << QStringList()
                                                << "CAFE" << "" << existentes << QStringList{"RESERV"};
        QTest::newRow("existing: chosen with its waiter")
            << "(F)7" << QList<bool>() << QStringList() << QStringList() << "000007" << "3" << existentes
            << QStringList{"RESERV"};
        // 999999 is refused with the closed-period notice and both fields end empty; "0" pads to
        // "000000" but picks no table.
        QTest::newRow("999999") << "999999" << QList<bool>() << QStringList()
                                << QStringList{TFormBalcao::kCaixaFechadoFavor} << "" << "" << existentes
                                << QStringList{"RESERV"};
        QTest::newRow("0 chooses nothing") << "0" << QList<bool>() << QStringList() << QStringList() << "000000" << ""
                                           << existentes << QStringList{"RESERV"};
        QTest::newRow("name too long") << "VARANDA DOS FUNDOS" << QList<bool>() << QStringList()
                                       << QStringList{TFormBalcao::kNomeLongo} << "VARANDA DOS FUNDOS" << ""
                                       << existentes << QStringList{"RESERV"};
        // The reserved table asks first; No keeps JOSE's reservation, Yes deletes it and picks the
        // table with its waiter 4.
        QTest::newRow("reserved, No") << "reserv" << QList<bool>{false} << QStringList{"Mesa com Reserva"}
                                      << QStringList() << "RESERV" << "" << existentes << QStringList{"RESERV"};
        QTest::newRow("reserved, Yes: reservation gone, table chosen")
            << "reserv" << QList<bool>{true} << QStringList{"Mesa com Reserva"} << QStringList() << "RESERV" << "4"
            << existentes << QStringList();
    }
    void edit1Exit()
    {
        QFETCH(QString, digitado);
        QFETCH(QList<bool>, respostas);
        QFETCH(QStringList, perguntas);
        QFETCH(QStringList, avisos);
        QFETCH(QString, campo);
        QFETCH(QString, garcom);
        QFETCH(QStringList, mesas);
        QFETCH(QStringList, reservas);
        DB_FIXTURE(fx);
        AbreCaixa();
        Mesa("000007", 0, 3);
        Mesa("RESERV", 0, 4);
        // The reservation for RESERV is what makes leaving the field with "reserv" ask about it.
        Logon->Executa("insert into RESERVA (MESA, CLIENTE) values ('RESERV', 'JOSE')");
        TFormBalcao f;
        f.Timer1Timer();
        Dialogs::Script s;
        // Answers are queued in the order the exit asks its questions.
        for (bool r : respostas)
            s.Answer(r);
        f.Edit1->setText(digitado);
        f.Edit1Exit();
        QCOMPARE(s.Questions(), perguntas);
        QCOMPARE(s.Notices(), avisos);
        QCOMPARE(f.Edit1->text(), campo);
        QCOMPARE(f.Edit2->text(), garcom);
        QCOMPARE(Mesas(), mesas);
        QCOMPARE(Lista("select MESA from RESERVA"), reservas);
    }

    // Needs the tables module.
    void newTableHeader()
    {
        // The clock is frozen so that the header's DATA matches Relogio::Hoje even if the case
        // runs across midnight.
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        AbreCaixa();
        TFormBalcao f;
        Dialogs::Script s;
        f.Edit1->setText("5");
        f.Edit1Exit();
        QSqlQuery& q = Logon->ExecutaSql("pesquisa", "select CLIENTE, TAXA, COUVER, DATA, HORA from CABMESA "
                                                     "where MESA = '000005'", {}, "open");
        QVERIFY(q.next());
        // The new header starts with customer 0, TAXA and COUVER "N", today's date and some time
        // of day.
        QCOMPARE(q.value(0).toInt(), 0);
        QCOMPARE(q.value(1).toString(), QString("N"));
        QCOMPARE(q.value(2).toString(), QString("N"));
        QCOMPARE(q.value(3).toDate(), Relogio::Hoje());
        QVERIFY(!q.value(4).isNull());
    }

    // Needs the tables module.
    void closedPeriodRefuses_data()
    {
        QTest::addColumn<bool>("fechadoPorOutro");
        QTest::newRow("no period when the screen opened") << false;
        QTest::newRow("closed by another terminal afterwards") << true;
    }
    void closedPeriodRefuses()
    {
        QFETCH(bool, fechadoPorOutro);
        DB_FIXTURE(fx);
        if (fechadoPorOutro)
            AbreCaixa();
        TFormBalcao f;
        QCOMPARE(f.SpeedButton2->isEnabled(), fechadoPorOutro);
        if (fechadoPorOutro) {
            // A second connection closes the period behind the screen's back, so the screen still
            // thinks it is open until the field is left.
            auto outro = fx.OutroTerminal();
            QVERIFY(CashPeriod::Fecha(*outro, "CHEFE").ok);
        }
        Dialogs::Script s;
        // A Yes is queued so that, had the exit asked to open the table, it would have written
        // one; the checks prove no question came and nothing was written.
        s.Answer(true);
        f.Edit1->setText("5");
        f.Edit1Exit();
        QCOMPARE(s.Notices(), QStringList{TFormBalcao::kCaixaEstaFechado});
        QVERIFY(s.Questions().isEmpty());
        QCOMPARE(f.Edit1->text(), QString());
        QCOMPARE(Mesas(), QStringList());
        // Finding the period closed also moves the screen itself to the closed state: CaixaAtual
        // drops to 0 and both buttons are disabled.
        QCOMPARE(CaixaAtual, 0);
        QCOMPARE(f.Label12->text(), QString("-- >  Caixa Fechado  <--"));
        QVERIFY(!f.SpeedButton2->isEnabled() && !f.SpeedButton29->isEnabled());
    }

    void keysActOnlyWhileTheScreenIsActive()
    {
        DB_FIXTURE(fx);
        Dialogs::Script s;  // entering the table field without a period tells so
        // The delete and kitchen commands open their own windows; rejecting them keeps the case
        // from blocking.
        Modal::Override recusa([](QDialog&) { return int(QDialog::Rejected); });  // the commands' own windows
        TFormBalcao f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.PageControl1->setCurrentIndex(0);
        f.Edit1->setFocus();
        QSignalSpy excluir(f.SpeedButton16, &QToolButton::clicked);
        QSignalSpy cozinha(f.SpeedButton4, &QToolButton::clicked);

        // On the comandas page Shift+3 clicks SpeedButton16 and F4 clicks SpeedButton4; the keys
        // are consumed, so Edit1 stays empty.
        QTest::keyClick(f.Edit1, Qt::Key_3, Qt::ShiftModifier);
        QTest::keyClick(f.Edit1, Qt::Key_F4);
        QCOMPARE(excluir.count(), 1);
        QCOMPARE(cozinha.count(), 1);
        QCOMPARE(f.Edit1->text(), QString());  // the key acted instead of typing

        // A dialog opened from the screen keeps its keys to itself.
        {
            // While a dialog owned by the screen is the active window, the same keys reach its
            // field and the screen's buttons stay unclicked.
            QDialog d(&f);
            QLineEdit campo(&d);
            d.show();
            QApplication::setActiveWindow(&d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            campo.setFocus();
            QTest::keyClick(&campo, Qt::Key_3, Qt::ShiftModifier);
            QTest::keyClick(&campo, Qt::Key_F4);
            QCOMPARE(excluir.count(), 1);
            QCOMPARE(cozinha.count(), 1);
        }

        // Shift+3 belongs to the comandas page only; F3 toggles on every page.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.PageControl1->setCurrentIndex(1);
        f.Edit16->setFocus();
        // On page 1 Shift+3 no longer deletes, while F3 still switches the virtual keyboard
        // caption.
        QTest::keyClick(f.Edit16, Qt::Key_3, Qt::ShiftModifier);
        QCOMPARE(excluir.count(), 1);
        QTest::keyClick(f.Edit16, Qt::Key_F3);
        QCOMPARE(f.Teclado->text(), QString("[ F3 ] Libera teclado virtual"));
        f.close();
    }

    // Needs the tables module (MapaMesas, AtuaMesa).
    void mapShowsAndChoosesTables()
    {
        DB_FIXTURE(fx);
        AbreCaixa();
        // 000001 is open without items, 000005 has status 1 and an item, and BAR is marked EDELY
        // "S".
        Mesa("000001");
        Mesa("000005", 1);
        Mesa("BAR", 0, 0, "S");
        Item("000005");
        TFormBalcao f;
        QCOMPARE(f.PageControl2->currentIndex(), 0);
        f.BitBtn24Click();
        QCOMPARE(f.BotoesMesa3[0]->text(), QString("000001"));
        QVERIFY(f.BotoesMesa3[1]->text().startsWith("000005\n"));
        // A status-1 table draws as "fechado" with a second caption line, an open one as
        // "ocupado", and an unused slot shows "." as "livre".
        QCOMPARE(f.BotoesMesa3[1]->property("mapa").toString(), QString("fechado"));
        QCOMPARE(f.BotoesMesa3[0]->property("mapa").toString(), QString("ocupado"));
        QCOMPARE(f.BotoesMesa3[2]->text(), QString("."));  // a touch-only row stays off this map
        for (QToolButton* b : f.BotoesMesa2)
            QCOMPARE(b->text(), QString("."));

        // A pre-billed button chooses the name alone and lists its items.
        f.Edit2->setText("9");
        // Clicking sets Edit1 to the table, clears the waiter typed in Edit2 and lists the one
        // CHOPP item at 8,00.
        f.BotoesMesa3[1]->click();
        QCOMPARE(f.Edit1->text(), QString("000005"));
        QCOMPARE(f.Edit2->text(), QString());
        QCOMPARE(f.DBGrid3->rowCount(), 1);
        QCOMPARE(f.DBGrid3->item(0, 2)->text(), QString("CHOPP"));
        QCOMPARE(f.DBGrid3->item(0, 4)->text(), QString("8,00"));

        // A free button chooses nothing.
        f.BotoesMesa3[2]->click();
        QCOMPARE(f.Edit1->text(), QString());
        QCOMPARE(f.DBGrid3->rowCount(), 0);
        QCOMPARE(f.Label37->text(), QString("0,00"));

        // The touch map shows every table; the other map's buttons are free again.
        f.PageControl2->setCurrentIndex(1);
        QCOMPARE(f.BotoesMesa2[0]->text(), QString("000001"));
        QCOMPARE(f.BotoesMesa2[2]->text(), QString("BAR"));
        QCOMPARE(f.BotoesMesa3[0]->text(), QString("."));
        QCOMPARE(f.BotoesMesa3[0]->property("mapa").toString(), QString("livre"));
    }

    // Needs the tables module (PurgaMesasInvalidas).
    void nonCanonicalTablesGo()
    {
        DB_FIXTURE(fx);
        InsereUsuario(*Logon, "CHEFE", "123", "N", 16);
        // "12" duplicates the padded "000012"; "MESA 1" is kept by both purges, unlike the
        // lowercase "mesa 2" written later.
        for (const char* m : {"12", "000012", "MESA 1"})
            Mesa(m);
        Item("12");
        Dialogs::Script s;
        TFormBalcao f;
        // Creating the screen already removed "12" and its item, so no item row is left.
        QCOMPARE(Mesas(), (QStringList{"000012", "MESA 1"}));  // the screen's opening purged "12"
        QCOMPARE(Lista("select MESA from MESA"), QStringList());

        // Rows another terminal wrote since: the menu purge, after the supervisor.
        Mesa("mesa 2");
        Item("mesa 2");
        {
            // The prompt answered with no name and no password refuses, the purge does not run,
            // and no message appears.
            Modal::Override sair([](QDialog& d) {
                auto* a = qobject_cast<TFormAcessos*>(&d);
                return a ? RespondeSupervisor(*a, QString(), QString()) : int(QDialog::Rejected);
            });
            f.Excluirtodasasmesas1Click();
        }
        QCOMPARE(Mesas(), (QStringList{"000012", "MESA 1", "mesa 2"}));
        QVERIFY(s.Texts().isEmpty());  // a refusal shows nothing
        // From here on every supervisor prompt is answered as CHEFE.
        SupervisorResponde chefe("CHEFE", "123");
        // Asked first, naming the tables; No keeps them.
        s.Answer(false);
        f.Excluirtodasasmesas1Click();
        QCOMPARE(s.Questions().size(), 1);
        // The question lists the doomed tables after a "\r", here only "mesa 2".
        QVERIFY(s.Questions().last().endsWith("\rmesa 2"));
        QCOMPARE(Mesas(), (QStringList{"000012", "MESA 1", "mesa 2"}));
        QVERIFY(s.Notices().isEmpty());
        // Yes deletes them and tells which went.
        s.Answer(true);
        f.Excluirtodasasmesas1Click();
        QCOMPARE(Mesas(), (QStringList{"000012", "MESA 1"}));
        QCOMPARE(Lista("select MESA from MESA"), QStringList());
        QCOMPARE(s.Notices(), QStringList{" Mesas Excluidas  \rmesa 2"});
        // Nothing left to delete: said so, nothing asked.
        f.Excluirtodasasmesas1Click();
        // The question count stays at 2: with nothing to purge no question is asked, only the
        // notice.
        QCOMPARE(s.Questions().size(), 2);
        QCOMPARE(s.Notices().last(), QString(" Nenhuma mesa com erro encontrada  "));
    }

    // Needs the tables module (PurgaMesasVazias).
    void closingPurgesPlaceholderTables()
    {
        DB_FIXTURE(fx);
        // Empty, ".", and "AVO1" (a letter O) are placeholders, unlike "AV01" (a zero) and
        // "000003"; each gets a header and an item.
        for (const char* m : {"", ".", "AVO1", "AV01", "000003"}) {
            Mesa(m);
            Item(m);
        }
        {
            TFormBalcao f;
            f.show();
            // Closing the shown screen runs the purge, which removes both the headers and the
            // items of the placeholder names.
            f.close();
        }
        QCOMPARE(Mesas(), (QStringList{"000003", "AV01"}));
        QCOMPARE(Lista("select MESA from MESA order by MESA"), (QStringList{"000003", "AV01"}));
    }
};
KESTROM_DB_TEST(TestBalcao)

#include "TestBalcao.moc"
