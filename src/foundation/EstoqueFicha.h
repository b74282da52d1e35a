#pragma once
#include "foundation/CodigosNumerados.h"
#include "platform/Decimal.h"
#include "platform/LeituraEmBloco.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TLogon;

// The stock card (ESTFIC): the stock of a product is never stored, it is the sum
// of its rows' ENTRADA minus SAIDA at the moment of use. Entries that carry a cost
// also keep the moving average cost in PRODUTOS.MEDIO. The product register and
// every stock window and report read and book through here; the sale recorder
// writes its own rows.
namespace EstoqueFicha {

struct Totais {
    Decimal entradas;
    Decimal saidas;
    qint64 linhas = 0;  // how many stock card rows the sums cover
    Decimal Saldo() const { return entradas - saidas; }
};

// Balance of one product: all its rows, or those dated up to `ate` (inclusive).
// Throws SqlError.
Decimal Saldo(TLogon& logon, const QString& codigo, std::optional<QDate> ate = std::nullopt);

// Sums per product code of the rows dated within [de, ate] (an end left out is
// open), in one grouped query. A code absent from the answer has no rows: 0.
// `classe` restricts it to the products of one group. Throws SqlError.
QHash<QString, Totais> TotaisPorProduto(TLogon& logon, std::optional<QDate> de = std::nullopt,
                                        std::optional<QDate> ate = std::nullopt,
                                        std::optional<int> classe = std::nullopt);

// Sums of consecutive ranges, each ending the day before the next begins:
// [inicios[0], inicios[1] - 1], ..., [inicios.last(), fim] (a range ending before
// its start is empty), from one snapshot that reads the sums up to each boundary
// once, added into the caller's lines: `linhas`, asked once after the reads (the
// caller may still be reading its register meanwhile), numbers the codes; rows
// of codes it leaves out are skipped. Answers r[range][number] (a number with no
// rows in a range has linhas 0). `classe` as in TotaisPorProduto. Every product's
// ranges read the finished months from their packs (PacotesEstoque), packing
// those not yet packed first; one group's read the summary and the card in one
// read-only snapshot, `foto` when given (the caller's, its register read there
// too: it ends here), else one of their own, and move the summary afterwards
// when it is behind. Throws SqlError.
QList<std::vector<Totais>> TotaisPorFaixas(TLogon& logon, const std::function<const CodigosNumerados&()>& linhas,
                                           const QList<QDate>& inicios, const QDate& fim,
                                           std::optional<int> classe = std::nullopt,
                                           std::unique_ptr<LeituraEmBloco::Foto> foto = nullptr);

// The per-product summary behind TotaisPorProduto: sums of the rows dated up to a
// cut-off day (ESTSALDO), kept exact by a trigger that logs every later change to
// such rows (ESTSALDOMOV); rows after the cut-off are read through the DATA index.
// Moves the cut-off to the day before the server's today (or to `corte`) when it
// is behind and no older transaction that wrote before the move can still commit;
// otherwise leaves it for a later call. Answers the cut-off in force (nullopt:
// no summary yet). Throws SqlError.
std::optional<QDate> AtualizaResumo(TLogon& logon, std::optional<QDate> corte = std::nullopt);

// The moving average after an entry of q at unit cost c over the average in force
// m and a balance s before the entry (negative balances included):
// (m x s + q x c) / (q + s), exact, rounded once to three decimals; nullopt when
// q + s is 0 (no average forms: the product is left as it was). Where that would
// be a negative average, which costs nothing, the entry's cost c is the average.
std::optional<Decimal> NovoMedio(Decimal medio, Decimal saldoAntes, Decimal quantidade, Decimal custo);
// The average cost in force of the product row under that alias, as SQL: MEDIO,
// or the product's cost while MEDIO is empty or 0 (a product never entered with a
// cost), so an entry over a balance sold before it weighs the cost, not nothing.
// Every read of the average, the entries' and the reports', goes through it.
QString MedioSql(const QString& produto);

// One movement as it is booked.
struct Movimento {
    QString codigo;
    QDate data;
    QString historico;
    Decimal entrada;
    Decimal saida;
    Decimal valor;                  // ESTFIC.VALOR: sale price, or the unit cost of an invoice line
    std::optional<qint64> nfiscal;  // invoice number of an invoice line
    // An entry with a cost forms the average and stores cost and sale price
    // (and the validity, when given) in the product row.
    bool formaMedio = false;
    Decimal custo;
    Decimal venda;
    std::optional<QDate> validade;
};

enum class Produto { Atualizado, Inalterado };

// Books one movement in the caller's transaction (or a transaction of its own):
// claims the product row first, so that two terminals booking the same product
// take turns, then reads the balance before, inserts the stock card row and
// updates the product. Throws SqlError (an update conflict when another terminal
// booked the product meanwhile: run it through EmTransacao).
Produto Lanca(TLogon& logon, const Movimento& m);

// Runs `escrita` in one transaction and commits it; when another terminal's
// commit on the same rows made it conflict, runs it again in a fresh transaction,
// which then sees that commit. Throws SqlError.
void EmTransacao(TLogon& logon, const std::function<void()>& escrita);

// The balance as the stock windows show it: "#,##0.###" right-aligned in 12.
QString SaldoTexto(Decimal saldo);

}  // namespace EstoqueFicha
