// Two terminals settle the same deliverers' dispatches at the same moment: each
// dispatch becomes exactly one ledger row.
#include "delivery/AcertoEntrega.h"
#include "Processos.h"
#include "foundation/Logon.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <memory>

using namespace Confiabilidade;

namespace {

// Starts a child process running the TerminalAcerto test, with the database path and the
// start-line file passed in environment variables that the child reads back.
std::unique_ptr<ProcessoFilho> Terminal(const QString& banco, const QString& largada)
{
    return OutroProcesso(QStringLiteral("TerminalAcerto"),
                         {{QStringLiteral("KESTROM_ACERTO_BANCO"), banco}, {QStringLiteral("KESTROM_LARGADA"), largada}});
}

}  // namespace

// The second terminal: settles every dispatch it listed, one line each.
class TerminalAcerto : public QObject {
    Q_OBJECT
private slots:
    void acerta()
    {
        const QString banco = qEnvironmentVariable("KESTROM_ACERTO_BANCO");
        // An empty variable means the test was run on its own rather than started by the test
        // below, so it skips instead of failing.
        if (banco.isEmpty())
            QSKIP("run by the settlement reliability test");
        TLogon l;
        QString erro;
        QVERIFY2(l.Conecta(banco, &erro), qPrintable(erro));
        // The global Logon points at this local connection only while the loop runs, and is reset
        // to null before l is destroyed.
        Logon = &l;
        // Both terminals list the dispatches before either settles one.
        const QList<DespachoAberto> lista = DespachosAbertos(l);
        QVERIFY2(Confiabilidade::EsperaLargada(), "the start line never came");
        for (const DespachoAberto& d : lista) {
            try {
                // An empty answer means the dispatch was settled, and a non-empty one is a
                // refusal. Either way one line with the dispatch id is printed, and the parent
                // reads these lines.
                const QString recusa = AcertaDespacho(d.id, l);
                std::printf("%s %lld\n", recusa.isEmpty() ? "ACERTOU" : "RECUSA", d.id);
            } catch (const SqlError& e) {
                std::printf("ERRO %lld %s\n", d.id, qPrintable(e.Text().simplified()));
            }
            // Each line is flushed as it is printed, so the parent receives it through the pipe.
            std::fflush(stdout);
        }
        Logon = nullptr;
    }
};
// Not a CTest entry of its own: only the test below starts it.
static const bool kTerminalAcerto =
    TestRegistry::Add("TerminalAcerto", [] { return std::unique_ptr<QObject>(new TerminalAcerto); });

class TestAcertoEntregas : public QObject {
    Q_OBJECT
private slots:
    void doisAcertamSimultaneos()
    {
        DB_FIXTURE(fx);
        if (!DbFixture::ServerMode())
            QSKIP("two processes share a database only through the server");
        // Each dispatch gets its own VALOR and MOTOBOY. For example, i = 0 gives 10 and 15, and i
        // = 39 gives 49 and 54.
        constexpr int kDespachos = 40;
        {
            // All 40 rows are committed together before either terminal starts, so both terminals
            // list the same set.
            Transacao t(fx.logon());
            for (int i = 0; i < kDespachos; ++i)
                fx.logon().Executa(QStringLiteral("insert into DELIVERE (ID, CODIGO, DATA, VALOR, MOTOBOY, CLIENTE) "
                                                  "values (GEN_ID(DELIVERE, 1), 3, current_date, ?, ?, 'X')"),
                                   {10 + i, 15 + i});
            t.Commit();
        }
        Largada largada;
        auto a = Terminal(fx.Banco(), largada.Arquivo());
        auto b = Terminal(fx.Banco(), largada.Arquivo());
        QVERIFY(a->waitForStarted() && b->waitForStarted());
        // Both have listed the dispatches when they go.
        QVERIFY(largada.Vai({a.get(), b.get()}));
        // The two children's lines are pooled. Across both, there must be no ERRO and exactly 40
        // ACERTOU, so each dispatch is settled by one terminal only.
        const QStringList saida = Saida(*a) + Saida(*b);
        QVERIFY2(saida.filter(QRegularExpression(QStringLiteral("^ERRO"))).isEmpty(), qPrintable(saida.join('\n')));
        QCOMPARE(saida.filter(QRegularExpression(QStringLiteral("^ACERTOU"))).size(), kDespachos);
        // There is one ledger row per dispatch, with a distinct VALORENTREGA for each, so no
        // dispatch is written twice.
        QCOMPARE(fx.logon().Valor(QStringLiteral("select count(*) from DELIFIC")).toInt(), kDespachos);
        QCOMPARE(fx.logon().Valor(QStringLiteral("select count(distinct VALORENTREGA) from DELIFIC")).toInt(),
                 kDespachos);
        // Settled dispatches leave DELIVERE, so none may remain open.
        QCOMPARE(fx.logon().Valor(QStringLiteral("select count(*) from DELIVERE")).toInt(), 0);
    }
};

KESTROM_DB_TEST(TestAcertoEntregas)
#include "TestAcertoEntregas.moc"
