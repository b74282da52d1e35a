#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class TLogon;

// Text sales reports read from the rows the sale recorders write (FATURA, ESTFIC
// sale rows with an empty VEND, RECARQ); a wide range of sale rows is read from
// their narrow copy (foundation/CopiaVendas). Every sum is kept here, in memory.
namespace VendasRel {

// The daily analytic closing of one period and terminal: each receipt in number
// order with its items (once, however many forms paid it) and its payment rows.
// terminal: the field's text as shown in the header (a whole number).
QStringList FechamentoAnalitico(TLogon& l, qint64 caixa, const QString& terminal);

// Sales of one waiter over periods de..ate: one entry per product, unit price,
// date and period. produto "000000" (or empty) takes every product.
QStringList VendasPorGarcom(TLogon& l, qint64 vendedor, qint64 de, qint64 ate, const QString& produto,
                            const QDate& hoje);

// Products sold by a waiter in a product group over periods cx1..cx2; an empty
// filter takes every waiter or group. periodo1/periodo2: the periods' dates as shown.
QStringList ProdutosGarcom(TLogon& l, std::optional<qint64> vendedor, std::optional<qint64> classe, qint64 cx1,
                           qint64 cx2, const QString& periodo1, const QString& periodo2);

// One line of a ranking: a product (or a kit by its history text) over a period.
struct LinhaRanking {
    QString codigo, nome;
    QDate data;  // the earliest exit in the period
    Decimal quan, total;
};
// Sale rows of the dates, optionally of one waiter, per product code (blank codes
// left out), the largest quantity first; equal quantities by code.
QList<LinhaRanking> Ranking(TLogon& l, const QDate& de, const QDate& ate, std::optional<qint64> vendedor);
// Kits (exits without a product code, and sale rows of composed products) per
// history text, ranked the same way.
QList<LinhaRanking> RankingKits(TLogon& l, const QDate& de, const QDate& ate);

// One product of the result over periods: quantity and sale value summed row by
// row, the unit cost of the first sale row found (else the product's cost).
struct LinhaApura {
    QString codigo, nome, classe;
    Decimal quant, custo, venda;
    Decimal CustoTotal() const;
    // The sale value less the cost, each rounded to two decimals first.
    Decimal Apurado() const;
};
// The sale rows of periods cx1..cx2, ordered by product group, then code, as numbers.
QList<LinhaApura> Apura(TLogon& l, qint64 cx1, qint64 cx2);

// Orders texts that hold whole numbers by their value (2 before 10, "000002"
// before "10"), an empty text first, other texts after the numbers, as text.
int ComparaNumeros(const QString& a, const QString& b);

// The payment-form code of a receivable's DUPLICATA ("02-000015" gives 2).
std::optional<qint64> CodigoForma(const QString& duplicata);

}  // namespace VendasRel
