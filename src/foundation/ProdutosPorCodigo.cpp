#include "foundation/ProdutosPorCodigo.h"

#include "foundation/Percorre.h"
#include "platform/LeituraEmBloco.h"
#include "platform/TextosRepetidos.h"

#include <limits>
#include <functional>
#include <optional>

namespace ProdutosPorCodigo {

QString Chave(const QString& codigo)
{
    qsizetype n = codigo.size();
    while (n > 0 && codigo[n - 1] == u' ')
        --n;
    return codigo.left(n);
}

namespace {

constexpr qint64 kNaoLido = std::numeric_limits<qint64>::min();
// Past a few hundred codes one read of the whole register is cheaper than
// looking them up a hundred at a time. Unsorted: the engine would sort the
// whole register by ID; the lowest ID of a key is kept here instead.
constexpr int kLote = 100, kTodos = 2000;
const QString kColunas = QStringLiteral("select CODIGO, NOME, CLASSE, ID from PRODUTOS");

// A register row stands for its code when no row of a lower ID does.
bool Primeiro(const Produto& guardado, qint64 id) { return guardado.id == kNaoLido || id < guardado.id; }

std::optional<int> Classe(bool nula, qint64 classe) { return nula ? std::nullopt : std::optional<int>(int(classe)); }

// The whole register read past the driver (as QVariants it costs more than the
// engine's read), each row with the key of its code.
void TodoRegistro(TLogon& logon, const std::function<void(QByteArrayView chave, const LeituraEmBloco::Linha&)>& linha)
{
    logon.LeEmBloco(kColunas, {}, [&](const LeituraEmBloco::Linha& q) {
        const QByteArrayView codigo = q.Nulo(0) ? QByteArrayView() : q.Bytes(0);
        qsizetype n = codigo.size();
        while (n > 0 && codigo[n - 1] == ' ')
            --n;
        linha(codigo.first(n), q);
    });
}

}  // namespace

QHash<QString, Produto> Le(TLogon& logon, const QSet<QString>& codigos)
{
    // Every code asked for holds a slot from the start, marked unread: a row of
    // the register is then one lookup, where a set of the codes asked for and the
    // answer cost three on a whole register read.
    QHash<QString, Produto> r;
    r.reserve(codigos.size());
    for (const QString& c : codigos)
        r.insert(Chave(c), Produto{{}, {}, 0, false, kNaoLido});
    auto guarda = [&](const QString& codigo, qint64 id, const auto& nome, const std::optional<int>& classe) {
        const auto it = r.find(Chave(codigo));
        if (it == r.end() || !Primeiro(*it, id))
            return;
        *it = Produto{codigo, nome(), classe.value_or(0), classe.has_value(), id};
    };
    const auto semLidos = [&] {
        r.removeIf([](const QHash<QString, Produto>::iterator& i) { return i->id == kNaoLido; });
        return r;
    };
    if (codigos.size() > kTodos) {
        TodoRegistro(logon, [&](QByteArrayView, const LeituraEmBloco::Linha& q) {
            guarda(q.Texto(0), q.Inteiro(3), [&] { return q.Texto(1); }, Classe(q.Nulo(2), q.Inteiro(2)));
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
                 kColunas + QStringLiteral(" where CODIGO in (") + QStringLiteral("?,").repeated(int(lote.size())).chopped(1)
                     + QStringLiteral(")"),
                 valores, [&](const QSqlQuery& q) {
                     guarda(q.value(0).toString(), q.value(3).toLongLong(), [&] { return q.value(1).toString(); },
                            Classe(q.value(2).isNull(), q.value(2).toLongLong()));
                 });
    }
    return semLidos();
}

QList<Produto> PorNumero(TLogon& logon, const TextosRepetidos& chaves)
{
    QList<Produto> r(chaves.size(), Produto{{}, {}, 0, false, kNaoLido});
    if (chaves.size() > kTodos) {
        // Matched by the bytes of the code: no text is made for a row that names nothing.
        TodoRegistro(logon, [&](QByteArrayView chave, const LeituraEmBloco::Linha& q) {
            const quint32 i = chaves.Procura(chave);
            if (i == TextosRepetidos::kNenhum || !Primeiro(r[i], q.Inteiro(3)))
                return;
            r[i] = Produto{q.Texto(0), q.Texto(1), int(q.Inteiro(2)), !q.Nulo(2), q.Inteiro(3)};
        });
    } else {
        QSet<QString> codigos;
        for (qsizetype i = 0; i < chaves.size(); ++i) {
            const std::string_view c = chaves.Bytes(quint32(i));
            codigos.insert(QString::fromUtf8(c.data(), qsizetype(c.size())));
        }
        const QHash<QString, Produto> lidos = Le(logon, codigos);
        for (qsizetype i = 0; i < chaves.size(); ++i) {
            const std::string_view c = chaves.Bytes(quint32(i));
            r[i] = lidos.value(QString::fromUtf8(c.data(), qsizetype(c.size())));
        }
    }
    for (Produto& p : r)
        if (p.id == kNaoLido)
            p = Produto{};
    return r;
}

}  // namespace ProdutosPorCodigo
