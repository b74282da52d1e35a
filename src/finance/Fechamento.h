#pragma once
#include "platform/Decimal.h"
#include "platform/TextosRepetidos.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TLogon;

// The cash movement closing report of one period and terminal: what it reads
// (Le) and the text it prints (Monta), kept apart so the text can be checked
// against rows written by the real recorders without a window.
namespace Fechamento {

struct LinhaEstoque {
    QString codigo, historico;
    Decimal saida, valor;
};
struct Produto {
    QString nome;
    int classe = 0;
};
// Products by code. A year's lines look up a hundred thousand codes: a flat
// table of the codes' characters finds one in a probe, where a hash of strings
// waited for memory at every step.
class Produtos {
public:
    void reserve(qsizetype n);
    // A code inserted again replaces its product.
    void insert(const QString& codigo, const Produto& p);
    // Null when the code has no product.
    const Produto* find(const QString& codigo) const;
    Produto value(const QString& codigo) const;
    qsizetype size() const { return qsizetype(produtos_.size()); }

private:
    TextosRepetidos codigos_;
    std::vector<Produto> produtos_;
};
struct Servico {
    int tipo = 0;
    Decimal valor;
    QString controle;
};
struct Forma {
    int cd = 0;
    QString nome;
};
struct Titulo {
    QString nome;     // the customer's NOME
    QDate emissao;
    Decimal valor;    // VALOR3 when not 0, else VALOR; JUROS added
};
struct Lancamento {
    QString historico;
    Decimal valor;
};

// Everything the report reads of the period P on terminal T.
struct Dados {
    QList<Lancamento> despesas;          // DESPLOJA of P and T
    Decimal sangrias, reforcos;          // SANGRIA of P and T, DC "1" and other
    QList<Forma> formas;                 // FORMAPAGA in table order
    // Sale rows of ESTFIC of P and T: one per code, history and price, its
    // quantities summed, in the order first sold.
    QList<LinhaEstoque> estoque;
    Produtos produtos;                   // by code: the first product row with it
    QHash<int, QString> grupos;          // TIPOS: group number -> NOME
    QStringList tamanhos;                // the size list: MOEDA + " " + LOCAL, in MOEDA order
    // SERVICO of P and T: one sum per fee kind (1, 2, 9), each discount (6) a row
    // in the order written (a summed kind's place and controle carry nothing).
    QList<Servico> servicos;
    // RECARQ of P and T: VALOR + JUROS summed per DUPLICATA's first two characters.
    QList<Lancamento> recebimentos;
    QList<Titulo> titulos;               // RECARQ settled in P, every terminal
    QString data;                        // CONTDATA (or the first stock row) date, "dd/mm/yy"
    Decimal fundo;                       // ABERTURA
    QString operador;
    QList<std::pair<QString, QString>> log;  // OPERADOR, ACAO of P, every terminal
};

// Reads the report's rows in one snapshot. Throws SqlError.
Dados Le(TLogon& logon, int caixa, int terminal);

// One merged product line.
struct LinhaProduto {
    QString codigo, nome;
    Decimal quant, preco;
    int grupo = 0;
};
// The key that merges stock rows: the code (HISTORICO when blank) cut to 14,
// then the unit price in cents, then the size the row was sold in.
// Written into `chave`, whose room is kept from key to key.
void ChaveProduto(QString& chave, const QString& codigo, const QString& historico, const Decimal& valor,
                  QStringView tamanho);
// The code whose product gives a line's group: a fraction "/a/b/" answers its
// first flavour (six digits when a number); any other code itself.
QString CodigoGrupo(const QString& codigo);
// The stock rows merged by key, in the order first met. A row sold by size
// stored the item's name with its size (TamanhoDoNome): its line is that size's,
// named with it before the product's name, as the item was launched.
QList<LinhaProduto> LinhasProduto(const Dados& d);

struct Opcoes {
    bool completo = false;        // RadioGroup2 "Completo"
    bool duasLinhas = false;      // CheckBox2
    bool cancelamentos = false;   // CheckBox3
};
struct Cabecalho {
    QString empresa, endereco, cidade, estado;
    QString caixa;     // Edit1
    QString terminal;  // Edit17
};

// The report's lines.
QStringList Monta(const Dados& d, const Opcoes& o, const Cabecalho& c);

}  // namespace Fechamento
