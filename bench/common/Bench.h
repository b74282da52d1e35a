#pragma once
#include "closing/RegistroVenda.h"
#include "foundation/Logon.h"
#include "service/ComandaFixture.h"
#include "support/DbFixture.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

// The benchmarks of the main road share a busy restaurant's year (built once and
// cached beside the executables) and one harness: every run of a step is
// measured next to its floor, the very statements the step ran replayed bare
// (each text prepared once, one transaction, one commit) on the same database;
// a report over a kept summary answers to plain reads of the rows it stands for.
namespace Bench {

// The busy year's size knobs (environment): KESTROM_BENCH_PRODUTOS (100,000
// products), KESTROM_BENCH_VENDAS (150,000 sales), KESTROM_BENCH_COMANDAS (300
// comandas open).
int Produtos();
int Vendas();
int ComandasAbertas();
constexpr int kCaixa = 376;     // the open period
constexpr int kGarcom = 7;      // waiter of the benchmark's comandas

// The cached database file of the busy year (built on first use, or when the
// schema changed). Empty with *error on failure.
QString BaseMovimentada(QString* error);

// Where a run is: the database connection (global Logon too), its mode and a
// private installation root for the settings files.
struct Ambiente {
    TLogon* logon = nullptr;
    QString modo;          // "embedded" or "server"
    RootFixture* root = nullptr;
    void Escreve(const QString& relativo, const QStringList& linhas) { root->Write(relativo, linhas); }
};

// A freshly opened comanda with `itens` rows of distinct products (kitchen state
// `cozinha`); answers its stored name. Written in one transaction, untimed.
QString NovaComanda(int itens, const QString& cozinha = QStringLiteral("0"));
// The item rows of a comanda as the closing reads them.
QList<ItemVenda> ItensDaComanda(const QString& mesa);

// A statement and the values bound to it.
struct Sentenca {
    QString sql;
    QVariantList valores;
};

// One benchmarked step: `prepara` leaves a fresh state (untimed) for one run of
// `executa`. A step may instead time sub-actions itself: `partes` > 1 divides the
// step's time (and the floor's) into that many equal actions (one keystroke of three).
struct Passo {
    std::function<void()> prepara = [] {};
    std::function<void()> executa;
    int repeticoes = 30;
    int partes = 1;
    QString unidade = QStringLiteral("step");
    double alvoMs = 0;        // absolute target per action on one machine (0: none)
    int alvoSentencas = 0;    // most statements per action (0: none)
    // Most time over the floor; 0: none, for a step whose time is mostly its
    // window's own work (a list filled and painted), which the floor cannot replay.
    double alvoRazao = 1.5;
    double alvoRedeMs = 100;  // target per action through the delaying proxy
    int alvoIdas = 0;         // most round trips per action through the proxy (0: none)
    // The floor times only the executes: statements prepared and the transaction
    // begun beforehand, committed after (a search reuses prepared statements).
    bool pisoSoExecucoes = false;
    // The floor reads a select's rows past the driver (TLogon::LeEmBloco) and drops
    // them: the engine's own cost, for a step that reads so itself. The driver's
    // floor (every value made a QVariant) is printed beside it.
    bool pisoBruto = false;
    // A report that reads a summary kept beside its rows (the monthly packs, the
    // register's pack): plain statements that read the rows and names the summary
    // stands for, as they lie in their tables (neither grouped nor ordered). When
    // set and a run read a pack, the floor is these read past the driver with the
    // step's statements that touch no pack; the replay of its own statements is
    // printed beside it.
    QList<Sentenca> leituraSimples;
};

// A report read as one step: `linhas` gathers the report's lines and answers how
// many; none means the read went wrong. Five runs, goal under 1 s on one machine;
// through the network only the ratio to its floor counts.
Passo PassoRelatorio(std::function<qsizetype()> linhas);

// The closing report of a cash period and terminal, read and built as "Imprimir"
// does it, then sent to a "Nao Imprimir" destination; goal 200 ms on one machine.
Passo PassoFechamento(Ambiente& a, int periodo, int terminal);

// Stamps every row of periods primeiro..ultimo with the last of them, as if that
// period had been left open all along since the first one's date, and packs the
// finished months (untimed, on the run's own copy).
void PeriodoLongo(TLogon& l, int primeiro, int ultimo);

// The floor of a run's statements: each distinct text prepared once, in one
// transaction with one commit (`bruto`: a select's rows read past the driver).
// Answers milliseconds.
double PisoDe(TLogon& l, const QList<Sentenca>& sentencas, bool bruto = false);

// Runs a benchmark on the embedded database and, when it answers, on the loopback
// server directly and through a delaying proxy (a network: "--rtt MS" sets its
// round trip, 2.5 ms by default; "--sem-rede" leaves it out; "--embutido" runs the
// embedded database alone); `monta` is called
// once per mode after connecting. Prints one line per mode.
int Main(int argc, char** argv, const QString& nome, const std::function<Passo(Ambiente&)>& monta);

}  // namespace Bench
