#pragma once
#include "platform/Decimal.h"

#include <QList>
#include <QString>
#include <optional>

// The money of the closing dialog as plain code: the dialog hands over what it
// read and what the cashier typed, and shows what comes back. Every amount is
// rounded to cents where the dialog shows it, so the shown values are the ones
// added and recorded.

// One item row (or group) of the comanda: quantity and unit price. Rows with the
// same non-empty `grupo` print as one receipt line, so their quantities are added
// before the line's value is rounded (the items sum then equals the receipt's).
struct ItemTotal {
    Decimal quant;
    Decimal valor;
    QString grupo;
};

// The receipt's grouping of item rows: whole and fractional quantities apart, then
// code, name and price to the cent.
QString GrupoCupom(const QString& codigo, const QString& nomep, const Decimal& quant, const Decimal& valor);

// One form of payment of the payment list, in order of code.
struct LinhaPagamento {
    int cod = 0;      // FORMAPAGA.CD
    QString tipo;     // the first 19 characters of the form's name
    Decimal valor;    // amount received in this form (0 when none)
    QString bx;       // "S" settled at the sale, "N" left open as a receivable
};

struct EntradaTotais {
    QList<ItemTotal> itens;
    Decimal consumacaoMinima;          // Consumacao.INI line 0 (0: none)
    bool taxa = true;                  // CABMESA.TAXA is not "N"
    bool couver = true;                // CABMESA.COUVER is not "N"
    Decimal percentualServico;         // setup.INI line 1 or as typed
    // The service amount as typed over (Edit28); nullopt: the computed one.
    std::optional<Decimal> valorServico;
    Decimal couvertPorPessoa;          // setup.INI line 2 or as typed
    int pessoas = 1;                   // CLIMESA; 0 or less counts 1
    Decimal desconto;
    Decimal adiantamento;              // CABMESA.VALOR
    Decimal delivery;                  // CABMESA.DELIVERY as stored (markers 1 and 0,01 mean no fee)
    // CABMESA.DELYTAXA, the fee typed in the dispatch: a fee equal to a marker is a real fee.
    std::optional<Decimal> delyTaxa;
    QList<LinhaPagamento> pagamentos;
    int opcoesScc4 = 0;
    int opcoesScc5 = 0;
};

struct Totais {
    Decimal somaItens;          // the items as they add up
    Decimal totalItens;         // Label5: the items, raised to the minimum when it applies
    Decimal consumacao;         // minimum - items when the minimum applies, else 0
    bool minimoAplicado = false;
    Decimal servico;            // Label14 / Edit28
    Decimal couvert;            // Label19
    Decimal taxaEntrega;        // Label37: 0 for the markers
    bool mostraEntrega = false; // the fee labels are shown (no marker)
    Decimal desconto;
    Decimal adiantamento;
    Decimal aPagar;             // Label15: items + fee + couvert + service - discount - advance
    int pessoas = 1;
    Decimal porPessoa;          // Label22: amount to pay / people
    Decimal recebido;           // the sum of the payment lines
    bool troco = false;         // Label7: "Troco" when received exceeds the amount to pay, else "Falta"
    Decimal diferenca;          // Label8: missing amount or change, never negative
    bool camposFixos = false;   // SCC4 bit 32: percentage, people and couvert cannot be changed
    bool mostraPorPessoa = true;// SCC5 bit 4096 clear: the receipt prints the per-person line

    QString RotuloDiferenca() const { return troco ? QStringLiteral("Troco") : QStringLiteral("Falta"); }
    // What a discount may take off: the bill before it (items, delivery fee, couvert,
    // service) less what was paid in advance; never below 0.
    Decimal Descontavel() const;
    // The refusal of a discount that takes off more than that, naming "Descontos"
    // (a negative one as well); empty when it fits.
    QString RecusaDesconto() const;
    Decimal Troco() const { return troco ? diferenca : Decimal(); }
    // The "Consumacao Minima R$ ..." note of Label39 (empty when no minimum is set).
    QString NotaMinimo(const Decimal& minimo) const;
};

Totais CalculaTotais(const EntradaTotais& entrada);

// The items as the bill adds them: the rows of one receipt group (the same non-empty
// `grupo`) add their quantities before the line is rounded to the cent, any other row
// is a line of its own. nullopt when a line or the sum passes what a NUMERIC column
// holds: no sale can record it.
std::optional<Decimal> SomaItens(const QList<ItemTotal>& itens);
// The items total charged: the items, raised to the minimum consumption (to the
// cent) when the minimum is above them.
Decimal TotalItens(const Decimal& somaItens, const Decimal& consumacaoMinima);

// A fee stored as DELIVERY is charged unless it is one of the markers (1, 0,01).
Decimal TaxaEntrega(const Decimal& delivery, const std::optional<Decimal>& delyTaxa = std::nullopt);

// A typed amount of the dialog (service, discount, couvert): a number with the
// decimal comma (or a lone "."), rounded to cents. A text that is no number gives
// nullopt and, in erro, the notice the dialog shows.
std::optional<Decimal> LeValor(const QString& texto, QString* erro = nullptr);
// The service amount field (Edit28): refused with its own notice when no number.
std::optional<Decimal> LeValorServico(const QString& texto, QString* erro = nullptr);
