#pragma once
#include "closing/RegistroVenda.h"
#include "delivery/ImpressaoDelivery.h"
#include "delivery/PedidoDelivery.h"
#include "platform/Relogio.h"

#include <QDate>
#include <QString>

class TLogon;

// The finalization of a delivery order: the checks of the amounts, fee and
// deliverer, then the sale through the one sale recorder (OrigemVenda::Delivery),
// which claims the order row first, and the receipt printed after the commit.

inline const QString kTaxaObrigatoria =
    QStringLiteral(" Obrigatorio escolher uma taxa de entrega  \n\r se o custo for Zero, cadastre uma taxa com esse custo ");
inline const QString kEntregadorObrigatorio =
    QStringLiteral(" Obrigatorio escolher um entregador \n\r se não tem entregador, cadastre um como Retirada Loja  ");
inline const QString kPedidoJaFinalizado = QStringLiteral("  Pedido ja finalizado em outro terminal...  ");
// An order without items is no sale: finalizing it would book the fee alone.
inline const QString kPedidoSemItens = QStringLiteral("  Pedido sem itens, nada foi finalizado  ");

struct ResultadoFinalizacao {
    bool ok = false;       // recorded
    bool conferido = false;  // read and checked, ready to be recorded
    QString mensagem;      // the refusal or failure to show when not ok
    ResultadoVenda venda;  // receipt number, period, terminal
    ContaDelivery conta;   // what the receipt prints; an order without amounts paid in full with form 1
};

// The sale of an order as the recorder takes it, from what is stored: one
// payment per slot, the change taken from the cash payments (form 1) whatever
// their slot, and only then from the others in slot order, so that the
// receivables add up to items + fee and the cash ones to what the drawer keeps.
Venda VendaDoPedido(const ContaDelivery& c, const QDate& hoje);

// Reads the order and checks it (amounts, fee, deliverer, items) without
// writing: conferido with `conta`, or the refusal. Throws nothing.
ResultadoFinalizacao ConfereFinalizacao(qint64 pedido, TLogon& logon);
// Records the sale of an order checked by ConfereFinalizacao, in one
// transaction that first claims the order row: an order finalized meanwhile by
// another terminal is refused. Throws nothing.
ResultadoFinalizacao GravaFinalizacao(ResultadoFinalizacao conferido, TLogon& logon,
                                      const QDate& hoje = Relogio::Hoje());
// Both: checks and records the order's sale (nothing is printed).
ResultadoFinalizacao FinalizaPedido(qint64 pedido, TLogon& logon, const QDate& hoje = Relogio::Hoje());

// The receipt of a finalized order to the payment printer, the drawer kick
// closing the paper; a failure offers a reprint until it prints or is declined.
void ImprimeCupomDelivery(const ResultadoFinalizacao& r);
