#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TLogon;

// Reverses a closed sale: every row the sale recorder wrote under the receipt
// number goes in one transaction, and a LOG row records who did it.
namespace Cancelamento {

inline const QString kSelecione = QStringLiteral("  Selecione um cupom ");
inline const QString kInexistente = QStringLiteral("  Cupom não encontrado ");
inline const QString kExtornada = QStringLiteral("       venda Extornada          ");

// A receipt as stored: its own date, period and total (the sale note's, else
// the receivable rows').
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

// Deletes the receipt's stock rows (NFISCAL or PEDIDO, its date and period), fee
// rows, receivable rows, sale note and, for a delivery, its deliverer's ledger
// row; writes the LOG row. Answers the refusal (nothing done), empty when
// committed. Throws SqlError (nothing done).
QString Cancela(TLogon& logon, qint64 numero, const QString& supervisor);

}  // namespace Cancelamento
