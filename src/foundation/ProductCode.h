#pragma once
#include "platform/Decimal.h"
#include "foundation/Pricing.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What a text typed or picked into a product code field means: a product code
// (short numbers padded to six digits, bar codes as typed), a scale label, a
// fraction, a kit, the product search or a command; and the product row it names.

// A product as the code field reads it.
struct Produto {
    QString codigo, nome, clas, composicao;
    int classe = 0;
    Decimal valor, cubagem, peso, vfamilia, vgrande, vpequena;

    // Sold by size: VGRANDE, VFAMILIA or VPEQUENA above 0.
    bool TemTamanhos() const;
    bool Composto() const { return composicao == QLatin1String("S"); }
};
// The product whose CODIGO is exactly `codigo`; nullopt when there is none.
std::optional<Produto> LeProduto(const QString& codigo);

// A kit (KITMASTER) named by a fraction flavour or a counter-sale code "*code".
struct Kit {
    QString codigo, nome, impfiscal;
    Decimal valot;
};
std::optional<Kit> LeKit(const QString& codigo);

// A whole number as the code rules read one: optional sign and digits, within
// the 32-bit integer range (so a 13-digit bar code is no whole number).
bool EhInteiro(const QString& texto, qint64* valor = nullptr);
// A whole number written with at least six digits ("12" -> "000012",
// "0001234567" -> "1234567"); any other text trimmed.
QString SeisDigitos(const QString& codigo);
// As SeisDigitos only for texts shorter than 6 characters: "1234567" stays as typed.
QString SeisDigitosCurto(const QString& codigo);

// Scale labels, EAN-13: "2" + 4-digit product code + 2 ignored characters +
// 5-digit amount in cents + check digit.
bool EhEtiqueta(const QString& codigo);
// The label's product code, six-digit rule: "2012300012349" -> "000123".
QString CodigoEtiqueta(const QString& etiqueta);
// The label's amount (characters 8 to 12 / 100); nullopt when they are no number.
std::optional<Decimal> ValorEtiqueta(const QString& etiqueta);
// Weight sold = amount / price, three decimals; nullopt for a price of 0.
std::optional<Decimal> QuantidadeEtiqueta(Decimal valor, Decimal preco);
// A quantity as the quantity field shows it: "#0.000" right-aligned in 8 columns.
QString TextoQuantidade(Decimal quantidade);
// The quantity field when it is left: 0 or no number becomes 1.
Decimal QuantidadeDigitada(const QString& texto);
// The largest quantity an item takes: what the 8 columns of "#0.000" hold.
inline const Decimal kQuantidadeMaxima = Decimal::FromMilli(9999999);
// The quantity field at confirmation: empty is 1; letters, 0 and a quantity
// above kQuantidadeMaxima or below 0 are refused, `erro` telling why.
std::optional<Decimal> QuantidadeCampo(const QString& texto, QString* erro);

// A fraction as the fractions dialog builds it from its flavour fields.
struct Fracao {
    int sabores = 0;   // flavours filled
    QString codigo;    // "12" for one flavour, "/12/7/" for two, ...
    QString linha;     // "1/2-CALABRESA 1/2-MUSSARELA"; empty with no flavour
};
// The longest combined code: it lands in ESTFIC.CODIGO.
constexpr int kTamanhoCodigoFracao = 14;
// codigos and nomes hold the flavour fields and their names; blank fields are
// skipped, so a gap between flavours leaves no empty code.
Fracao MontaFracao(const QStringList& codigos, const QStringList& nomes);
// The display text a fraction item carries (DescricaoEscolhida): its line and
// CR LF; empty with no flavour.
QString DescricaoFracao(const Fracao& f);
// A fraction code typed straight into a code field ("/2/4/") named as the
// fractions dialog names the same flavours: each flavour by its product's name
// (a kit's name for a "*" flavour; the code itself when nothing has it).
QString DescricaoFracaoDigitada(const QString& codigo);

// Sizes in item names: an item sold by size carries the size's name before its
// own, on the comanda row, the kitchen ticket, the pre-bill, the receipt and the
// sale rows, so the kitchen knows how much to make ("GRANDE  PIZZA CALABRESA",
// "PEQUENA  1/2-CALABRESA 1/2-MUSSARELA"). The counter's list and kitchen queue
// separate them with "-" ("GRANDE-PIZZA"), its per-item ticket with a blank.
inline const QString kSeparadorTamanho = QStringLiteral("  ");
// `nome` with the size of the size list entry `entrada` ("3 GRANDE") before it,
// on one line (a trailing line break of `nome` is dropped).
QString NomeComTamanho(const QString& entrada, const QString& nome,
                       const QString& separador = kSeparadorTamanho);
// Whether an item of `codigo` is sold by size: the product row the code field
// read has a size price (Produto::TemTamanhos), or, for a fraction, one of its
// flavours has (kits have none). A fraction's flavours are read; throws SqlError.
bool VendidoPorTamanho(const QString& codigo, const Produto* produto);
// The size a stored item name was launched with: the entry of the size list
// `tamanhos` ("3 GRANDE") whose name begins `nome`, followed by a separator
// above ("GRANDE  PIZZA", "GRANDE-PIZZA"); empty when none.
QString TamanhoDoNome(const QString& nome, const QStringList& tamanhos);
// The name a sale's stock row gives its item, as its receipt printed it: the rows
// of a fraction and of an item sold by size keep that name, size and all, in
// HISTORICO ("GRANDE  PIZZA CALABRESA"); any other row is named by its product
// (`nomeProduto`, empty when none has its code).
QString NomeVendido(const QString& codigo, const QString& historico, const QString& nomeProduto,
                    const QStringList& tamanhos);

// The dialogs the code field opens. Each answers what the user chose, empty when
// the dialog was closed without a choice.
struct EscolhaFracao {
    QString codigo;     // "/12/7/" (or a single code), CodigoEscolhido of TFormFracao
    QString descricao;  // "1/2-CALABRESA 1/2-MUSSARELA\r\n", DescricaoEscolhida
};
using EscolheProduto = std::function<QString()>;       // TFormLcPro
using EscolheFracao = std::function<EscolhaFracao()>;  // TFormFracao

// Opens the product lookup. CodigoEscolhido and DescricaoEscolhida are cleared
// first, so a dialog closed without a choice leaves nothing of an older one.
QString PesquisaProduto(const EscolheProduto& escolhe);
// Opens the fractions dialog, clearing the shared choice values first.
EscolhaFracao PedeFracao(const EscolheFracao& escolhe);

// What the screen knows when its code field is left.
struct ContextoCodigo {
    Tela tela = Tela::Comanda;
    bool promocao = false;    // SpeedButton6 reads "Promoção Ativada"
    int opcoesSCC4 = 0;       // OpcoesSCC4
    QString primeiroTamanho;  // first entry of the size list ("1 FAMILIA")
    EscolheProduto escolheProduto;
    EscolheFracao escolheFracao;
};

// The resolution of a code field. The window selects the size list's first
// entry, then shows what this holds: the code field takes `codigo`; the other
// fields change only where a value is given.
struct ItemCodigo {
    enum class Tipo {
        Nada,      // empty code, or a dialog closed without a choice: nothing more
        Pesquisa,  // the product lookup answered `codigo`: the field keeps the focus, the name is emptied
        Cozinha,   // "C" on the comanda page: print the pending kitchen orders
        Produto,   // a product (also from a scale label)
        Kit,       // counter sale: "*" + a kit code
        Fracao,    // a fraction of two to four flavours
        Recusado,  // not resolved: show the notices, the field keeps the focus
    };
    Tipo tipo = Tipo::Nada;
    QString codigo;                         // code field, and the code the item row stores
    QString nome;                           // product name, or the fraction's display text
    Preco preco;                            // price, kitchen printer, size list, notices
    std::optional<Decimal> quantidade;      // the scale label's weight (delivery: 1)
    QList<LinhaAcompanha> acompanhamentos;  // offered add-ons, all marked "X"
    std::optional<Produto> produto;         // the product row read (size pricing uses it)

    bool Resolvido() const { return tipo == Tipo::Produto || tipo == Tipo::Kit || tipo == Tipo::Fracao; }
    QStringList Mensagens() const { return preco.mensagens; }
};

// Resolves the text of a code field when it is left. Database failures throw SqlError.
ItemCodigo ResolveCodigo(const QString& texto, const ContextoCodigo& contexto);

// The notice for a code that names no product, as each screen words it.
QString MensagemNaoLocalizado(Tela tela);
// The notice for a scale label whose product has no price.
QString MensagemEtiquetaSemPreco(const QString& codigo);
