#include "foundation/ProdutosPorCodigo.h"

#include "foundation/Percorre.h"

namespace ProdutosPorCodigo {

QString Chave(const QString& codigo)
{
    qsizetype n = codigo.size();
    while (n > 0 && codigo[n - 1] == u' ')
        --n;
    return codigo.left(n);
}

QHash<QString, Produto> Le(TLogon& logon, const QSet<QString>& codigos)
{
    QHash<QString, Produto> r;
    auto guarda = [&](const QSqlQuery& q) {
        const QString chave = Chave(q.value(0).toString());
        if (r.contains(chave))
            return;
        r.insert(chave, Produto{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), !q.value(2).isNull(),
                                Decimal::FromMilli(q.value(3).toLongLong())});
    };
    // Past a few hundred codes one read of the whole register is cheaper than
    // looking them up a hundred at a time.
    constexpr int kLote = 100, kTodos = 2000;
    if (codigos.size() > kTodos) {
        Percorre(logon, QStringLiteral("Pesquisa2"),
                 QStringLiteral("select CODIGO, NOME, CLASSE, cast(CUSTO * 1000 as bigint) from PRODUTOS order by ID"), {}, guarda);
        return r;
    }
    const QStringList lista(codigos.cbegin(), codigos.cend());
    for (qsizetype de = 0; de < lista.size(); de += kLote) {
        const QStringList lote = lista.mid(de, kLote);
        QVariantList valores;
        for (const QString& c : lote)
            valores << c;
        Percorre(logon, QStringLiteral("Pesquisa2"),
                 QStringLiteral("select CODIGO, NOME, CLASSE, cast(CUSTO * 1000 as bigint) from PRODUTOS where CODIGO in (")
                     + QStringLiteral("?,").repeated(int(lote.size())).chopped(1) + QStringLiteral(") order by ID"),
                 valores, guarda);
    }
    return r;
}

}  // namespace ProdutosPorCodigo
