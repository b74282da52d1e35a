// The narrow copy of the stock card's sale rows stays equal to the card on every
// write road, is filled by the start-up upgrade on a database older than it, and
// a start killed while filling it leaves a database the next start fills whole.
#include "Comandas.h"
#include "Processos.h"
#include "Retaguarda.h"
#include "foundation/CopiaVendas.h"
#include "foundation/Schema.h"
#include "stock_reports/Correcao.h"
#include "foundation/TransacaoRepetida.h"
#include "support/DbFixture.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <thread>
#include <cstdio>

using namespace Confiabilidade;

namespace {

#define COLUNAS "ID, CODIGO, DATA, CAIXA, VENDEDOR, NFISCAL, SAIDA, VALOR"

// Rows missing from the copy, extra in it, or different (a row counted once per
// copy it lacks or has too many of): 0 when the copy equals the card's sale rows.
int Diferencas(TLogon& l)
{
    return l.Valor(QStringLiteral("select count(*) from (select " COLUNAS " from ("
                                  "select " COLUNAS ", 1 as N from ESTFIC where VEND is null and NFISCAL is not null "
                                  "union all select " COLUNAS ", -1 from ESTVENDA) "
                                  "group by " COLUNAS " having sum(N) <> 0)"))
        .toInt();
}

int Copiadas(TLogon& l) { return l.Valor(QStringLiteral("select count(*) from ESTVENDA")).toInt(); }

// The database as it was before the copy existed: neither the copy, its mark, nor
// its trigger; the card's rows as they are.
void SemCopia(TLogon& l)
{
    l.ExecutaDdl(QStringLiteral("drop trigger ESTFIC_VENDA"));
    l.ExecutaDdl(QStringLiteral("drop table ESTVENDA"));
    l.ExecutaDdl(QStringLiteral("drop table ESTVENDACARGA"));
}

// n sales of the seeded comandas, recorded as the closing dialog records them.
void Vende(TLogon& l, int n)
{
    Confiabilidade::Semeia(l, n);
    for (int i = 1; i <= n; ++i)
        QVERIFY(RegistraVenda(VendaDe(l, Nome(i)), l).Ok());
}

}  // namespace

// The start killed while filling: fills the copy and, before its commit, says so
// and waits to be killed.
class CargaVendasMorta : public QObject {
    Q_OBJECT
private slots:
    void preenche()
    {
        const QString banco = qEnvironmentVariable("KESTROM_CARGA_BANCO");
        if (banco.isEmpty())
            QSKIP("run by the sale copy's test");
        TLogon l;
        QString erro;
        QVERIFY2(l.Conecta(banco, &erro), qPrintable(erro));
        CopiaVendas::Preenche(l, [] {
            std::printf("PREENCHIDA\n");
            std::fflush(stdout);
            for (;;)
                QThread::sleep(1);
        });
    }
};
// Not a CTest entry of its own: only the test below starts it.
static const bool kCargaVendasMorta =
    TestRegistry::Add("CargaVendasMorta", [] { return std::unique_ptr<QObject>(new CargaVendasMorta); });

class TestCopiaVendas : public QObject {
    Q_OBJECT
private slots:
    // Sales, a cancellation, a correction that edits a sale row and one that
    // deletes another, and a manual stock movement: the copy follows each.
    void acompanhaCadaEscrita()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Vende(l, 3);
        const int vendidas = Copiadas(l);
        QVERIFY(vendidas >= 3 * kItens);
        QCOMPARE(Diferencas(l), 0);

        const QList<qint64> notas = Notas(QStringLiteral("select NOTA from FATURA order by NOTA"), {});
        QCOMPARE(notas.size(), 3);
        QCOMPARE(Cancelamento::Cancela(l, notas[0], QStringLiteral("SUPER")), QString());
        QVERIFY(Copiadas(l) < vendidas);
        QCOMPARE(Diferencas(l), 0);

        const QDate hoje = QDate::currentDate();
        const QList<Correcao::Lancamento> linhas =
            Correcao::Lancamentos(l, Retaguarda::Produto(2), hoje.addDays(-1), hoje.addDays(1));
        QCOMPARE(linhas.size(), 2);  // product 2 of the two sales left
        Correcao::Lancamento novo = linhas[0];
        novo.saida = Decimal::FromInt(9);
        novo.data = hoje.addDays(-3);
        QCOMPARE(Correcao::Altera(l, linhas[0], novo, QStringLiteral("SUPER")), QString());
        QCOMPARE(Correcao::Exclui(l, linhas[1], QStringLiteral("SUPER")), QString());
        QCOMPARE(Diferencas(l), 0);
        QCOMPARE(l.Valor(QStringLiteral("select count(*) from ESTVENDA where ID = ? and SAIDA = 9 and DATA = ?"),
                         {linhas[0].id, *novo.data})
                     .toInt(),
                 1);

        const int antes = Copiadas(l);
        QCOMPARE(Retaguarda::Movimenta(l, 1), QString());
        QCOMPARE(Copiadas(l), antes);  // no sale: nothing copied
        QCOMPARE(Diferencas(l), 0);
    }

    void outroTerminalAoPreencher_data()
    {
        QTest::addColumn<bool>("gatilhoAntigo");
        QTest::newRow("gatilho atual") << false;
        // Left by an earlier build whose fill was killed: the fill makes it anew first.
        QTest::newRow("gatilho sem a guarda") << true;
    }

    // Another terminal deletes a sale row while the copy is being filled: the
    // delete waits for the fill, so the copy never keeps the deleted row.
    void outroTerminalAoPreencher()
    {
        QFETCH(bool, gatilhoAntigo);
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Vende(l, 2);
        l.Executa(QStringLiteral("delete from ESTVENDACARGA"));
        l.Executa(QStringLiteral("delete from ESTVENDA"));
        if (gatilhoAntigo) {
            QString ddl = QLatin1String(CopiaVendas::Passos().last().ddl);
            QVERIFY(ddl.startsWith(QLatin1String("CREATE ")));
            const qsizetype antes = ddl.size();
            ddl.remove(QRegularExpression(QStringLiteral(" *if \\(row_count = 0\\).*update GERAID set ID = ID;\n"),
                                          QRegularExpression::DotMatchesEverythingOption));
            QVERIFY(ddl.size() < antes);
            l.ExecutaDdl(QStringLiteral("CREATE OR ALTER ") + ddl.mid(7));
        }
        const QVariant id =
            l.Valor(QStringLiteral("select first 1 ID from ESTFIC where VEND is null and NFISCAL is not null"));
        std::atomic<bool> apagou{false};
        std::thread outro;
        const QString erro = CopiaVendas::Preenche(l, [&] {
            outro = std::thread([&] {
                TLogon b;
                QString e;
                if (!b.Conecta(fx.Banco(), &e))
                    return;
                try {
                    // As every write road does: a conflict is tried again in a new transaction.
                    RepeteEmConflito([&] {
                        b.Executa(QStringLiteral("delete from ESTFIC where ID = ?"), {id});
                        return QString();
                    });
                    apagou = true;
                } catch (const SqlError&) {
                }
                b.Desconecta();
            });
            // Time enough for a delete nothing holds back; a held one waits for this commit.
            const QDeadlineTimer prazo(3000);
            while (!apagou && !prazo.hasExpired())
                QThread::msleep(20);
        });
        outro.join();
        QCOMPARE(erro, QString());
        QVERIFY(apagou);
        QCOMPARE(l.Valor(QStringLiteral("select count(*) from ESTFIC where ID = ?"), {id}).toInt(), 0);
        QCOMPARE(Diferencas(l), 0);
    }

    // A database whose card was written before the copy existed: the start-up
    // upgrade makes the copy whole, and a second start changes nothing.
    void preenchidaNaPartida()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Vende(l, 2);
        SemCopia(l);
        QCOMPARE(AtualizaBanco(l), QStringList());
        QCOMPARE(Copiadas(l), 2 * kItens);
        QCOMPARE(Diferencas(l), 0);
        QCOMPARE(AtualizaBanco(l), QStringList());
        QCOMPARE(Copiadas(l), 2 * kItens);
        // Kept from then on.
        QCOMPARE(Cancelamento::Cancela(l, Notas(QStringLiteral("select NOTA from FATURA order by NOTA"), {})[0],
                                       QStringLiteral("SUPER")),
                 QString());
        QCOMPARE(Copiadas(l), kItens);
        QCOMPARE(Diferencas(l), 0);
    }

    // A start killed after its fill wrote every row, before the commit: the copy is
    // left empty and unmarked, and the next start fills it whole.
    void mortaAoPreencher()
    {
        DB_FIXTURE(fx);
        TLogon& l = fx.logon();
        Vende(l, 2);
        SemCopia(l);
        // The upgrade's schema steps done; its fill not yet.
        QCOMPARE(AtualizaBanco(l), QStringList());
        l.Executa(QStringLiteral("delete from ESTVENDACARGA"));
        l.Executa(QStringLiteral("delete from ESTVENDA"));
        QCOMPARE(Copiadas(l), 0);
        l.Desconecta();
        {
            auto p = OutroProcesso(QStringLiteral("CargaVendasMorta"), {{QStringLiteral("KESTROM_CARGA_BANCO"), fx.Banco()}});
            QVERIFY2(p->EsperaLinha("PREENCHIDA", 120000), p->readAllStandardError().constData());
            p->kill();
            QVERIFY(p->waitForFinished(60000));
        }
        QString erro;
        QVERIFY2(l.Conecta(fx.Banco(), &erro), qPrintable(erro));
        QCOMPARE(l.Valor(QStringLiteral("select count(*) from ESTVENDACARGA")).toInt(), 0);
        QCOMPARE(AtualizaBanco(l), QStringList());
        QCOMPARE(l.Valor(QStringLiteral("select count(*) from ESTVENDACARGA")).toInt(), 1);
        QCOMPARE(Copiadas(l), 2 * kItens);
        QCOMPARE(Diferencas(l), 0);
    }
};

KESTROM_DB_TEST(TestCopiaVendas)
#include "TestCopiaVendas.moc"
