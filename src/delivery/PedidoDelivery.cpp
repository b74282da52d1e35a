/*
 * Stores and reads delivery orders: each order is one DELIPED row, its items are MESA rows under
 * the table name "D" + ID, and their add-ons are ACOMPMESA rows linked by the item's ID. Each
 * writer opens a Transacao and commits only after every step, while GravaPedido and GravaPagamento
 * join the caller's transaction and answer empty only when exactly one row was updated. Adding or
 * deleting an item ends with AtualizaValorPedido, which stores TotalItens of the "D" table plus
 * the fee of the chosen ENTREGA row. Deleting an order goes on to its items, add-ons and COZINHA2
 * rows only when its DELIPED row was actually deleted. The payment helpers keep non-cash amounts
 * within the total and every amount within what the FLOAT columns hold.
 */
#include "delivery/PedidoDelivery.h"

#include "closing/ComandaOps.h"
#include "closing/ItensComanda.h"
#include "closing/PreConta.h"
#include "foundation/CashPeriod.h"
#include "foundation/Logon.h"
#include "service/Lancamento.h"
#include "foundation/ProductCode.h"
#include "foundation/ValoresDigitados.h"

#include <QSqlQuery>

namespace {

// Column widths: texts are cut to these sizes, or refused when over them, before any write.
constexpr int kTamNome = 30;   // DELIPED.NOME
constexpr int kTamObs = 220;   // DELIPED.OBS
constexpr int kTamCodigo = 30; // MESA.CODIGO
constexpr int kTamNomep = 120; // MESA.NOMEP
constexpr int kTamAcomp = 38;  // ACOMPMESA.PRODUTO

// An empty optional becomes a null typed as int, so that "coalesce(?, column)" in GravaPedido
// keeps the stored value.
QVariant Opcional(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(QMetaType::fromType<int>()); }

}  // namespace

QString MensagemPedidoSumiu(qint64 pedido)
{
    return QStringLiteral("  Pedido %1 foi finalizado ou excluido em outro terminal, nada foi gravado  ").arg(pedido);
}

QString MesaPedido(qint64 pedido) { return QStringLiteral("D") + QString::number(pedido); }

qint64 CriaPedido(TLogon& logon, const QTime& agora)
{
    // The ID comes back from the insert itself: no placeholder name to find it by.
    Transacao t(logon);
    // The new row starts with a single-blank name, fee and seller 0, PAGAMENTO 0 and the slots on
    // forms 1, 2 and 3.
    const QVariant id = logon.Valor(
        QStringLiteral("insert into DELIPED (ID, NOME, STATUS, HORA, TAXA, VENDEDOR, PAGAMENTO, FP1, FP2, FP3) "
                       "values (GEN_ID(DELIPED,1), ' ', ?, ?, 0, 0, 0, 1, 2, 3) returning ID"),
        {kPedidoStatus, agora});
    // A missing ID throws before Commit is reached.
    if (id.isNull())
        throw SqlError(QStringLiteral("insert without ID"), QStringLiteral("DELIPED"));
    t.Commit();
    return id.toLongLong();
}

std::optional<PedidoDelivery> LePedido(qint64 id, TLogon& logon)
{
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("Atualiza3"),
        QStringLiteral("select ID, MESA, NOME, STATUS, HORA, OBS, VENDEDOR, TAXA, FP1, FP2, FP3, RECEBIDO, RECEBIDO2, "
                       "RECEBIDO3, VALOR, PAGAMENTO, CONFERIDO from DELIPED where ID = ?"),
        {id}, QStringLiteral("open"));
    // No row with that ID (finalized or deleted elsewhere) answers nullopt.
    if (!q.next())
        return std::nullopt;
    PedidoDelivery p;
    p.id = q.value(0).toLongLong();
    p.mesa = q.value(1).toString().trimmed();
    p.nome = q.value(2).toString();
    p.status = q.value(3).toString();
    p.hora = q.value(4).toTime().toString(QStringLiteral("HH:mm:ss"));
    p.obs = q.value(5).toString();
    p.vendedor = q.value(6).toInt();
    p.taxa = q.value(7).toInt();
    for (int i = 0; i < 3; ++i) {
        p.fp[i] = q.value(8 + i).toInt();
        // The received amounts are rounded to cents as they are read.
        p.recebido[i] = Decimal::FromVariant(q.value(11 + i)).Rounded(2);
    }
    p.valor = Decimal::FromVariant(q.value(14));
    // PAGAMENTO 1 marks amounts that are the panel's untouched proposal; any other value reads as
    // false.
    p.proposta = q.value(15).toInt() == 1;
    // A null CONFERIDO leaves the optional empty, which TotalConferido then falls back from.
    if (!q.value(16).isNull())
        p.conferido = Decimal::FromVariant(q.value(16)).Rounded(2);
    return p;
}

std::optional<QString> FoneNormalizado(const QString& texto)
{
    const QString t = texto.trimmed().toUpper();
    // A leading sign is refused here, whatever EhInteiro accepts; a blank text is refused too.
    if (t.isEmpty() || t.startsWith(u'-') || t.startsWith(u'+') || !EhInteiro(t))
        return std::nullopt;
    return SeisDigitos(t);
}

const Cadastro::Tabela& TabelaClienteDelivery()
{
    // Built once, on the first call, and shared by every later caller.
    static const Cadastro::Tabela t(QStringLiteral("CLIENTES"), QStringLiteral("CODIGO"),
                                    QStringLiteral("GEN_ID(CLIENTE,1)"),
                                    {{QStringLiteral("NOME"), QStringLiteral("Nome")},
                                     {QStringLiteral("ENDERECO"), QStringLiteral("Endereço")},
                                     {QStringLiteral("CENDERECO"), QStringLiteral("Bairro")},
                                     {QStringLiteral("CIDADE"), QStringLiteral("Cidade")},
                                     {QStringLiteral("ESTADO"), QStringLiteral("Estado")},
                                     {QStringLiteral("CEP"), QStringLiteral("Cep")},
                                     {QStringLiteral("DDD"), QStringLiteral("DDD")},
                                     {QStringLiteral("REF"), QStringLiteral("Ponto Referencia")}});
    return t;
}

std::optional<qint64> ClienteDoFone(const QString& fone, TLogon& logon, QString* recusa)
{
    Q_UNUSED(logon);
    // The telephone as a number; a text that does not parse gives 0.
    const qint64 codigo = fone.toLongLong();
    if (const auto r = Cadastro::LeCodigo(TabelaClienteDelivery(), codigo))
        return r->id;
    // A new customer holds only ID and CODIGO; the register's save keeps two
    // terminals from adding the same telephone twice.
    Cadastro::Registro novo;
    novo.codigo = codigo;
    const QString r = Cadastro::Salva(TabelaClienteDelivery(), novo);
    // A refused save may mean another terminal stored the same code in the meantime, so the code
    // is read again before the refusal is passed on.
    if (!r.isEmpty()) {
        // The other terminal's row is the customer.
        if (const auto outro = Cadastro::LeCodigo(TabelaClienteDelivery(), codigo))
            return outro->id;
        if (recusa)
            *recusa = r;
        return std::nullopt;
    }
    // The ID that Cadastro::Salva left in the new record.
    return novo.id;
}

Decimal TaxaDaEntrega(int id, TLogon& logon)
{
    // An ID of 0 or below means no fee was chosen and answers 0 without a query.
    if (id <= 0)
        return {};
    return Decimal::FromVariant(logon.Valor(QStringLiteral("select TAXA from ENTREGA where ID = ?"), {id})).Rounded(2);
}

QString LegendaValor(int slot) { return QStringLiteral("Valor %1").arg(slot + 1); }

QString RecusaTroco(const int fp[3], const Decimal recebido[3], const Decimal& total, int* slot)
{
    // A card charged above the total would hand the difference out of the drawer.
    Decimal outras;
    // Example, total 50: cash 100 in slot 0 is skipped, card 30 in slot 1 gives 30, card 25 in
    // slot 2 gives 55 > 50, so slot 2 ("Valor 3") is named. An exact 50 is accepted.
    for (int k = 0; k < 3; ++k) {
        if (fp[k] == kFormaDinheiro || recebido[k] <= Decimal())
            continue;
        outras += recebido[k].Rounded(2);
        if (outras > total.Rounded(2)) {
            if (slot)
                *slot = k;
            return QStringLiteral("  O campo \"%1\" passa do total do pedido (%2): o troco só sai do dinheiro  ")
                .arg(LegendaValor(k), total.Rounded(2).Format(2));
        }
    }
    return {};
}

Troco CalculaTroco(Decimal recebido, Decimal total)
{
    // Equal amounts give "Troco" 0.
    if (recebido < total)
        return {QStringLiteral("Falta"), total - recebido};
    return {QStringLiteral("Troco"), recebido - total};
}

std::optional<Decimal> PropostaSegundo(Decimal total, const QString& primeiro, const QString& terceiro)
{
    if (primeiro.trimmed().isEmpty())
        return std::nullopt;
    const auto a = Decimal::Parse(primeiro);
    const auto c = Decimal::Parse(terceiro.trimmed().isEmpty() ? QStringLiteral("0") : terceiro);
    // Example: total 80, first 30, third 10 proposes 40. A blank third counts as 0, and a first or
    // third that does not parse proposes the whole total.
    const Decimal resto = (a && c) ? total - *a - *c : total;
    // Zero or negative remainders propose nothing.
    if (resto > Decimal())
        return resto;
    return std::nullopt;
}

QString ResumoPagamento(const QList<std::pair<QString, Decimal>>& pagamentos)
{
    QString r = QStringLiteral("Total (Pedido/Taxa)\n\r");
    // Amounts of 0 or less are left out, and the pieces follow one another with no separator
    // between them.
    for (const auto& [nome, valor] : pagamentos)
        if (valor > Decimal())
            r += QStringLiteral("  ") + nome.trimmed() + QStringLiteral("  ") + valor.Format(2);
    return r;
}

QString GravaPedido(const GravacaoPedido& g, TLogon& logon)
{
    // Typed, pasted or imported, no control code reaches the note's printer.
    const std::optional<QString> obs =
        g.obs ? std::optional<QString>(ValoresDigitados::SemControles(*g.obs)) : std::nullopt;
    // The length is checked after control codes are removed, so the stored text is the one
    // measured.
    if (obs && obs->size() > kTamObs)
        return QStringLiteral("  A observação aceita no máximo %1 caracteres  ").arg(kTamObs);
    const QString fone = g.fone.trimmed();
    // Only the length is checked here; the digits are checked by FoneNormalizado.
    if (fone.size() > 10)
        return kFoneInvalido;
    const QVariant nulo(QMetaType::fromType<QString>());
    // A blank telephone keeps what is stored: closing an order never wipes its customer.
    const QVariant mesa = fone.isEmpty() ? nulo : QVariant(fone);
    // The name is written only with a telephone, cut to the column's 30 characters.
    const QVariant nome = fone.isEmpty() ? nulo : QVariant(ValoresDigitados::SemControles(g.nome).left(kTamNome));
    // VALOR is always overwritten; every other column keeps its stored value when its parameter is
    // null.
    const int n = logon.Executa(
        QStringLiteral("update DELIPED set MESA = coalesce(?, MESA), NOME = coalesce(?, NOME), VALOR = ?, "
                       "VENDEDOR = coalesce(?, VENDEDOR), TAXA = coalesce(?, TAXA), OBS = coalesce(?, OBS) "
                       "where ID = ?"),
        {mesa, nome, SqlDecimal(g.valor.Rounded(2)), Opcional(g.vendedor), Opcional(g.taxa),
         obs ? QVariant(*obs) : nulo, g.id});
    // Any count other than one row means the order is gone.
    return n == 1 ? QString() : MensagemPedidoSumiu(g.id);
}

QString RecusaValorFloat(const Decimal& valor)
{
    if (valor < Decimal())
        return QStringLiteral("  Valor negativo não é aceito: %1  ").arg(valor.Format(2));
    if (valor > ValoresDigitados::kMaximoFloat)
        return QStringLiteral("  Valor acima do máximo aceito (%1): %2  ")
            .arg(ValoresDigitados::kMaximoFloat.Format(2), valor.Format(2));
    return QString();
}

QString GravaPagamento(qint64 id, const int fp[3], const Decimal recebido[3], const Decimal& total, TLogon& logon,
                       bool proposta)
{
    // Every slot is checked, at cents, before anything is written, so a refusal leaves the row as
    // it was.
    for (int k = 0; k < 3; ++k)
        if (QString recusa = RecusaValorFloat(recebido[k].Rounded(2)); !recusa.isEmpty())
            return recusa;
    // The amounts are bound as doubles for their FLOAT columns; CONFERIDO takes the total rounded
    // to cents.
    const int n = logon.Executa(
        QStringLiteral("update DELIPED set RECEBIDO = ?, RECEBIDO2 = ?, RECEBIDO3 = ?, FP1 = ?, FP2 = ?, FP3 = ?, "
                       "PAGAMENTO = ?, CONFERIDO = ? where ID = ?"),
        {recebido[0].Rounded(2).ToDouble(), recebido[1].Rounded(2).ToDouble(), recebido[2].Rounded(2).ToDouble(), fp[0],
         fp[1], fp[2], proposta ? 1 : 0, SqlDecimal(total.Rounded(2)), id});
    return n == 1 ? QString() : MensagemPedidoSumiu(id);
}

// Falls back to VALOR when no checked total was stored.
Decimal TotalConferido(const PedidoDelivery& p) { return p.conferido.value_or(p.valor).Rounded(2); }

void AtualizaValorPedido(qint64 pedido, TLogon& logon)
{
    Transacao t(logon);
    const auto p = LePedido(pedido, logon);
    // An order gone leaves without writing and without committing.
    if (!p)
        return;
    const Decimal total = TotalItens(MesaPedido(pedido), logon) + TaxaDaEntrega(p->taxa, logon);
    logon.Executa(QStringLiteral("update DELIPED set VALOR = ? where ID = ?"), {SqlDecimal(total.Rounded(2)), pedido});
    t.Commit();
}

ResultadoItem LancaItemDelivery(const ItemDelivery& item, TLogon& logon)
{
    ResultadoItem r;
    using ValoresDigitados::SemControles;
    const QString codigo = SemControles(item.codigo).trimmed();
    // Checked before the transaction opens, so an overlong code costs no database work.
    if (codigo.size() > kTamCodigo) {
        r.recusa = QStringLiteral("  O código aceita no máximo %1 caracteres  ").arg(kTamCodigo);
        return r;
    }
    Transacao t(logon);
    // The open period is read again inside the transaction; 0 means none is open and nothing is
    // written.
    if (CashPeriod::Aberto(logon) == 0) {
        r.recusa = MensagemCaixaFechadoLancamento();
        return r;
    }
    // The header's update claims the order: a terminal finalizing or deleting it
    // at the same moment makes this wait and then fail, and a row gone answers 0.
    try {
        // Writing the header first claims the order row before any item is added.
        r.recusa = GravaPedido(item.pedido, logon);
    } catch (const SqlError& e) {
        // Only a lock conflict becomes the "order gone" refusal; any other SqlError propagates.
        if (!e.IsConflict())
            throw;
        r.recusa = MensagemPedidoSumiu(item.pedido.id);
    }
    if (!r.recusa.isEmpty())
        return r;
    Decimal adicionais;
    // The add-ons' values are folded into the item's VALOR: price 20 with add-ons 3 and 2 stores
    // 25.
    for (const LinhaAcompanha& a : item.adicionais)
        adicionais += a.Valor;
    // The kitchen bakes by the size: a half-and-half names it as a pizza does.
    const bool comTamanho =
        !item.tamanho.isEmpty() && VendidoPorTamanho(codigo, item.produto ? &*item.produto : nullptr);
    const QString nome = comTamanho ? NomeComTamanho(item.tamanho, item.nome) : item.nome;
    // The old link key, kept for readers of COMPLEMENTO; the add-ons link by ID.
    const QString chave = (SeisDigitos(item.pedido.fone) + codigo + item.agora.toString(QStringLiteral("mmss")))
                              .left(kTamCodigo);
    const qint64 id = logon.GeraId(QStringLiteral("MESA"));
    // COMPL holds the item's own ID as text; COZINHA '0' and VEND 0 are fixed.
    logon.Executa(QStringLiteral("insert into MESA (ID, MESA, QUANT, COMPLEMENTO, CODIGO, NOMEP, COZINHA, VALOR, "
                                 "COMPL, VEND) values (?, ?, ?, ?, ?, ?, '0', ?, ?, 0)"),
                  {id, MesaPedido(item.pedido.id), SqlDecimal(item.quant), chave, codigo,
                   SemControles(nome).left(kTamNomep),
                   SqlDecimal(item.preco + adicionais), QString::number(id)});
    for (const LinhaAcompanha& a : item.adicionais) {
        const QString texto = SemControles(a.Produto).left(kTamAcomp);
        // Each add-on stores its text in both PRODUTO and PRODUTOS2, the item's ID both as text
        // and as a number, its value in QUANT, and COD 0 when it has none.
        logon.Executa(QStringLiteral("insert into ACOMPMESA (ID, PRODUTO, PRODUTOS2, CODIGO, IDMESA, QUANT, COD) "
                                     "values (GEN_ID(ACOMPMESA,1), ?, ?, ?, ?, ?, ?)"),
                      {texto, texto, QString::number(id), id, SqlDecimal(a.Valor), a.Cod.value_or(0)});
    }
    // The total is recomputed inside the same commit, so the header never shows a total without
    // the item.
    AtualizaValorPedido(item.pedido.id, logon);
    t.Commit();
    r.id = id;
    return r;
}

bool ExcluiItemDelivery(qint64 pedido, qint64 item, const QString& operador, TLogon& logon)
{
    Transacao t(logon);
    const QString mesa = MesaPedido(pedido);
    GrupoExclusao g;
    {
        // Matching MESA as well keeps an item ID that belongs to another order from being deleted.
        QSqlQuery& q = logon.ExecutaSql(
            QStringLiteral("pesquisa"),
            QStringLiteral("select CODIGO, NOMEP, QUANT, VALOR, VEND from MESA where ID = ? and MESA = ?"),
            {item, mesa}, QStringLiteral("open"));
        if (!q.next())
            return false;
        g.mesa = mesa;
        g.codigo = q.value(0);
        g.nomep = q.value(1);
        g.quant = Decimal::FromVariant(q.value(2));
        g.valor = Decimal::FromVariant(q.value(3));
        g.vend = q.value(4);
    }
    // A delete that found no row (already deleted elsewhere) answers false before anything else is
    // written.
    if (logon.Executa(QStringLiteral("delete from MESA where ID = ?"), {item}) != 1)
        return false;
    logon.Executa(QStringLiteral("delete from ACOMPMESA where IDMESA = ?"), {item});
    // The log row takes the item's values, read before the delete.
    GravaLog(logon, operador, mesa, AcaoExclusao(g));
    AtualizaValorPedido(pedido, logon);
    t.Commit();
    return true;
}

bool ExcluiPedido(qint64 pedido, TLogon& logon)
{
    Transacao t(logon);
    // The order row goes first; the rest is deleted only when it was still there.
    if (logon.Executa(QStringLiteral("delete from DELIPED where ID = ?"), {pedido}) != 1)
        return false;
    const QString mesa = MesaPedido(pedido);
    // The add-ons go before the items because their subselect finds them through the MESA rows.
    logon.Executa(QStringLiteral("delete from ACOMPMESA where IDMESA in (select ID from MESA where MESA = ?)"), {mesa});
    logon.Executa(QStringLiteral("delete from MESA where MESA = ?"), {mesa});
    logon.Executa(QStringLiteral("delete from COZINHA2 where MESA = ?"), {mesa});
    t.Commit();
    return true;
}

int LimpaDelivery(TLogon& logon)
{
    Transacao t(logon);
    QList<qint64> ids;
    {
        // The IDs are collected first, then each order is deleted by its own statements.
        QSqlQuery& q = logon.ExecutaSql(QStringLiteral("pesquisa"), QStringLiteral("select ID from DELIPED"), {},
                                        QStringLiteral("open"));
        while (q.next())
            ids << q.value(0).toLongLong();
    }
    int n = 0;
    for (qint64 id : ids) {
        // A row deleted meanwhile by another terminal is skipped and not counted.
        if (logon.Executa(QStringLiteral("delete from DELIPED where ID = ?"), {id}) != 1)
            continue;
        const QString mesa = MesaPedido(id);
        logon.Executa(QStringLiteral("delete from ACOMPMESA where IDMESA in (select ID from MESA where MESA = ?)"),
                      {mesa});
        logon.Executa(QStringLiteral("delete from MESA where MESA = ?"), {mesa});
        logon.Executa(QStringLiteral("delete from COZINHA2 where MESA = ?"), {mesa});
        ++n;
    }
    // The generator keeps counting: a number given again would meet rows left
    // under its old "D" table by anything that kept them.
    t.Commit();
    return n;
}
