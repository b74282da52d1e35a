#pragma once
#include "platform/Decimal.h"
#include "platform/ReportBands.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class TLogon;

// The rows of the audit reports: stock movement by supplier, customer and cost
// centre, client sales, cover charges and the cash audit lists. Every function
// reads with bound values and keeps its sums in memory, so two terminals running
// the same report never share a figure. All throw SqlError.
namespace Auditoria {

// ---- Stock movement by supplier, customer and cost centre

// The products of one supplier that have stock rows dated de..ate, one row per
// product code in code order: DUPLICATA (code), CLASSE (empty), NOME, OBS (empty),
// FORNECEDOR, UNIDADE, ENTRADA, SAIDA, CUSTO.
ReportData MovimentoFornecedor(TLogon& logon, const QDate& de, const QDate& ate, qint64 fornecedor);

// The price a customer's rows are valued at ("Valor Custo", "Valor Venda", "Valor C Medio").
enum class Preco { Custo = 0, Venda = 1, Medio = 2 };
// Every stock row of one customer dated de..ate, by date: DATA, CODIGO, UNIDADE,
// NOME, LOCACAO, HISTORICO, SAIDA, PRECO, CLASSE. A product that is missing gives
// an empty name and no price.
ReportData SaidasCliente(TLogon& logon, const QDate& de, const QDate& ate, qint64 cliente, Preco preco);

// The exits of de..ate (of one cost centre, when `centro` is not empty) summed per
// product, ordered by product group: CODIGO, NOME, SAIDA, CUSTO, CLASSE.
ReportData SaidasCentroCusto(TLogon& logon, const QDate& de, const QDate& ate, const QString& centro);

// ---- Client sales

struct FiltroCliente {
    QString cliente;         // client code as typed
    qint64 caixaDe = 0, caixaAte = 0;
    bool analitico = false;  // one line per sale row; else one line per product
    bool somenteCorrente = false;  // only rows whose history begins with "*C"
    QString produto;         // "0": every product
};
// The receipt rows of one client in a range of cash periods: CAIXA, DATA, NOME,
// VALOR (unit), SAIDA (quantity), TOTAL, NUMERO (running number, the order of the
// lines). A product line of the summary adds quantity x price row by row and
// keeps the unit value, period and date of its latest sale.
ReportData MovimentoCliente(TLogon& logon, const FiltroCliente& f);

struct SomaForma {
    int codigo = 0;
    QString nome;
    Decimal valor;
};
struct ListagemRecibos {
    // NFISCAL, NOME (client name of the title), EMISSAO, CODIGO, PRODUTO, QUANT,
    // VALOR, TOTAL; by receipt number as a number, then in the order written.
    ReportData linhas;
    QList<SomaForma> formas;  // per payment form, summed from the receivable rows
};
// The sales of one client issued de..ate (only receipts with a title of form
// `forma` when it is not 0): each receipt's items once, however many titles
// (forms of payment, change) it has.
ListagemRecibos Recibos(TLogon& logon, qint64 cliente, const QDate& de, const QDate& ate, int forma);
// The per-form text: name in 10, a blank, the sum "0.00" right-aligned in 8, two
// blanks, for every form whose sum is above 0.
QString TextoFormas(const QList<SomaForma>& formas);

// The cover charges (SERVICO type 2) of the periods de..ate: CAIXA, DATA, CONTROLE, VALOR.
ReportData Couver(TLogon& logon, qint64 de, qint64 ate);

// ---- Cash audit lists

// Opening floats of the periods de..ate, by date: DATA, CAIXA, ABERTURA.
ReportData Aberturas(TLogon& logon, qint64 de, qint64 ate);
// Withdrawals and top-ups of the periods de..ate with their period's date:
// CAIXA, DATA, TERMINAL, HISTORICO, DC, VALOR.
ReportData Sangrias(TLogon& logon, qint64 de, qint64 ate);
// The program and cash-period log, newest first; the latest 50 when `resumido`.
ReportData Historico(TLogon& logon, bool resumido);

// Lists for the selection windows: "00003 - NAME" suppliers, "000005  -  NAME" customers,
// "0002  -  NAME" cost centres (GENERO).
QStringList Fornecedores(TLogon& logon);
QStringList Clientes(TLogon& logon);
QStringList Generos(TLogon& logon);
// "00 Todos " then "01 Dinheiro", ... (FORMAPAGA by CD).
QStringList FormasPagamento(TLogon& logon);

}  // namespace Auditoria

// ---- The page reports (each laid out in the file named after it)

// `fornecedor`: the chosen item; `periodo`: "PERIODO " + first + " A " + second.
BandReport TFormBalFor(const QString& fornecedor, const QString& periodo);
// `precoTitulo`: "CUSTO", "VALOR" or "MEDIO"; `periodo`: "Periodo de " + first + " a " + second.
BandReport TFormBalCliQui(const QString& cliente, const QString& periodo, const QString& precoTitulo);
BandReport TFormBalCenQui(const QString& centro, const QString& periodo);
// `cliente`: client code + " - " + name.
BandReport TFormFicCliQui(const QString& cliente);
BandReport TFormDebQui(const QString& periodo, const QString& cliente, const QString& textoFormas);
BandReport TFormRelCouQui(const QString& periodo);
BandReport TFormListAberQui(const QString& faixa);
BandReport TFormListSangQui(const QString& faixa);
BandReport TFormHistQui();
// The login log: asks whether to list only the latest 50 events, then previews it.
void AbreHistorico(QWidget* parent);

namespace Auditoria {
// A totalled column of campoA x campoB, shown with the picture.
ReportColumn ColunaProduto(const QString& titulo, const QString& campoA, const QString& campoB, const QString& picture,
                           double larguraMm);
// A date column in the short format "dd/mm/yy".
ReportColumn ColunaData(const QString& titulo, const QString& campo, double larguraMm);
// A number column through the picture; `soma` totals it.
ReportColumn ColunaNumero(const QString& titulo, const QString& campo, const QString& picture, double larguraMm,
                          bool soma = false);
}  // namespace Auditoria
