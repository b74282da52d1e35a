#include "Comandas.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <memory>

using namespace Confiabilidade;

namespace {

// How many comandas and kills: small here, large from scripts/stress.
int Contagem(int padrao)
{
    const int fator = qEnvironmentVariableIntValue("KESTROM_STRESS");
    return fator > 0 ? padrao * fator : padrao;
}

QString Terminal()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/reliability_terminal");
}

std::unique_ptr<QProcess> Inicia(const QStringList& args, const QString& largada = {})
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!largada.isEmpty())
        env.insert(QStringLiteral("KESTROM_LARGADA"), largada);
    p->setProcessEnvironment(env);
    p->start(Terminal(), args);
    return p;
}

QStringList Saida(QProcess& p)
{
    p.waitForFinished(120000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

Decimal Soma(const QString& sql, const QVariantList& v) { return Decimal::FromVariant(Logon->Valor(sql, v)); }

// Every comanda is either open with all its items, or closed by exactly one
// complete sale: the note, the payments, the service and one stock-card row per
// item agreeing with it. Answers the comandas found closed.
int ConfereComandas(int comandas, int itensPorComanda = kItens)
{
    int fechadas = 0;
    for (int i = 1; i <= comandas; ++i) {
        const QString mesa = Nome(i);
        const int cab = Logon->Valor(QStringLiteral("select count(*) from CABMESA where MESA = ?"), {mesa}).toInt();
        const int itens = Logon->Valor(QStringLiteral("select count(*) from MESA where MESA = ?"), {mesa}).toInt();
        QList<qint64> notas;
        QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"),
                                         QStringLiteral("select NOTA from FATURA where COMANDA = ?"), {mesa.toInt()},
                                         QStringLiteral("OPEN"));
        while (q.next())
            notas << q.value(0).toLongLong();
        q.finish();
        const QString onde = QStringLiteral("comanda %1: header %2, items %3, sales %4")
                                 .arg(mesa).arg(cab).arg(itens).arg(notas.size());
        if (cab == 1) {
            if (itens != itensPorComanda || !notas.isEmpty())
                QTest::qFail(qPrintable(onde), __FILE__, __LINE__);
            continue;
        }
        if (cab != 0 || itens != 0 || notas.size() != 1) {
            QTest::qFail(qPrintable(onde), __FILE__, __LINE__);
            return -1;
        }
        ++fechadas;
        const qint64 n = notas.first();
        const Decimal valor = Soma(QStringLiteral("select VALOR from FATURA where NOTA = ?"), {n});
        const Decimal pago = Soma(QStringLiteral("select sum(VALOR) from RECARQ where NFISCAL = ?"), {n});
        const int formas = Logon->Valor(QStringLiteral("select count(*) from RECARQ where NFISCAL = ?"), {n}).toInt();
        const Decimal servico = Soma(QStringLiteral("select sum(VALOR) from SERVICO where CONTROLE = ?"), {n});
        const Decimal itensVendidos = Soma(QStringLiteral("select sum(SAIDA * VALOR) from ESTFIC where PEDIDO = ?"), {n});
        const int linhas = Logon->Valor(QStringLiteral("select count(*) from ESTFIC where PEDIDO = ?"), {n}).toInt();
        if (formas != 2 || pago != valor || linhas != itensPorComanda || itensVendidos + servico != valor
            || servico.IsZero())
            QTest::qFail(qPrintable(onde + QStringLiteral(": sale %1 value %2, paid %3 in %4, service %5, items %6 in %7")
                                              .arg(n).arg(valor.Format(2), pago.Format(2)).arg(formas)
                                              .arg(servico.Format(2), itensVendidos.Format(2)).arg(linhas)),
                         __FILE__, __LINE__);
    }
    return fechadas;
}

// A start line for two processes: they wait for the file, then go at once.
class Largada {
public:
    Largada() : arquivo_(QStringLiteral("%1/largada-%2").arg(dir_.path()).arg(QRandomGenerator::global()->generate())) {}
    QString Arquivo() const { return arquivo_; }
    void Vai() const
    {
        QFile f(arquivo_);
        f.open(QIODevice::WriteOnly);
    }

private:
    QTemporaryDir dir_;
    QString arquivo_;
};

}  // namespace

class TestTerminais : public QObject {
    Q_OBJECT

private slots:
    // A terminal killed at random moments while it closes comandas leaves no
    // comanda half closed: the sale's transaction is all or nothing.
    void morteDuranteFechamento()
    {
        DB_FIXTURE(fx);
        const int comandas = Contagem(30), mortes = Contagem(6);
        Semeia(fx.logon(), comandas);
        // Embedded: one process at a time owns the file.
        fx.logon().Desconecta();
        auto* rng = QRandomGenerator::global();
        int mortos = 0;
        for (int m = 0; m < mortes; ++m) {
            auto p = Inicia({fx.Banco(), QStringLiteral("fecha"), QStringLiteral("1"), QString::number(comandas)});
            QVERIFY2(p->waitForStarted(), qPrintable(p->errorString()));
            // Killed once it is closing: right after a sale, or well into the next.
            p->waitForReadyRead(20000);
            QThread::msleep(rng->bounded(40));
            if (p->state() == QProcess::Running) {
                p->kill();
                ++mortos;
            }
            p->waitForFinished(30000);
        }
        QString erro;
        QVERIFY2(fx.logon().Conecta(fx.Banco(), &erro), qPrintable(erro));
        const int fechadas = ConfereComandas(comandas);
        QVERIFY(fechadas >= 0);
        qInfo("%d kills, %d of %d comandas closed", mortos, fechadas, comandas);
        // What was left open still closes normally afterwards.
        fx.logon().Desconecta();
        auto fim = Inicia({fx.Banco(), QStringLiteral("fecha"), QStringLiteral("1"), QString::number(comandas)});
        Saida(*fim);
        QVERIFY(fx.logon().Conecta(fx.Banco(), &erro));
        QCOMPARE(ConfereComandas(comandas), comandas);
    }

    // Two terminals close the same comandas at the same moment: one sale each.
    void doisFechamSimultaneos()
    {
        DB_FIXTURE(fx);
        if (!DbFixture::ServerMode())
            QSKIP("two processes share a database only through the server");
        const int comandas = Contagem(20);
        Semeia(fx.logon(), comandas);
        Largada largada;
        const QStringList args{fx.Banco(), QStringLiteral("fecha"), QStringLiteral("1"), QString::number(comandas)};
        auto a = Inicia(args, largada.Arquivo());
        auto b = Inicia(args, largada.Arquivo());
        QVERIFY(a->waitForStarted() && b->waitForStarted());
        QThread::msleep(300);  // both connected and waiting
        largada.Vai();
        const QStringList saida = Saida(*a) + Saida(*b);
        QCOMPARE(saida.filter(QStringLiteral("FECHOU")).size(), comandas);
        QCOMPARE(saida.filter(QStringLiteral("ERRO")), QStringList());
        QCOMPARE(ConfereComandas(comandas), comandas);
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
        QThread::msleep(300);
        largada.Vai();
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
            QThread::msleep(300);
            largada.Vai();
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
