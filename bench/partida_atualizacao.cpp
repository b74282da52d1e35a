// The start that upgrades the busy year as the previous version left it (no copy
// of the sale rows: the upgrade makes it and fills it), then the first report's
// packing of the year's finished months, each against its own floor: the
// statements it ran (the schema's own changes left out), replayed bare on the
// same database, each text prepared once, in one transaction with one commit.
// Beside the upgrade, the fill as the previous version ran it (its update touched
// every sale row); beside the packing, the same packing on the current version's
// database before it was made old, on the same copy.
// Each run takes a fresh copy of the busy year; embedded and through the loopback
// server ("--embutido": embedded only; KESTROM_BENCH_REPETICOES: runs, default 3).
#include "common/Bench.h"
#include "foundation/CopiaVendas.h"
#include "foundation/PacotesEstoque.h"
#include "foundation/Schema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

using Bench::Sentenca;

double Mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The database as the previous version left it: neither the copy, its mark nor its trigger.
void Antigo(TLogon& l)
{
    l.ExecutaDdl(QStringLiteral("drop trigger ESTFIC_VENDA"));
    l.ExecutaDdl(QStringLiteral("drop table ESTVENDA"));
    l.ExecutaDdl(QStringLiteral("drop table ESTVENDACARGA"));
}

bool Ddl(const QString& sql)
{
    const QString s = sql.trimmed();
    for (const char* c : {"create", "alter", "drop", "recreate"})
        if (s.startsWith(QLatin1String(c), Qt::CaseInsensitive))
            return true;
    return false;
}

// Empties a table and reads it once, so that no step timed after it collects its deleted rows.
void Esvazia(TLogon& l, const QString& tabela)
{
    l.Executa(QStringLiteral("delete from ") + tabela);
    l.Valor(QStringLiteral("select count(*) from ") + tabela);
}

struct Tempos {
    QList<double> passo, piso, anterior, semAtualizar;
    qint64 sentencas = 0, sentencasPiso = 0;
};

void Imprime(const char* nome, const QString& modo, const Tempos& t, const QString& aoLado = {})
{
    const double m = Mediana(t.passo), p = Mediana(t.piso);
    std::printf("%-28s [%-8s] median %9.1f ms  %4lld statements | floor %9.1f ms (%lld statements, 1 commit)%s | "
                "ratio %5.2f\n",
                nome, qPrintable(modo), m, t.sentencas, p, t.sentencasPiso, qPrintable(aoLado), p > 0 ? m / p : 0);
    std::fflush(stdout);
}

int Roda(const QString& base, const QString& modo, int repeticoes)
{
    const QString arquivo = QFileInfo(base).absolutePath()
                            + QStringLiteral("/run-%1-partida-%2.fdb").arg(QCoreApplication::applicationPid()).arg(modo);
    QString host = qEnvironmentVariable("KESTROM_TEST_SERVER");
    if (host.isEmpty())
        host = QStringLiteral("127.0.0.1");
    const QString banco = modo == QLatin1String("embedded") ? arquivo : host + u':' + arquivo;
    Tempos atualiza, empacota;
    for (int i = 0; i < repeticoes; ++i) {
        QFile::remove(arquivo);
        if (!QFile::copy(base, arquivo)) {
            std::printf("start upgrade [%s]: could not copy the database\n", qPrintable(modo));
            return 1;
        }
        QFile::setPermissions(arquivo, QFileDevice::Permissions(QFlag(0x6666)));
        TLogon l;
        QString erro;
        if (!l.Conecta(banco, &erro)) {
            QFile::remove(arquivo);
            if (modo == QLatin1String("embedded")) {
                std::printf("start upgrade [%s]: %s\n", qPrintable(modo), qPrintable(erro));
                return 1;
            }
            std::printf("%-28s [%-8s] skipped: loopback Firebird server not available\n", "start upgrade",
                        qPrintable(modo));
            return 0;
        }
        try {
            // The same packing on the current version's database, before it is made old:
            // what the first packing after the upgrade is held to besides its floor.
            Esvazia(l, QStringLiteral("ESTFIC_PACOTE"));
            QElapsedTimer t;
            t.start();
            PacotesEstoque::PreparaTudo(l);
            empacota.semAtualizar << t.nsecsElapsed() / 1e6;
            Esvazia(l, QStringLiteral("ESTFIC_PACOTE"));

            Antigo(l);
            QList<Sentenca> rastro;
            l.rastro = [&rastro](const QString& sql, const QVariantList& v) { rastro.append({sql, v}); };

            // The start's upgrade, as the program runs it before its login.
            qint64 s0 = l.statements;
            t.start();
            const QStringList falhas = AtualizaBanco(l);
            atualiza.passo << t.nsecsElapsed() / 1e6;
            atualiza.sentencas = l.statements - s0;
            if (!falhas.isEmpty())
                throw SqlError(falhas.join(QStringLiteral("; ")), QStringLiteral("upgrade"));
            QList<Sentenca> piso;
            for (const Sentenca& s : rastro)
                if (!Ddl(s.sql))
                    piso << s;
            rastro.clear();

            // The first report's packing of every finished month.
            s0 = l.statements;
            t.start();
            PacotesEstoque::PreparaTudo(l);
            empacota.passo << t.nsecsElapsed() / 1e6;
            empacota.sentencas = l.statements - s0;
            l.rastro = nullptr;
            const QList<Sentenca> pisoPacotes = rastro;
            if (l.Valor(QStringLiteral("select count(*) from ESTFIC_PACOTE")).toInt() == 0)
                throw SqlError(QStringLiteral("no month packed"), QStringLiteral("packing"));

            // The floors, each on the state its step found: the copy empty again, the packs gone.
            l.Executa(QStringLiteral("delete from ESTVENDACARGA"));
            Esvazia(l, QStringLiteral("ESTVENDA"));
            atualiza.piso << Bench::PisoDe(l, piso);
            atualiza.sentencasPiso = piso.size();
            Esvazia(l, QStringLiteral("ESTFIC_PACOTE"));
            empacota.piso << Bench::PisoDe(l, pisoPacotes, true);
            empacota.sentencasPiso = pisoPacotes.size();
            // Last: its update leaves an old version of every sale row behind.
            l.Executa(QStringLiteral("delete from ESTVENDACARGA"));
            Esvazia(l, QStringLiteral("ESTVENDA"));
            const QString venda = CopiaVendas::FiltroVenda();
            const QString colunas = QStringLiteral("ID, CODIGO, DATA, CAIXA, VENDEDOR, NFISCAL, SAIDA, VALOR");
            atualiza.anterior << Bench::PisoDe(
                l, {{QStringLiteral("insert into ESTVENDACARGA (FEITA) values (1)"), {}},
                    {QStringLiteral("update ESTFIC e set e.ID = e.ID where ") + venda, {}},
                    {QStringLiteral("delete from ESTVENDA"), {}},
                    {QStringLiteral("insert into ESTVENDA (%1) select %1 from ESTFIC e where %2").arg(colunas, venda), {}}});
        } catch (const SqlError& e) {
            std::printf("start upgrade [%s]: %s\n  %s\n", qPrintable(modo), qPrintable(e.Text()),
                        qPrintable(e.Sql().left(300)));
            l.Desconecta();
            QFile::remove(arquivo);
            return 1;
        }
        l.Desconecta();
    }
    QFile::remove(arquivo);
    Imprime("start upgrade (sale copy)", modo, atualiza,
            QStringLiteral(" | previous version's fill %1 ms (4 statements)").arg(Mediana(atualiza.anterior), 0, 'f', 1));
    Imprime("first packing, every month", modo, empacota,
            QStringLiteral(" | before the upgrade %1 ms").arg(Mediana(empacota.semAtualizar), 0, 'f', 1));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString erro;
    const QString base = Bench::BaseMovimentada(&erro);
    if (base.isEmpty()) {
        std::printf("start upgrade: %s\n", qPrintable(erro));
        return 1;
    }
    const int pedidas = qEnvironmentVariableIntValue("KESTROM_BENCH_REPETICOES");
    const int repeticoes = pedidas > 0 ? pedidas : 3;
    int rc = Roda(base, QStringLiteral("embedded"), repeticoes);
    if (!app.arguments().contains(QStringLiteral("--embutido")))
        rc |= Roda(base, QStringLiteral("server"), repeticoes);
    return rc;
}
