#pragma once
#include "closing/Totais.h"
#include "platform/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>

class TLogon;

// The refusal of a record that needs an open cash period.
inline const QString kCaixaFechadoVenda = QStringLiteral("|       Caixa Fechado...  Favor Abrir primeiro o Caixa.       |");

// Records a sale: the payments and receivables (RECARQ), the sale note (FATURA),
// the fee rows (SERVICO) and the stock-out rows (ESTFIC), and removes what was
// billed, all in one transaction. The closing dialog, the counter sale and the
// delivery finalization call the same recorder. A counter sale (OrigemVenda::Balcao)
// has no comanda: its items are not in MESA, its FATURA is marked in BALCAO and
// holds the items' total.

// An item row billed, as read from MESA (the ID is what gets removed).
struct ItemVenda {
    qint64 id = 0;
    QString codigo;   // as stored: "*K1" kit, "/000101/000102/" fraction, else a product
    QString nomep;
    Decimal quant;
    Decimal valor;    // unit price with add-ons
    int vend = 0;     // the item's waiter
};

enum class OrigemVenda { Comanda, Balcao, Delivery };

struct Venda {
    OrigemVenda origem = OrigemVenda::Comanda;
    QString mesa;            // the comanda as stored in CABMESA/MESA ("000012", "BAR")
    qint64 idCabMesa = 0;    // the CABMESA row read when the dialog opened (0: by name)
    QString legenda;         // Label24: comanda + " - " + customer name
    QList<ItemVenda> itens;  // exactly the rows billed
    QList<LinhaPagamento> pagamentos;
    QDate vencimento;        // due date (MaskEdit2); invalid: the sale date
    int prazo = 30;          // term in days of the forms not settled at the sale
    QString cliente = QStringLiteral("1");   // customer code (Edit12)
    QString nomeCliente;     // Label34
    QString clienteConsultado;  // customer code shown in stock histories; empty: cliente
    int vendedor = 0;        // the comanda's waiter (CABMESA.VENDEDOR)
    QString terminal;        // NumTerminal; empty or no whole number: "1"
    QDate data;              // sale date (DataCaixaAtual when valid); invalid: today
    Totais totais;           // as the dialog showed them when the payment was confirmed
    Decimal consumacaoMinima;
    QString pagamentoAnti;   // CABMESA.PAGAMENTOANTI (the advance's form code first)
    int delyEntrega = 0;     // CABMESA.DELYENTREGA
    Decimal delyTaxa;        // CABMESA.DELYTAXA
    QString vendaBalcao = QStringLiteral("S");  // VendaBalcao of the closing dialog
    bool limpaCozinha = true;  // delete the comanda's kitchen-monitor rows (setup.INI line 6 "S")
    // A receipt number drawn beforehand and kept for the retries of one sale (0:
    // draw one). A sale already recorded under it is not written again.
    qint64 numero = 0;
    // A delivery order (OrigemVenda::Delivery): its DELIPED row, claimed and
    // deleted by the recorder; `mesa` is its items' table ("D57").
    qint64 idPedido = 0;
};

struct ResultadoVenda {
    enum class Estado {
        Gravada,          // committed
        JaFechada,        // another terminal closed (or is closing) this comanda
        Alterada,         // the comanda changed meanwhile (advance, items): reopen the dialog
        CaixaFechado,     // no open cash period
        ClienteInvalido,  // the customer code names no customer
        Recusada,         // the amounts break the sale's rules (below zero, short, a card past the total)
        Erro              // a statement failed; nothing was written
    };
    Estado estado = Estado::Erro;
    QString mensagem;     // the notice to show when not Gravada
    qint64 numero = 0;    // receipt number (BORDA)
    QString cupom;        // "000123"
    int caixa = 0;        // period the rows were stamped with
    QString terminal;
    QDate data;
    bool jaGravada = false;  // the sale of `Venda::numero` was found recorded: nothing written now
    bool Ok() const { return estado == Estado::Gravada; }
};

// Whatever the window passed, the recorder refuses - writing nothing - a sale whose
// amounts are below zero or past their columns, whose totals do not add up, whose
// discount takes off more than the bill, or whose payments do not cover the total
// or pass it in forms other than cash (code 1, the form the change leaves); an item
// sold in a quantity at or below zero or past the launch's bound, or priced below
// zero or past its column; items that do not add up to the items total; and a
// comanda sale that would leave any of the comanda's stored items behind (an item
// launched after the bill was read: the comanda changed); and items that are not
// what the database holds (ConfereItens: no item, a code that is no product, an
// item that differs from the row it bills).
ResultadoVenda RegistraVenda(const Venda& venda);
ResultadoVenda RegistraVenda(const Venda& venda, TLogon& logon);

// The advance of a comanda deleted unsold, in the caller's transaction: booked as
// a closing books it (RECARQ under its form's code) and given back at once as a
// closing gives change (cash, "01", negative), both under one receipt number
// drawn here and stamped with the open period `caixa`, so the cash report shows
// the money taken and returned. Answers the receipt number. Throws SqlError.
struct DevolucaoAntecipado {
    QString mesa;
    Decimal valor;            // CABMESA.VALOR
    QString pagamentoAnti;    // CABMESA.PAGAMENTOANTI (its form code first)
    qint64 cliente = 1;
    int vendedor = 0;
    int caixa = 0;
    QString terminal;         // NumTerminal; empty or no whole number: "1"
    QDate data;               // DataCaixaAtual when valid; invalid: today
};
qint64 DevolveAntecipado(const DevolucaoAntecipado& devolucao, TLogon& logon);

// The items as the totals add them: a comanda's rows by receipt line (GrupoCupom),
// as its closing dialog and receipt add them; a counter sale's or a delivery
// order's row by row, as their windows add them.
QList<ItemTotal> ItensTotais(const QList<ItemVenda>& itens, OrigemVenda origem);

// Service shares per waiter that add up exactly to the service: each waiter's
// part of the items, rounded to cents, the remainder to the last waiter. Waiters
// in ascending order of their code as text; no items (or a zero sum): one share
// for waiter 0.
struct ParteServico {
    int vendedor = 0;
    Decimal valor;
};
QList<ParteServico> RateiaServico(const QList<ItemVenda>& itens, const Decimal& servico);
