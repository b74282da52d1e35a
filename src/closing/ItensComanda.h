#pragma once
#include "platform/Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// The kitchen states of an item row not yet sent to the kitchen (its printer
// number), as an SQL list for "cozinha in ...".
inline const QString kCozinhaPendentes = QStringLiteral("('1','2','3','4','5')");

class TLogon;

// Taking items off a comanda and moving items between tables. Each confirmation
// is one transaction over the item rows it read, by ID, so that two terminals
// working on the same items never duplicate or lose one.

// ---- Deleting items -----------------------------------------------------------

// One group of a comanda's item rows (same code, name, price, complement and
// waiter), as the deletion dialog lists it.
struct GrupoExclusao {
    QString mesa;
    // The grouping key as stored (nulls kept apart from empty texts): the
    // compensating row copies it whole so that it lands in this very group.
    QVariant codigo, nomep, valorBruto, compl_, vend;
    Decimal qtde;   // summed quantity on the comanda
    Decimal valor;  // unit price
    Decimal quant;  // marked for deletion; zero when unmarked

    QString Codigo() const { return codigo.toString(); }
    QString Nome() const { return nomep.toString(); }
    QString Garcom() const { return vend.isNull() ? QString() : vend.toString(); }
};

// The groups of a comanda in name order. Throws SqlError.
QList<GrupoExclusao> LeGruposExclusao(const QString& mesa, TLogon& logon);

// The item clicked on the service screen, by what its group is made of; an
// empty code and a negative waiter mean "not known".
struct ItemClicado {
    QString codigo, nomep, compl_;
    Decimal valor;
    int vend = -1;
};

// The group the clicked item belongs to: its whole key, else its name and price
// (the first such group); -1 when no group matches.
int GrupoDoItem(const QList<GrupoExclusao>& grupos, const ItemClicado& item);

// The deletion audit text of one group: comanda, quantity, amount and name, at most 38 characters.
QString AcaoExclusao(const GrupoExclusao& g);

enum class ExclusaoItens {
    Gravada,
    Superior,   // a group holds less than its marked quantity now: nothing booked
    Conflito,   // other terminals kept changing the rows: nothing booked
};
struct ResultadoExclusaoItens {
    ExclusaoItens estado = ExclusaoItens::Superior;
    QList<GrupoExclusao> grupos;  // Gravada: the groups booked, in order
};

// Books the marked groups in one transaction: per group a compensating row of
// the negative quantity and a LOG row (`operador`, `motivo`). The group's rows are
// claimed by ID first and their sum checked, so a racing deletion or closing makes
// one of the two give way. Zero rows among those read go as well. Errors other
// than conflicts throw SqlError (nothing is then booked).
ResultadoExclusaoItens ExcluiItens(const QList<GrupoExclusao>& grupos, const QString& motivo,
                                   const QString& operador, TLogon& logon);

// The deletion note of the booked groups.
QStringList NotaExclusaoItens(const QString& mesa, const QList<GrupoExclusao>& grupos, const QString& motivo);

// ---- Moving items ---------------------------------------------------------------

// One item row of the source table, as the move dialog lists it.
struct ItemOrigem {
    qint64 id = 0;
    QString codigo;
    Decimal quant;   // on the source when read
    QString nomep;
    Decimal valor;
    QVariant vend;
    Decimal tq;      // to move; zero when not chosen
};

// The item rows of a table in row order. Throws SqlError.
QList<ItemOrigem> LeOrigem(const QString& mesa, TLogon& logon);

// Whether the table has an open header. Throws SqlError.
bool MesaComCabecalho(const QString& mesa, TLogon& logon);

// Opens the target of a move (CLIENTE 1, no service, no cover, now) under the
// waiter of the table the items come from, so that its sale books him. Another
// terminal opening it at the same moment is no failure. Throws SqlError.
void AbreMesaDestino(const QString& mesa, const QString& origem, TLogon& logon);

enum class Mudanca {
    Movida,
    NadaEscolhido,  // no row with a quantity to move
    MesmaMesa,      // source and target are the same table
    SemDestino,     // blank target, "000000" or a name no table can have
    DestinoFechado, // the target has no header
    ItensMudaram,   // a row holds less than its quantity to move now: nothing moved
    Conflito,       // other terminals kept changing the rows: nothing moved
};
struct ResultadoMudanca {
    Mudanca estado = Mudanca::NadaEscolhido;
    QList<ItemOrigem> movidos;  // Movida: the rows moved, in order
};

// Moves the chosen quantities from `origem` to `destino` in one transaction: each
// source row is reduced relative to what is stored (never below zero) and a target
// row added; a source row left at zero goes. The target's header is claimed so
// that a closing of the target at the same moment cannot leave the rows behind.
// Errors other than conflicts throw SqlError (nothing is then moved).
ResultadoMudanca MoveItens(const QString& origem, const QString& destino, const QList<ItemOrigem>& itens,
                           TLogon& logon);

// The transfer note.
QStringList NotaTransferencia(const QString& origem, const QString& destino, const QString& motivo,
                              const QList<ItemOrigem>& movidos, const QString& garcom = QString());
// The names of the waiters of these codes, each once, in the order met ("ANA, JOAO");
// a name the database does not give is left out (the note is printed anyway).
QString NomesGarcons(const QList<QVariant>& codigos, TLogon& logon);

// Tests only: runs inside ExcluiItens and MoveItens after the rows are read and
// before they are written, where another terminal may act.
inline std::function<void()> ItensAntesDeGravar;
