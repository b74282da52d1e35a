#pragma once
#include "platform/Decimal.h"
#include "platform/Relogio.h"

#include <QDate>
#include <QList>
#include <QString>

class TLogon;

// The deliverer's accounting of a dispatched comanda: its open DELIVERE row
// becomes a DELIFIC ledger row.

inline const QString kDespachoJaAcertado =
    QStringLiteral("  Esta entrega já foi acertada em outro terminal, nada foi gravado  ");

struct DespachoAberto {
    qint64 id = 0;
    int codigo = 0;   // the deliverer
    QDate data;
    QString cliente;
    Decimal valor;    // the comanda's items
    Decimal motoboy;  // items plus the delivery fee
};

// The open dispatches in table order. Throws SqlError.
QList<DespachoAberto> DespachosAbertos(TLogon& logon);

// Settles one dispatch in one transaction: its DELIVERE row is claimed by
// deleting it (exactly one row) and the DELIFIC row is written from what was
// claimed, so two terminals or a retry never pay it twice. Answers the refusal
// (kDespachoJaAcertado), empty when settled. Throws SqlError.
QString AcertaDespacho(qint64 id, TLogon& logon, const QDate& hoje = Relogio::Hoje());
