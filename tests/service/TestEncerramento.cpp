// The program itself, as its own process, ended by a real SIGTERM: it must go
// away as quickly as "Sair" ends it, with its database connection detached and
// the status of a clean close; a second copy on the same root never attaches.
#include "support/DbFixture.h"
#include "support/ProcessoFilho.h"
#include "support/TestRegistry.h"
#include "support/Xvfb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>

namespace {

QString Pasta()
{
    QString d = qEnvironmentVariable("KESTROM_TEST_TMP");
    return d.isEmpty() ? QDir::tempPath() : d;
}

QString Programa() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../kestrom"); }

void AbertaATodos(const QString& caminho, bool pasta)
{
    QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                 | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (pasta)
        p |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QFile::setPermissions(caminho, p);
}

int Anexos(TLogon& servidor, qint64 pid)
{
    return servidor.Valor(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$REMOTE_PID = ?"), {pid})
        .toInt();
}

// Whether the process holds the database: the file among its descriptors (the
// engine in the process) or its attachment on the server.
bool Conectado(qint64 pid, const QString& arquivo, TLogon* servidor)
{
    if (servidor)
        return Anexos(*servidor, pid) > 0;
    const QString alvo = QFileInfo(arquivo).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& f : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (!alvo.isEmpty() && f.symLinkTarget() == alvo)
            return true;
    return false;
}

// The processor time the process has used so far (clock ticks); -1 when it is not
// asleep waiting for an event (running, or waiting for the disk) or is gone.
qint64 Tempo(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray s = f.readAll();
    // After the name in parentheses: state, then utime and stime as fields 12 and 13.
    const QList<QByteArray> campos = s.mid(s.lastIndexOf(')') + 2).split(' ');
    if (campos.size() <= 13 || campos[0] != "S")
        return -1;
    return campos[11].toLongLong() + campos[12].toLongLong();
}

// Why a process the test waits for is not where it should be: its state, its
// error and what it wrote on its way out.
QByteArray Estado(QProcess& p)
{
    p.waitForFinished(200);
    return QStringLiteral("state %1, error %2 (%3), exit %4/%5, stderr: ")
               .arg(int(p.state()))
               .arg(int(p.error()))
               .arg(p.errorString())
               .arg(int(p.exitStatus()))
               .arg(p.exitCode())
               .toLocal8Bit()
        + p.readAllStandardError();
}

// Waits until the process sits still (no processor time for a second): a window waits for input.
bool EsperaParado(QProcess& p, int limiteMs)
{
    QElapsedTimer t;
    t.start();
    qint64 antes = -2;
    int parado = 0;
    while (t.elapsed() < limiteMs && p.state() == QProcess::Running) {
        const qint64 agora = Tempo(p.processId());
        parado = agora >= 0 && agora == antes ? parado + 1 : 0;
        if (parado >= 4)
            return true;
        antes = agora;
        QThread::msleep(250);
    }
    return false;
}

// An installation root that the server's own user reaches too.
struct Raiz {
    QTemporaryDir dir{Pasta() + QStringLiteral("/encerra-XXXXXX")};
    Raiz()
    {
        AbertaATodos(dir.path(), true);
        QDir(dir.path()).mkpath(QStringLiteral("bares"));
        AbertaATodos(dir.path() + QStringLiteral("/bares"), true);
    }
    QString Banco() const { return dir.path() + QStringLiteral("/bares/KESTOMBRIX20.FDB"); }
    // Through the server: a connection there that watches the program's attachments.
    std::unique_ptr<TLogon> servidor;
};

// The program started on the root; through the test's own server when `servidor`;
// on the X display `tela` (":3") when given, else offscreen.
std::unique_ptr<ProcessoFilho> Inicia(const QString& raiz, bool servidor, const QString& tela = {})
{
    auto p = std::make_unique<ProcessoFilho>();
    const QProcessEnvironment env = AmbientePrograma(raiz, servidor, tela);
    p->Inicia(Programa(), {}, env);
    return p;
}

// SIGTERM, then at most 5 s for the process to end (killed after that): the
// milliseconds it took, -1 when it did not end.
qint64 Termina(QProcess& p)
{
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    QElapsedTimer t;
    t.start();
    if (p.waitForFinished(5000))
        return t.elapsed();
    p.kill();
    p.waitForFinished();
    return -1;
}

// The thread's name and its blocked signals, from /proc/<pid>/task/<tid>/status,
// and whether it sits in sigwait (its mask then shows the awaited signals open).
struct Fio {
    QString nome;
    quint64 bloqueados = 0;
    bool esperaSinal = false;
};
QList<Fio> Fios(qint64 pid)
{
    QList<Fio> r;
    const QDir tarefas(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& tid : tarefas.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tarefas.filePath(tid + QStringLiteral("/status")));
        if (!f.open(QIODevice::ReadOnly))
            continue;  // ended meanwhile
        Fio fio;
        for (const QByteArray& linha : f.readAll().split('\n')) {
            if (linha.startsWith("Name:"))
                fio.nome = QString::fromLatin1(linha.mid(5).trimmed());
            else if (linha.startsWith("SigBlk:"))
                fio.bloqueados = linha.mid(7).trimmed().toULongLong(nullptr, 16);
        }
        QFile espera(tarefas.filePath(tid + QStringLiteral("/wchan")));
        fio.esperaSinal = espera.open(QIODevice::ReadOnly) && espera.readAll().contains("sigtimedwait");
        r << fio;
    }
    return r;
}

}  // namespace

class TestEncerramento : public QObject {
    Q_OBJECT

    // The program started on a copy of the test database, waiting at its login window
    // with the connection held (nullptr and the reason otherwise).
    static std::unique_ptr<ProcessoFilho> AteOLogin(DbFixture& fx, Raiz& raiz, QString* erro)
    {
        // The engine in this process would keep the file to itself.
        fx.logon().Desconecta();
        if (!raiz.dir.isValid() || !QFile::copy(fx.Arquivo(), raiz.Banco())) {
            *erro = QStringLiteral("could not copy the test database");
            return nullptr;
        }
        AbertaATodos(raiz.Banco(), false);
        if (DbFixture::ServerMode()) {
            raiz.servidor = std::make_unique<TLogon>();
            if (!raiz.servidor->Conecta(DbFixture::BancoPara(raiz.Banco()), erro))
                return nullptr;
        }
        auto p = Inicia(raiz.dir.path(), raiz.servidor != nullptr);
        if (!EsperaConectado(*p, raiz.Banco(), raiz.servidor.get())) {
            *erro = QStringLiteral("the program never attached: ") + QString::fromLocal8Bit(Estado(*p));
            return nullptr;
        }
        // Past the start-up statements, up to the login window.
        if (!EsperaParado(*p, 60000)) {
            *erro = QStringLiteral("the program never came to wait at its login window");
            return nullptr;
        }
        return p;
    }

    static bool EsperaConectado(QProcess& p, const QString& banco, TLogon* servidor)
    {
        if (!p.waitForStarted())
            return false;
        QElapsedTimer t;
        t.start();
        // A new installation attaches once its whole schema is in: minutes on a loaded
        // machine. Attached once is enough: the start-up attaches more than once, and a
        // second look may fall between two attachments. Waiting on the process sees its
        // end at once.
        while (t.elapsed() < 240000 && p.state() == QProcess::Running) {
            if (Conectado(p.processId(), banco, servidor))
                return true;
            p.waitForFinished(50);
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        if (!QFileInfo::exists(Programa()))
            QSKIP("the program is not built");
    }

    // Started on a copy of the test database, the program reaches its login window
    // holding the connection; SIGTERM then ends it within seconds, cleanly.
    void sigtermEndsTheProgramPromptly()
    {
        DB_FIXTURE(fx);
        Raiz raiz;
        QString erro;
        const auto p = AteOLogin(fx, raiz, &erro);
        QVERIFY2(p, qPrintable(erro));
        const qint64 pid = p->processId();

        QVERIFY2(Termina(*p) >= 0, "still running 5 s after SIGTERM");
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        if (raiz.servidor)
            QCOMPARE(Anexos(*raiz.servidor, pid), 0);
    }

    // Under a real X display Qt reads the X server in a thread of its own, started
    // with the application object: every thread of the program but the one waiting
    // for them, that one and the database engine's included, has the termination
    // signals blocked, so only the waiting thread takes them (offscreen there is no
    // X thread to tell).
    void everyThreadBlocksTheSignalsUnderX()
    {
        if (DbFixture::ServerMode())
            QSKIP("the threads are the program's; one run is enough");
        DB_FIXTURE(fx);
        Xvfb x;
        QVERIFY2(!x.tela.isEmpty(), "Xvfb did not start (package xvfb)");
        Raiz raiz;
        fx.logon().Desconecta();
        QVERIFY(raiz.dir.isValid() && QFile::copy(fx.Arquivo(), raiz.Banco()));
        AbertaATodos(raiz.Banco(), false);
        auto p = Inicia(raiz.dir.path(), false, x.tela);
        QVERIFY2(EsperaConectado(*p, raiz.Banco(), nullptr), Estado(*p).constData());
        QVERIFY(EsperaParado(*p, 60000));

        const QList<Fio> fios = Fios(p->processId());
        const quint64 sinais = (1ull << (SIGTERM - 1)) | (1ull << (SIGHUP - 1)) | (1ull << (SIGINT - 1));
        QStringList nomes, soltos;
        int esperando = 0;
        for (const Fio& f : fios) {
            nomes << f.nome;
            if (f.esperaSinal)
                ++esperando;
            else if ((f.bloqueados & sinais) != sinais)
                soltos << f.nome + QStringLiteral(" SigBlk=") + QString::number(f.bloqueados, 16);
        }
        const qint64 fim = Termina(*p);
        QVERIFY2(nomes.contains(QStringLiteral("QXcbEventQueue")), qPrintable(nomes.join(u' ')));
        QCOMPARE(esperando, 1);
        QVERIFY2(soltos.isEmpty(), qPrintable(soltos.join(u'\n')));
        QVERIFY2(fim >= 0, "still running 5 s after SIGTERM");
        QCOMPARE(p->exitCode(), 0);
    }

    // A new installation: the program creates its database and asks for the first
    // master user. SIGTERM there is a clean close too: status 0, nothing written.
    void sigtermAtTheFirstUserWindow()
    {
        if (DbFixture::ServerMode())
            QSKIP("a new installation creates its local file; no server takes part");
        Raiz raiz;
        QVERIFY(raiz.dir.isValid());
        auto p = Inicia(raiz.dir.path(), false);
        QVERIFY2(EsperaConectado(*p, raiz.Banco(), nullptr), Estado(*p).constData());
        // The whole schema goes in first; then the window waits.
        QVERIFY(EsperaParado(*p, 240000));

        QVERIFY2(Termina(*p) >= 0, "still running 5 s after SIGTERM");
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        TLogon l;
        QVERIFY(l.Conecta(raiz.Banco()));
        QCOMPARE(l.Valor(QStringLiteral("select count(*) from KESTROM")).toInt(), 0);
    }

    // One copy per installation root: a second start on the same root tells the user
    // and never attaches the database (through a server it could), ends with status 3
    // and, while its notice shows, ends on SIGTERM too. The first copy goes on.
    void secondCopyNeverAttaches()
    {
        DB_FIXTURE(fx);
        Raiz raiz;
        QString erro;
        const auto primeira = AteOLogin(fx, raiz, &erro);
        QVERIFY2(primeira, qPrintable(erro));
        TLogon* servidor = raiz.servidor.get();

        auto segunda = Inicia(raiz.dir.path(), servidor != nullptr);
        QVERIFY(segunda->waitForStarted());
        const qint64 pid = segunda->processId();
        // Its notice waits for the user; meanwhile it never holds the database.
        bool anexou = false;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 3000 && segunda->state() == QProcess::Running) {
            anexou = anexou || Conectado(pid, raiz.Banco(), servidor);
            QThread::msleep(50);
        }
        QVERIFY2(segunda->state() == QProcess::Running, segunda->readAllStandardError().constData());
        QVERIFY(EsperaParado(*segunda, 30000));
        anexou = anexou || Conectado(pid, raiz.Banco(), servidor);
        QVERIFY(!anexou);

        QVERIFY2(Termina(*segunda) >= 0, "the second copy was still running 5 s after SIGTERM");
        QCOMPARE(segunda->exitStatus(), QProcess::NormalExit);
        QCOMPARE(segunda->exitCode(), 3);

        QCOMPARE(primeira->state(), QProcess::Running);
        QVERIFY(Conectado(primeira->processId(), raiz.Banco(), servidor));
        QVERIFY2(Termina(*primeira) >= 0, "the first copy was still running 5 s after SIGTERM");
        QCOMPARE(primeira->exitCode(), 0);
    }
};
KESTROM_DB_TEST(TestEncerramento)

#include "TestEncerramento.moc"
