#pragma once
#include "foundation/Pricing.h"
#include "foundation/ProductCode.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TLogon;

// Confirming an item onto an open table or comanda (the confirm button of the
// comandas page, F2): checks what the entry fields hold, writes the MESA row, its
// add-ons and the header's time of the last launch in one transaction, and sends
// the per-item kitchen ticket when the settings ask for it.

// What the entry fields of the comandas page hold when the item is confirmed.
struct ItemComanda {
    QString mesa;        // Edit1: table or comanda
    QString garcom;      // Edit2: waiter code
    QString codigo;      // Edit3: product code ("*" composed, "/12/7/" fraction)
    QString quantidade;  // Edit4
    QString valor;       // Edit5: unit price without the add-ons
    QString cozinha;     // Edit6: kitchen printer ("0" none, "1"-"4", "5" printers 1 and 2)
    QString nome;        // Label9: product name, or a prompt while the code is unresolved
    QString tamanho;     // the size list's selected entry ("2 GRANDE")
    QList<LinhaAcompanha> acompanha;  // Acompanha, chosen and unchosen rows
    // The product row the code field last read (ItemCodigo::produto): its size
    // prices (a fraction's: its flavours') decide whether the size name goes
    // before the item's name.
    std::optional<Produto> produto;
    bool promocao = false;  // SpeedButton6 reads "Promoção Ativada"
};

// The moment and the period the confirmation works with.
struct ContextoLancamento {
    int caixa = -1;      // the screen's open period (CaixaAtual when -1)
    QDateTime agora;     // now when invalid
};

enum class FocoLancamento { Nenhum, Edit1, Edit2, Edit3, Edit4, Edit5 };

struct ResultadoLancamento {
    bool lancado = false;  // the item and its add-ons are stored
    // Refused or launched on a table: the screen runs its common end (table row
    // re-read, item list and map refreshed, Acompanha emptied, Label9 back to its
    // prompt, focus to Edit3). False when the confirmation stopped before it.
    bool fimComum = false;
    QStringList mensagens;  // notices to show, in order
    FocoLancamento foco = FocoLancamento::Nenhum;  // where the focus goes when stopped

    // Field values as the confirmation left them (written back by the screen).
    QString mesa;      // Edit1 in stored form
    QString garcom;    // Edit2: the waiter code as stored ("007" -> "7", "AB" -> "1")
    QString codigo;    // Edit3 (resolved here when it was not yet)
    QString nome;      // Label9: with the size name in front for a sized product
    QString valor;     // Edit5: price + add-ons ("22,5")
    QString cozinha;   // Edit6: a whole number ("0" otherwise)

    qint64 id = 0;               // MESA.ID of the stored item
    bool ticket = false;         // a per-item kitchen ticket was produced
    int pedido = 0;              // its order number (pedido.INI)
    QList<int> falharam;         // kitchen printers whose output failed: the item waits for them
    int caixa = 0;               // the period read inside the write
};

// Refusal texts.
QString MensagemCaixaFechadoLancamento();   // " Caixa Fechado   "
QString MensagemInformarAtendente();        // " Informar um Atendente   "
QString MensagemInformarProduto();          // " Informar um Produto   "
QString MensagemProdutoNaoLocalizado();     // "  Produto não Localizado  "
QString MensagemAtendenteNaoLocalizado();   // " Atendente não localizado....   "

// A quantity typed in the field captioned `legenda`: a text that is no number is
// refused naming the field, then the one quantity rule (QuantidadeCampo) checks
// its range; an empty field is 1. nullopt with *erro holding the refusal.
std::optional<Decimal> QuantidadeDigitada(const QString& legenda, const QString& texto, QString* erro);
// A price typed in the field captioned `legenda`, refused naming the field when
// it is no number or negative.
std::optional<Decimal> PrecoDigitado(const QString& legenda, const QString& texto, QString* erro);

// The waiter code as the item row stores it: a whole number without leading
// zeros, anything else "1" (the confirmation refuses such a code before).
QString GarcomNormalizado(const QString& garcom);

// The confirmation. The item, its add-ons, the header's HORA2 (and, with a
// per-item ticket, the header's waiter and the kitchen-monitor rows) are written
// in one transaction that first re-reads the open period and claims the table's
// open header; nothing is printed before the commit. Paper tickets go out after
// it; a printer that fails is told by the print routing and leaves the item
// pending for that printer (the batch kitchen command prints it later).
// The writes go through `logon`; an unresolved code is looked up with LeProduto,
// through the program's Logon.
ResultadoLancamento ConfirmaItem(const ItemComanda& item, const ContextoLancamento& contexto = {});
ResultadoLancamento ConfirmaItem(const ItemComanda& item, const ContextoLancamento& contexto, TLogon& logon);
