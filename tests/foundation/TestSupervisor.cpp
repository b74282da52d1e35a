/*
 * Tests the supervisor dialog TFormAcessos and Liberacao::Pede, which grants one operation under a
 * Regra by checking the logged-in user's access word and master flag or by asking a supervisor.
 * Each rule case seeds users CHEFE and CAIXA in KESTROM, logs in OPERADOR and lets
 * SupervisorResponde answer the dialog. The case then checks the grant, how many times the dialog
 * ran and who confirmed it. After the Liberacao is destroyed, AcessoLiberado and MasterLiberado
 * must hold the user's own values again.
 */
#include "LoginSupport.h"
#include "foundation/Acesso.h"
#include "platform/Dialogs.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

// The supervisor dialog and the access rules built on it.
class TestSupervisor : public QObject {
    Q_OBJECT
    Senhas::CustoMinimoParaTestes custo_;

private slots:
    void regras_data()
    {
        QTest::addColumn<int>("regra");
        QTest::addColumn<int>("bit");
        QTest::addColumn<int>("usuario");      // the logged-in user's word
        QTest::addColumn<QString>("master");   // and master flag
        QTest::addColumn<QString>("quem");     // who answers the dialog (null: Sair)
        QTest::addColumn<int>("dialogos");
        QTest::addColumn<bool>("concede");

        // A default QString is null, unlike "", and the rows use that null to mean the dialog is
        // left with Sair.
        const QString sair;
        // Aberta grants without any dialog.
        QTest::newRow("open") << int(Regra::Aberta) << 0 << 0 << "N" << "CHEFE" << 0 << true;
        // With BitProprio the user's own bit grants at once; otherwise the supervisor's word must
        // hold it: CHEFE has 8191 - 256, so 16 passes and 256 fails.
        QTest::newRow("own bit, user has it") << int(Regra::BitProprio) << 16 << 16 << "N" << sair << 0 << true;
        QTest::newRow("own bit, supervisor has it") << int(Regra::BitProprio) << 16 << 0 << "N" << "CHEFE" << 1 << true;
        QTest::newRow("own bit, supervisor lacks it") << int(Regra::BitProprio) << 256 << 0 << "N" << "CHEFE" << 1 << false;
        QTest::newRow("own bit, Sair") << int(Regra::BitProprio) << 16 << 0 << "N" << sair << 1 << false;
        // BitSupervisor always asks, even a master user who holds the bit, and Sair then refuses.
        QTest::newRow("supervisor bit even for a user with it") << int(Regra::BitSupervisor) << 16 << 16 << "S" << sair << 1 << false;
        QTest::newRow("supervisor bit granted") << int(Regra::BitSupervisor) << 16 << 0 << "N" << "CHEFE" << 1 << true;
        // MasterSupervisor needs a confirming user stored with master "S": CHEFE is, CAIXA is not.
        QTest::newRow("master supervisor, master") << int(Regra::MasterSupervisor) << 0 << 0 << "N" << "CHEFE" << 1 << true;
        QTest::newRow("master supervisor, not master") << int(Regra::MasterSupervisor) << 0 << 0 << "S" << "CAIXA" << 1 << false;
        // MasterUsuario looks only at the user's master flag and never asks, so even a word of
        // 8191 is refused.
        QTest::newRow("master user") << int(Regra::MasterUsuario) << 0 << 0 << "S" << sair << 0 << true;
        QTest::newRow("master user refused without dialog") << int(Regra::MasterUsuario) << 0 << 8191 << "N" << "CHEFE" << 0 << false;
        // BitAtual checks the current word with no dialog.
        QTest::newRow("current word") << int(Regra::BitAtual) << 2 << 2 << "N" << sair << 0 << true;
        QTest::newRow("current word refused") << int(Regra::BitAtual) << 2 << 1 << "N" << "CHEFE" << 0 << false;
        // SupervisorEBitProprio always shows the dialog once; after Sair the user's own bit 64
        // grants, and without it a second dialog takes the bit from CHEFE.
        QTest::newRow("dialog first, then own bit") << int(Regra::SupervisorEBitProprio) << 64 << 64 << "N" << sair << 1 << true;
        QTest::newRow("dialog first, then supervisor's bit") << int(Regra::SupervisorEBitProprio) << 64 << 0 << "N" << "CHEFE" << 2 << true;
    }
    void regras()
    {
        QFETCH(int, regra);
        QFETCH(int, bit);
        QFETCH(int, usuario);
        QFETCH(QString, master);
        QFETCH(QString, quem);
        QFETCH(int, dialogos);
        QFETCH(bool, concede);
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "CHEFE", "C1", "S", 8191 - 256);
        InsereUsuario(fx.logon(), "CAIXA", "K1", "N", 16);
        Entra("OPERADOR", usuario, master);
        Dialogs::Script script;
        // The lower-case passwords still match the stored "C1" and "K1".
        SupervisorResponde resposta(quem, quem == "CHEFE" ? "c1" : "k1");
        {
            // The inner scope ends the Liberacao, so the checks after it see the values restored.
            Liberacao l = Liberacao::Pede(Regra(regra), bit);
            QCOMPARE(bool(l), concede);
            QCOMPARE(resposta.Vezes(), dialogos);
            // UltimoLiberador is checked only when a named user answered the dialog.
            if (dialogos > 0 && !quem.isNull())
                QCOMPARE(UltimoLiberador, quem);
        }
        // The grant covered one operation: the user's own values are back.
        QCOMPARE(AcessoLiberado, usuario);
        QCOMPARE(MasterLiberado, master);
        // No message box is shown along any of these paths.
        QVERIFY(script.shown.isEmpty());
    }

    void dialogo()
    {
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "CHEFE", "C1", "N", 16);
        // A stored user with a blank name and password, master and all 8191 bits, shows that blank
        // fields are refused anyway.
        fx.logon().Executa("insert into KESTROM (NOME, SENHA, MASTER, SISTEMA) values ('', '', 'S', 8191)");
        Entra("OPERADOR", 0, "N");
        Dialogs::Script script;
        TFormAcessos f;
        f.EditNome->setText("");
        f.EditSenha->setText("");
        f.BitBtnConfirmar->click();  // never a blank name
        QCOMPARE(script.Notices(), QStringList{"Usuário ou Senha -> Está Incorreta"});
        QCOMPARE(AcessoLiberado, 0);
        QCOMPARE(MasterLiberado, QString("N"));
        QVERIFY(NomeLiberador.isEmpty());
        // Surrounding spaces and lower case in the name and password are accepted.
        f.EditNome->setText(" chefe");
        f.EditSenha->setText("c1 ");
        f.BitBtnConfirmar->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(AcessoLiberado, 16);
        QCOMPARE(MasterLiberado, QString("N"));
        QCOMPARE(NomeLiberador, QString("CHEFE"));
        // "Sair" later: nothing granted, the last confirmer is remembered.
        TFormAcessos g;
        // Opening a new dialog leaves AcessoLiberado at 0.
        QCOMPARE(AcessoLiberado, 0);
        g.BitBtnSair->click();
        QCOMPARE(AcessoLiberado, 0);
        // Sair clears NomeLiberador but keeps UltimoLiberador from the last confirmation.
        QVERIFY(NomeLiberador.isEmpty());
        QCOMPARE(UltimoLiberador, QString("CHEFE"));
    }

    void palavra_atual_volta_ao_usuario()
    {
        // A supervisor without bit 2 confirmed something: the user's own bit 2 still counts.
        DB_FIXTURE(fx);
        // CHEFE holds only bit 16, not bit 2.
        InsereUsuario(fx.logon(), "CHEFE", "C1", "S", 16);
        Entra("OPERADOR", 2, "N");
        SupervisorResponde resposta("CHEFE", "C1");
        QVERIFY(Liberacao::Pede(Regra::BitSupervisor, 16));
        // After the first grant ends, BitAtual checks OPERADOR's own word again, which has bit 2.
        QVERIFY(Liberacao::Pede(Regra::BitAtual, 2));
    }
};

KESTROM_DB_TEST(TestSupervisor)

#include "TestSupervisor.moc"
