#include "Comandas.h"
#include "Processos.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <filesystem>
#include <memory>

using namespace Confiabilidade;

namespace {

// Every comanda is either open with all its items and kitchen rows, or closed by
// exactly one complete sale: the note, the payments with the change, the
// service and one stock-card row per item, agreeing with what was seeded. No
// payment, service or stock-card row names a sale that was not recorded.
// Answers the comandas found closed (-1 on a broken one).
int ConfereComandas(int comandas)
{
    if (const QString orfaos = Orfaos(); !orfaos.isEmpty()) {
        QTest::qFail(qPrintable(orfaos), __FILE__, __LINE__);
        return -1;
    }
    int fechadas = 0;
    for (int i = 1; i <= comandas; ++i) {
        const QString mesa = Nome(i);
        Situacao s;
        s.cabecalho = Conta(QStringLiteral("select count(*) from CABMESA where MESA = ?"), {mesa});
        s.itens = Conta(QStringLiteral("select count(*) from MESA where MESA = ?"), {mesa});
        s.cozinha = Conta(QStringLiteral("select count(*) from COZINHA2 where MESA = ?"), {mesa});
        s.notas = Notas(QStringLiteral("select NOTA from FATURA where COMANDA = ?"), {mesa.toInt()});
        bool fechada = false;
        if (const QString falha = AbertaOuUmaVenda(QStringLiteral("comanda ") + mesa, s, kItens, VendaInteira, &fechada);
            !falha.isEmpty()) {
            QTest::qFail(qPrintable(falha), __FILE__, __LINE__);
            return -1;
        }
        fechadas += fechada ? 1 : 0;
    }
    return fechadas;
}

// The tables a comanda's closing writes or deletes.
const QStringList kTabelasFechamento{"CABMESA", "MESA", "COZINHA2", "FATURA", "RECARQ", "SERVICO", "ESTFIC"};

QString Pasta()
{
    const QString d = qEnvironmentVariable("KESTROM_TEST_TMP");
    return d.isEmpty() ? QDir::tempPath() : d;
}

// Open to everybody: the server runs as its own user.
void AbertaATodos(const QString& caminho)
{
    std::error_code e;
    std::filesystem::permissions(caminho.toStdString(), std::filesystem::perms::all, e);
}

}  // namespace

class TestTerminais : public QObject {
    Q_OBJECT

private slots:
    // A terminal killed at random moments while it closes comandas leaves no
    // comanda half closed: the sale's transaction is all or nothing. The file is
    // the program's own, made and attached as a till makes and attaches it
    // (synchronous writes, no automatic sweep), and every kill leaves it whole.
    void morteDuranteFechamento()
    {
        DB_FIXTURE(fx);
        const int comandas = Contagem(30), mortes = Contagem(6);
        fx.logon().Desconecta();
        // A root the server's own user reaches too; the fixture puts KESTROM_ROOT back.
        QTemporaryDir raiz(Pasta() + QStringLiteral("/terminais-XXXXXX"));
        QVERIFY(raiz.isValid());
        AbertaATodos(raiz.path());
        qputenv("KESTROM_ROOT", raiz.path().toUtf8());
        const QByteArray servidorAntes = qgetenv("KESTROM_SERVER");
        qunsetenv("KESTROM_SERVER");
        {
            // A new till: the local file made with its schema, then attached.
            TLogon programa;
            programa.DataModuleCreate();
            if (!servidorAntes.isNull())
                qputenv("KESTROM_SERVER", servidorAntes);
            QVERIFY2(programa.Conectado(), qPrintable(programa.Db().lastError().text()));
            Semeia(programa, comandas);
        }
        const QString arquivo = TLogon::CaminhoLocal();
        AbertaATodos(QFileInfo(arquivo).absolutePath());
        AbertaATodos(arquivo);
        const QString banco = DbFixture::BancoPara(arquivo);
        // The terminals start as the program does, through the test's server in server mode.
        const QMap<QString, QString> comoPrograma{
            {QStringLiteral("KESTROM_SERVER"), DbFixture::ServerMode() ? DbFixture::BancoPara(QString()).chopped(1)
                                                                       : QString()}};
        const QStringList fecha{QStringLiteral("programa"), QStringLiteral("fecha"), QStringLiteral("1"),
                                QString::number(comandas)};
        auto* rng = QRandomGenerator::global();
        int mortos = 0, dentro = 0, coletando = 0;
        QString erro;
        for (int m = 0; m < mortes; ++m) {
            auto p = Inicia(fecha, {}, comoPrograma);
            QVERIFY2(p->waitForStarted(), qPrintable(p->errorString()));
            // Killed once it is closing: after none to three whole sales, at a random
            // moment of the next, so that earlier closings' deleted rows are still being
            // collected whatever the machine's speed.
            const int vendas = rng->bounded(4);
            QByteArray saida;
            QElapsedTimer espera;
            espera.start();
            while (p->state() == QProcess::Running && espera.elapsed() < 20000 &&
                   (saida.isEmpty() || saida.count("FECHOU") < vendas)) {
                p->waitForReadyRead(1000);
                saida += p->readAllStandardOutput();
            }
            QThread::msleep(rng->bounded(120));
            if (p->state() == QProcess::Running) {
                p->kill();
                ++mortos;
                p->waitForFinished(30000);
                // The last line it wrote tells where the kill landed.
                saida += p->readAllStandardOutput();
                const QList<QByteArray> linhas = saida.trimmed().split('\n');
                if (linhas.last().startsWith("VENDE"))
                    ++dentro;
            }
            p->waitForFinished(30000);
            // Straight after the kill, before anything attaches: what the engine left on
            // disk. Firebird 3.0's validation may then say indexes are "missing entries":
            // the killed terminal was collecting an earlier closing's deleted rows, whose
            // entries collection takes out of each index before the row itself, and the
            // validation still expects entries for such a row though no transaction sees
            // it (fixed in later versions, FirebirdSQL/firebird#7694). Only that is let
            // through to the checks below; any other error is damage.
            const Validacao crua = Valida(banco);
            const QStringList faltando = crua.EntradasFaltando();
            QVERIFY2(crua.Inteira() || !faltando.isEmpty(),
                     qPrintable(QStringLiteral("after kill %1: %2").arg(m + 1).arg(crua.Texto())));
            // Then as the next start finds it: each comanda open with its items and kitchen
            // rows or closed by one whole sale with none of them left, and every index of
            // the closing's tables finding exactly the rows a full scan finds. These reads
            // also finish the collection the kill interrupted.
            QVERIFY2(fx.logon().Conecta(banco, &erro), qPrintable(erro));
            QVERIFY2(ConfereComandas(comandas) >= 0, qPrintable(QStringLiteral("after kill %1").arg(m + 1)));
            const QString indices = IndicesConferem(fx.logon(), kTabelasFechamento);
            QVERIFY2(indices.isEmpty(), qPrintable(QStringLiteral("after kill %1: %2").arg(m + 1).arg(indices)));
            fx.logon().Desconecta();
            // Once read, the file is whole: an entry really missing for a live row would
            // still be reported here (and would have made its index walk differ above).
            const Validacao depois = Valida(banco);
            QVERIFY2(depois.Inteira(),
                     qPrintable(QStringLiteral("after kill %1, once read: %2 (straight after the kill: %3)")
                                    .arg(m + 1)
                                    .arg(depois.Texto(), crua.Texto())));
            if (!faltando.isEmpty()) {
                ++coletando;
                qInfo("after kill %d, entries of rows being collected, gone once read: %s", m + 1,
                      qPrintable(faltando.join(QStringLiteral("; "))));
            }
        }
        // The settings the file keeps, as the program left them.
        QVERIFY2(fx.logon().Conecta(banco, &erro), qPrintable(erro));
        QCOMPARE(fx.logon().Valor(QStringLiteral("select MON$FORCED_WRITES from MON$DATABASE")).toInt(), 1);
        QCOMPARE(fx.logon().Valor(QStringLiteral("select MON$SWEEP_INTERVAL from MON$DATABASE")).toInt(), 0);
        const int fechadas = ConfereComandas(comandas);
        QVERIFY(fechadas >= 0);
        qInfo("%d kills (%d inside a sale, %d between sales), %d of %d comandas closed; after %d kills the "
              "validation reported index entries of rows being collected",
              mortos, dentro, mortos - dentro, fechadas, comandas, coletando);
        // What was left open still closes normally afterwards.
        fx.logon().Desconecta();
        auto fim = Inicia(fecha, {}, comoPrograma);
        Saida(*fim);
        QVERIFY(fx.logon().Conecta(banco, &erro));
        QCOMPARE(ConfereComandas(comandas), comandas);
    }

    // Two terminals read the same comanda, meet, and record it at the same
    // moment, comanda after comanda: one sale each, and the other terminal is
    // told the comanda was closed elsewhere.
    void doisFechamSimultaneos()
    {
        DB_FIXTURE(fx);
        if (!DbFixture::ServerMode())
            QSKIP("two processes share a database only through the server");
        const int comandas = Contagem(20);
        Semeia(fx.logon(), comandas);
        QTemporaryDir encontro;
        Largada largada;
        auto args = [&](const QString& nome) {
            return QStringList{fx.Banco(), QStringLiteral("disputa"), QStringLiteral("1"), QString::number(comandas),
                               encontro.path(), nome};
        };
        auto a = Inicia(args(QStringLiteral("a")), largada.Arquivo());
        auto b = Inicia(args(QStringLiteral("b")), largada.Arquivo());
        QVERIFY(a->waitForStarted() && b->waitForStarted());
        QVERIFY(largada.Vai({a.get(), b.get()}));
        const QStringList saida = Saida(*a) + Saida(*b);
        QCOMPARE(saida.filter(QStringLiteral("ERRO")), QStringList());
        // Both read every comanda before either recorded it: a real race each time.
        QCOMPARE(saida.filter(QStringLiteral("FALTOU")), QStringList());
        QCOMPARE(saida.filter(QStringLiteral("VENDE")).size(), 2 * comandas);
        QCOMPARE(saida.filter(QStringLiteral("FECHOU")).size(), comandas);
        const QStringList recusas = saida.filter(QStringLiteral("RECUSA"));
        QCOMPARE(recusas.size(), comandas);
        QCOMPARE(recusas.filter(QStringLiteral("JaFechada")).size(), comandas);
        QCOMPARE(ConfereComandas(comandas), comandas);
    }

    // Both terminals read the comanda; one closes it, the other confirms later:
    // told it was closed elsewhere, with nothing written.
    void fechaDepoisDoOutro()
    {
        DB_FIXTURE(fx);
        Semeia(fx.logon(), 1);
        auto outro = fx.OutroTerminal();
        const Venda primeira = VendaDe(fx.logon(), Nome(1));
        const Venda segunda = VendaDe(*outro, Nome(1));
        const ResultadoVenda gravada = RegistraVenda(primeira, fx.logon());
        QVERIFY2(gravada.Ok(), qPrintable(gravada.mensagem));
        const ResultadoVenda r = RegistraVenda(segunda, *outro);
        QCOMPARE(NomeEstado(r.estado), "JaFechada");
        QCOMPARE(r.numero, 0);
        QCOMPARE(ConfereComandas(1), 1);
    }

    // Items launched while another terminal closes the table: each item is
    // either in the sale or left open under a header, never lost or orphaned.
    void lancaEnquantoFecha()
    {
        DB_FIXTURE(fx);
        if (!DbFixture::ServerMode())
            QSKIP("two processes share a database only through the server");
        const int comandas = Contagem(15), rodadas = 3;
        Semeia(fx.logon(), comandas);
        Largada largada;
        auto lanca = Inicia({fx.Banco(), QStringLiteral("lanca"), QStringLiteral("1"), QString::number(comandas),
                             QString::number(rodadas)},
                            largada.Arquivo());
        auto fecha = Inicia({fx.Banco(), QStringLiteral("fecha"), QStringLiteral("1"), QString::number(comandas)},
                            largada.Arquivo());
        QVERIFY(lanca->waitForStarted() && fecha->waitForStarted());
        QVERIFY(largada.Vai({lanca.get(), fecha.get()}));
        const QStringList lancados = Saida(*lanca).filter(QStringLiteral("LANCOU"));
        const QStringList fechados = Saida(*fecha).filter(QStringLiteral("FECHOU"));
        QVERIFY(!fechados.isEmpty());
        const int vendidos = Logon->Valor(QStringLiteral("select count(*) from ESTFIC")).toInt();
        const int abertos = Logon->Valor(QStringLiteral("select count(*) from MESA")).toInt();
        QCOMPARE(vendidos + abertos, comandas * kItens + int(lancados.size()));
        QCOMPARE(Logon->Valor(QStringLiteral("select count(*) from MESA m where not exists "
                                             "(select 1 from CABMESA c where c.MESA = m.MESA)"))
                     .toInt(),
                 0);
        QCOMPARE(Logon->Valor(QStringLiteral("select count(*) from FATURA")).toInt(), int(fechados.size()));
    }

    // Two terminals open the cash period at once: one opens it, the other is told.
    void doisAbremCaixa()
    {
        DB_FIXTURE(fx);
        if (!DbFixture::ServerMode())
            QSKIP("two processes share a database only through the server");
        for (int rodada = 0; rodada < Contagem(3); ++rodada) {
            fx.logon().Executa(QStringLiteral("update CONTCAIXA set CAIXA = 0"));
            const int antes = fx.logon().Valor(QStringLiteral("select count(*) from CONTDATA")).toInt();
            Largada largada;
            auto a = Inicia({fx.Banco(), QStringLiteral("caixa")}, largada.Arquivo());
            auto b = Inicia({fx.Banco(), QStringLiteral("caixa")}, largada.Arquivo());
            QVERIFY(a->waitForStarted() && b->waitForStarted());
            QVERIFY(largada.Vai({a.get(), b.get()}));
            const QStringList saida = Saida(*a) + Saida(*b);
            QCOMPARE(saida.filter(QStringLiteral("ABRIU")).size(), 1);
            QCOMPARE(saida.filter(QStringLiteral("RECUSA")).size(), 1);
            QCOMPARE(fx.logon().Valor(QStringLiteral("select count(*) from CONTDATA")).toInt(), antes + 1);
            QVERIFY(fx.logon().Valor(QStringLiteral("select CAIXA from CONTCAIXA")).toInt() > 0);
        }
    }
};

KESTROM_DB_TEST(TestTerminais)
#include "TestTerminais.moc"
