#pragma once
#include "foundation/Impressao.h"
#include "platform/Decimal.h"
#include "foundation/Pricing.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class TLogon;

// Kitchen tickets: the ticket layouts, the order counter of this terminal
// ("pedido.INI"), the kitchen-monitor rows (COZINHA2, and the COZINHA log of
// printers 2 to 4) and the batch command that sends a table's pending items.
//
// MESA.COZINHA holds what an item still owes the kitchen: "1" to "4" that
// printer, "5" printers 1 and 2, "0" nothing. Items leave that state by ID, only
// for the printers whose output succeeded.

// ---- Order counter ----------------------------------------------------------

inline const QString kPedidoIni = QStringLiteral("pedido.INI");

// The next kitchen order number (1 when the file is missing or holds no whole
// number); the file is written at once with the number after it.
int ProximoPedidoCozinha();
// The "Numeração Pedido Cozinha" panel: the number shown ("1" when unusable), and
// saving the typed value ("1" when it is no whole number).
QString LePedidoCozinha();
bool GravaPedidoCozinha(const QString& texto);

// ---- Printers of an item ----------------------------------------------------

// The kitchen printers a state reaches: "1"-"4" that one, "5" printers 1 and 2,
// anything else none.
QList<int> ImpressorasDoEstado(const QString& cozinha);
// The state that still owes those printers: {} "0", {1, 2} "5", {k} k.
QString EstadoDasImpressoras(const QList<int>& impressoras);
// True when kitchen printer k (1-4) sends its tickets to the kitchen monitor.
bool EhMonitorCozinha(int impressora);

// ---- Ticket layouts ---------------------------------------------------------

// The header data of a kitchen ticket.
struct CabecalhoCozinha {
    int pedido = 0;           // order number
    QString nomeMesa;         // the table's name as typed (phone numbers get the delivery line)
    QString mesa;             // CABMESA.MESA
    bool remoto = false;      // CABMESA.EDELY is "S": the customer line
    QString cliente;          // the customer's name
    QString garcomCodigo;     // VENDEDOR.CODIGO ("" when the waiter is unknown)
    QString garcomNome;       // VENDEDOR.NOME
    QString empresa;          // NomeEmpresa
    QDateTime agora;
};

// One item of a batch ticket.
struct ItemCozinha {
    qint64 id = 0;
    QString codigo, nomep, cozinha;
    Decimal quant;
    QStringList acompanhamentos;  // ACOMPMESA.PRODUTO in ID order
};

// Quantities: batch tickets print "002" or "0,350Kg", per-item tickets "002" or "0,350".
QString QuantidadeCozinha(Decimal quant);
QString QuantidadeCozinhaItem(Decimal quant);
// "(A/B/)" of the add-on texts in upper case; empty when there are none.
QString TextoAcompanhamentos(const QStringList& produtos);
// The kitchen log line of one item: N + " " + Q + " " + name (37, trimmed) + " " + add-ons.
QString LinhaImpCozinha(int pedido, const ItemCozinha& item);

// The batch ticket of one printer number (TicketCozinha), feed lines included.
void TicketCozinha(ImpTexto& imptexto, const CabecalhoCozinha& cab, const QList<ItemCozinha>& itens);
// The ticket of one confirmed item, feed lines included.
void TicketCozinhaItem(ImpTexto& imptexto, const CabecalhoCozinha& cab, Decimal quant, const QString& nome,
                       const QList<LinhaAcompanha>& acompanha);
// The add-on text of a per-item monitor row: "(" + each add-on (28, upper case,
// trimmed) + "/" + ")"; empty when there are none.
QString TextoAcompanhamentosItem(const QList<LinhaAcompanha>& acompanha);

// "dd/mm/yy hh:mm:ss": HORA of the kitchen rows.
QString HoraCozinha(const QDateTime& agora);

// The waiter of the ticket header (VENDEDOR by code; empty when there is none).
void GarcomCozinha(TLogon& logon, const QString& codigo, CabecalhoCozinha& cab);

// ---- Kitchen-monitor rows ---------------------------------------------------

struct RegistroMonitor {
    QString hora, mesa, garcom, produto, acomp;
    int caixa = 0;
    Decimal quant;
    qint64 idmesa = -1;  // per-item rows: the item's ID; -1 leaves IDMESA and GRUPO out
    int grupo = 0;
};
// One COZINHA2 row (its ID comes from the table's trigger). Texts are cut to their columns.
void GravaMonitor(TLogon& logon, const RegistroMonitor& r);
// One COZINHA log row (kitchen printers 2 to 4 on the monitor).
void GravaLogCozinha(TLogon& logon, const QString& hora, const QString& mesa, const QString& garcom, int caixa,
                     const QString& pedido);

// Moves items from the state `de` to `para`, by ID, leaving any item that is no
// longer in `de` (printed or moved by another terminal meanwhile) alone.
int MarcaCozinha(TLogon& logon, const QList<qint64>& ids, const QString& de, const QString& para);

// ---- Batch kitchen command (F4) ---------------------------------------------

struct ContextoCozinha {
    int caixa = -1;         // CaixaAtual when -1
    QString empresa;        // NomeEmpresa when empty
    QDateTime agora;        // now when invalid
};

// F4 on a table whose items all went to the kitchen already: the waiter is told.
inline const QString kNadaParaCozinha = QStringLiteral("Nenhum item pendente para enviar à cozinha.");

struct ResultadoCozinha {
    QStringList mensagens;   // " Informar comanda  ", nothing pending, or a database failure, to show
    int tickets = 0;         // tickets built (each took an order number)
    QList<int> falharam;     // printers whose output failed (already told by the print routing)
    int enviados = 0;        // items that owe the kitchen nothing any more
};

// Sends the pending items of a table: one ticket per printer number 1 to 5, each
// to its printers (paper, preview, nothing, or the monitor rows); after each
// printer's output succeeded the items it received are marked by ID. Items
// launched meanwhile, or owed to a printer that failed, stay pending.
ResultadoCozinha ImprimeCozinha(const QString& mesa, const ContextoCozinha& contexto = {});
ResultadoCozinha ImprimeCozinha(const QString& mesa, const ContextoCozinha& contexto, TLogon& logon);

// ---- Kitchen-monitor page ---------------------------------------------------

struct LinhaMonitor {
    qint64 id = 0;
    QString mesa, hora, garcom, produto, acomp;
    Decimal quant;
    bool operator==(const LinhaMonitor&) const = default;
};
// The monitor queue, oldest first (by ID). Throws SqlError.
QList<LinhaMonitor> LeMonitor(TLogon& logon);
// Deletes one row of the queue; false when the database refused (nothing else is said).
bool ExcluiMonitor(TLogon& logon, qint64 id);
