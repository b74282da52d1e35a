#pragma once
#include "closing/FormConsumacao.h"  // ConsumacaoMinima
#include "closing/RegistroVenda.h"
#include "closing/Totais.h"
#include "platform/Decimal.h"

#include <QList>
#include <QString>
#include <optional>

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

