#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class TLogon;

// Reverses a closed sale: every row the sale recorder wrote under the receipt
// number goes in one transaction, and a LOG row records who did it.
namespace Cancelamento {

inline const QString kSelecione = QStringLiteral("  Selecione um cupom ");
inline const QString kInexistente = QStringLiteral("  Cupom não encontrado ");
inline const QString kExtornada = QStringLiteral("       venda Extornada          ");

// A receipt as stored: its own date, period and total (the sale note's as its
// receipt printed it, a delivery order's fee included; else the receivable rows').
struct Cupom {
    qint64 numero = 0;
    QDate data;
    int caixa = 0;
    Decimal total;
};

// The receipt of that number; numero 0 when there is none.
Cupom Le(TLogon& logon, qint64 numero);

// The item lines shown before confirming (the stock rows of the receipt).
QStringList Itens(TLogon& logon, const Cupom& cupom);

// ---- the receipt list, newest first, a page at a time

// A year holds a hundred thousand receipts and more: the list reads the newest
// ones and then, on demand, the next older page.
inline constexpr int kPagina = 100;

// The list's lines whose receipt numbers lie in (acima, ate], newest first: one
// line per period, receipt number and issue date of the receivable rows, with
// columns CAIXA, CUPOM, EMISSAO and TOTAL (the receipt's total as Le gives it).
// Binds acima, then ate.
QString SqlLista();
// The highest and the lowest receipt number stored in the receivables; nullopt
// when none is. Throw SqlError.
std::optional<qint64> UltimoCupom(TLogon& logon);
std::optional<qint64> PrimeiroCupom(TLogon& logon);
// A bound below `ate` such that the numbers in (bound, ate] hold at least
// `quantos` receivable rows (about that many, unless a gap between numbers makes
// it more), or every row left at or below `ate`; nullopt when none is. Throws
// SqlError.
std::optional<qint64> LimiteAbaixo(TLogon& logon, qint64 ate, int quantos = kPagina);

// Deletes the receipt's stock rows (NFISCAL or PEDIDO, its date and period), fee
// rows, receivable rows, sale note and, for a delivery, its deliverer's ledger
// row; writes the LOG row. Answers the refusal (nothing done), empty when
// committed. Throws SqlError (nothing done).
QString Cancela(TLogon& logon, qint64 numero, const QString& supervisor);

}  // namespace Cancelamento
