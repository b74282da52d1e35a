/*
 * Reads and writes purchase orders: headers in COMPRAS and items in COMPPED, linked through CODPED
 * to the order's CODIGO. Readers turn query rows into Cabecalho, Item and Resumo values. Writers
 * check the typed text first and return a message when they refuse, or an empty string once the
 * write is committed. Order numbers come from the company counter SCL5, and multi-row changes run
 * inside one transaction committed at the end.
 */
#include "stock_reports/Compras.h"

#include "foundation/Logon.h"
#include "foundation/ProdutoCodigo.h"
#include "foundation/SharedRoutines.h"
#include "foundation/ValoresDigitados.h"
#include "foundation/EstoqueFicha.h"
#include "stock_reports/Movimentos.h"

namespace Compras {

namespace {

std::optional<QDate> DataDe(const QVariant& v)
{
    // A null DATA or ENTREGA becomes nullopt instead of an invalid QDate.
    return v.isNull() ? std::nullopt : std::optional<QDate>(v.toDate());
}
// A null QVariant typed as QDate binds a SQL NULL for an empty date.
QVariant DataSqlOuNulo(const std::optional<QDate>& d) { return d ? QVariant(*d) : QVariant(QMetaType::fromType<QDate>()); }

// Only the first row is read, since every caller selects "first 1"; the column indexes must follow
// the order of kCampos.
std::optional<Cabecalho> LeCabecalho(TLogon& logon, const QString& sql, const QVariantList& valores)
{
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Compras"), sql, valores, QStringLiteral("open"));
    if (!q.next())
        return std::nullopt;
    Cabecalho c;
    c.codigo = q.value(0).toInt();
    c.data = DataDe(q.value(1));
    c.entrega = DataDe(q.value(2));
    c.prazo = q.value(3).toString();
    c.forne = q.value(4).toInt();
    c.obs = q.value(5).toString();
    return c;
}

// coalesce turns a missing supplier into 0, matching the Cabecalho default.
const char* const kCampos = "CODIGO, DATA, ENTREGA, PRAZO, coalesce(FORNE, 0), OBS";

}  // namespace

Totais Totaliza(const QList<Item>& itens)
{
    Totais t;
    for (const Item& i : itens) {
        // For example, quant 2, cost 10.00 and ipi 10 add 20.00 to pedido and 2.00 to ipi, so
        // Geral gives 22.00; items with rate 0 add nothing to ipi.
        t.pedido += i.Total();
        if (i.ipi != 0)
            t.ipi += i.ValorIpi();
    }
    return t;
}

std::optional<Cabecalho> Primeiro(TLogon& logon)
{
    // The order by CODIGO makes the lowest order number the one shown first.
    return LeCabecalho(logon, QStringLiteral("select first 1 %1 from COMPRAS order by CODIGO").arg(QLatin1String(kCampos)),
                       {});
}

std::optional<Cabecalho> Le(TLogon& logon, int codigo)
{
    return LeCabecalho(logon, QStringLiteral("select first 1 %1 from COMPRAS where CODIGO = ?").arg(QLatin1String(kCampos)),
                       {codigo});
}

QList<Item> Itens(TLogon& logon, int codigo)
{
    // The names come from a subquery, so an item whose product row is gone still loads, with an
    // empty name.
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("CompPed"),
        QStringLiteral("select c.ID, c.CODIGO, (select first 1 p.NOME from PRODUTOS p where p.CODIGO = c.CODIGO), "
                       "c.QUANT, c.CUSTO, coalesce(c.IPI, 0), coalesce(c.ICM, 0) from COMPPED c "
                       "where c.CODPED = ? order by c.ID"),
        {codigo}, QStringLiteral("open"));
    QList<Item> r;
    while (q.next()) {
        Item i;
        i.id = q.value(0).toLongLong();
        i.codigo = q.value(1).toString();
        i.nome = q.value(2).toString();
        i.quant = Decimal::FromVariant(q.value(3));
        i.custo = Decimal::FromVariant(q.value(4));
        i.ipi = q.value(5).toInt();
        i.icm = q.value(6).toInt();
        r << i;
    }
    return r;
}

QList<Resumo> Pendentes(TLogon& logon)
{
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("Compras"),
        QStringLiteral("select c.CODIGO, c.DATA, (select first 1 f.NOME from FORNECEDOR f where f.CODIGO = c.FORNE), "
                       "c.OBS from COMPRAS c order by c.CODIGO desc"),
        {}, QStringLiteral("open"));
    QList<Resumo> r;
    while (q.next())
        r << Resumo{q.value(0).toInt(), DataDe(q.value(1)), q.value(2).toString(), q.value(3).toString()};
    return r;
}

int Novo(TLogon& logon)
{
    int numero = 0;
    // The counter raise and the order insert run inside one EmTransacao call.
    EstoqueFicha::EmTransacao(logon, [&] {
        // The raise claims the company row: a second terminal waits, then conflicts
        // and draws again over the first one's number.
        const QVariant n =
            logon.Valor(QStringLiteral("update EMPRESA set SCL5 = coalesce(SCL5, 0) + 1 returning SCL5"));
        // A null answer means the update matched no EMPRESA row, because coalesce keeps SCL5
        // itself from being null; the first order then creates that row with the counter at 1.
        if (n.isNull()) {
            logon.Executa(QStringLiteral("insert into EMPRESA (SCL5) values (1)"));
            numero = 1;
        } else {
            numero = n.toInt();
        }
        // The internal ID comes from the COMPRAS generator, while CODIGO takes the counter's
        // number, which every other function here keys on.
        logon.Executa(QStringLiteral("insert into COMPRAS (ID, CODIGO) values (GEN_ID(COMPRAS, 1), ?)"), {numero});
    });
    return numero;
}

QString SalvaCabecalho(TLogon& logon, Cabecalho c)
{
    // Control codes are dropped before the lengths are measured, so the limits count only the text
    // that is stored.
    c.prazo = ValoresDigitados::SemControles(c.prazo);
    c.obs = ValoresDigitados::SemControles(c.obs);
    // Over-long text is refused, never cut: 16 characters of term or 61 of note return a message
    // and nothing is written.
    if (c.prazo.size() > 15)
        return QStringLiteral("  Prazo com mais de 15 caracteres  ");
    if (c.obs.size() > 60)
        return QStringLiteral("  Observação com mais de 60 caracteres  ");
    const int n = logon.Executa(
        QStringLiteral("update COMPRAS set DATA = ?, ENTREGA = ?, PRAZO = ?, FORNE = ?, OBS = ? where CODIGO = ?"),
        {DataSqlOuNulo(c.data), DataSqlOuNulo(c.entrega), c.prazo, c.forne, c.obs, c.codigo});
    // No row updated means no order of that number exists any more.
    return n > 0 ? QString() : QStringLiteral("  Pedido excluido por outro terminal  ");
}

void Exclui(TLogon& logon, int codigo)
{
    // The items are deleted before the header, and both deletions are committed together.
    Transacao t(logon);
    logon.Executa(QStringLiteral("delete from COMPPED where CODPED = ?"), {codigo});
    logon.Executa(QStringLiteral("delete from COMPRAS where CODIGO = ?"), {codigo});
    t.Commit();
}

QString LeAliquota(const QString& legenda, const QString& texto, int* aliquota)
{
    // The rate columns are INTEGERs and the rate multiplies the invoice's cost:
    // decimals or a rate beyond 100 % are refused, never cut or wrapped.
    if (texto.trimmed().isEmpty()) {
        *aliquota = 0;
        return {};
    }
    const std::optional<Decimal> v = Decimal::Parse(texto);
    // For example, 12 passes, while a fractional value, a negative one or 101 returns the message,
    // leaving *aliquota untouched.
    if (!v || v->HasFraction() || *v < Decimal() || *v > Decimal::FromInt(100))
        return QStringLiteral("  O campo \"%1\" aceita uma alíquota inteira de 0 a 100  ").arg(legenda);
    *aliquota = int(v->Whole());
    return {};
}

QString GravaItem(TLogon& logon, int pedido, ItemDigitado it, std::optional<qint64> substitui)
{
    // This one message covers both an empty code and a code with no product.
    const QString erro = QStringLiteral("|        Erro no preenchimento....         |");
    // The code is normalized to six digits before the length check and the product read, so both
    // see the same text.
    it.codigo = ProdutoCodigo::SeisDigitos(it.codigo);
    if (QString r = CodigoLongo(it.codigo); !r.isEmpty())
        return r;
    Decimal quant, custo;
    if (QString r = ValoresDigitados::LeNumero(QStringLiteral("Quantidade"), it.quant, &quant, ValoresDigitados::kQuantidade);
        !r.isEmpty())
        return r;
    if (QString r = ValoresDigitados::LeNumero(QStringLiteral("Custo"), it.custo, &custo, ValoresDigitados::kPrecoUnitario);
        !r.isEmpty())
        return r;
    int icm = 0, ipi = 0;
    if (QString r = LeAliquota(QStringLiteral("Aliq ICMS"), it.icm, &icm); !r.isEmpty())
        return r;
    if (QString r = LeAliquota(QStringLiteral("Aliq IPI"), it.ipi, &ipi); !r.isEmpty())
        return r;
    // An empty code skips the database read.
    const std::optional<ProdutoEstoque> p = it.codigo.isEmpty() ? std::nullopt : LeProdutoEstoque(logon, it.codigo);
    if (!p)
        return erro;
    Transacao t(logon);
    // The old item is deleted first; zero rows deleted means another terminal removed it, and the
    // return comes before the insert and the Commit.
    if (substitui && logon.Executa(QStringLiteral("delete from COMPPED where ID = ?"), {*substitui}) == 0)
        return QStringLiteral("  Item excluido por outro terminal  ");
    logon.Executa(QStringLiteral("insert into COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, ICM, IPI) "
                                 "values (GEN_ID(OUTROS, 1), ?, ?, ?, ?, ?, ?)"),
                  {pedido, p->codigo, QVariant::fromValue(quant), QVariant::fromValue(custo), icm, ipi});
    t.Commit();
    return {};
}

// This runs outside a transaction, and an ID that is already gone deletes nothing without any
// message.
void ExcluiItem(TLogon& logon, qint64 id) { logon.Executa(QStringLiteral("delete from COMPPED where ID = ?"), {id}); }

QList<std::optional<Item>> LinhasFormulario(const QList<Item>& itens)
{
    QList<std::optional<Item>> r;
    for (const Item& i : itens)
        r << i;
    // The list is padded with nullopt up to 24 lines; an order with more items keeps all of them,
    // so the list then runs past 24.
    while (r.size() < kLinhasFormulario)
        r << std::nullopt;
    return r;
}

QString TotalTexto(Decimal valor) { return AlinhaDireita(QStringLiteral("#0.00"), 12, valor); }

}  // namespace Compras
