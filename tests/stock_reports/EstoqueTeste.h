/*
 * Inserts product and stock card rows through the shared Logon connection and reads single values
 * back. Amounts are given as SQL number texts such as "1.5" and parsed into Decimal before
 * binding.
 */
#pragma once
#include "foundation/Logon.h"
#include "platform/Decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

// Small fixture rows for the stock tests: products and stock card rows.
namespace EstoqueTeste {

// Expects a text that ParseSql accepts, because its result is dereferenced directly.
inline QVariant D(const char* v) { return QVariant::fromValue(*Decimal::ParseSql(QString::fromLatin1(v))); }

inline void Produto(const QString& codigo, const QString& nome, int classe = 1, const char* medio = "0",
                    const char* custo = "0", const char* valor = "0", const QVariant& minimo = QVariant(),
                    int fornecedor = 0)
{
    // Each product gets the next PRODUTOS generator value as ID, with COMPOSICAO 'N' and unit
    // 'UN'.
    Logon->Executa("insert into PRODUTOS (ID, CODIGO, NOME, CLASSE, MEDIO, CUSTO, VALOR, MINIMO, FORNECEDOR, "
                   "COMPOSICAO, UNIDADE) values (GEN_ID(PRODUTOS, 1), ?, ?, ?, ?, ?, ?, ?, ?, 'N', 'UN')",
                   {codigo, nome, classe, D(medio), D(custo), D(valor), minimo, fornecedor});
}

// A stock card row; an empty text leaves the column empty.
inline void Ficha(const QString& codigo, const QDate& data, const char* entrada, const char* saida,
                  const QString& historico = QStringLiteral("X"), const QVariant& nfiscal = QVariant(),
                  const QVariant& pedido = QVariant(), const char* valor = "0")
{
    // An empty text becomes a null string value, so Ficha(c, d, "10", "") writes ENTRADA 10 and
    // leaves SAIDA null.
    auto n = [](const char* v) { return *v ? D(v) : QVariant(QMetaType::fromType<QString>()); };
    // An invalid nfiscal or pedido is bound as a null int.
    Logon->Executa("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, PEDIDO, VALOR) "
                   "values (GEN_ID(ESTFIC, 1), ?, ?, ?, ?, ?, ?, ?, ?)",
                   {codigo, data, historico, n(entrada), n(saida),
                    nfiscal.isValid() ? nfiscal : QVariant(QMetaType::fromType<int>()),
                    pedido.isValid() ? pedido : QVariant(QMetaType::fromType<int>()), D(valor)});
}

inline Decimal Num(const QString& sql, const QVariantList& v = {}) { return Decimal::FromVariant(Logon->Valor(sql, v)); }
inline Decimal Medio(const QString& codigo)
{
    return Num("select MEDIO from PRODUTOS where CODIGO = ?", {codigo});
}
// Returns the query's single value as an int, such as a count(*).
inline int Linhas(const QString& sql, const QVariantList& v = {}) { return Logon->Valor(sql, v).toInt(); }

}  // namespace EstoqueTeste
