#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TLogon;

// Purchase orders (COMPRAS headers, COMPPED items): the pending orders that the
// invoice entry turns into stock. Writes answer the refusal to show (nothing
// written) or an empty text once committed; database errors throw SqlError.
namespace Compras {

struct Item {
    qint64 id = 0;
    QString codigo;
    QString nome;
    Decimal quant;
    Decimal custo;
    int ipi = 0;
    int icm = 0;
    Decimal Total() const { return Decimal::LineValue(quant, custo); }
    Decimal ValorIpi() const { return Decimal::FromDouble(ipi / 100.0 * Total().ToDouble()); }
};

struct Totais {
    Decimal pedido;
    Decimal ipi;
    Decimal Geral() const { return pedido + ipi; }
};
Totais Totaliza(const QList<Item>& itens);

struct Cabecalho {
    int codigo = 0;
    std::optional<QDate> data;
    std::optional<QDate> entrega;
    QString prazo;
    int forne = 0;
    QString obs;
};

// The order shown on opening: the first one the table gives (nullopt: none).
std::optional<Cabecalho> Primeiro(TLogon& logon);
std::optional<Cabecalho> Le(TLogon& logon, int codigo);
// Items of one order with their products' names, in the order they were added.
QList<Item> Itens(TLogon& logon, int codigo);
// Every pending order, newest number first: number, date, supplier's name, note.
struct Resumo {
    int codigo = 0;
    std::optional<QDate> data;
    QString fornecedor;
    QString obs;
};
QList<Resumo> Pendentes(TLogon& logon);

// A new order: the company counter SCL5 is raised and read back in the same
// transaction that inserts the order, so two terminals never share a number.
int Novo(TLogon& logon);
// Stores the header fields of the order of that number, control codes dropped
// from the term and the note.
QString SalvaCabecalho(TLogon& logon, Cabecalho c);
// Deletes the order and its items together.
void Exclui(TLogon& logon, int codigo);

// An item as typed in the item dialogs.
struct ItemDigitado {
    QString codigo;
    QString quant;
    QString custo;
    QString icm;
    QString ipi;
};
// A rate in percent typed in "Aliq ICMS" or "Aliq IPI": a whole number from 0 to
// 100, blank counting 0. Answers the refusal, empty when *aliquota holds it.
QString LeAliquota(const QString& legenda, const QString& texto, int* aliquota);
// Inserts the item into the order; with `substitui` the item of that ID is
// replaced in the same transaction (the change keeps the old item when it fails).
// Refused with a message, nothing written: a code longer than its column, a
// quantity or cost that is no number or is negative, a rate outside LeAliquota.
QString GravaItem(TLogon& logon, int pedido, ItemDigitado it, std::optional<qint64> substitui = std::nullopt);
void ExcluiItem(TLogon& logon, qint64 id);

// The lines of the printed order form: the items, then blank lines up to 24.
constexpr int kLinhasFormulario = 24;
QList<std::optional<Item>> LinhasFormulario(const QList<Item>& itens);

// "#0.00" right-aligned in 12, as the order window shows its totals.
QString TotalTexto(Decimal valor);

}  // namespace Compras
