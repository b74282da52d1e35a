/*
 * Stock movement helpers used by the entry windows. They read a product or a supplier, price with
 * a margin, check typed quantities and codes, and book a manual movement or an invoice through
 * EstoqueFicha. The checking functions return an empty string on success and the message to show
 * otherwise. ConfirmaMovEst and ProcessaNF check everything before opening the transaction, so a
 * rejected form writes nothing. ImportaPedido turns a purchase order into invoice lines, and
 * ProcessaNF later books those lines and deletes the order.
 */
#include "stock_reports/Movimentos.h"

#include "foundation/Logon.h"
#include "foundation/ProdutoCodigo.h"
#include "foundation/Produtos.h"
#include "foundation/PtBr.h"
#include "foundation/ValoresDigitados.h"
#include "foundation/EstoqueFicha.h"

#include <QSet>

namespace {

// The most characters a movement's history may have.
constexpr int kHistorico = 120;     // ESTFIC.HISTORICO

std::optional<qint64> Inteiro(const QString& texto)
{
    bool ok = false;
    // Spaces around the number are ignored, and empty or non-numeric text gives nullopt.
    const qint64 v = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

QDate DataOuHoje(QString& texto, const QDate& hoje)
{
    // An empty or unreadable date is replaced by today, both in the result and in the caller's
    // text, so the form shows the date that was booked.
    if (const std::optional<QDate> d = PtBr::ParseDate(texto))
        return *d;
    texto = PtBr::FormatDate(hoje);
    return hoje;
}

}  // namespace

std::optional<ProdutoEstoque> LeProdutoEstoque(TLogon& logon, const QString& codigo)
{
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Produtos"),
                                    QStringLiteral("select first 1 CODIGO, NOME, CUSTO, VALOR, FORNECEDOR, COMPOSICAO "
                                                   "from PRODUTOS where CODIGO = ?"),
                                    {codigo}, QStringLiteral("open"));
    if (!q.next())
        return std::nullopt;
    ProdutoEstoque p;
    p.codigo = q.value(0).toString();
    p.nome = q.value(1).toString();
    p.custo = Decimal::FromVariant(q.value(2));
    p.valor = Decimal::FromVariant(q.value(3));
    p.fornecedor = q.value(4).toInt();
    // COMPOSICAO counts as true only when it is exactly "S"; any other value, null included, is
    // false.
    p.composicao = q.value(5).toString() == QLatin1String("S");
    return p;
}

std::optional<QString> NomeFornecedor(TLogon& logon, qint64 codigo)
{
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Fornecedor"),
                                    QStringLiteral("select first 1 NOME from FORNECEDOR where CODIGO = ?"), {codigo},
                                    QStringLiteral("open"));
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

Decimal PrecoComMargem(Decimal custo, Decimal percentual)
{
    // Thousandths of the cost times (100 000 + thousandths of a percent) are
    // 10^-8 of the price: 10^5 of them make a thousandth. Neither figure is negative.
    const __int128 n = __int128(custo.Milli()) * (100000 + percentual.Milli());
    // Adding half of the divisor rounds halves up. A cost of 10.000 (10000 thousandths) at 25%
    // (25000) gives 10000 × 125000 = 1 250 000 000; adding 50000 and dividing by 100000 gives
    // 12500, which is 12.500.
    return Decimal::FromMilli(int64_t((n + 50000) / 100000));
}

QString CodigoLongo(const QString& codigo)
{
    // A code within the allowed width gives an empty message. A longer one gets the "Produto"
    // message with that width.
    if (codigo.size() <= Produtos::kTamanhoCodigo)
        return {};
    return ValoresDigitados::TextoLongo(QStringLiteral("Produto"), Produtos::kTamanhoCodigo);
}

QString LeQuantiaOuZero(const QString& legenda, const QString& texto, Decimal* valor)
{
    // A blank field means zero rather than an error, and *valor is still set.
    if (texto.trimmed().isEmpty()) {
        *valor = Decimal();
        return {};
    }
    return ValoresDigitados::LeNumero(legenda, texto, valor, ValoresDigitados::kPrecoUnitario);
}

QString ConfirmaMovEst(TLogon& logon, DadosMovEst& d, const QDate& hoje)
{
    const QString mov = d.movimento.trimmed();
    // After trimming, only "0" (exit) and "1" (entry) are accepted.
    if (mov != QLatin1String("0") && mov != QLatin1String("1"))
        return QStringLiteral("  Cod Movimento: (0) Saida / (1) Entrada  ");
    // The window already says which way the stock goes: a negative quantity would
    // book the opposite movement.
    Decimal quant, custo, venda;
    if (QString r = ValoresDigitados::LeNumero(QStringLiteral("Quantidade"), d.quantidade, &quant,
                                                  ValoresDigitados::kQuantidade);
        !r.isEmpty())
        return r;
    if (QString r = LeQuantiaOuZero(QStringLiteral("Custo"), d.custo, &custo); !r.isEmpty())
        return r;
    if (QString r = LeQuantiaOuZero(QStringLiteral("Venda"), d.venda, &venda); !r.isEmpty())
        return r;
    // The code is rewritten by SeisDigitos before the length check and the lookup, and the form
    // keeps the rewritten code.
    d.codigo = ProdutoCodigo::SeisDigitos(d.codigo);
    if (QString r = CodigoLongo(d.codigo); !r.isEmpty())
        return r;
    if (d.codigo.isEmpty() || !LeProdutoEstoque(logon, d.codigo))
        return kProdutoNaoLocalizado;
    d.historico = ValoresDigitados::SemControles(d.historico);
    // A blank history is stored as "->".
    if (d.historico.trimmed().isEmpty())
        d.historico = QStringLiteral("->");
    // The length is counted after control characters are removed.
    if (ValoresDigitados::Caracteres(d.historico) > kHistorico)
        return QStringLiteral("  Historico com mais de %1 caracteres  ").arg(kHistorico);
    const bool entrada = mov == QLatin1String("1");
    EstoqueFicha::Movimento m;
    m.codigo = d.codigo;
    m.data = DataOuHoje(d.data, hoje);
    m.historico = d.historico;
    // The quantity goes into either the entry field or the exit field, and the other one stays
    // zero.
    m.entrada = entrada ? quant : Decimal();
    m.saida = entrada ? Decimal() : quant;
    m.venda = m.valor = venda;
    m.custo = custo;
    m.formaMedio = entrada;
    m.validade = PtBr::ParseDate(d.validade);
    // The single booking runs inside EmTransacao.
    EstoqueFicha::EmTransacao(logon, [&] { EstoqueFicha::Lanca(logon, m); });
    return {};
}

Decimal TotalCusto(const QList<LinhaNF>& linhas)
{
    Decimal t;
    // Adds each line's Total; an empty list gives zero.
    for (const LinhaNF& l : linhas)
        t += l.Total();
    return t;
}

std::optional<PedidoImportado> ImportaPedido(TLogon& logon, int pedido)
{
    // coalesce turns an order with no supplier into 0, so a null result can only mean there is no
    // COMPRAS row.
    const QVariant forne =
        logon.Valor(QStringLiteral("select first 1 coalesce(FORNE, 0) from COMPRAS where CODIGO = ?"), {pedido});
    if (forne.isNull())
        return std::nullopt;
    PedidoImportado r;
    r.fornecedor = forne.toInt();
    // The left join keeps lines whose product is missing, with an empty name. Ordering by ID keeps
    // the lines in the order they were stored.
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("Pesquisa"),
        QStringLiteral("select c.CODIGO, p.NOME, c.QUANT, c.CUSTO, c.IPI, p.VALOR from COMPPED c "
                       "left join PRODUTOS p on p.CODIGO = c.CODIGO where c.CODPED = ? order by c.ID"),
        {pedido}, QStringLiteral("open"));
    while (q.next()) {
        LinhaNF l;
        l.codigo = q.value(0).toString();
        // The name is cut to 25 characters, the same as for typed lines.
        l.nome = q.value(1).toString().left(25);
        l.quantidade = Decimal::FromVariant(q.value(2));
        l.custo = Decimal::FromVariant(q.value(3));
        const int ipi = q.value(4).toInt();
        // IPI is a percentage added to the cost, so a cost of 10.00 with IPI 15 becomes 10.00 ×
        // 1.15 = 11.50. An IPI of zero leaves the cost exact.
        if (ipi != 0)
            l.custo = Decimal::FromDouble(l.custo.ToDouble() * (ipi / 100.0 + 1));
        l.venda = Decimal::FromVariant(q.value(5));
        r.linhas << l;
    }
    return r;
}

QString HistoricoNF(const QString& nota, const QString& obs)
{
    // For note "123" and obs "X" this gives "NF:123 OBS:X"; control characters are removed before
    // the text is cut to 29 characters.
    return ValoresDigitados::Corta(
        ValoresDigitados::SemControles(QStringLiteral("NF:") + nota.trimmed() + QStringLiteral(" OBS:") + obs), 29);
}

QString LinhaDigitada(const QString& codigo, const QString& nome, const QString& quantidade, const QString& custo,
                      const QString& venda, LinhaNF* linha)
{
    LinhaNF l;
    l.codigo = codigo.trimmed();
    // *linha is written only when every check passes.
    if (l.codigo.isEmpty())
        return kErroLinhaNF;
    if (QString r = CodigoLongo(l.codigo); !r.isEmpty())
        return r;
    if (QString r = ValoresDigitados::LeNumero(QStringLiteral("Quantidade"), quantidade, &l.quantidade,
                                                  ValoresDigitados::kQuantidade);
        !r.isEmpty())
        return r;
    if (QString r = LeQuantiaOuZero(QStringLiteral("Custo"), custo, &l.custo); !r.isEmpty())
        return r;
    if (QString r = LeQuantiaOuZero(QStringLiteral("Venda"), venda, &l.venda); !r.isEmpty())
        return r;
    l.nome = ValoresDigitados::Corta(nome, 25);
    *linha = l;
    return {};
}

QString ProcessaNF(TLogon& logon, DadosNF& d, const QDate& hoje)
{
    // NFISCAL is an INTEGER: an invoice whose number does not fit would lose its rows.
    const std::optional<qint64> nota = Inteiro(d.nota);
    // 2147483647 is the largest value a 32-bit INTEGER holds.
    if (!nota || *nota < 0 || *nota > 2147483647)
        return QStringLiteral("  Numero da Nota Fiscal invalido  ");
    if (d.linhas.isEmpty())
        return QStringLiteral("  Nenhum item na nota fiscal  ");
    QSet<QString> conhecidos;
    for (const LinhaNF& l : d.linhas) {
        // Every line is checked for negative values, but each distinct code is looked up only
        // once, through conhecidos.
        if (l.quantidade < Decimal() || l.custo < Decimal() || l.venda < Decimal())
            return QStringLiteral("  Quantidade ou custo negativo no item %1  ").arg(l.codigo);
        if (conhecidos.contains(l.codigo))
            continue;
        if (!LeProdutoEstoque(logon, l.codigo))
            return kProdutoNaoLocalizado.trimmed() + QStringLiteral(": ") + l.codigo;
        conhecidos.insert(l.codigo);
    }
    const QDate data = DataOuHoje(d.data, hoje);
    const QString historico = HistoricoNF(d.nota, d.obs);
    bool pedidoJaLancado = false;
    EstoqueFicha::EmTransacao(logon, [&] {
        // The imported order is claimed first: a terminal booking the same order
        // waits here, then finds it gone and books nothing.
        if (d.pedidoImportado) {
            // Executa returns the number of rows deleted, and zero means another booking has
            // already removed this order.
            pedidoJaLancado =
                logon.Executa(QStringLiteral("delete from COMPRAS where CODIGO = ?"), {*d.pedidoImportado}) == 0;
            // Leaving the lambda here means no line is booked.
            if (pedidoJaLancado)
                return;
            logon.Executa(QStringLiteral("delete from COMPPED where CODPED = ?"), {*d.pedidoImportado});
        }
        // Lines in order: a second line of a product starts from what the first stored.
        for (const LinhaNF& l : d.linhas) {
            EstoqueFicha::Movimento m;
            m.codigo = l.codigo;
            m.data = data;
            m.historico = historico;
            m.entrada = l.quantidade;
            m.valor = m.custo = l.custo;
            m.venda = l.venda;
            // The note number fits in an INTEGER because of the check at the top.
            m.nfiscal = *nota;
            m.formaMedio = true;
            EstoqueFicha::Lanca(logon, m);
        }
    });
    // An empty string means the invoice was booked; kPedidoJaLancado means nothing was written.
    return pedidoJaLancado ? kPedidoJaLancado : QString();
}
