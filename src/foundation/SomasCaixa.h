#pragma once
#include "foundation/CopiaVendas.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class TLogon;
namespace LeituraEmBloco {
class Foto;
}

// A cash period's takings per payment code and its summed fees per kind, kept as
// signed deltas (CAIXA_SOMA) so that the closing report of a period left open
// for months sums a few rows instead of reading every title and fee.
//
// Triggers on RECARQ and SERVICO insert, in the writing transaction, the old
// row's contribution negated and the new row's: a snapshot sees a row's change
// exactly when it sees its deltas, and two terminals never write the same
// summary row. A database upgraded with rows already written has no deltas for
// them: its marco (CAIXA_SOMAMARCO) stays "not ready", and the reports read the
// rows, until a report seeds the summary once every write begun before the
// triggers has ended.
namespace SomasCaixa {

// Tables, indexes and triggers, in the order they are made.
QList<CopiaVendas::Passo> Passos();
// Writes, once, the transaction from which every write leaves its deltas; a new
// database (`novo`: no row could predate the triggers) is ready at once.
void Marca(TLogon& logon, bool novo);
QByteArray Assinatura();

// One line of the report: the takings of a payment code (`chave`, the title's
// first two characters after blanks, null kept), or the sum of a fee kind 1, 2
// or 9 or one discount (kind 6) with its receipt (`controle`).
struct Linha {
    bool taxa = false;
    int tipo = 0;
    QString chave, controle;
    qint64 milesimos = 0;
};

// What a read found, for Mantem.
struct Lida {
    bool prontas = false;  // the summary was read
    bool semear = false;   // not ready: a seed may be due
    int deltas = 0;        // delta rows of the period met
};

// Inside the snapshot `foto`: the period's takings, then its fees (the summed
// kinds, then the discounts in the order written), from the summary when it is
// ready, else from the rows. Throws SqlError.
Lida Le(TLogon& logon, LeituraEmBloco::Foto& foto, int caixa, int terminal,
        const std::function<void(const Linha&)>& linha);

// After the read's snapshot, never inside the caller's own transaction: seeds the
// summary when due, or collapses the period's deltas when the read met many.
// Gives up quietly on a conflict or error (the next report tries again).
void Mantem(TLogon& logon, int caixa, int terminal, const Lida& lida);

// Deltas of one period a read tolerates before Mantem collapses them.
constexpr int kDeltasCompacta = 300;

// Seeds the summary from every row its snapshot sees, when every write begun
// before the triggers has ended (or the database was restored: its transactions
// are numbered afresh, all of them after the triggers). `antesDoCommit` runs
// before the commit (where a test places a race). False when nothing was seeded.
bool Semeia(TLogon& logon, const std::function<void()>& antesDoCommit = {});
// Collapses the deltas of (caixa, terminal) into one row per key, in a snapshot of
// its own. `depoisDaLeitura` runs once the sums are read (where a test places
// another terminal's write). False when it gave up.
bool Compacta(TLogon& logon, int caixa, int terminal, const std::function<void()>& depoisDaLeitura = {});

}  // namespace SomasCaixa
