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
    QSet<QString> pedidos;
    pedidos.reserve(codigos.size());
    for (const QString& c : codigos)
        pedidos.insert(Chave(c));
    QHash<QString, Produto> r;
    r.reserve(pedidos.size());
    auto guarda = [&](const QSqlQuery& q) {
        const QString chave = Chave(q.value(0).toString());
        if (!pedidos.contains(chave))
            return;
        const qint64 id = q.value(3).toLongLong();
        if (const auto it = r.constFind(chave); it != r.constEnd() && it->id <= id)
            return;
        r.insert(chave, Produto{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), !q.value(2).isNull(), id});
    };
    // Past a few hundred codes one read of the whole register is cheaper than
    // looking them up a hundred at a time. Unsorted: the engine would sort the
    // whole register by ID; the lowest ID of a key is kept here instead.
    const QString colunas = QStringLiteral("select CODIGO, NOME, CLASSE, ID from PRODUTOS");
    constexpr int kLote = 100, kTodos = 2000;
    if (codigos.size() > kTodos) {
        Percorre(logon, QStringLiteral("Pesquisa2"), colunas, {}, guarda);
        return r;
    }
    const QStringList lista(codigos.cbegin(), codigos.cend());
    for (qsizetype de = 0; de < lista.size(); de += kLote) {
        const QStringList lote = lista.mid(de, kLote);
        QVariantList valores;
        for (const QString& c : lote)
            valores << c;
        Percorre(logon, QStringLiteral("Pesquisa2"),
                 colunas + QStringLiteral(" where CODIGO in (") + QStringLiteral("?,").repeated(int(lote.size())).chopped(1)
                     + QStringLiteral(")"),
                 valores, guarda);
    }
    return r;
}

}  // namespace ProdutosPorCodigo
