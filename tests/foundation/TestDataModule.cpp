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
#include <QTest>

namespace {
struct EnvVar {
    EnvVar(const char* n, const QByteArray& v) : name(n), old(qgetenv(n)) { qputenv(n, v); }
    ~EnvVar() { old.isNull() ? qunsetenv(name) : qputenv(name, old); }
    const char* name;
    QByteArray old;
};
}  // namespace

class TestDataModule : public QObject {
    Q_OBJECT
private slots:
    void newInstallationGetsItsDatabase()
    {
        RootFixture root;
        EnvVar server("KESTROM_SERVER", "nil");
        TLogon l;
        l.DataModuleCreate();
        QVERIFY(l.Conectado());
        QCOMPARE(l.IpServidor, QString());
        QCOMPARE(l.Banco(), root.Root() + "/bares/KESTOMBRIX20.FDB");
        QCOMPARE(l.Valor("select count(*) from MOEDA").toInt(), 5);
        // The new database is used with synchronous writes on.
        QCOMPARE(l.Valor("select mon$forced_writes from mon$database").toInt(), 1);
        // ... and without the engine's automatic sweep, also once a file made
        // elsewhere is opened again.
        QCOMPARE(l.Valor("select mon$sweep_interval from mon$database").toInt(), 0);
        l.Desconecta();
        QVERIFY(FirebirdFile::SetSweepInterval(l.Banco(), Installation::DatabaseUser(),
                                               Installation::DatabasePassword(), 20000, nullptr));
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
        Modal::Override o([&](QDialog& d) {
            auto* erro = qobject_cast<TFormErro*>(&d);
            if (!erro)
                return int(QDialog::Rejected);
            shownIp = erro->Label2->text();
            (abortar ? erro->BitBtnAbortar : erro->BitBtnConectar)->click();
            return d.result();
        });
        TLogon l;
        l.DataModuleCreate();
        QCOMPARE(o.calls, 1);
        QCOMPARE(shownIp, QString("IP do servidor : 127.0.0.99"));
        QCOMPARE(l.IpServidor, QString("127.0.0.99"));
        QVERIFY(l.Conectado());
        QVERIFY(!l.ViaServidor());
        QCOMPARE(App::Terminated(), abortar);
        App::ResetTerminate();
    }

    void setupRedeShowsAndSavesTheAddress()
    {
        RootFixture root;
        {
            EnvVar server("KESTROM_SERVER", "nil");
            TFormSetupRede f;
            QCOMPARE(f.Edit1->text(), QString());
        }
        EnvVar server("KESTROM_SERVER", "servidor");
        root.Write("bares/SetupRede.Ini", {" 192.168.0.10", "x"});
        TFormSetupRede f;
        QCOMPARE(f.Edit1->text(), QString(" 192.168.0.10"));
        f.Edit1->setText("");
        Dialogs::Script s;
        App::ResetTerminate();
        f.BitBtn1Click();
        QCOMPARE(TextFile::ReadLines(root.Root() + "/bares/SetupRede.Ini"), QStringList{""});
        QCOMPARE(s.Notices(), QStringList{"** IP do Servidor Gravado com sucesso...\n"
                                          "** O sistema precisa ser reiniciado para reconhecer o novo IP"});
        QVERIFY(App::Terminated());
        App::ResetTerminate();
    }
};
KESTROM_TEST(TestDataModule)

#include "TestDataModule.moc"
