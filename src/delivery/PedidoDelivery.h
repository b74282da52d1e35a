#pragma once
#include "foundation/Cadastro.h"
#include "platform/Decimal.h"
#include "foundation/Pricing.h"
#include "foundation/ProductCode.h"
#include "platform/Relogio.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

class TLogon;

// A delivery order: one DELIPED row, its items the MESA rows of "D" + its ID with
// their ACOMPMESA add-ons. Everything the order window writes goes through here,
// each action in one transaction that first claims the order row by its ID.

inline const QString kPedidoStatus = QStringLiteral("PEDIDO");
inline const QString kFoneInvalido = QStringLiteral(" Informe o telefone sem DDD,somente numeros  ");
// An order that another terminal finalized or deleted while this one had it open.
QString MensagemPedidoSumiu(qint64 pedido);

// The items' table name of an order: 57 -> "D57".
QString MesaPedido(qint64 pedido);

struct PedidoDelivery {
    qint64 id = 0;
    QString mesa;  // telephone, six digits at least
    QString nome;
    QString status;
    QString hora;
    QString obs;
    int vendedor = 0;  // CODIGO of DELICAD
    int taxa = 0;      // ID of ENTREGA
    int fp[3] = {0, 0, 0};
    Decimal recebido[3];
    Decimal valor;
    bool proposta = false;  // the amounts are the payment panel's own proposal, untouched
    // The order total the stored amounts were last checked against (the panel
    // stored them, the note printed them); nullopt for an order stored before.
    std::optional<Decimal> conferido;
};

// A new order: its ID drawn by its own insert, "PEDIDO", the time, forms 1, 2, 3.
// Throws SqlError.
qint64 CriaPedido(TLogon& logon, const QTime& agora = Relogio::HoraAgora());
std::optional<PedidoDelivery> LePedido(qint64 id, TLogon& logon);

// The telephone as stored: a whole number of digits only, written with at least
// six digits ("9876" -> "009876"); nullopt for anything else (letters, signs,
// blanks inside, beyond 32 bits).
std::optional<QString> FoneNormalizado(const QString& texto);

// The customer fields the order window edits.
const Cadastro::Tabela& TabelaClienteDelivery();
// The customer's area code (CLIENTES.DDD): a whole number of two digits at most.
inline constexpr ValoresDigitados::Faixa kFaixaDDD{false, Decimal::FromInt(99), 0, false};
// The customer whose code is the telephone; added with only ID and CODIGO when
// none has it (two terminals adding the same telephone add one row). Answers the
// customer's ID, or a refusal in `recusa`. Throws SqlError.
std::optional<qint64> ClienteDoFone(const QString& fone, TLogon& logon, QString* recusa = nullptr);

// ---- totals and the payment panel

// The items' total is TotalItens(MesaPedido(pedido), logon) of the pre-bill.
// The fee of an ENTREGA row (0 when none has that ID). Throws SqlError.
Decimal TaxaDaEntrega(int id, TLogon& logon);

struct Troco {
    QString rotulo;  // "Troco" or "Falta"
    Decimal valor;
};
// Form 1 is cash: the change of a sale leaves it first.
constexpr int kFormaDinheiro = 1;
// The caption of a payment slot's amount, 0 to 2: "Valor 1" to "Valor 3".
QString LegendaValor(int slot);
// Change comes only out of cash: the amounts of the other forms (slots in order)
// may together reach the total, never pass it. Answers the refusal naming the
// first slot that passes it (its index in *slot), empty when the payment holds.
QString RecusaTroco(const int fp[3], const Decimal recebido[3], const Decimal& total, int* slot = nullptr);

// Received S against total T: "Troco" S - T (0 when equal), or "Falta" T - S.
Troco CalculaTroco(Decimal recebido, Decimal total);
// Leaving the first amount proposes the second: T - first - third when above 0.
std::optional<Decimal> PropostaSegundo(Decimal total, const QString& primeiro, const QString& terceiro);
// "Total (Pedido/Taxa)" + LF + CR + "  NAME  0,00" per amount above 0.
QString ResumoPagamento(const QList<std::pair<QString, Decimal>>& pagamentos);

// ---- writes

// What the window saves: on closing, before each item, at the payment panel.
struct GravacaoPedido {
    qint64 id = 0;
    QString fone;                // blank: the stored telephone and name stay
    QString nome;                // the customer's name (cut to the column)
    Decimal valor;               // the total as the window shows it
    std::optional<int> vendedor; // nullopt: stays as stored
    std::optional<int> taxa;     // nullopt: stays as stored
    std::optional<QString> obs;  // nullopt: stays as stored
};
// Writes the order row by its ID. Answers the refusal (text too long, the order
// gone); empty when written. Joins the caller's transaction. Throws SqlError.
QString GravaPedido(const GravacaoPedido& g, TLogon& logon);
// The payment panel's "Confirmar": forms and amounts, the order total they were
// taken against (CONFERIDO: a total that differs later is shown to the cashier
// before anything is printed or booked), and whether the amounts are the panel's
// own proposal of the total (kept in PAGAMENTO, 1, which nothing else reads), so
// that a total changed later is proposed again instead of being refused as above
// what was received. Same answers, and the refusal of an amount that
// RecusaValorFloat refuses.
QString GravaPagamento(qint64 id, const int fp[3], const Decimal recebido[3], const Decimal& total, TLogon& logon,
                       bool proposta = false);
// The total the stored payment must be looked at again against: the one it was
// last checked against, else (an order stored before that was kept) the total
// the order row holds.
Decimal TotalConferido(const PedidoDelivery& p);

// The amounts received and the fee are single-precision FLOAT columns, whose
// cents stay exact only up to ValoresDigitados::kMaximoFloat: an amount above that, or negative,
// is refused (the answer) instead of being stored changed. Empty: accepted.
QString RecusaValorFloat(const Decimal& valor);

// One item as the item line confirms it.
struct ItemDelivery {
    GravacaoPedido pedido;          // the order row as the window shows it
    QString codigo;                 // as typed or resolved ("/12/7/" for a fraction)
    QString nome;                   // as resolved ("1/2-CALABRESA 1/2-MUSSARELA"), without its size
    QString tamanho;                // the size list's entry ("4 PEQUENA") while the list shows, else empty
    std::optional<Produto> produto; // the product row the code field read
    Decimal quant;
    Decimal preco;                  // unit price without add-ons
    QList<LinhaAcompanha> adicionais;  // the chosen add-ons only
    QTime agora = Relogio::HoraAgora();
};
struct ResultadoItem {
    qint64 id = 0;     // MESA.ID of the item, 0 when refused
    QString recusa;    // the refusal to show
};
// Stores the item and its add-ons (linked by the item's ID) and the order's
// header in one transaction that re-reads the open period and claims the order.
// An item sold by size (VendidoPorTamanho) is named with its size, as at the
// tables. Throws SqlError.
ResultadoItem LancaItemDelivery(const ItemDelivery& item, TLogon& logon);

// Deletes one item of the order with its add-ons and writes its LOG row
// (`operador` authorised it). False when it was no longer there. Throws SqlError.
bool ExcluiItemDelivery(qint64 pedido, qint64 item, const QString& operador, TLogon& logon);
// Deletes the order with its items, add-ons and kitchen-monitor rows. False when
// it was no longer there. Throws SqlError.
bool ExcluiPedido(qint64 pedido, TLogon& logon);
// Deletes every order with its items, add-ons and kitchen-monitor rows; the
// order-number generator keeps counting. Answers the orders deleted. Throws SqlError.
int LimpaDelivery(TLogon& logon);
// Writes the order total (items + fee) back to its row. Throws SqlError.
void AtualizaValorPedido(qint64 pedido, TLogon& logon);
