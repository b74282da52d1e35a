/*
 * Turns a stored delivery order into a sale and prints its receipt. ConfereFinalizacao reads and
 * checks the order without writing and sets conferido. GravaFinalizacao records only a result
 * carrying that flag, passing the Venda built by VendaDoPedido to RegistraVenda. FinalizaPedido
 * chains the two. ImprimeCupomDelivery prints from the recorded result afterwards.
 */
#include "delivery/FinalizaDelivery.h"

#include "closing/Cupom.h"
#include "delivery/PedidoDelivery.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Relogio.h"

#include <QDateTime>
#include <algorithm>

Venda VendaDoPedido(const ContaDelivery& c, const QDate& hoje)
{
    Venda v;
    v.origem = OrigemVenda::Delivery;
    v.idPedido = c.pedido;
    v.mesa = MesaPedido(c.pedido);
    for (const ItemPedido& i : c.itens)
        v.itens << ItemVenda{i.id, i.codigo, i.nomep, i.quant, i.valor, i.vend};
    const auto fone = FoneNormalizado(c.fone);
    // No valid telephone gives the customer code "1". Otherwise the normalized number is parsed,
    // so leading zeros drop: "009876" gives "9876".
    v.cliente = fone ? QString::number(fone->toLongLong()) : QStringLiteral("1");
    // The stock histories name the customer by the telephone as typed ("Cli: 009876").
    v.clienteConsultado = fone ? *fone : QStringLiteral("1");
    v.nomeCliente = c.cliente;
    v.legenda = c.cliente;
    v.vendedor = c.vendedor;
    v.terminal = NumTerminal;
    v.data = hoje;
    v.vencimento = hoje;
    v.prazo = 0;
    // An order without a fee counts a zero fee.
    const Decimal taxa = c.taxa.value_or(Decimal());
    v.delyEntrega = c.vendedor;
    v.delyTaxa = taxa;
    v.totais.somaItens = c.totalItens;
    v.totais.totalItens = c.totalItens;
    v.totais.taxaEntrega = taxa;
    v.totais.aPagar = c.Total();
    // The change is handed out of the cash: it leaves the cash payments, wherever
    // they were typed. Other forms are booked as typed, so that one passing the
    // total reaches the recorder, which refuses it.
    Decimal valor[3] = {c.recebidos[0], c.recebidos[1], c.recebidos[2]};
    const Decimal recebido = valor[0] + valor[1] + valor[2];
    // Example with a total of 50, card 30 in slot 0 and cash 40 in slot 1: received is 70 and
    // change is 20. Slot 0 is skipped, and slot 1 is reduced to 20.
    Decimal troco = recebido > c.Total() ? recebido - c.Total() : Decimal();
    for (int k = 0; k < 3; ++k) {
        // Only cash slots with a positive amount give up change. Other forms keep their full typed
        // amount.
        if (c.fp[k] != kFormaDinheiro || valor[k] <= Decimal())
            continue;
        const Decimal tirado = std::min(troco, valor[k]);
        valor[k] -= tirado;
        troco -= tirado;
    }
    for (int k = 0; k < 3; ++k) {
        // Slots left at zero produce no payment line.
        if (valor[k].IsZero())
            continue;
        LinhaPagamento l;
        l.cod = c.fp[k];
        l.valor = valor[k];
        // Any value other than "N" is booked as "S".
        l.bx = c.baixa[k] == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("S");
        v.pagamentos << l;
        v.totais.recebido += l.valor;
    }
    const Decimal falta = v.totais.aPagar - v.totais.recebido;
    // The change flag is set when the booked payments exceed the amount due. diferenca then holds
    // the magnitude: due 50 against 55 booked gives falta -5, troco true and diferenca 5.
    v.totais.troco = falta < Decimal();
    v.totais.diferenca = v.totais.troco ? -falta : falta;
    return v;
}

// Checks run in order, and the first failure sets mensagem and returns with conferido false. SQL
// errors become the message instead of escaping.
ResultadoFinalizacao ConfereFinalizacao(qint64 pedido, TLogon& logon)
{
    ResultadoFinalizacao r;
    std::optional<ContaDelivery> c;
    try {
        c = LeContaDelivery(pedido, logon);
    } catch (const SqlError& e) {
        r.mensagem = e.Text();
        return r;
    }
    if (!c) {
        r.mensagem = MensagemPedidoSumiu(pedido);
        return r;
    }
    if (ValorInferior(c->recebido, c->Total())) {
        r.mensagem = kValorInferior;
        return r;
    }
    if (QString recusa = RecusaTroco(c->fp, c->recebidos, c->Total()); !recusa.isEmpty()) {
        r.mensagem = recusa;
        return r;
    }
    if (c->taxaId == 0) {
        r.mensagem = kTaxaObrigatoria;
        return r;
    }
    if (c->vendedor == 0) {
        r.mensagem = kEntregadorObrigatorio;
        return r;
    }
    if (c->itens.isEmpty()) {
        r.mensagem = kPedidoSemItens;
        return r;
    }
    // This only alters the copy in r.conta. The stored order is never written here.
    if (c->recebido.IsZero()) {
        // Nothing entered: paid in full with form 1. Only the sale holds it; a
        // refusal leaves the order as the operator stored it.
        c->fp[0] = kFormaDinheiro;
        // The full total is rounded to two places and put into slot 0 as cash.
        c->recebidos[0] = c->Total().Rounded(2);
        c->baixa[0] = c->baixaDinheiro;
        c->recebido = c->recebidos[0] + c->recebidos[1] + c->recebidos[2];
        c->pagamentos.clear();
        // A payment name entry is added only when the cash form has a name.
        if (!c->nomeDinheiro.isEmpty())
            c->pagamentos.append({c->nomeDinheiro, c->recebidos[0]});
    }
    r.conta = *c;
    r.conferido = true;
    return r;
}

ResultadoFinalizacao GravaFinalizacao(ResultadoFinalizacao r, TLogon& logon, const QDate& hoje)
{
    // An unchecked result comes back unchanged and nothing is recorded.
    if (!r.conferido)
        return r;
    r.venda = RegistraVenda(VendaDoPedido(r.conta, hoje), logon);
    // ok mirrors the recorder's answer, and on failure its message is copied for display.
    r.ok = r.venda.Ok();
    if (!r.ok)
        r.mensagem = r.venda.mensagem;
    return r;
}

ResultadoFinalizacao FinalizaPedido(qint64 pedido, TLogon& logon, const QDate& hoje)
{
    return GravaFinalizacao(ConfereFinalizacao(pedido, logon), logon, hoje);
}

void ImprimeCupomDelivery(const ResultadoFinalizacao& r)
{
    ImpTexto t;
    IniciaTexto(t);
    CabecalhoEmpresa(t, false);
    // The company header lines already in t are passed to CupomDelivery as its starting lines.
    t.Lines = CupomDelivery(r.conta, t.Lines, r.venda.cupom, Relogio::Agora(), LinhasAvanco());
    OpcoesImpressao o;
    o.fechamento = {ComandoGavetaCupom()};
    // The sale is already recorded here. The loop reprints only while printing fails and the
    // operator answers yes.
    while (DirecionaImpressao(t, Impressora::Pagamento, o) == ResultadoImpressao::Falhou) {
        if (!Dialogs::Ask(QStringLiteral("  Venda gravada, cupom %1 não impresso. Imprimir novamente ?  ").arg(r.venda.cupom),
                          QStringLiteral("Cupom"), true))
            break;
    }
}
