#pragma once
#include "foundation/Impressao.h"
#include "platform/Decimal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TLogon;

// The printed texts of a delivery order: the kitchen ticket, the delivery note
// and the closing receipt, each built from the order as stored.

// One item of an order with its add-on texts.
struct ItemPedido {
    qint64 id = 0;
    QString codigo, nomep;
    Decimal quant, valor;
    int vend = 0;
    QStringList adicionais;  // ACOMPMESA.PRODUTO, in ID order
};
// The order's items in ID order, with their add-ons. Throws SqlError.
QList<ItemPedido> LeItensPedido(qint64 pedido, TLogon& logon);

// A name in pieces of 37: 1-37, 38-74 when it has 38 or more characters, 75-111
// when it has more than 74 (and, with `semBranco`, that piece is not blank).
QStringList PedacosNome(const QString& nome, bool semBranco);
// The observation word-wrapped into lines of at most 38 characters, each trimmed.
QStringList QuebraObservacao(const QString& obs);

// The kitchen ticket, feed lines included.
QStringList TicketDelivery(qint64 pedido, const QString& fone, const QString& nome, const QString& empresa,
                           const QDateTime& agora, const QList<ItemPedido>& itens, int avanco);

// What the note and the receipt print of an order.
struct ContaDelivery {
    qint64 pedido = 0;
    QString fone;
    QString hora;                 // DELIPED.HORA
    QString cliente, endereco, bairro, cidade, estado, ref;
    QString obs;
    QString entregador;           // the order's own deliverer's name
    QList<ItemPedido> itens;
    Decimal totalItens;
    std::optional<Decimal> taxa;  // the fee row, when found
    QList<std::pair<QString, Decimal>> pagamentos;  // form name and amount, amounts not 0 whose form exists
    Decimal recebido;             // S: the three amounts
    // The order row's choices and its payment slots, as the finalization takes them.
    int vendedor = 0;             // DELIPED.VENDEDOR
    int taxaId = 0;               // DELIPED.TAXA
    int fp[3] = {0, 0, 0};
    Decimal recebidos[3];         // RECEBIDO, RECEBIDO2, RECEBIDO3 to the cent
    QString baixa[3];             // BX of each slot's form ("N": left open)
    QString nomeDinheiro, baixaDinheiro;  // form 1, which pays an order entered without amounts
    bool clienteCadastrado = false;       // a customer holds the telephone as code
    Decimal Total() const { return totalItens + taxa.value_or(Decimal()); }
};
// Reads what the note and the receipt print, order, customer, deliverer, fee,
// forms, items and add-ons, in one statement. Throws SqlError; nullopt when the
// order is gone.
std::optional<ContaDelivery> LeContaDelivery(qint64 pedido, TLogon& logon);

inline const QString kValorInferior = QStringLiteral("     Valor informado inferior a conta   ");
// Amounts entered (S not 0) below the total, both rounded to two decimals.
bool ValorInferior(Decimal recebido, Decimal total);

// The delivery note ("SIMPLES CONFERENCIA DA CONTA"), with its company header.
QStringList NotaEntrega(const ContaDelivery& c, const QStringList& cabecalho, const QDate& hoje);
// The closing receipt under receipt number `cupom` ("000123"), feed lines included.
QStringList CupomDelivery(const ContaDelivery& c, const QStringList& cabecalho, const QString& cupom,
                          const QDateTime& agora, int avanco);

// The kitchen command: pedido.INI raised past the order (never lowered), the
// ticket to kitchen printer 1 (or the pre-bill printer with `caixa`), the monitor
// rows of the order replaced when that printer is the monitor, then the stage
// "MONTANDO". False when the output failed (already told; the stage stays).
bool ImprimeCozinhaDelivery(qint64 pedido, bool caixa, TLogon& logon);
// The note to the pre-bill printer, then the stage "SAIU P/ENTREGA" and the total
// printed (CONFERIDO). Answers the refusal to show (amounts below the total, the
// order gone), empty when done or when the output failed (already told).
QString ImprimeNotaEntrega(qint64 pedido, TLogon& logon);
