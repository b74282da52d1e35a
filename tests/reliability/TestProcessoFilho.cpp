// The processes a test kills: each has a Firebird lock folder that nothing else
// uses (a killed process can leave a mutex of its folder held for ever), and none
// outlives the test process that started it.
#include "Processos.h"
#include "support/DbFixture.h"
#include "support/ProcessoFilho.h"
#include "support/TestRegistry.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTest>

#include <csignal>
#include <cstdio>

using namespace Confiabilidade;

namespace {

// The Firebird shared-memory files the process maps (its lock folder's fb_* files).
QSet<QString> PastasMapeadas(qint64 pid)
{
    QSet<QString> pastas;
    QFile f(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return pastas;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        const qsizetype barra = linha.indexOf('/');
        if (barra < 0)
            continue;
        const QFileInfo arquivo(QString::fromLocal8Bit(linha.mid(barra)).trimmed());
        if (arquivo.fileName().startsWith(QLatin1String("fb_")))
            pastas.insert(arquivo.absolutePath());
    }
    return pastas;
}

// Whether the process is gone (or a zombie nobody waits for any more).
bool Terminado(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray s = f.readAll();
    return s.mid(s.lastIndexOf(')') + 2, 1) == "Z";
}

}  // namespace

// Run by the test below as a test process of its own: starts a child that would
// sleep for minutes, tells its pid, and waits to be killed.
class ProcessoComFilho : public QObject {
    Q_OBJECT
private slots:
    void espera()
    {
        if (qEnvironmentVariableIsEmpty("KESTROM_PROCESSO_COM_FILHO"))
            QSKIP("run by TestProcessoFilho");
        ProcessoFilho filho;
        filho.Inicia(QStringLiteral("sleep"), {QStringLiteral("600")});
        QVERIFY(filho.waitForStarted());
        std::printf("FILHO %lld\n", filho.processId());
        std::fflush(stdout);
        QThread::sleep(120);
    }
};
static const bool kProcessoComFilho =
    TestRegistry::Add("ProcessoComFilho", [] { return std::unique_ptr<QObject>(new ProcessoComFilho); });

class TestProcessoFilho : public QObject {
    Q_OBJECT
private slots:
    // Two terminals attached to their files at once: the engine in each maps the
    // shared memory of its own folder only, neither the test's nor the other's;
    // the folder goes with the process.
    void pastaDeTravasPropria()
    {
        DB_FIXTURE(fx);
        DB_FIXTURE(outro);
        const QString propria = QFileInfo(qEnvironmentVariable("FIREBIRD_LOCK")).absoluteFilePath();
        // Embedded, one process at a time owns a file.
        fx.logon().Desconecta();
        outro.logon().Desconecta();
        Largada largada;
        auto a = Inicia({fx.Banco(), QStringLiteral("caixa")}, largada.Arquivo());
        auto b = Inicia({outro.Banco(), QStringLiteral("caixa")}, largada.Arquivo());
        // Attached and waiting at the start line.
        QVERIFY(a->EsperaLinha("PRONTO", kEsperaLargadaMs) && b->EsperaLinha("PRONTO", kEsperaLargadaMs));
        const QString pastaA = a->PastaDeTravas(), pastaB = b->PastaDeTravas();
        const QSet<QString> mapeadasA = PastasMapeadas(a->processId()), mapeadasB = PastasMapeadas(b->processId());
        QVERIFY(QFileInfo(pastaA).isDir());
        QVERIFY(pastaA != pastaB && pastaA != propria && pastaB != propria);
        if (!DbFixture::ServerMode()) {
            QCOMPARE(mapeadasA, QSet<QString>{QFileInfo(pastaA).absoluteFilePath()});
            QCOMPARE(mapeadasB, QSet<QString>{QFileInfo(pastaB).absoluteFilePath()});
        }
        QVERIFY(largada.Vai({a.get(), b.get()}));
        QVERIFY(a->waitForFinished(60000) && b->waitForFinished(60000));
        a.reset();
        QVERIFY(!QFileInfo::exists(pastaA));
    }

    // A test process killed (as the test runner ends one at its time-out) takes its
    // children with it: none is left running, holding a folder or a pipe.
    void filhoTerminaComOTeste()
    {
        auto teste = OutroProcesso(QStringLiteral("ProcessoComFilho"),
                                   {{QStringLiteral("KESTROM_PROCESSO_COM_FILHO"), QStringLiteral("1")}});
        QVERIFY(teste->EsperaLinha("FILHO", 60000));
        const QByteArray lido = teste->readAllStandardOutput();
        const qsizetype i = lido.indexOf("FILHO ");
        const qint64 filho = lido.mid(i + 6, lido.indexOf('\n', i) - i - 6).toLongLong();
        QVERIFY(filho > 0);
        QVERIFY(!Terminado(filho));
        ::kill(pid_t(teste->processId()), SIGKILL);
        QVERIFY(teste->waitForFinished(30000));
        const QDeadlineTimer prazo(60000);
        while (!Terminado(filho) && !prazo.hasExpired())
            QThread::msleep(20);
        const bool terminou = Terminado(filho);
        if (!terminou)
            ::kill(pid_t(filho), SIGKILL);
        QVERIFY2(terminou, "the child outlived its test process");
    }
};

KESTROM_DB_TEST(TestProcessoFilho)
#include "TestProcessoFilho.moc"
