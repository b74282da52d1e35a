// The monthly packs of the stock card under kills and races: a terminal killed
// while packing leaves no pack behind, and two terminals listing the same year at
// the same moment both list what the card holds, with one pack per month after.
#include "Processos.h"
#include "foundation/PacotesEstoque.h"
#include "stock_reports/RelatoriosEstoque.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <QThread>
#include <cstdio>

using namespace Confiabilidade;

namespace {

const QDate kDe(2024, 1, 1), kAte(2024, 6, 30);

// A few hundred exit rows over the first half of 2024.
void Card(TLogon& l)
{
    l.Executa("execute block as declare i integer = 1; begin "
              "while (i <= 600) do begin "
              "  insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, NFISCAL, VALOR) values "
              "  (GEN_ID(ESTFIC, 1), lpad(mod(:i * 7, 50), 6, '0'), dateadd(mod(:i * 13, 181) day to date '2024-01-01'), "
              "  'VENDA', 0.5, :i, 2); "
              "  i = i + 1; end end");
}

int Card6Meses(TLogon& l)
{
    return l.Valor("select count(*) from ESTFIC where DATA between ? and ? and SAIDA <> 0 and CODIGO is not null",
                   {kDe, kAte})
        .toInt();
}

// A second terminal (KESTROM_PACOTE_BANCO): "morta" packs the half year and,
// before the commit, says so and waits to be killed; "lista" waits for the start
// line and lists the half year's exits, printing how many lines.
class PacotesTerminal : public QObject {
    Q_OBJECT
private slots:
    void roda()
    {
        const QString banco = qEnvironmentVariable("KESTROM_PACOTE_BANCO");
        if (banco.isEmpty())
            QSKIP("run by the packs' concurrency test");
        TLogon l;
        QString erro;
        QVERIFY2(l.Conecta(banco, &erro), qPrintable(erro));
        if (qEnvironmentVariable("KESTROM_PACOTE_MODO") == QLatin1String("morta")) {
            PacotesEstoque::Prepara(l, kDe, kAte, QDate::currentDate(), [] {
                std::printf("EMPACOTADO\n");
                std::fflush(stdout);
                for (;;)
                    QThread::sleep(1);
            });
            return;
        }
        QVERIFY(EsperaLargada());
        std::printf("LINHAS %lld\n", qint64(RelatoriosEstoque::Saidas(l, kDe, kAte, 0, QString()).size()));
        std::fflush(stdout);
    }
};
// Not a CTest entry of its own: only the tests below start it.
static const bool kPacotesTerminal =
    TestRegistry::Add("PacotesTerminal", [] { return std::unique_ptr<QObject>(new PacotesTerminal); });

}  // namespace

class TestPacotesConcorrentes : public QObject {
    Q_OBJECT
private slots:
    void mortaAoEmpacotar()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Card(l);
        l.Desconecta();
        {
            auto p = OutroProcesso(QStringLiteral("PacotesTerminal"), {{QStringLiteral("KESTROM_PACOTE_BANCO"), fx.Banco()},
                                                                     {QStringLiteral("KESTROM_PACOTE_MODO"), "morta"}});
            QVERIFY2(p->EsperaLinha("EMPACOTADO", 120000), p->readAllStandardError().constData());
            p->kill();
            QVERIFY(p->waitForFinished(60000));
        }
        QString erro;
        QVERIFY2(l.Conecta(fx.Banco(), &erro), qPrintable(erro));
        QCOMPARE(l.Valor("select count(*) from ESTFIC_PACOTE").toInt(), 0);
        QCOMPARE(RelatoriosEstoque::Saidas(l, kDe, kAte, 0, QString()).size(), qsizetype(Card6Meses(l)));
        QCOMPARE(l.Valor("select count(*) from ESTFIC_PACOTE").toInt(), 6);
    }

    void duasAoMesmoTempo()
    {
        DB_FIXTURE(fx);
        if (!DbFixture::ServerMode())
            QSKIP("two processes share a database only through the server");
        TLogon& l = fx.logon();
        Card(l);
        const int linhas = Card6Meses(l);
        for (int vez = 0; vez < 2; ++vez) {
            Largada largada;
            const QMap<QString, QString> env{{QStringLiteral("KESTROM_PACOTE_BANCO"), fx.Banco()},
                                             {QStringLiteral("KESTROM_LARGADA"), largada.Arquivo()}};
            auto a = OutroProcesso(QStringLiteral("PacotesTerminal"), env);
            auto b = OutroProcesso(QStringLiteral("PacotesTerminal"), env);
            QVERIFY(largada.Vai({a.get(), b.get()}));
            for (auto* p : {a.get(), b.get()}) {
                QVERIFY2(p->EsperaLinha(QByteArray("LINHAS ") + QByteArray::number(linhas), 120000),
                         p->readAllStandardOutput().constData());
                QVERIFY(p->waitForFinished(60000));
            }
            // One pack per month, whoever made it; then a month changed for the second round.
            QCOMPARE(l.Valor("select count(*) from ESTFIC_PACOTE").toInt(), 6);
            l.Executa("update ESTFIC set SAIDA = 1 where NFISCAL = 1");
        }
    }
};
KESTROM_DB_TEST(TestPacotesConcorrentes)

#include "TestPacotesConcorrentes.moc"
