#pragma once
#include "foundation/CopiaVendas.h"
#include "platform/Relogio.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

class TLogon;
namespace LeituraEmBloco {
class Foto;
class Linha;
}

// A finished month's movement and sale rows of the stock card packed into one
// blob, with the code and day of its other rows: a year's report reads twelve
// blobs instead of a million and a half rows, which the engine hands out at over
// a microsecond each.
//
// A pack is only ever used when it holds exactly what the reader's snapshot sees
// of its month. Every change to a card row logs its month with the writing
// transaction's number (trigger ESTFIC_MES_L, in the writing transaction), and
// the row's place when its month is finished; a pack records the oldest
// transaction still active when its rows were read. A write the pack missed was
// active then or began later, so its number is at least that one: a visible log
// row of the month at or above it sends the reader to the rows, and the next
// packing of that month patches the rows at the logged places into its pack
// (or reads the month again when a log row names no place).
namespace PacotesEstoque {

// Tables, index, generator and trigger, in the order they are made.
QList<CopiaVendas::Passo> Passos();
// Writes, once, the transaction from which every card write logs its month (a
// write begun before the trigger existed logs nothing; no pack is made until
// every such write has ended).
void Marca(TLogon& logon);
QByteArray Assinatura();
// The month-logging triggers of earlier versions: the first missed some of the
// columns a pack now holds, the second logged no place for a finished month's
// row; the upgrade drops each with Descarta.
constexpr const char* kGatilhosAntigos[] = {"ESTFIC_MES", "ESTFIC_MES_T"};
// Drops an earlier trigger and sets every pack aside: the next packer starts
// over, as after a restore, and packs nothing until every write begun under the
// earlier trigger has ended.
void Descarta(TLogon& logon, const char* gatilho);

constexpr quint32 kNenhum = std::numeric_limits<quint32>::max();
// A card row with an entry or an exit, or a sale row; codes and histories are
// numbers into the pack's own lists (kNenhum: null).
struct Movimento {
    qint64 entrada, saida, valor;  // thousandths
    double custo;                  // the FLOAT cost as the client library widens it
    qint32 id, dia;                // dia: Julian day
    qint32 nfiscal, vendedor, caixa, terminal;
    quint32 codigo, historico;
    quint16 nulos;  // Nulo bits
};
enum Nulo : quint16 {
    kSemEntrada = 1,
    kSemSaida = 2,
    kSemValor = 4,
    kSemNota = 8,
    kSemVendedor = 16,
    kSemCaixa = 32,
    kComVend = 64,  // VEND is not null: no sale row
    kSemCusto = 128,
    kSemTerminal = 256,
};
// A sale row, as CopiaVendas::FiltroVenda says: a receipt number and no VEND.
inline bool Venda(const Movimento& m) { return !(m.nulos & (kSemNota | kComVend)); }
// A sale row of the cash periods cx1..cx2.
inline bool VendaDosCaixas(const Movimento& m, qint64 cx1, qint64 cx2)
{
    return Venda(m) && !(m.nulos & kSemCaixa) && m.caixa >= cx1 && m.caixa <= cx2;
}
// A sale row of the cash period `caixa` rung up on `terminal`.
inline bool VendaDoTerminal(const Movimento& m, qint64 caixa, qint64 terminal)
{
    return VendaDosCaixas(m, caixa, caixa) && !(m.nulos & kSemTerminal) && m.terminal == terminal;
}

// A card row with neither an entry nor an exit that is no sale: no listing shows
// it, but it is a row of its product's card (the stock balance counts it).
struct SemMovimento {
    quint32 codigo;  // kNenhum: null
    qint32 dia;      // Julian day
};

struct Pacote {
    int mes = 0;  // year * 100 + month
    std::vector<QByteArray> codigos, historicos;
    std::vector<Movimento> linhas;
    std::vector<SemMovimento> semMovimento;
    // Each row's record number (`linhas`' then `semMovimento`'s), rising within
    // each list as a select hands the rows out; decoded only when asked, empty
    // when the pack was made without them (it is then never patched).
    std::vector<quint64> lugares;
    // A decoded pack's bytes, which its texts above point into (a text of its own
    // for each of some hundred thousand cost more than the rest of the decoding).
    QByteArray bytes;
};

// `comprimido`: deflated as well, for a database that terminals read over the
// network (a third of the bytes again, for some 60 ms of inflating a year).
QByteArray Codifica(const Pacote& p, bool comprimido = false);
// False when the bytes are not a pack of this program's layout.
bool Decodifica(const QByteArray& dados, Pacote* p, bool comLugares = false);

int Mes(const QDate& d);

// Packs the finished months (before `hoje`'s) among de..ate that have no pack
// valid now. Gives up quietly (the listings then read those months' rows) when
// another terminal is packing or the database says no.
// `antesDoCommit` runs once the packs are written, before their commit (where a
// test places a kill); `depoisDaLeitura` once the months are read, before they
// are written (where a test has another terminal pack them first).
void Prepara(TLogon& logon, const QDate& de, const QDate& ate, const QDate& hoje = Relogio::Hoje(),
             const std::function<void()>& antesDoCommit = {}, const std::function<void()>& depoisDaLeitura = {});

// Packs go back this many years at most; older rows are read from the card.
constexpr int kAnosPacotes = 10;
// Prepara over every finished month with rows, within the years above.
void PreparaTudo(TLogon& logon, const QDate& hoje = Relogio::Hoje());

// Inside the snapshot `foto`: hands every valid pack holding rows of the cash
// periods cx1..cx2 to `pacote` and answers the months every valid pack covers
// (merged into ranges of days): the rest of the card is read for those periods.
QList<std::pair<QDate, QDate>> LeCaixas(TLogon& logon, LeituraEmBloco::Foto& foto, qint64 cx1, qint64 cx2,
                                        const std::function<void(const Pacote&)>& pacote);

// Inside the snapshot `foto`: hands every valid pack among the months of de..ate
// to `pacote` (whole months: the caller keeps the days it wants) and answers the
// day ranges within de..ate that no pack covers, to be read from the card.
QList<std::pair<QDate, QDate>> Le(TLogon& logon, LeituraEmBloco::Foto& foto, const QDate& de, const QDate& ate,
                                  const std::function<void(const Pacote&)>& pacote);

// Work on one pack done on the thread that decoded it, beside the other packs'
// (it may touch only its own and what nobody writes while the packs are read); the
// work it answers runs afterwards on the caller's thread, pack after pack in
// month order, while the pack is still held.
using NoFio = std::function<std::function<void()>(const Pacote&)>;
// As Le, each valid pack handed to `noFio`.
QList<std::pair<QDate, QDate>> LeNosFios(TLogon& logon, LeituraEmBloco::Foto& foto, const QDate& de, const QDate& ate,
                                         const NoFio& noFio);
// LeCaixas with each pack's work split as for LeNosFios.
QList<std::pair<QDate, QDate>> LeCaixasNosFios(TLogon& logon, LeituraEmBloco::Foto& foto, qint64 cx1, qint64 cx2,
                                               const NoFio& noFio);

// The card's rows of `base` (a select of ESTFIC e whose where clause ends it, with
// its values `bv`) on the days the packs do not cover (`cobertos`, as LeCaixas
// answers): without a date, before the first pack, between two, after the last;
// through the date index, inside the snapshot `foto`. `indice`: an index of the
// base's own filter read with it (only the rows in both are fetched).
void LeForaDosPacotes(TLogon& logon, LeituraEmBloco::Foto& foto, const QString& base, const QVariantList& bv,
                      const QList<std::pair<QDate, QDate>>& cobertos,
                      const std::function<void(const LeituraEmBloco::Linha&)>& linha, const char* indice = nullptr);

}  // namespace PacotesEstoque
