/*
 * Tests the login dialog TFormProtecao against a database fixture, and the password helpers in
 * Senhas. Each test builds a fresh fixture with DB_FIXTURE and inserts users through
 * InsereUsuario. It then types into the dialog with Digita and reads back the dialog's fields, the
 * global access and company values, and the HISTORICO and KESTROM rows. init and cleanup reset the
 * application's terminate flag, and init also calls Entra with empty values before each test. A
 * Dialogs::Script made before the dialog collects the message boxes, so their notices can be
 * compared.
 */
#include "LoginSupport.h"
#include "foundation/Acesso.h"
#include "foundation/FormProtecao.h"
#include "foundation/Schema.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Relogio.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QSqlQuery>

class TestLogin : public QObject {
    Q_OBJECT
    Senhas::CustoMinimoParaTestes custo_;

    // Fills both edits and clicks Confirmar. The click runs the dialog's check at once, so callers
    // can read result(), NomeLogin and Falhas right after it returns.
    static void Digita(TFormProtecao& f, const QString& nome, const QString& senha)
    {
        f.EditNome->setText(nome);
        f.EditSenha->setText(senha);
        f.BitBtnConfirmar->click();
    }

private slots:
    void init() { App::ResetTerminate(); Entra(QString(), 0, QString()); }
    void cleanup() { App::ResetTerminate(); }

    void senhas()
    {
        // Comparison ignores case and surrounding blanks. " segredo " is hashed and then matches
        // "SEGREDO", while "SEGRED0", with a zero for the O, fails.
        const QString h = Senhas::Hash(QStringLiteral(" segredo "));
        QVERIFY(Senhas::EhHash(h));
        // 128 is also the least SENHA column width required in senha_cabe_um_hash.
        QVERIFY(h.size() <= 128);
        QVERIFY(Senhas::Confere(h, QStringLiteral("SEGREDO")));
        QVERIFY(!Senhas::Confere(h, QStringLiteral("SEGRED0")));
        QVERIFY(Senhas::Hash(QStringLiteral("x")) != Senhas::Hash(QStringLiteral("x")));  // salted
        // A stored value that is not a hash is compared as plain text, still ignoring case and
        // blanks: "abc " matches " ABC".
        QVERIFY(Senhas::Confere(QStringLiteral("abc "), QStringLiteral(" ABC")));        // an old clear one
        QVERIFY(!Senhas::EhHash(QStringLiteral("ABC")));
    }

    // Columns: stored name and password, whether that password is stored in clear, the typed name
    // and password, and whether the login must succeed. In "stored form becomes the name", "JOAO"
    // is typed against the stored "Joao ", and NomeLogin must be "Joao ", the stored text. The
    // accented rows show that case folding covers "Ã" as well as ASCII letters.
    void login_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("clara");
        QTest::addColumn<QString>("digitaNome");
        QTest::addColumn<QString>("digitaSenha");
        QTest::addColumn<bool>("entra");
        QTest::newRow("lower case with blanks") << "MARIA" << "ABC1" << false << "  maria " << " abc1" << true;
        QTest::newRow("stored form becomes the name") << "Joao " << "X" << false << "JOAO" << "x" << true;
        QTest::newRow("wrong password") << "MARIA" << "ABC1" << false << "MARIA" << "ABC2" << false;
        QTest::newRow("other name") << "MARIA" << "ABC1" << false << "MARIAN" << "ABC1" << false;
        QTest::newRow("old clear password") << "PEDRO" << "sol" << true << "pedro" << "SOL" << true;
        QTest::newRow("old clear, wrong") << "PEDRO" << "SOL" << true << "PEDRO" << "LUA" << false;
        QTest::newRow("accented name") << "JOÃO" << "A" << false << "joão" << "a" << true;
        QTest::newRow("accented name stored in lower case") << "joão" << "A" << false << "JOÃO" << "a" << true;
    }
    void login()
    {
        QFETCH(QString, nome);
        QFETCH(QString, senha);
        QFETCH(bool, clara);
        QFETCH(QString, digitaNome);
        QFETCH(QString, digitaSenha);
        QFETCH(bool, entra);
        DB_FIXTURE(fx);
        // 273 is passed as the user's access value and is expected back unchanged in both
        // AcessoOperador and AcessoLiberado after a successful login.
        const int id = InsereUsuario(fx.logon(), nome, senha, "N", 273, clara);
        fx.logon().Executa("update EMPRESA set EMPRESA = ?, CIDADE = ?, FAX = ?", {"BAR DO ZE", "SANTOS", "1234"});
        Dialogs::Script script;
        TFormProtecao f;
        Digita(f, digitaNome, digitaSenha);
        QCOMPARE(f.result() == QDialog::Accepted, entra);
        QCOMPARE(f.NomeLogin, entra ? nome : QString());
        // On failure this must be a null value, meaning no "Entrou Programa" row was written.
        const QVariant historico = fx.logon().Valor("select OPERADOR from HISTORICO where ACAO = 'Entrou Programa'");
        if (entra) {
            QVERIFY(script.shown.isEmpty());
            QCOMPARE(f.MasterLogin, QString("N"));
            QCOMPARE(AcessoOperador, 273);
            QCOMPARE(AcessoLiberado, 273);
            QCOMPARE(historico.toString(), nome);
            QCOMPARE(NomeEmpresa, QString("BAR DO ZE"));
            QCOMPARE(CidadeEmpresa, QString("SANTOS"));
            QCOMPARE(FaxEmpresa, QString("1234"));
        } else {
            // One failed attempt shows exactly one incorrect-user-or-password notice and raises
            // Falhas to 1.
            QCOMPARE(script.Notices(), QStringList{"Usuário ou Senha -> Está Incorreta"});
            QVERIFY(historico.isNull());
            QCOMPARE(f.Falhas, 1);
        }
        // An old clear password that matched is a hash from now on.
        const QString guardada = fx.logon().Valor("select SENHA from KESTROM where ID = ?", {id}).toString();
        // Worked through: only "old clear, wrong" (clara true, entra false) keeps the clear text,
        // so EhHash is false. Every other row ends with a hash, and a clear password that matched
        // has been rewritten. Either way Confere must still accept the original password.
        QCOMPARE(Senhas::EhHash(guardada), !clara || entra);
        QVERIFY(Senhas::Confere(guardada, senha));
    }

    void historico_hora()
    {
        // The clock is fixed at the current moment, so the HORA text and Relogio::Hoje() cannot
        // fall on different days.
        const Relogio::Fixo relogio(Relogio::Agora());
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "ANA", "1", "S", 0);
        Dialogs::Script script;
        TFormProtecao f;
        Digita(f, "ana", "1");
        const QString hora = fx.logon().Valor("select HORA from HISTORICO").toString();
        // HORA must be a two-digit day/month/year date and a two-digit hours:minutes:seconds time,
        // separated by one blank.
        QVERIFY2(QRegularExpression("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(hora).hasMatch(), qPrintable(hora));
        QCOMPARE(hora.left(8), Relogio::Hoje().toString("dd/MM/yy"));
    }

    // The dialog is shown off-screen, so isVisible can be checked without a real window. Three
    // wrong passwords leave it visible, keep the typed texts and do not terminate. The fourth adds
    // the attempts-exhausted notice after the four incorrect ones, terminates, rejects the dialog
    // and leaves NomeLogin empty.
    void quarta_falha_encerra()
    {
        DB_FIXTURE(fx);
        InsereUsuario(fx.logon(), "ANA", "1", "S", 0);
        Dialogs::Script script;
        TFormProtecao f;
        f.setAttribute(Qt::WA_DontShowOnScreen);
        f.show();
        for (int i = 0; i < 3; ++i) {
            Digita(f, "ana", "2");
            QVERIFY(f.isVisible());
            QVERIFY(!App::Terminated());
            QCOMPARE(f.EditNome->text(), QString("ana"));  // the typed texts stay
        }
        Digita(f, "ana", "2");
        QCOMPARE(script.Notices(), (QStringList{"Usuário ou Senha -> Está Incorreta", "Usuário ou Senha -> Está Incorreta",
                                                "Usuário ou Senha -> Está Incorreta", "Usuário ou Senha -> Está Incorreta",
                                                "Número de tentativas esgotadas."}));
        QVERIFY(App::Terminated());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(f.NomeLogin.isEmpty());
    }

    void empty_row_gives_no_user()
    {
        DB_FIXTURE(fx);
        // A KESTROM row with an empty name and password lets empty input be accepted.
        fx.logon().Executa("insert into KESTROM (NOME, SENHA, MASTER, SISTEMA) values ('', '', 'S', 0)");
        Dialogs::Script script;
        TFormProtecao f;
        Digita(f, "", "");
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(f.NomeLogin.isEmpty());  // the start-up then ends the program
    }

    void sair_encerra()
    {
        DB_FIXTURE(fx);
        TFormProtecao f;
        // Sair terminates the application directly, without a login and without a name.
        f.BitBtnSair->click();
        QVERIFY(App::Terminated());
        QVERIFY(f.NomeLogin.isEmpty());
    }

    void senha_cabe_um_hash()
    {
        DB_FIXTURE(fx);
        const QStringList cols = Schema::Colunas("KESTROM");
        QVERIFY(!cols.isEmpty());
        // Reads the declared character length of KESTROM.SENHA from the database's system tables.
        // The column must hold a hash of up to 128 characters, the bound checked in senhas.
        const int largura = fx.logon()
                                .Valor("select f.rdb$character_length from rdb$relation_fields r join rdb$fields f "
                                       "on r.rdb$field_source = f.rdb$field_name where r.rdb$relation_name = 'KESTROM' "
                                       "and r.rdb$field_name = 'SENHA'")
                                .toInt();
        QVERIFY(largura >= 128);
    }
};

// Registers TestLogin as a test that needs the database fixture.
KESTROM_DB_TEST(TestLogin)

#include "TestLogin.moc"
