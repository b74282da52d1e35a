#pragma once
#include "foundation/Logon.h"
#include "platform/Decimal.h"
#include "stock_reports/RelatoriosEstoque.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>

// The stock listings' lines as text, and the same lines as the plain statement
// over the card gives them (a name lookup per row, ordered by the engine).
namespace ListagensTeste {

inline QStringList Texto(const RelatoriosEstoque::ListaMovimentos& l)
{
    QStringList r;
    for (const auto& m : l)
        r << QStringList{m.codigo, m.nome, m.data ? m.data->toString(Qt::ISODate) : QString(), m.historico,
                         m.quantidade.ToSql(), m.valor.ToSql(), m.nfiscal ? QString::number(*m.nfiscal) : QString()}
                 .join(u'|');
    return r;
}

// coluna: "SAIDA" or "ENTRADA"; a note or a code of 0 / empty takes every one.
inline QStringList Cartao(const QString& coluna, const QDate& de, const QDate& ate, qint64 nota = 0,
                          const QString& codigo = QString())
{
    QString sql = QStringLiteral("select e.CODIGO, (select first 1 p.NOME from PRODUTOS p where p.CODIGO = e.CODIGO), "
                                 "e.DATA, e.HISTORICO, e.%1, e.VALOR, e.NFISCAL from ESTFIC e "
                                 "where e.DATA between ? and ? and e.%1 <> 0 and %2")
                      .arg(coluna, coluna == QLatin1String("SAIDA") ? "e.CODIGO is not null" : "e.CODIGO <> ''");
    QVariantList v{de, ate};
    if (nota != 0) {
        sql += " and e.NFISCAL = ?";
        v << nota;
    }
    if (!codigo.isEmpty()) {
        sql += " and e.CODIGO = ?";
        v << codigo;
    }
    QSqlQuery& q = Logon->ExecutaSql("Pesquisa", sql + " order by e.CODIGO, e.DATA, e.ID", v, "open");
    QStringList r;
    while (q.next())
        r << QStringList{q.value(0).toString(), q.value(1).toString().left(25), q.value(2).toDate().toString(Qt::ISODate),
                         q.value(3).toString().left(30), Decimal::FromVariant(q.value(4)).ToSql(),
                         Decimal::FromVariant(q.value(5)).ToSql(), q.value(6).isNull() ? QString() : q.value(6).toString()}
                 .join(u'|');
    return r;
}

}  // namespace ListagensTeste
