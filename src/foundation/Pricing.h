#pragma once
#include "platform/Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The price of an item: the price rule of a product, sizes, fractions of two to
// four flavours (kits among them) and the add-on list. The comanda page, the
// counter sale and the delivery order price the same way; where their screens
// differ, the screen is named.

struct Produto;  // foundation/ProductCode.h

enum class Tela { Comanda, Balcao, Delivery };

// Bit of OpcoesSCC4: a fraction costs its highest flavour price instead of the average.
constexpr int kFracaoMaiorPreco = 64;

// The price rule: CUBAGEM (the promotional price) while the promotion is on and
// CUBAGEM is not 0, else VALOR; two decimals, as the price field shows it.
Decimal PrecoProduto(const Produto& p, bool promocao);

// The price of a size, chosen by the first character of a size list entry
// ("1 FAMILIA"): 1 VFAMILIA, 2 VALOR, 3 VGRANDE, 4 VPEQUENA, 5 PESO. Any other
// character: nullopt, the price field keeps what it shows. No promotion here.
std::optional<Decimal> PrecoTamanho(const Produto& p, const QString& entrada);
// The price of a product as launched with the size list on `entrada`: the size's
// price while the screen shows the list (`listaVisivel`), else the price rule.
Decimal PrecoComTamanho(const Produto& p, const QString& entrada, bool promocao, bool listaVisivel);
// The size name of an entry: characters 2 to 16, trimmed ("FAMILIA").
QString NomeTamanho(const QString& entrada);
// The same, in place (a report asks it of every row).
QStringView NomeTamanho(QStringView entrada);
// The size list: one entry per MOEDA row, MOEDA + " " + LOCAL, in MOEDA order.
QStringList EntradasTamanho();

// What a pricing step proposes for the item's fields.
struct Preco {
    std::optional<Decimal> valor;    // nullopt: the price field keeps what it shows
    bool semPreco = false;           // no flavour has a price: empty the price field
    std::optional<QString> cozinha;  // kitchen printer; nullopt: the field keeps its own
    bool mostraTamanhos = false;     // the size list is visible afterwards
    bool focoTamanhos = false;       // ... and takes the focus
    QStringList mensagens;           // notices to show, in order

    // The price field's text: "35,00", or empty when there is no price.
    QString Texto() const;
};

// How a fraction ("/12/7/") is priced on a screen.
struct OpcoesFracao {
    int kits = 0;                  // flavours 1 to kits may be kits ("*" + a KITMASTER code)
    bool mostraLista = true;       // a flavour with sizes makes the size list visible
    int saborSemFoco = 0;          // the flavour (1-4) that shows the list without focusing it
    bool valorSoPrimeiro = false;  // without a size only the first flavour's VALOR counts
    bool maiorPreco = false;       // the highest flavour price instead of the average
    bool listaVisivel = false;     // the size list is visible before pricing
    QString tamanho;               // its selected entry

    // Pricing when the code is resolved: the size list was hidden and selects its first entry.
    static OpcoesFracao Entrada(Tela tela, int opcoesSCC4, const QString& primeiroTamanho);
    // Pricing again when the size list is left (or the price button runs).
    static OpcoesFracao SaidaTamanho(Tela tela, int opcoesSCC4, const QString& tamanho, bool listaVisivel);
};

// The up to four flavours of a fraction code, by position (a missing one is empty).
// Only characters 2 to 21 are read, and a flavour counts only when a "/" closes it:
// "/12/7" holds the single flavour 12.
struct Sabores {
    QString codigo[4];
};
Sabores SaboresFracao(const QString& codigo);

// Looks up each flavour (six-digit rule; a kit where allowed) and prices the
// fraction: the average of the flavour prices above 0, or the highest with
// maiorPreco. A flavour not found counts 0 and gets its notice; when no flavour
// has a price the answer is semPreco with a notice, never a division by zero.
Preco PrecificaFracao(const QString& codigo, const OpcoesFracao& opcoes);

// The size list was left (the price button): a fraction is priced again for the
// size now chosen; any other code takes the chosen size's price of `ultimo`, the
// product row the code field last read (nullptr: nothing changes).
Preco PrecoSaidaTamanho(Tela tela, const QString& codigoCampo, const Produto* ultimo, const QString& tamanho,
                        bool listaVisivel, int opcoesSCC4);

// Notice of a fraction none of whose flavours has a price.
QString MensagemFracaoSemPreco();

// One row of the add-on list `Acompanha`.
struct LinhaAcompanha {
    QString X;               // "X": offered, not chosen; empty: chosen
    QString Produto;         // the add-on's text as listed
    Decimal Valor;           // its price
    int Codigo = 0;          // complement code of a touch button; 0 for rows of the code field
    std::optional<int> Cod;  // add-on code that the confirmation writes; empty here

    bool Escolhido() const { return X != QLatin1String("X"); }
};

// The add-ons offered with a product, all unchosen: one row per complement of
// its group (COMPLEMENTO.GRUPO = classe: "NOME 2,50" and its price), then one
// per accompaniment of the code (ACOMPANHA.CODIGO = codigo, no price). Texts are
// cut to `largura` characters (20 on the comanda page, 35 on the delivery order).
QList<LinhaAcompanha> AcompanhamentosOferecidos(int classe, const QString& codigo, int largura);

// The add-on list of an item being entered.
class Acompanha {
public:
    explicit Acompanha(int largura = 20) : largura_(largura) {}

    QList<LinhaAcompanha> linhas;

    void Esvazia() { linhas.clear(); }
    void Oferece(const QList<LinhaAcompanha>& oferecidos) { linhas += oferecidos; }
    // A typed add-on: chosen, no price. A blank text adds nothing (answers false).
    bool Inclui(const QString& texto);
    // Double click or space on a row: "X" <-> chosen.
    void Alterna(int linha);
    // The add-on total: Valor over the chosen rows.
    Decimal Total() const;
    // Confirmation: the rows still marked "X" are dropped.
    void RetiraNaoEscolhidos();

private:
    int largura_;
};
