#include "closing/ConfereItens.h"

#include "foundation/Logon.h"
#include "foundation/Pricing.h"
#include "foundation/ProductCode.h"
#include "foundation/ValoresDigitados.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <limits>

namespace {

const QString kSemItens = QStringLiteral("  Venda sem itens: a venda nao foi gravada  ");
const QString kSemProduto =
    QStringLiteral("  Codigo %1 nao e um produto cadastrado (item %2): a venda nao foi gravada  ");
const QString kDifereComanda =
    QStringLiteral("  Item %1 difere do lancado na comanda (%2): a venda nao foi gravada  ");
const QString kDiferePedido =
    QStringLiteral("  Item %1 difere do lancado no pedido (%2): a venda nao foi gravada  ");

// PRODUTOS.CODIGO and KITMASTER.CODIGO: a longer code names none of them (and
// would not bind against the column).
constexpr int kTamanhoProduto = 14;
constexpr int kTamanhoKit = 10;
// Firebird takes at most 1500 values in a list.
constexpr int kLote = 500;

QString NomeItem(const ItemVenda& i) { return ValoresDigitados::SemControles(i.nomep).trimmed().left(40); }

// What one item's code needs from the registers: any of `produtos` or of `kits`
// (trimmed codes); each flavour of a fraction is one such need.
struct Exigencia {
    QString mostrado;  // the code the notice names
    QString produto;   // empty: no product can answer
    QString kit;       // empty: no kit can answer
};

// The needs of one item, as the recorder reads its code for the stock card: a
// kit's product after its "*" (or a counter sale's KITMASTER kit); each flavour of
// a fraction in six digits, a "*" flavour a KITMASTER kit; any other code a
// product. A fraction naming no flavour, or a blank code, has a need nobody answers.
QList<Exigencia> Exigencias(const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return {Exigencia{codigo.trimmed(), {}, {}}};
    if (codigo.startsWith(u'*'))
        return {Exigencia{codigo.trimmed(), codigo.mid(1, kTamanhoProduto), codigo.mid(1).trimmed()}};
    if (!codigo.startsWith(u'/'))
        return {Exigencia{codigo.trimmed(), codigo, {}}};
    QList<Exigencia> r;
    for (const QString& bruto : SaboresFracao(codigo).codigo) {
        const QString sabor = SeisDigitos(bruto);
        if (sabor.isEmpty())
            continue;
        r << Exigencia{sabor, sabor, sabor.startsWith(u'*') ? sabor.mid(1).trimmed() : QString()};
    }
    if (r.isEmpty())
        r << Exigencia{codigo.trimmed(), {}, {}};
    return r;
}

struct Lancado {
    QString codigo;
    Decimal quant, valor;
};

struct Lido {
    QSet<QString> produtos, kits;  // trimmed
    QHash<qint64, Lancado> linhas;
};

void Junta(QStringList& lista, QSet<QString>& vistos, const QString& valor, int tamanho)
{
    if (valor.trimmed().isEmpty() || valor.size() > tamanho || vistos.contains(valor))
        return;
    vistos.insert(valor);
    lista << valor;
}

QString Marcas(qsizetype n) { return QStringList(n, QStringLiteral("?")).join(u','); }

Lido Le(TLogon& logon, const QString& mesa, const QStringList& produtos, const QStringList& kits,
        const QList<qint64>& ids)
{
    Lido r;
    const qsizetype maior = std::max({produtos.size(), kits.size(), ids.size()});
    for (qsizetype de = 0; de < maior; de += kLote) {
        const QStringList p = produtos.mid(de, kLote), k = kits.mid(de, kLote);
        const QList<qint64> m = ids.mid(de, kLote);
        QStringList partes;
        QVariantList valores;
        if (!m.isEmpty()) {
            partes << QStringLiteral("select 'M', ID, CODIGO, QUANT, VALOR from MESA where MESA = ? and ID in (%1)")
                          .arg(Marcas(m.size()));
            valores << mesa;
            for (qint64 id : m)
                valores << id;
        }
        if (!p.isEmpty()) {
            partes << QStringLiteral("select 'P', 0, CODIGO, 0, 0 from PRODUTOS where CODIGO in (%1)").arg(Marcas(p.size()));
            for (const QString& c : p)
                valores << c;
        }
        if (!k.isEmpty()) {
            partes << QStringLiteral("select 'K', 0, CODIGO, 0, 0 from KITMASTER where CODIGO in (%1)").arg(Marcas(k.size()));
            for (const QString& c : k)
                valores << c;
        }
        QSqlQuery& q = logon.ExecutaSql(QStringLiteral("ConfereItens"), partes.join(QStringLiteral(" union all ")),
                                        valores, QStringLiteral("OPEN"));
        while (q.next()) {
            const QString tipo = q.value(0).toString().trimmed();  // a CHAR literal comes back padded
            const QString codigo = q.value(2).toString();
            if (tipo == QLatin1String("M"))
                r.linhas.insert(q.value(1).toLongLong(), Lancado{codigo, Decimal::FromVariant(q.value(3)),
                                                                 Decimal::FromVariant(q.value(4))});
            else
                (tipo == QLatin1String("P") ? r.produtos : r.kits).insert(codigo.trimmed());
        }
        if (q.lastError().isValid())
            throw SqlError(q.lastError().text(), partes.join(QStringLiteral(" union all ")));
        q.finish();
    }
    return r;
}

// What differs between an item and the row it bills; empty when nothing does.
QString Diferenca(const ItemVenda& i, const Lancado& l)
{
    if (i.codigo.trimmed() != l.codigo.trimmed())
        return QStringLiteral("codigo %1 e nao %2")
            .arg(ValoresDigitados::SemControles(i.codigo).trimmed(), ValoresDigitados::SemControles(l.codigo).trimmed());
    if (i.quant != l.quant)
        return QStringLiteral("quantidade %1 e nao %2").arg(i.quant.FormatTrim(), l.quant.FormatTrim());
    if (i.valor != l.valor)
        return QStringLiteral("preco %1 e nao %2").arg(i.valor.Format(2), l.valor.Format(2));
    return {};
}

}  // namespace

ConferenciaItens ConfereItens(const Venda& venda, TLogon& logon)
{
    using Falha = ConferenciaItens::Falha;
    if (venda.itens.isEmpty())
        return {Falha::SemItens, kSemItens};
    const bool armazenados = venda.origem != OrigemVenda::Balcao;
    QStringList produtos, kits;
    QSet<QString> vistosP, vistosK;
    QList<qint64> ids;
    QList<QList<Exigencia>> exigencias;
    for (const ItemVenda& i : venda.itens) {
        exigencias << Exigencias(i.codigo);
        for (const Exigencia& e : exigencias.last()) {
            Junta(produtos, vistosP, e.produto, kTamanhoProduto);
            Junta(kits, vistosK, e.kit, kTamanhoKit);
        }
        // An ID outside the column is no stored row: the removal refuses the sale.
        if (armazenados && i.id > 0 && i.id <= std::numeric_limits<qint32>::max())
            ids << i.id;
    }
    const QString mesa = venda.origem == OrigemVenda::Delivery ? venda.mesa.trimmed() : venda.mesa;
    const Lido lido = Le(logon, mesa, produtos, kits, ids);
    for (qsizetype n = 0; n < venda.itens.size(); ++n) {
        const ItemVenda& i = venda.itens[n];
        for (const Exigencia& e : exigencias[n]) {
            const bool produto = !e.produto.isEmpty() && lido.produtos.contains(e.produto.trimmed());
            const bool kit = !e.kit.isEmpty() && lido.kits.contains(e.kit);
            if (!produto && !kit)
                return {Falha::SemProduto,
                        kSemProduto.arg(ValoresDigitados::SemControles(e.mostrado), NomeItem(i))};
        }
        if (!armazenados)
            continue;
        const auto l = lido.linhas.constFind(i.id);
        if (l == lido.linhas.cend())
            continue;
        if (const QString d = Diferenca(i, *l); !d.isEmpty())
            return {Falha::DifereDoLancado,
                    (venda.origem == OrigemVenda::Delivery ? kDiferePedido : kDifereComanda).arg(NomeItem(i), d)};
    }
    return {};
}
