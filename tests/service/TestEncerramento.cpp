// The program itself, as its own process, ended by a real SIGTERM: it must go
// away as quickly as "Sair" ends it, with its database connection detached.
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

namespace {

QString Pasta()
{
    QString d = qEnvironmentVariable("KESTROM_TEST_TMP");
    return d.isEmpty() ? QDir::tempPath() : d;
}

void AbertaATodos(const QString& caminho, bool pasta)
{
    QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                 | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (pasta)
        p |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QFile::setPermissions(caminho, p);
}

// Whether the process holds the database: the file among its descriptors (the
// engine in the process) or its attachment on the server.
bool Conectado(qint64 pid, const QString& arquivo, TLogon* servidor)
{
    if (servidor) {
        return servidor->Valor(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$REMOTE_PID = ?"),
                               {pid})
                   .toInt()
            > 0;
    }
    const QString alvo = QFileInfo(arquivo).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& f : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (f.symLinkTarget() == alvo)
            return true;
    return false;
}

}  // namespace

class TestEncerramento : public QObject {
    Q_OBJECT
private slots:
    // Started on a copy of the test database, the program reaches its login window
    // holding the connection; SIGTERM then ends it within seconds, cleanly.
    void sigtermEndsTheProgramPromptly()
    {
        DB_FIXTURE(fx);
        const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/../kestrom");
        if (!QFileInfo::exists(programa))
            QSKIP("the program is not built");
        // The root must be reachable by the server's own user too.
        QTemporaryDir raiz(Pasta() + QStringLiteral("/encerra-XXXXXX"));
        QTemporaryDir execucao;
        QVERIFY(raiz.isValid() && execucao.isValid());
        AbertaATodos(raiz.path(), true);
        QVERIFY(QDir(raiz.path()).mkpath(QStringLiteral("bares")));
        AbertaATodos(raiz.path() + QStringLiteral("/bares"), true);
        qputenv("KESTROM_ROOT", raiz.path().toUtf8());  // the fixture puts the old value back
        const QString banco = TLogon::CaminhoLocal();
        // The engine in this process would keep the file to itself.
        fx.logon().Desconecta();
        QVERIFY(QFile::copy(fx.Arquivo(), banco));
        AbertaATodos(banco, false);
        std::unique_ptr<TLogon> servidor;
        if (DbFixture::ServerMode()) {
            servidor = std::make_unique<TLogon>();
            QVERIFY(servidor->Conecta(DbFixture::BancoPara(banco)));
        }

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KESTROM_ROOT"), raiz.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), execucao.path());  // its own single-instance lock
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (servidor)
            env.insert(QStringLiteral("KESTROM_SERVER"), QStringLiteral("127.0.0.1"));
        else
            env.remove(QStringLiteral("KESTROM_SERVER"));
        p.setProcessEnvironment(env);
        p.start(programa, {});
        QVERIFY(p.waitForStarted());
        const qint64 pid = p.processId();

        QElapsedTimer t;
        t.start();
        while (!Conectado(pid, banco, servidor.get()) && t.elapsed() < 60000
               && p.state() == QProcess::Running)
            QThread::msleep(50);
        QVERIFY2(p.state() == QProcess::Running, p.readAllStandardError().constData());
        QVERIFY(Conectado(pid, banco, servidor.get()));
        // Past the start-up statements, up to the login window.
        QThread::msleep(1500);
        QCOMPARE(p.state(), QProcess::Running);

        ::kill(static_cast<pid_t>(pid), SIGTERM);
        t.restart();
        const bool terminou = p.waitForFinished(5000);
        if (!terminou) {
            p.kill();
            p.waitForFinished();
        }
        QVERIFY2(terminou, qPrintable(QStringLiteral("still running %1 ms after SIGTERM").arg(t.elapsed())));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        if (servidor)
            QCOMPARE(servidor->Valor(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$REMOTE_PID = ?"),
                                     {pid})
                         .toInt(),
                     0);
    }
};
KESTROM_DB_TEST(TestEncerramento)

#include "TestEncerramento.moc"
