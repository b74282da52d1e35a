#pragma once
#include "closing/ComandaFechamento.h"
#include "closing/ConsumacaoMinima.h"  // ConsumacaoMinima, for the dialog
#include "closing/RegistroVenda.h"
#include "closing/Totais.h"
#include "platform/Decimal.h"

#include <QList>
#include <QString>
#include <optional>

class TLogon;

// The payment list as the dialog builds it: every form once, in order of code.
QList<LinhaPagamento> LeFormasPagamento(TLogon& logon);

struct ClienteFechamento {
    int codigo = 0;
    QString nome;
    bool bloqueado = false;  // BLOQUEIO "S": no credit sales
};
// The customer of that code; nullopt when the text is no whole number or no
// customer has it.
std::optional<ClienteFechamento> LeClienteFechamento(const QString& codigo, TLogon& logon);

// The comanda-name rule of counter-sale comandas: "12345SAV000001" is ticket
// 12345 of counter sale AV000001.
struct NomeVenda {
    QString senha;          // SenhaVenda
    QString mesa;           // MesaVenda
    QString vendaBalcao;    // VendaBalcao
    bool balcao = false;    // the counter-sale switch
};
NomeVenda InterpretaNomeVenda(const QString& comanda);

