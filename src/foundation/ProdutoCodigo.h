#pragma once
#include <QString>

class TLogon;

// Product codes as the windows type them. A code that reads as a whole number
// (as a 32-bit integer would: a 13-digit bar code does not, so it keeps its
// leading zeros) is stored with at least six digits; any other code is trimmed.
namespace ProdutoCodigo {

// "12" -> "000012", " ABC " -> "ABC", "7891234567895" unchanged.
QString SeisDigitos(const QString& texto);
// The code without leading zeros when it reads as a whole number ("000012" -> "12").
QString SemZeros(const QString& texto);

enum class Criacao { Criado, JaExiste };
// Inserts a product with only its code and COMPOSICAO, unless a product with that
// code exists. Terminals creating the same code at once are serialised, so the
// code stays unique: the later one sees the first one's row and gets JaExiste.
Criacao Cria(TLogon& logon, const QString& codigo, const QString& composicao);

}  // namespace ProdutoCodigo
