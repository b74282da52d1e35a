#pragma once
#include "closing/ItensComanda.h"
#include "platform/Decimal.h"

#include <QList>
#include <QString>
#include <optional>

class QWidget;
class TLogon;

// Whole-comanda maintenance: the deletion audit row, deleting and reopening a comanda.

// One LOG row (the deletion audit that the cash reports read): HORA now, CAIXA the
// open period at this moment (0 when none), MOTIVO cut to 19 and ACAO to 38
// characters. Joins the caller's transaction. Throws SqlError.
// `doCaixa` false: a trace that is no cancellation leaves CAIXA empty, so no cash
// period's reports list it.
void GravaLog(TLogon& logon, const QString& operador, const QString& motivo, const QString& acao, bool doCaixa = true);

// The header of an open comanda as the deletion and the advance payment read it.
struct CabecalhoComanda {
    qint64 id = 0;
    Decimal antecipado;      // VALOR: paid in advance so far
    QString formaAntecipado; // PAGAMENTOANTI
    int vendedor = 0;
    qint64 cliente = 0;
};
// Nullopt when the comanda has no CABMESA row. Throws SqlError.
std::optional<CabecalhoComanda> LeCabecalho(const QString& mesa, TLogon& logon);

// One stored MESA row, for the deletion note.
struct ItemExcluido {
    Decimal quant;
    Decimal valor;
    QString nomep;
};

enum class Exclusao {
    Excluida,
    NaoLocalizada,     // no header: nothing deleted, no LOG row
    AntecipadoMudou,   // the advance is no longer the one the user confirmed: nothing deleted
    CaixaFechado,      // it holds an advance and no cash period is open to book its return: nothing deleted
};

struct ResultadoExclusao {
    Exclusao estado = Exclusao::NaoLocalizada;
    Decimal antecipado;              // the advance the comanda held
    QList<ItemExcluido> itens;       // its item rows as stored, before the deletion
};

// Deletes a comanda in one transaction: its header, items, add-ons and kitchen
// rows, and writes its LOG row ("Cmd Excl :", naming the advance when it held
// one). An advance is booked and given back in cash in the open period
// (DevolveAntecipado, on terminal NumTerminal, dated DataCaixaAtual), so the money
// taken stays in the records. `antecipadoConfirmado` is the advance the user agreed
// to give back. Conflicts and other database errors throw SqlError (nothing is
// then deleted).
ResultadoExclusao ExcluiComanda(const QString& mesa, const QString& motivo, const QString& operador,
                                Decimal antecipadoConfirmado, TLogon& logon);

// The deletion note, shown in the text preview.
QStringList NotaExclusao(const QString& mesa, const QString& garcom, const QString& motivo, bool listaItens,
                         const QList<ItemExcluido>& itens);

// Puts a pre-billed comanda back to open (STATUS 0); the rows touched. Throws SqlError.
int ReabreComanda(const QString& mesa, TLogon& logon);

// The commands of the service screen (its "Excluir Comanda" and "Reabrir Comanda"),
// rights included: a set SCC4 bit skips the supervisor, else the supervisor dialog
// decides; a refusal is shown here. Each answers whether the comanda changed.
bool ComandoExcluiComanda(const QString& mesa, QWidget* parent);
bool ComandoReabreComanda(const QString& mesa, QWidget* parent);
// "Excluir Item da Comanda": `valor` and `nomep` are the item selected on the
// screen, shown by the dialog. "Transferir Produtos": the source is preset.
// Each answers whether rows changed.
bool ComandoExcluiItem(const QString& mesa, Decimal valor, const QString& nomep, QWidget* parent);
// The same with the clicked item's whole group key: the dialog starts on that group.
bool ComandoExcluiItem(const QString& mesa, const ItemClicado& item, QWidget* parent);
bool ComandoMudMes(const QString& mesa, QWidget* parent);
// "Troca de Mesa": a set SCC4 bit 8 skips the supervisor, else the supervisor's
// bit 4096 decides; answers whether tables were moved.
bool ComandoMudaMesa(const QString& mesa, QWidget* parent);

// Texts shared by the dialogs of the closing subsystem.
inline const QString kComandaNaoLocalizada = QStringLiteral("|     Comanda não Localizada      |");
