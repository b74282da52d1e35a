#pragma once
#include "closing/RegistroVenda.h"
#include "platform/Decimal.h"

#include <QList>
#include <QString>

class TLogon;

// What the closing dialog reads of a comanda when it opens.
struct ComandaFechamento {
    bool existe = false;
    qint64 id = 0;
    QString mesa;
    int vendedor = 0;
    QString cliente;        // CLIENTE as text ("" when null)
    Decimal adiantamento;   // VALOR
    int status = 0;
    Decimal delivery;
    QString hora;           // HORA "hh:mm:ss"
    QString taxa, couver;
    int climesa = 0;
    QString pagamentoAnti;
    int delyEntrega = 0;
    Decimal delyTaxa;
    bool delyTaxaDigitada = false;  // DELYTAXA holds a fee typed in the dispatch
    QList<ItemVenda> itens;  // the rows billed, in ID order
};
ComandaFechamento LeComandaFechamento(const QString& mesa, TLogon& logon);
