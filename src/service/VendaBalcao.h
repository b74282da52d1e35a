#pragma once
#include "closing/FormFecComDados.h"
#include "closing/RegistroVenda.h"
#include "closing/Totais.h"
#include "foundation/Impressao.h"
#include "platform/Decimal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class TLogon;

// The counter sale as plain code: the item list being built (nothing is written
// while it grows), its kitchen queue, the totals with discount and change, the
// per-item tickets, the kitchen tickets, the receipt and the sale handed to the
// shared sale recorder. The screen gathers the fields and shows the results.
namespace Balcao {

// ---- Item list ----------------------------------------------------------------

// A row of the item list (TabMesa).
struct ItemBalcao {
    QString Codigo;       // as entered: product, "/a/b/" fraction or "*" + kit
    Decimal Quant;
    Decimal Valor;        // unit price, add-ons included
    QString Mesa;         // the counter-sale number when the item was added
    QString NomeP;
    QString Cozinha;      // "0" none, "1".."4", "5" printers 1 and 2
    int Vend = 0;         // no waiter at the counter
    QString Complemento;
    int Fila = 0;         // the link to its kitchen queue row (0: none), set by TabMesa
    Decimal Tot() const { return Decimal::LineValue(Quant, Valor); }
};

// A row of the sale's kitchen queue (TabCozinha2).
struct ItemFilaCozinha {
    QString Produto;  // quantity, blank, name
    QString obs1;     // complement text
    QString Cozinha;
    QString Codigo;
    Decimal Quant;
    int Item = 0;     // the link to the item it was queued for (ItemBalcao::Fila)
};

// What kind of code the code field resolved: fractions and weighed labels must
// carry a price.
enum class TipoItem { Produto, Kit, Fracao, Etiqueta };

// The fields of the page when an item is added.
struct EntradaItem {
    QString codigo;       // Edit16
    QString quantidade;   // Edit17
    QString valor;        // Edit18, the add-on already added
    QString cozinha;      // Edit26
    QString nome;         // Label32
    QString complemento;  // Edit28
    QString tamanho;      // ComboBox3's text
    bool comTamanhos = false;  // sold by size (VendidoPorTamanho): named with its size
    TipoItem tipo = TipoItem::Produto;
    QString mesa;         // the current counter-sale number
};

enum class CampoRecusado { Nenhum, Codigo, Quantidade, Valor };

struct ItemMontado {
    QString mensagem;                      // refusal notice; empty when the item is good
    CampoRecusado campo = CampoRecusado::Nenhum;  // the field the refusal is about
    ItemBalcao item;
    std::optional<ItemFilaCozinha> fila;   // only for a kitchen printer other than "0"
    bool Ok() const { return mensagem.isEmpty(); }
};

// Messages of the refusals.
QString MensagemProdutoNaoSelecionado();
QString MensagemCodigoLongo();

// The longest code the stock card holds (ESTFIC.CODIGO).
constexpr int kTamanhoCodigoEstoque = 14;

// A fraction code with its numeric flavours written without leading zeros
// ("/000101/000102/" -> "/101/102/"): the same flavours by the six-digit rule, in
// fewer characters. Any other code is returned as it is.
QString FracaoCompacta(const QString& codigo);
// The code the stock card receives for an item: a kit without its "*".
QString CodigoEstoque(const QString& codigo);

// Builds the row (and its kitchen queue row) of the fields, or refuses it: empty
// code, a quantity the one quantity rule refuses (letters, negative, above the
// maximum), a price that is no number, a fraction or label priced 0, a code the
// stock card cannot hold.
ItemMontado MontaItem(const EntradaItem& e);

class TabMesa {
public:
    QList<ItemBalcao> itens;
    QList<ItemFilaCozinha> fila;

    bool Vazia() const { return itens.isEmpty(); }
    Decimal Total() const;
    void Adiciona(const ItemMontado& m);
    // Removes the row and its own queue row: a twin of the same code, printer and
    // quantity (another size, another complement) stays for the kitchen.
    void Remove(int linha);
    void Esvazia();

private:
    int ultimaFila_ = 0;
};

// The total as Label44 shows it: "##0.00" right-aligned in 12 columns.
QString TextoTotal(const Decimal& total);

// ---- Counter files --------------------------------------------------------------

inline const QString kAvulsoIni = QStringLiteral("c:\\kestrom\\Bares\\AVULSO.INI");
inline const QString kSenhaIni = QStringLiteral("c:\\kestrom\\bares\\Senha.INI");
inline const QString kGeraTiksIni = QStringLiteral("geratiks.ini");

// Draws the next counter-sale number: "AV" + six digits; the file keeps the number.
QString SorteiaNumeroVenda();
// Leaving the ticket-number field: its whole number (0 when none) into Senha.INI.
void GravaSenha(const QString& texto);

// ---- Payments, discount and change -------------------------------------------------

struct Saldo {
    Decimal recebido;   // Label57
    bool troco = false; // Label59 "Troco", else "Falta"
    Decimal valor;      // Label56, never negative
    QString Rotulo() const { return troco ? QStringLiteral("Troco") : QStringLiteral("Falta"); }
};
// The balance of the purchase value less the payments and the discount.
Saldo CalculaSaldo(const Decimal& compra, const Decimal& desconto, const QList<LinhaPagamento>& pagamentos);
// The percentage button: purchase × percent ÷ 100 to cents; nullopt when no number.
std::optional<Decimal> DescontoPercentual(const Decimal& compra, const QString& percentual);
Decimal DescontoPercentual(const Decimal& compra, const Decimal& percentual);
// Label56 and Label57 as the panel shows them.
QString TextoSaldo(const Decimal& valor);

// ---- Printed documents -------------------------------------------------------------

// A per-item ticket ("CONTROLE VENDA"), one copy.
struct TicketItem {
    QString empresa;      // NomeEmpresa
    QDateTime agora;
    QString cliente;      // Edit30
    QString nome;         // Label32
    bool comTamanhos = false;
    QString tamanho;      // ComboBox3's text
    QString complemento;  // Edit28
};
void TicketItemVenda(ImpTexto& imptexto, const TicketItem& t);
// The number of copies: the quantity rounded to a whole number (none below 1).
int CopiasTicket(const Decimal& quantidade);
// Prints the copies on kitchen printer 1's destination; false when one failed
// (the failure was told once and the remaining copies are not printed).
bool ImprimeTicketsItem(const TicketItem& t, const Decimal& quantidade);

// The kitchen ticket of one printer number.
struct CabecalhoBalcao {
    QString empresa;
    QString cliente;  // Edit30
    QString senha;    // the order-ticket number
    QString venda;    // the current counter-sale number
    QDateTime agora;
};
void TicketCozinhaBalcao(ImpTexto& imptexto, const CabecalhoBalcao& c, const QList<ItemFilaCozinha>& itens);
// Sends one ticket per printer number 1 to 5 (5: printer 1, then printer 2), and
// the kitchen-monitor rows of a "Monitor Cozinha" destination. Answers the notices
// of what failed (printing failures were already told).
QStringList ImprimeCozinhaBalcao(const CabecalhoBalcao& c, const QList<ItemFilaCozinha>& fila, int caixa,
                                 TLogon& logon);

// The receipt of a recorded counter sale.
struct CupomBalcao {
    QString cupom;    // receipt number "000123"
    QString senha;    // SenhaVenda
    QString cliente;  // Edit30
    QDateTime agora;
    QList<ItemBalcao> itens;
    Decimal desconto;
    QList<LinhaPagamento> pagamentos;
    Saldo saldo;
};
void MontaCupomBalcao(ImpTexto& imptexto, const CupomBalcao& c);

// ---- The sale ----------------------------------------------------------------------

struct DadosVenda {
    QList<ItemBalcao> itens;
    QList<LinhaPagamento> pagamentos;
    Decimal desconto;
    QString cliente;             // Edit33
    QString nomeCliente;         // Label61
    QString clienteConsultado;   // the customer last read
    QString terminal;            // NumTerminal
    QDate data;                  // DataCaixaAtual when valid
    QString vendaBalcao;         // the shared VendaBalcao
    qint64 cupom = 0;            // receipt number drawn for this sale
};
// The sale as the shared recorder takes it: no comanda, no waiter (0), the
// payments of the forms with an amount, due at the sale date.
Venda MontaVendaBalcao(const DadosVenda& d);

// The credit rules of the closing, for the customer typed and the forms used:
// the customer must exist; the consumer (1) buys nothing on credit; a blocked
// customer buys on credit only with a supervisor (asked through `libera`).
// Answers the refusal's notice, empty when the sale may go on.
QString ConfereCredito(const std::optional<ClienteFechamento>& cliente, const QList<LinhaPagamento>& pagamentos,
                       const std::function<bool()>& libera);

}  // namespace Balcao
