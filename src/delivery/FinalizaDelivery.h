#pragma once
#include "closing/RegistroVenda.h"
#include "delivery/ImpressaoDelivery.h"
#include "delivery/PedidoDelivery.h"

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

struct ResultadoFinalizacao {
    bool ok = false;
    QString mensagem;      // the refusal or failure to show when not ok
    ResultadoVenda venda;  // receipt number, period, terminal
    ContaDelivery conta;   // what the receipt prints
};

// The sale of an order as the recorder takes it, from what is stored: the
// payments in the order 1, 2, 3 with the change netted from the first ones, so
// that the receivables add up to items + fee.
Venda VendaDoPedido(const ContaDelivery& c, const PedidoDelivery& p, TLogon& logon, const QDate& hoje);

// Checks and records the order's sale (nothing is printed). An order without
// amounts is first paid in full with form 1. Throws nothing.
ResultadoFinalizacao FinalizaPedido(qint64 pedido, TLogon& logon, const QDate& hoje = QDate::currentDate());

// The receipt of a finalized order to the payment printer, the drawer kick
// closing the paper; a failure offers a reprint until it prints or is declined.
void ImprimeCupomDelivery(const ResultadoFinalizacao& r);
