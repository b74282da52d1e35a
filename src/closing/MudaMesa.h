#pragma once
#include "platform/Decimal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TLogon;

// Moving a table to another name, or merging up to five tables into one open
// table: items, the first table's kitchen-monitor rows and the advance payments
// go to the target and the sources' headers disappear. No LOG row is written.

// One unit of the first source as the transfer note lists it (quantity 1).
struct UnidadeOrigem {
    QString codigo;
    Decimal valor;   // unit price
    QString nomep;
    int vend = 0;
    qint64 id = 0;   // the MESA row it comes from
};

// The first source's items, one entry per whole unit of each row (a row of 3
// gives three, one of 0,5 none). Nullopt when the table has no header. Throws SqlError.
std::optional<QList<UnidadeOrigem>> UnidadesDaOrigem(const QString& mesa, TLogon& logon);

// True when the name has an open header. Throws SqlError.
bool MesaTemCabecalho(const QString& mesa, TLogon& logon);

enum class AberturaDestino {
    Aberta,     // a new header was written
    JaAberta,   // it had one, or another terminal wrote it first: that one stands
    NomeLongo,  // the name does not fit CABMESA.MESA: nothing written
    EmBranco,   // no name: nothing written
};
// Opens the target in its own commit: CLIENTE 1, TAXA and COUVER "N", time and
// date of `agora`. Throws SqlError on other failures.
AberturaDestino AbreDestino(const QString& mesa, const QDateTime& agora, TLogon& logon);

enum class Troca {
    Feita,
    DestinoEmBranco,     // refused before anything was read
    DestinoIgualOrigem,  // a source names the target: refused before anything was read
    DestinoNaoAberto,    // the target has no header (or lost it meanwhile): nothing changed
    Conflito,            // other terminals kept writing the same rows: nothing changed
};

struct ResultadoTroca {
    Troca estado = Troca::DestinoNaoAberto;
    Decimal antecipado;   // the sources' advances added to the target
    int itens = 0;        // MESA rows moved
};

// Moves every source (blank ones skipped, a repeated name once) onto the target
// in one transaction: the rows read are moved by ID, each source header is
// claimed by its ID first (so a launch or a closing on it at the same moment
// either comes before and is moved, or fails), and the target's VALOR grows by
// the sources' advances. A write conflict with another terminal retries on fresh
// reads, then answers Conflito. Other database errors throw SqlError (nothing is
// then changed). With `abreDestino` a target without a header is opened in the
// same transaction (as AbreDestino opens it, at that moment, with the waiter of
// the first source that has one); without it such a target answers DestinoNaoAberto.
ResultadoTroca TrocaMesa(const QStringList& origens, const QString& destino, TLogon& logon,
                         const std::optional<QDateTime>& abreDestino = std::nullopt);

// The transfer note. `origens` are the five source fields as they stand.
QStringList NotaTroca(const QStringList& origens, const QString& destino, const QString& motivo,
                      const QList<UnidadeOrigem>& unidades, const QString& garcom = QString());

// Tests only: runs inside TrocaMesa after its reads and before its writes, where
// another terminal may write the same rows.
inline std::function<void()> TrocaMesaAntesDeGravar;
