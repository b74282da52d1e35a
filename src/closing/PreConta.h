#pragma once
#include "closing/Despacho.h"
#include "closing/ImpressaoNaoConfigurada.h"
#include "foundation/ValoresDigitados.h"
#include "platform/Decimal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class TLogon;

// The pre-bill of one comanda: the choices stored in its header, STATUS 1, and
// the text PreConta printed when the settings ask for it.

inline const QString kArquivoIngred = QStringLiteral("c:\\kestrom\\bares\\ingred.INI");

// The people at a table ("Cliente a mesa"), typed and written.
inline constexpr ValoresDigitados::Faixa kFaixaPessoas = ValoresDigitados::kContagem;

// What the pre-bill dialog hands to the confirmation, already normalised.
struct PedidoPreConta {
    QString mesa;                  // as stored ("000012")
    int pessoas = 1;
    bool couvert = false;
    bool servico = false;
    QString desconto = QStringLiteral("0");  // the percentage as typed (a number)
    bool delivery = false;
    int scc4 = 0;                  // option words of the company
    int scc5 = 0;
    QDateTime agora;               // the moment of the pre-bill
    // Delivery variant: what the dispatch window handed back.
    std::optional<Despacho> despacho;   // stored with the pre-bill when confirmed there
    QString entregador;            // EntregadorEscolhido ("" when not confirmed)
    QString controle;              // the dispatch control number
    QStringList observacoes;       // its five note lines
};

// What the pre-bill dialog proposes when it opens: setup.INI's service percentage
// ("10" without the file) and couvert per person ("#0.00"), and "S" to each
// question whose value charges something (a text that is no number charges nothing).
struct PropostaPreConta {
    QString percentualServico;
    QString couvertPorPessoa;
    bool servico = false;
    bool couvert = false;
};
PropostaPreConta PropoePreConta();

// One MESA row as the pre-bill reads it.
struct ItemPreConta {
    QString codigo;
    QString nomep;
    Decimal quant;
    Decimal valor;
};

// The item lines: rows of the same product, name and unit price summed into one
// line, whole quantities first, in code order; `total` receives their sum.
QStringList LinhasItens(const QList<ItemPreConta>& itens, int scc4, int scc5, Decimal* total);
// The column heading for the option words.
QString CabecalhoColunas(int scc4, int scc5);

// The people of the comanda for the dialog: CLIMESA, 1 when 0 or missing. Throws SqlError.
int PessoasDaComanda(const QString& mesa, TLogon& logon);
// The sum of quantity x unit price over the comanda's items. Throws SqlError.
Decimal TotalItens(const QString& mesa, TLogon& logon);

// Why the comanda cannot be pre-billed now, or empty: already pre-billed (unless
// bit 2 of SCC5), not found, remote orders pending, no name. Throws SqlError.
QString RecusaPreConta(const QString& mesa, int scc5, TLogon& logon);

// The text of the pre-bill as the comanda is stored now (inside the caller's
// transaction it sees the caller's writes). Throws SqlError, and
// PtBr::ConversionError when a charged service or couvert value of setup.INI is no number.
QStringList TextoPreConta(const PedidoPreConta& p, TLogon& logon);

// The discount percentage's refusal, or empty: a text that is no number, or a
// percentage outside 0 to 100, is refused rather than charged as no discount.
QString RecusaDesconto(const QString& desconto);

// Told when the pre-bill is stored and nothing printed: before the print set-up
// answers whether pre-bills print, or when the printout failed.
inline const QString kPreContaSemConfiguracao =
    AvisoImpressaoNaoConfigurada(QStringLiteral("A conferencia foi registrada"), QStringLiteral("da conferencia"));
inline const QString kPreContaNaoImpressa =
    QStringLiteral("  A conferencia foi registrada, mas nao foi impressa.  ");

struct ResultadoPreConta {
    QString recusa;         // not empty: nothing was written
    bool imprime = false;   // setup.INI asks for the printed pre-bill
    bool semConfiguracao = false;  // setup.INI does not say yet whether it prints
    QStringList texto;      // the pre-bill, when imprime
};

// Refuses, writing nothing, a discount that is no percentage of 0 to 100 and a count
// of people below 0 or past kFaixaPessoas, whatever the dialog passed.
// Checks the comanda again and writes the pre-bill in one transaction: people,
// couvert and service choices, STATUS 1; in the delivery variant also the
// pre-bill time, the marker DELIVERY 0.01, OBS and the dispatch. The text is built
// before the commit, so that a text that cannot be built writes nothing.
// Database errors other than conflicts throw SqlError.
ResultadoPreConta ConfirmaPreConta(const PedidoPreConta& p, TLogon& logon);

// The service screen's pre-bill command: bit 32 of the user's rights, JuntaMesa
// emptied, then the dialog for the comanda with Label24 = mesa + " - " + cliente.
// True when the dialog ran.
bool ComandoPreConta(const QString& mesa, const QString& cliente, QWidget* parent);
