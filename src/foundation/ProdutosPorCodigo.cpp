#include "foundation/ProdutosPorCodigo.h"

#include "foundation/Percorre.h"

#include <limits>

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
    // Every code asked for holds a slot from the start, marked unread: a row of
    // the register is then one lookup, where a set of the codes asked for and the
    // answer cost three on a whole register read.
    constexpr qint64 kNaoLido = std::numeric_limits<qint64>::min();
    QHash<QString, Produto> r;
    r.reserve(codigos.size());
    for (const QString& c : codigos)
        r.insert(Chave(c), Produto{{}, {}, 0, false, kNaoLido});
    auto guarda = [&](const QSqlQuery& q) {
        const QString codigo = q.value(0).toString();
        const auto it = r.find(Chave(codigo));
        if (it == r.end())
            return;
        const qint64 id = q.value(3).toLongLong();
        if (it->id != kNaoLido && it->id <= id)
            return;
        *it = Produto{codigo, q.value(1).toString(), q.value(2).toInt(), !q.value(2).isNull(), id};
    };
    const auto semLidos = [&] {
        r.removeIf([](const QHash<QString, Produto>::iterator& i) { return i->id == kNaoLido; });
        return r;
    };
    // Past a few hundred codes one read of the whole register is cheaper than
    // looking them up a hundred at a time. Unsorted: the engine would sort the
    // whole register by ID; the lowest ID of a key is kept here instead.
    const QString colunas = QStringLiteral("select CODIGO, NOME, CLASSE, ID from PRODUTOS");
    constexpr int kLote = 100, kTodos = 2000;
    if (codigos.size() > kTodos) {
        Percorre(logon, QStringLiteral("Pesquisa2"), colunas, {}, guarda);
        return semLidos();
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
    return semLidos();
}

}  // namespace ProdutosPorCodigo
