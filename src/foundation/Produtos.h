#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The product register's own rules and writes: the product code, the next code,
// a product created by its code, its opening stock, its ingredients, the
// size names shared by every product and the pizza option of the company.
namespace Produtos {

// The longest product code (PRODUTOS.CODIGO, ESTFIC.CODIGO).
constexpr int kTamanhoCodigo = 14;

// The code as the register stores it: accents and apostrophes removed, trimmed, a
// whole number with six digits ("12" -> "000012"); a bar code or a word as typed.
QString NormalizaCodigo(const QString& digitado);
// Why a normalised code cannot be a product's: "PRATO..." is the system's, and a
// code must fit its column. Empty when it can.
QString RecusaCodigo(const QString& codigo);

// The highest code in text order plus one, six digits; "000001" for no products;
// empty when that code is no whole number (a bar code or a word). Throws SqlError.
QString ProximoCodigo();

// True when the product has a stock card row of any kind.
bool TemMovimento(const QString& codigo);
// The opening-stock row of a product that has none yet; answers the refusal
// (nothing written): a product deleted meanwhile, or a stock card another terminal
// has started. Database errors throw SqlError.
QString GravaEstoqueInicial(const QString& codigo, Decimal quantidade, const QDate& hoje);

// Deletes the product row and, unless another row still holds its code, its stock
// card, together. Answers whether the row was there. Throws SqlError.
bool Exclui(qint64 id, const QString& codigo);

// The five size names ("1-" to "5-"), shared by every product.
QStringList Tamanhos();
// Writes the five size names together; answers the refusal (a name too long).
QString GravaTamanhos(const QStringList& nomes);

// True when the pizza price table is in use (EMPRESA.VENDA = 0).
bool OpcaoPizzaria();
void GravaOpcaoPizzaria(bool usa);

// Adds an ingredient line (trimmed; a blank text adds nothing); answers the refusal
// for a text longer than its column. Throws SqlError.
QString AdicionaIngrediente(const QString& codigo, const QString& texto);
void ExcluiIngrediente(qint64 id);

}  // namespace Produtos
