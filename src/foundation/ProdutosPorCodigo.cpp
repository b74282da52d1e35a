#include "foundation/ProdutosPorCodigo.h"

#include <QHash>
#include <QSet>

#include "foundation/PacoteProdutos.h"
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

QByteArrayView Chave(QByteArrayView codigo)
{
    qsizetype n = codigo.size();
    while (n > 0 && codigo[n - 1] == ' ')
        --n;
    return codigo.first(n);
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

// A register row's code without its trailing blanks.
QByteArrayView ChaveDaLinha(const LeituraEmBloco::Linha& q)
{
    return Chave(q.Nulo(0) ? QByteArrayView() : q.Bytes(0));
}

// The whole register read past the driver (as QVariants it costs more than the
// engine's read), each row with the key of its code.
void TodoRegistro(TLogon& logon, const std::function<void(QByteArrayView chave, const LeituraEmBloco::Linha&)>& linha)
{
    logon.LeEmBloco(kColunas, {}, [&](const LeituraEmBloco::Linha& q) { linha(ChaveDaLinha(q), q); });
}

// The products of a few codes, looked up a hundred at a time, by the key of their code.
QHash<QString, Produto> EmLotes(TLogon& logon, const QSet<QString>& codigos)
{
    // Every code asked for holds a slot from the start, marked unread: a row of
    // the register is then one lookup.
    QHash<QString, Produto> r;
    r.reserve(codigos.size());
    for (const QString& c : codigos)
        r.insert(Chave(c), Produto{{}, {}, 0, false, kNaoLido});
    const QStringList lista(codigos.cbegin(), codigos.cend());
    // One statement for every batch, prepared once and kept by the connection:
    // preparing a hundred parameters cost more than running them. A short batch
    // is filled up with its last code, which then finds its rows once.
    const QString sql = kColunas + QStringLiteral(" where CODIGO in (")
                        + QStringLiteral("?,").repeated(kLote).chopped(1) + QStringLiteral(")");
    for (qsizetype de = 0; de < lista.size(); de += kLote) {
        QVariantList valores;
        for (qsizetype i = de; i < de + kLote; ++i)
            valores << lista[std::min(i, lista.size() - 1)];
        for (const QVariantList& q : logon.LeCorrente(sql, valores, std::numeric_limits<int>::max())) {
            const QString codigo = q[0].toString();
            const auto it = r.find(Chave(codigo));
            if (it == r.end() || !Primeiro(*it, q[3].toLongLong()))
                continue;
            const std::optional<int> classe = Classe(q[2].isNull(), q[2].toLongLong());
            *it = Produto{codigo, q[1].toString(), classe.value_or(0), classe.has_value(), q[3].toLongLong()};
        }
    }
    r.removeIf([](const QHash<QString, Produto>::iterator& i) { return i->id == kNaoLido; });
    return r;
}

}  // namespace

std::future<Registro> RegistroAoLado(TLogon& logon, std::function<void(const Produto&)> guarda)
{
    auto leitura = std::make_shared<PacoteProdutos::Leitura>(logon);
    return std::async(std::launch::async, [leitura, guarda = std::move(guarda)] {
        Registro r;
        const auto texto = [](QByteArrayView b) { return QString::fromUtf8(b); };
        leitura->Le([&](const PacoteProdutos::Produto& p) {
            const quint32 i = r.chaves.Numero(Chave(p.codigo));
            if (i == r.produtos.size())
                r.produtos.emplace_back();
            else if (!Primeiro(r.produtos[i], p.id))
                return;
            const bool temClasse = !(p.nulos & PacoteProdutos::kSemClasse);
            r.produtos[i] = Produto{texto(p.codigo), texto(p.nome), temClasse ? p.classe : 0, temClasse, p.id};
        });
        if (guarda)
            for (const Produto& p : r.produtos)
                guarda(p);
        r.leitura = std::move(leitura);
        return r;
    });
}

Registro Espera(TLogon& logon, std::future<Registro>& aoLado)
{
    Registro r = aoLado.get();
    if (r.leitura) {
        r.leitura->Guarda(logon);
        r.leitura.reset();
    }
    return r;
}

QList<Produto> PorNumero(TLogon& logon, const TextosRepetidos& chaves, std::future<Registro>& aoLado)
{
    return aoLado.valid() ? Espera(logon, aoLado).PorNumero(chaves) : PorNumero(logon, chaves);
}

QList<Produto> Registro::PorNumero(const TextosRepetidos& pedidas) const
{
    QList<Produto> r(pedidas.size());
    for (qsizetype i = 0; i < pedidas.size(); ++i) {
        const std::string_view c = pedidas.Bytes(quint32(i));
        const quint32 n = chaves.Procura(QByteArrayView(c.data(), qsizetype(c.size())));
        if (n != TextosRepetidos::kNenhum)
            r[i] = produtos[n];
    }
    return r;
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
        const QHash<QString, Produto> lidos = EmLotes(logon, codigos);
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
