#pragma once
#include <QString>

// The stock card's entry rows found by their date through an index of their own:
// a year holds few of them among a million exits, which the date index would
// fetch one by one. The index and the listing's filter must read the same
// expression, or the engine does not use the index.
namespace DataDaEntrada {

inline constexpr const char* kIndice = "IX_ESTFIC_DATAENTRADA";

// The date of a coded entry row, null for every other row; `prefixo` qualifies the
// columns ("e." in a query, empty in the index).
inline QString Expressao(const QString& prefixo = QString())
{
    return QStringLiteral("iif(%1ENTRADA <> 0 and %1CODIGO <> '', %1DATA, null)").arg(prefixo);
}

inline QString Ddl()
{
    return QStringLiteral("CREATE INDEX %1 ON ESTFIC COMPUTED BY (%2)").arg(QLatin1String(kIndice), Expressao());
}

}  // namespace DataDaEntrada
