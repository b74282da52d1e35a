/*
 * Tests the program's start-up connection and its network setup window. Each case builds a fresh
 * root with RootFixture and sets KESTROM_SERVER through EnvVar for its scope. It then drives
 * TLogon::DataModuleCreate or TFormSetupRede and checks the connection, the windows shown and the
 * files written. Modal::Override answers the connection-error window through RespondeErro, and
 * Dialogs::Script collects the notices. The save test chains both steps: the address the setup
 * window writes is the one the next TLogon connects to.
 */
#include "foundation/FormErro.h"
#include "foundation/FormSetupRede.h"
#include "foundation/Logon.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FirebirdFile.h"
#include "platform/Installation.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {
// Sets a variable for the object's lifetime, then restores the earlier value, or unsets the
// variable when qgetenv found none (a null array). This keeps one case's server choice from
// reaching the next. Nested scopes restore in reverse order.
struct EnvVar {
    EnvVar(const char* n, const QByteArray& v) : name(n), old(qgetenv(n)) { qputenv(n, v); }
    ~EnvVar() { old.isNull() ? qunsetenv(name) : qputenv(name, old); }
    const char* name;
    QByteArray old;
};

// Answers the connection-error window (recording the address it shows) and nothing else.
Modal::Handler RespondeErro(bool abortar, QString* shownIp)
{
    // The lambda copies the pointer, so the caller's QString must outlive the override. Any window
    // other than TFormErro is rejected untouched.
    return [=](QDialog& d) {
        auto* erro = qobject_cast<TFormErro*>(&d);
        if (!erro)
            return int(QDialog::Rejected);
        *shownIp = erro->Label2->text();
        (abortar ? erro->BitBtnAbortar : erro->BitBtnConectar)->click();
        // Reports the result the clicked button left on the dialog, not a fixed code.
        return d.result();
    };
}
}  // namespace

class TestDataModule : public QObject {
    Q_OBJECT
private slots:
    void newInstallationGetsItsDatabase()
    {
        RootFixture root;
        // With "nil" the test expects no server address and the local file under bares in the
        // fixture root.
        EnvVar server("KESTROM_SERVER", "nil");
        TLogon l;
        l.DataModuleCreate();
        QVERIFY(l.Conectado());
        QCOMPARE(l.IpServidor, QString());
        QCOMPARE(l.Banco(), root.Root() + "/bares/KESTOMBRIX20.FDB");
        // The newly created database comes with five MOEDA rows.
        QCOMPARE(l.Valor("select count(*) from MOEDA").toInt(), 5);
        // The new database is used with synchronous writes on.
        QCOMPARE(l.Valor("select mon$forced_writes from mon$database").toInt(), 1);
        // ... and without the engine's automatic sweep, also once a file made
        // elsewhere is opened again.
        QCOMPARE(l.Valor("select mon$sweep_interval from mon$database").toInt(), 0);
        // Disconnects first so the file is closed while its sweep interval is changed from
        // outside.
        l.Desconecta();
        QVERIFY(FirebirdFile::SetSweepInterval(l.Banco(), Installation::DatabaseUser(),
                                               Installation::DatabasePassword(), 20000, nullptr));
        // A second logon reopens the same file and must bring the sweep interval back to 0 from
        // the 20000 just set.
        TLogon outra;
        outra.DataModuleCreate();
        QCOMPARE(outra.Valor("select mon$sweep_interval from mon$database").toInt(), 0);
    }

    void unreachableServerFallsBackToTheLocalFile_data()
    {
        QTest::addColumn<bool>("abortar");
        QTest::newRow("Conectar") << false;
        QTest::newRow("Abortar") << true;
    }
    void unreachableServerFallsBackToTheLocalFile()
    {
        QFETCH(bool, abortar);
        RootFixture root;
        // Nothing listens on this loopback address: the connection is refused at once.
        EnvVar server("KESTROM_SERVER", "127.0.0.99");
        App::ResetTerminate();
        QString shownIp;
        Modal::Override o(RespondeErro(abortar, &shownIp));
        TLogon l;
        l.DataModuleCreate();
        // The error window appears exactly once. Both rows still end on the local file; only
        // "Abortar" also ends the program.
        QCOMPARE(o.calls, 1);
        QCOMPARE(shownIp, QString("IP do servidor : 127.0.0.99"));
        QCOMPARE(l.IpServidor, QString("127.0.0.99"));
        QVERIFY(l.Conectado());
        QVERIFY(!l.ViaServidor());
        QCOMPARE(App::Terminated(), abortar);
        App::ResetTerminate();
    }

    void setupRedeShowsTheAddress()
    {
        RootFixture root;
        {
            // The inner block restores the variable before the outer EnvVar sets "servidor".
            EnvVar server("KESTROM_SERVER", "nil");
            TFormSetupRede f;
            QCOMPARE(f.Edit1->text(), QString());
        }
        EnvVar server("KESTROM_SERVER", "servidor");
        // The leading blank is expected back verbatim in the edit, so the stored first line is
        // shown unchanged.
        root.Write("bares/SetupRede.Ini", {" 192.168.0.10", "x"});
        TFormSetupRede f;
        QCOMPARE(f.Edit1->text(), QString(" 192.168.0.10"));
        // Where the address is kept, and that this machine's variable sets one too.
        QVERIFY(f.LabelOrigem->text().contains(root.Root() + "/kestrom.ini"));
        QVERIFY(f.LabelOrigem->text().contains("KESTROM_SERVER"));
    }

    // What the next start would drop is refused: nothing written, the window and the
    // program stay open.
    void setupRedeRefusesWhatTheStartWouldDrop_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("aviso");
        const QString informe = "Informe o endereço IP do servidor (por exemplo 192.168.0.10).";
        QTest::newRow("empty") << "" << informe;
        QTest::newRow("blanks") << "   " << informe;
        QTest::newRow("host name") << "servidor" << "\"servidor\" não é um endereço IP.\n" + informe;
        QTest::newRow("too short") << "10.0.0" << "\"10.0.0\" não é um endereço IP.\n" + informe;
    }
    void setupRedeRefusesWhatTheStartWouldDrop()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, aviso);
        RootFixture root;
        // An empty variable lets the typed address decide, with no value from this machine.
        EnvVar server("KESTROM_SERVER", "");
        App::ResetTerminate();
        TFormSetupRede f;
        f.show();
        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, digitado);
        // Created just before the click so it records only that click's notices.
        Dialogs::Script s;
        f.BitBtn1->click();
        QCOMPARE(s.Notices(), QStringList{aviso});
        QVERIFY(f.isVisible());
        QVERIFY(!App::Terminated());
        // A refusal writes neither the setup file nor the settings file.
        QVERIFY(!TextFile::Exists(TFormSetupRede::Arquivo()));
        QVERIFY(!QFile::exists(Installation::SettingsFile()));
    }

    void setupRedeSavesWhatTheNextStartUses()
    {
        RootFixture root;
        EnvVar server("KESTROM_SERVER", "");
        root.Write("kestrom.ini", {"; this installation", "[database]", "user=SYSDBA", "", "[programs]",
                                   "calculator=xcalc"});
        App::ResetTerminate();
        {
            TFormSetupRede f;
            f.show();
            QTest::keyClicks(f.Edit1, "127.0.0.99");
            Dialogs::Script s;
            f.BitBtn1->click();
            QCOMPARE(s.Notices(), QStringList{"** IP do Servidor Gravado com sucesso...\n"
                                              "** O sistema precisa ser reiniciado para reconhecer o novo IP"});
            QCOMPARE(f.result(), int(QDialog::Accepted));
            QVERIFY(!App::Terminated());  // the program goes on
        }
        QCOMPARE(TextFile::ReadLines(TFormSetupRede::Arquivo()), QStringList{"127.0.0.99"});
        {
            QSettings ini(Installation::SettingsFile(), QSettings::IniFormat);
            QCOMPARE(ini.value("database/server").toString(), QString("127.0.0.99"));
            QCOMPARE(ini.value("database/user").toString(), QString("SYSDBA"));
            QCOMPARE(ini.value("programs/calculator").toString(), QString("xcalc"));
        }
        QCOMPARE(TextFile::ReadLines(Installation::SettingsFile()).value(0), QString("; this installation"));
        // The next start goes to that server (nothing listens there: the connection
        // error shows it, then the local file opens).
        QString shownIp;
        // Nothing listens on this address, so the error window opens; answering "Conectar" falls
        // back to the local file.
        Modal::Override o(RespondeErro(false, &shownIp));
        TLogon l;
        l.DataModuleCreate();
        QCOMPARE(shownIp, QString("IP do servidor : 127.0.0.99"));
        QCOMPARE(l.IpServidor, QString("127.0.0.99"));
        // A second save replaces the address in place.
        TFormSetupRede again;
        QCOMPARE(again.Edit1->text(), QString("127.0.0.99"));
        again.Edit1->selectAll();
        QTest::keyClicks(again.Edit1, "192.168.0.10");
        Dialogs::Script s;
        again.BitBtn1->click();
        QCOMPARE(Installation::ServerAddress(), QString("192.168.0.10"));
        // A single "server" line proves the second save replaced the key rather than appending
        // one.
        QCOMPARE(TextFile::ReadLines(Installation::SettingsFile()).filter("server").size(), 1);
    }
};
KESTROM_TEST(TestDataModule)

#include "TestDataModule.moc"
