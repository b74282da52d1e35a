#pragma once
#include <QString>

class TLogon;
namespace LeituraEmBloco {
class Linha;
}

// The mark of a kind of pack, kept in its one-row table (TX, VEZ, CRIADO): the
// transaction from which every write it depends on is logged, and the database's
// creation date when that was so. A database restored from a backup numbers its
// transactions afresh under another creation date: its packs and log mean nothing
// until they start over. The row is also the lock that lets one terminal at a
// time keep packs.
namespace MarcoPacotes {

// Writes the mark once, after its trigger exists.
void Marca(TLogon& logon, const QString& tabela);

// A condition on a pack (alias `p`): a mark of this database's life exists,
// meeting `tambem` on its alias `k` when given.
QString DestaVida(const QString& tabela, const QString& tambem = {});

// A select, inside the reader's snapshot, of what keeping a pack read in it
// depends on; its row read by Le.
QString Estado(const QString& tabela);
struct Lido {
    qint64 oat = 0;     // every transaction still active when the snapshot began is at least this one
    qint64 marco = -1;  // -1: no mark
    bool outraVida = false;
    // After a restore the log starts over (Recomeca); otherwise a pack is kept
    // only once every write begun before the log existed has ended.
    bool PodeGuardar() const { return !outraVida && marco >= 0 && oat > marco; }
};
Lido Le(const LeituraEmBloco::Linha& l);

// After a restore: the packs and the log rows of the old numbering go (the
// deletes `esvazia`), and no pack is kept until every write begun before this has
// ended. Two terminals at once: one meets an update conflict. Throws SqlError.
void Recomeca(TLogon& logon, const QString& tabela, const QStringList& esvazia);

// Drops a trigger of an earlier layout and sets every pack of this kind aside:
// the next keeper starts over, as after a restore, and keeps nothing until every
// write begun under that trigger has ended. Throws SqlError.
void Descarta(TLogon& logon, const QString& tabela, const char* gatilho);

// Inside the caller's transaction: the lock of one terminal keeping packs (a
// second one meets an update conflict). Throws SqlError.
void Reserva(TLogon& logon, const QString& tabela);

}  // namespace MarcoPacotes
