#pragma once
#include "platform/Decimal.h"

#include <QString>
#include <optional>

// What a field's typed text may become before it is written: amounts read by the
// one money reader and kept inside what their column holds, and texts free of
// control codes, cut where their column ends without breaking a character.
namespace ValoresDigitados {

// "  O campo "Produto" aceita no máximo 14 caracteres  ": a text longer than its column.
QString TextoLongo(const QString& legenda, int tamanho);

// The largest amount a FLOAT column gives back to the cent: its 24-bit mantissa
// keeps every cent exact up to 2^17 (131072,00), and no further.
inline constexpr Decimal kMaximoFloat = Decimal::FromMilli(131072000);

// The largest amount to the cent a NUMERIC(15,3) column holds.
inline constexpr Decimal kMaximoNumerico = Decimal::FromMilli(999999999999990);

// The largest quantity typed: a launch, a stock movement or a composition line.
inline constexpr Decimal kMaximoQuantidade = Decimal::FromMilli(9999999);
// The largest code an INTEGER column holds.
inline constexpr Decimal kMaximoCodigo = Decimal::FromInt(2147483647);

// Where a typed amount may go. With `negativo` the bound holds both ways.
struct Faixa {
    bool negativo = false;                            // a negative amount is accepted
    std::optional<Decimal> maximo = kMaximoNumerico;  // the largest amount accepted
    int casas = 3;      // decimals accepted: typed beyond them would be cut
    bool zero = true;   // 0 is accepted (a quantity launched is never 0)
    // A figure kept to the thousandth (a quantity, a stock unit cost or price): a
    // lone "." is its decimal comma (PontoDecimal); money reads "1.500" as 1.500,00.
    bool milesimos = false;
};
inline constexpr Faixa kPositivo{};
inline constexpr Faixa kComSinal{true};
// Money is counted in cents: "1,234" and "0,001" are no amount of money.
inline constexpr Faixa kDinheiro{false, kMaximoNumerico, 2};
inline constexpr Faixa kDinheiroComSinal{true, kMaximoNumerico, 2};
inline constexpr Faixa kFloatPositivo{false, kMaximoFloat, 2};
// Unit costs and prices of the stock, kept to the thousandth as their columns and
// the average cost are.
inline constexpr Faixa kPrecoUnitario{false, kMaximoNumerico, 3, true, true};
inline constexpr Faixa kPercentual{false, Decimal::FromInt(100), 2};
inline constexpr Faixa kQuantidade{false, kMaximoQuantidade, 3, false, true};
inline constexpr Faixa kQuantidadeComSinal{true, kMaximoQuantidade, 3, false, true};
// A stock balance or a correction, where 0 is a figure like any other (or a
// window that answers 0 with its own word).
inline constexpr Faixa kSaldo{true, kMaximoQuantidade, 3, true, true};
// A head count: people at a table, days to pay.
inline constexpr Faixa kContagem{false, Decimal::FromInt(9999), 0};
inline constexpr Faixa kCodigo{false, kMaximoCodigo, 0};

// The refusal of an amount outside the range, naming the field; empty inside it.
QString ConfereFaixa(const QString& legenda, const Decimal& valor, const Faixa& faixa);
// Reads an amount or quantity typed in the field captioned `legenda` with the one
// money reader (Decimal::Parse: "1.234,56" is 1234,56), or, for a figure kept to
// the thousandth (faixa.milesimos), with PontoDecimal ("1.500" is 1,5). Answers the
// refusal that names the field - no number, negative, above the maximum - or an
// empty text when *valor holds the amount.
QString LeNumero(const QString& legenda, const QString& texto, Decimal* valor, const Faixa& faixa = kPositivo);

// A number typed in a price or quantity field of the till: the one money reader,
// then the locale's own reading (exponents and the like); when neither reads it,
// nullopt and *erro holds the conversion's message ("'dois' não é um valor ...").
std::optional<Decimal> NumeroCampo(const QString& texto, QString* erro);

// A typed one-line text without control codes: tabs and line breaks become
// blanks, every other control character (ESC, NUL, DEL, C1 codes) is dropped, so
// no typed text reaches a printer as a command.
QString SemControles(const QString& texto);
// Characters as the database counts them (code points, not UTF-16 units).
int Caracteres(const QString& texto);
// At most n characters as the database counts them, cut only between graphemes:
// an emoji with its modifiers stays whole or goes whole.
QString Corta(const QString& texto, int n);

}  // namespace ValoresDigitados
