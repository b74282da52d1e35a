#include "delivery/FinalizaDelivery.h"

#include "closing/Cupom.h"
#include "delivery/PedidoDelivery.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"

#include <QDateTime>
#include <algorithm>

Venda VendaDoPedido(const ContaDelivery& c, const PedidoDelivery& p, TLogon& logon, const QDate& hoje)
{
    Venda v;
    v.origem = OrigemVenda::Delivery;
    v.idPedido = p.id;
    v.mesa = MesaPedido(p.id);
    for (const ItemPedido& i : c.itens)
        v.itens << ItemVenda{i.id, i.codigo, i.nomep, i.quant, i.valor, i.vend};
    const auto fone = FoneNormalizado(c.fone);
    v.cliente = fone ? QString::number(fone->toLongLong()) : QStringLiteral("1");
    v.nomeCliente = c.cliente;
    v.legenda = c.cliente;
    v.vendedor = p.vendedor;
    v.terminal = NumTerminal;
    v.data = hoje;
    v.vencimento = hoje;
    v.prazo = 0;
    const Decimal taxa = c.taxa.value_or(Decimal());
    v.delyEntrega = p.vendedor;
    v.delyTaxa = taxa;
    v.totais.somaItens = c.totalItens;
    v.totais.totalItens = c.totalItens;
    v.totais.taxaEntrega = taxa;
    v.totais.aPagar = c.Total();
    // The change leaves the first payments (cash first): the receivables are the sale.
    Decimal troco = c.recebido > c.Total() ? c.recebido - c.Total() : Decimal();
    for (int k = 0; k < 3; ++k) {
        Decimal valor = p.recebido[k];
        const Decimal tirado = std::min(troco, valor);
        valor -= tirado;
        troco -= tirado;
        if (valor <= Decimal())
            continue;
        LinhaPagamento l;
        l.cod = p.fp[k];
        l.valor = valor;
        const QString bx =
            logon.Valor(QStringLiteral("select first 1 BX from FORMAPAGA where CD = ? order by ID"), {p.fp[k]})
                .toString()
                .trimmed();
        l.bx = bx == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("S");
        v.pagamentos << l;
    }
    v.totais.recebido = c.Total();
    return v;
}

ResultadoFinalizacao FinalizaPedido(qint64 pedido, TLogon& logon, const QDate& hoje)
{
    ResultadoFinalizacao r;
    try {
        auto p = LePedido(pedido, logon);
        auto c = LeContaDelivery(pedido, logon);
        if (!p || !c) {
            r.mensagem = MensagemPedidoSumiu(pedido);
            return r;
        }
        if (ValorInferior(c->recebido, c->Total())) {
            r.mensagem = kValorInferior;
            return r;
        }
        if (c->recebido.IsZero()) {
            // Nothing entered: paid in full with form 1.
            const int fp[3] = {1, p->fp[1], p->fp[2]};
            const Decimal recebido[3] = {c->Total().Rounded(2), p->recebido[1], p->recebido[2]};
            if (QString recusa = GravaPagamento(pedido, fp, recebido, logon); !recusa.isEmpty()) {
                r.mensagem = recusa;
                return r;
            }
            p = LePedido(pedido, logon);
            c = LeContaDelivery(pedido, logon);
            if (!p || !c) {
                r.mensagem = MensagemPedidoSumiu(pedido);
                return r;
            }
        }
        if (p->taxa == 0) {
            r.mensagem = kTaxaObrigatoria;
            return r;
        }
        if (p->vendedor == 0) {
            r.mensagem = kEntregadorObrigatorio;
            return r;
        }
        r.conta = *c;
        r.venda = RegistraVenda(VendaDoPedido(*c, *p, logon, hoje), logon);
    } catch (const SqlError& e) {
        r.mensagem = e.Text();
        return r;
    }
    r.ok = r.venda.Ok();
    if (!r.ok)
        r.mensagem = r.venda.estado == ResultadoVenda::Estado::JaFechada ? kPedidoJaFinalizado : r.venda.mensagem;
    return r;
}

void ImprimeCupomDelivery(const ResultadoFinalizacao& r)
{
    ImpTexto t;
    IniciaTexto(t);
    CabecalhoEmpresa(t, false);
    t.Lines = CupomDelivery(r.conta, t.Lines, r.venda.cupom, QDateTime::currentDateTime(), LinhasAvanco());
    OpcoesImpressao o;
    o.fechamento = {ComandoGavetaCupom()};
    while (DirecionaImpressao(t, Impressora::Pagamento, o) == ResultadoImpressao::Falhou) {
        if (!Dialogs::Ask(QStringLiteral("  Venda gravada, cupom %1 não impresso. Imprimir novamente ?  ").arg(r.venda.cupom),
                          QStringLiteral("Cupom"), true))
            break;
    }
}
