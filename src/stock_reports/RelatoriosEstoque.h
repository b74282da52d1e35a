#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class TLogon;

// The rows of the stock reports, gathered from the stock card and the products
// as plain data; the report descriptions lay them out. Every function throws
// SqlError on a database failure.
namespace RelatoriosEstoque {

// The group lists of the report windows: "0000 - Todos" (or "000000-Todos"),
// then one item per group in code order, the code in `digitos` digits.
QStringList Grupos(TLogon& logon, int digitos, const QString& separador);
// The group a list item names: its first `digitos` characters as a number (0: all).
int GrupoEscolhido(const QString& item, int digitos);
// The group's name, empty when there is none.
QString NomeGrupo(TLogon& logon, int classe);

// ---------------------------------------------------------------- balance over a period

struct LinhaBalancete {
    QString codigo, nome, unidade;
    int fornecedor = 0;
    int classe = 0;
    Decimal valor, custo;
    Decimal anterior, entradas, saidas;
    Decimal Atual() const { return anterior + entradas - saidas; }
    Decimal Total() const { return Decimal::LineValue(Atual(), custo); }
};
// Products of the group (0: all) that moved between the dates, with the balance
// before the start (from 1 January 2001 on), ordered by group, then name.
QList<LinhaBalancete> Balancete(TLogon& logon, const QDate& inicio, const QDate& fim, int grupo);

// ---------------------------------------------------------------- minimum stock

struct LinhaMinimo {
    QString codigo, nome, unidade, impfiscal;
    int fornecedor = 0;
    int classe = 0;
    Decimal saldo, custo, minimo, valor;
    Decimal Sugestao() const { return minimo - saldo; }
};
// Products of the group (0: all) with a minimum whose balance is at or below it,
// ordered by group, then name.
QList<LinhaMinimo> EstoqueMinimo(TLogon& logon, int grupo);

// ---------------------------------------------------------------- movement listings

struct LinhaMovimento {
    QString codigo, nome, historico;
    std::optional<QDate> data;
    Decimal quantidade;  // the entry, or the exit in the exits listing
    Decimal valor;
    std::optional<qint64> nfiscal;
};
// The lines of a movement listing. A year's exits are over a million lines, so
// each is kept as numbers beside the texts it shares with others (a code, its
// name, a history: each kept once), and is made whole when it is read.
class ListaMovimentos {
public:
    // A line as kept: `codigo` numbers the code (and through it the name),
    // `historico` the history; `dia` is a Julian day, kSemData for none.
    struct Linha {
        qint64 quantidade, valor;
        qint32 dia, id, nfiscal;
        quint32 codigo, historico;
        bool temValor, temNota;
    };
    static constexpr qint32 kSemData = std::numeric_limits<qint32>::min();

    ListaMovimentos() = default;
    // Lines made one by one (a short listing, a test's).
    ListaMovimentos(const QList<LinhaMovimento>& linhas);
    // `nomeDoCodigo[c]` is the name of code c among `nomes`.
    ListaMovimentos(std::shared_ptr<const Linha[]> linhas, qsizetype total, QList<QString> codigos,
                    std::vector<quint32> nomeDoCodigo, QList<QString> nomes, QList<QString> historicos);

    qsizetype size() const { return total_; }
    bool isEmpty() const { return total_ == 0; }
    LinhaMovimento operator[](qsizetype i) const;

    class const_iterator {
    public:
        const_iterator(const ListaMovimentos* lista, qsizetype i) : lista_(lista), i_(i) {}
        LinhaMovimento operator*() const { return (*lista_)[i_]; }
        const_iterator& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const ListaMovimentos* lista_;
        qsizetype i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, total_}; }

private:
    std::shared_ptr<const Linha[]> linhas_;
    qsizetype total_ = 0;
    QList<QString> codigos_;
    std::vector<quint32> nomeDoCodigo_;
    QList<QString> nomes_, historicos_;
};

// Entry rows between the dates (note 0: every note), by product code.
ListaMovimentos Entradas(TLogon& logon, const QDate& de, const QDate& ate, qint64 nota);
// Exit rows between the dates (note 0: every note; an empty code: every product).
ListaMovimentos Saidas(TLogon& logon, const QDate& de, const QDate& ate, qint64 nota, const QString& codigo);

// The product movement card: the balance before the period, then one line per
// (date, receipt, history, entry) group inside it with the running balance.
struct LinhaFicha {
    std::optional<QDate> data;
    QString historico;
    QString nfiscal;  // the receipt number (PEDIDO) as text
    Decimal entrada, saida, saldo;
};
struct FichaMovimento {
    Decimal anterior;
    QList<LinhaFicha> linhas;
    Decimal entradas, saidas;
};
FichaMovimento Ficha(TLogon& logon, const QString& codigo, const QDate& de, const QDate& ate);

// ---------------------------------------------------------------- stock position

struct LinhaPosicao {
    QString codigo, nome;
    int fornecedor = 0;
    int classe = 0;
    Decimal estoque, custo, valor;
    bool composicao = false;
};
// Every product of the group (0: all) with its balance; with `somenteComEstoque`
// only those whose balance is not 0. Ordered by group, then name.
QList<LinhaPosicao> Posicao(TLogon& logon, int grupo, bool somenteComEstoque);
// The printed cells of a line: ATUAL, the price and TOTAL, and the value it adds to
// the totals (a composed product prints its stock negated and adds nothing).
struct CelulasPosicao {
    QString atual, preco, total;
    Decimal valor;
};
CelulasPosicao Celulas(const LinhaPosicao& l, bool venda);

struct LinhaValidade {
    QString codigo, nome, grupo, fornecedor, unidade;
    QDate validade;
    Decimal estoque, entradas, saidas, custo;
};
// Products whose validity is on or before the date and that still have stock on
// that date (stock rows after it do not count), by product code.
QList<LinhaValidade> Vencidos(TLogon& logon, const QDate& data);

struct LinhaProduto {
    QString codigo, nome, unidade;
    int classe = 0;
    Decimal valor;
};
// Products of the group (0: all): by group and name for the list, by group and
// code for the price table.
QList<LinhaProduto> Produtos(TLogon& logon, int grupo, bool porCodigo);

}  // namespace RelatoriosEstoque
