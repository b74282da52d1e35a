#include "foundation/ProdutosPorCodigo.h"

#include "foundation/Percorre.h"
#include "platform/LeituraEmBloco.h"

#include <limits>
#include <optional>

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
    auto guarda = [&](const QString& codigo, qint64 id, const auto& nome, const std::optional<int>& classe) {
        const auto it = r.find(Chave(codigo));
        if (it == r.end() || (it->id != kNaoLido && it->id <= id))
            return;
        *it = Produto{codigo, nome(), classe.value_or(0), classe.has_value(), id};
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
        // Read past the driver: a whole register as QVariants costs more than the engine's read.
        logon.LeEmBloco(colunas, {}, [&](const LeituraEmBloco::Linha& q) {
            guarda(q.Texto(0), q.Inteiro(3), [&] { return q.Texto(1); },
                   q.Nulo(2) ? std::nullopt : std::optional<int>(int(q.Inteiro(2))));
        });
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
                 valores, [&](const QSqlQuery& q) {
                     guarda(q.value(0).toString(), q.value(3).toLongLong(), [&] { return q.value(1).toString(); },
                            q.value(2).isNull() ? std::nullopt : std::optional<int>(q.value(2).toInt()));
                 });
    }
    return semLidos();
}

}  // namespace ProdutosPorCodigo
