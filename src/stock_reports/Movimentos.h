#pragma once
#include "foundation/ValoresDigitados.h"
#include "platform/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class TLogon;

// The writes of the manual stock movement and of the invoice entry, apart from
// their windows. Each answers the refusal to show (nothing written then) or an
// empty text once committed; database errors throw SqlError.

// What the product code field finds: the product's fields the stock windows show.
struct ProdutoEstoque {
    QString codigo;
    QString nome;
    Decimal custo;
    Decimal valor;
    int fornecedor = 0;
    bool composicao = false;
};
std::optional<ProdutoEstoque> LeProdutoEstoque(TLogon& logon, const QString& codigo);
// The supplier's name, nullopt when no supplier has that code.
std::optional<QString> NomeFornecedor(TLogon& logon, qint64 codigo);

inline const QString kProdutoNaoLocalizado = QStringLiteral("        Produto Nao Localizado          ");
inline const QString kFornecedorNaoLocalizado = QStringLiteral("        Fornecedor não Localizado          ");

// The mark-up typed in "Calcular Preço Venda": a percentage to the hundredth up
// to 1000; a negative one would sell below cost, and is refused by name.
inline constexpr ValoresDigitados::Faixa kFaixaMargem{false, Decimal::FromInt(1000), 2};
// The sale price from a cost and a mark-up in percent: cost x (1 + percent / 100),
// worked exactly and kept to the thousandth as the stock's prices are (10 and 50
// give 15; 3,33 and 30 give 4,329; 10 and 100,01 give 20,001).
Decimal PrecoComMargem(Decimal custo, Decimal percentual);

// The manual movement window's fields as typed.
struct DadosMovEst {
    QString codigo;
    QString data;  // dd/mm/yy; an invalid date becomes today's, written back
    QString historico;  // blank becomes "->", written back
    QString movimento;  // "0" exit, "1" entry
    QString quantidade;
    QString custo;
    QString venda;      // for an exit: the product's price as loaded
    QString validade;   // blank: the product keeps its validity
};
// Books the movement. Refused with a message, nothing written: a quantity that
// is no number or is negative, a cost or sale price typed that is no number or is
// negative (blank counts 0), a code longer than its column, an unknown product.
// Control codes are dropped from the history.
QString ConfirmaMovEst(TLogon& logon, DadosMovEst& d, const QDate& hoje);
// The refusal of a product code longer than its column, empty when it fits.
QString CodigoLongo(const QString& codigo);
// A typed quantity, cost or price as ValoresDigitados::LeNumero reads it (a number
// not below 0 that its NUMERIC column holds), blank read as 0.
QString LeQuantiaOuZero(const QString& legenda, const QString& texto, Decimal* valor);

// One line of an invoice.
struct LinhaNF {
    QString codigo;
    QString nome;
    Decimal quantidade;
    Decimal custo;
    Decimal venda;
    Decimal Total() const { return Decimal::LineValue(quantidade, custo); }
};
Decimal TotalCusto(const QList<LinhaNF>& linhas);
inline const QString kErroLinhaNF = QStringLiteral("|      Erro no preenchimento...      |");
// An invoice line as typed: refused (the answer) for an empty code, a code
// longer than its column, a quantity that is no number or is negative, a cost or
// sale price that is no number or is negative (blank counts 0).
QString LinhaDigitada(const QString& codigo, const QString& nome, const QString& quantidade, const QString& custo,
                      const QString& venda, LinhaNF* linha);

// A purchase order read for the invoice entry: its supplier and one line per
// item, the unit cost with its IPI added and the product's current sale price.
struct PedidoImportado {
    int fornecedor = 0;
    QList<LinhaNF> linhas;
};
std::optional<PedidoImportado> ImportaPedido(TLogon& logon, int pedido);

struct DadosNF {
    QString nota;
    QString data;  // an invalid date becomes today's, written back
    QString obs;
    QList<LinhaNF> linhas;
    // The purchase order whose lines were imported: deleted with the invoice.
    std::optional<int> pedidoImportado;
};
// "NF:" + number + " OBS:" + note without control codes, cut to 29 characters.
QString HistoricoNF(const QString& nota, const QString& obs);
inline const QString kPedidoJaLancado = QStringLiteral("  Pedido ja lancado em outra nota, nada foi gravado  ");
// Checks the whole invoice first (a whole invoice number, lines, known products),
// then books every line and deletes the imported order in one transaction; an
// imported order that is gone (booked by another terminal) books nothing.
QString ProcessaNF(TLogon& logon, DadosNF& d, const QDate& hoje);
