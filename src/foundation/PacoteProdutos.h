#pragma once
#include "foundation/CopiaVendas.h"
#include "foundation/Logon.h"
#include "foundation/MarcoPacotes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <functional>

namespace LeituraEmBloco {
class Linha;
}

// The product register's columns that the year reports name their lines by,
// packed into one blob: a report reads a hundred thousand products as one blob
// instead of as rows, which the client library hands out at some microseconds each.
//
// A pack is read as it stands only when it holds exactly what the reader's
// snapshot sees of the register, by the rule of the stock card's monthly packs:
// every change to a packed column logs the writing transaction's number and the
// row's place (trigger PRODPAC_TL, in the writing transaction); a pack records
// the oldest transaction still active when its rows were read, and the places
// logged at or above it that the reader sees are read again from the table and
// patched in (the whole table when they are many). A report that read the table,
// or patched the pack, keeps what it read as the next pack.
namespace PacoteProdutos {

// Tables, index, generator and trigger, in the order they are made.
QList<CopiaVendas::Passo> Passos();
QByteArray Assinatura();
// Writes, once, the transaction from which every change logs (a write begun
// before the trigger existed logs nothing; no pack is kept until every such
// write has ended).
void Marca(TLogon& logon);
// The trigger of an earlier layout, which logged no place; the upgrade drops it
// with Descarta, which also sets every pack aside (the next reader starts over,
// as after a restore).
constexpr const char* kGatilhoAntigo = "PRODPAC_T";
void Descarta(TLogon& logon);

// A register row; the texts point into the read and live as long as the call.
enum Nulo : quint8 {
    kSemCodigo = 1,
    kSemNome = 2,
    kSemUnidade = 4,
    kSemClasse = 8,
    kSemFornecedor = 16,
    kSemValor = 32,
    kSemCusto = 64,
};
struct Produto {
    qint64 id = 0;
    QByteArrayView codigo, nome, unidade;  // as stored (UTF-8)
    qint32 classe = 0, fornecedor = 0;
    qint64 valor = 0, custo = 0;  // thousandths, as cast(VALOR * 1000 as bigint)
    quint8 nulos = 0;
    quint64 lugar = 0;  // the row's record number: it rises in the stored order
};

// The select of the register's rows as a pack holds them (a where clause may
// follow), and one of its rows as such.
QString Colunas();
Produto DaLinha(const LeituraEmBloco::Linha& l);

// The bytes of a pack of these rows (`comprimido`: deflated too, for a database
// read over the network), and the rows back in the order given; false when the
// bytes are no pack of this layout (nothing is handed out then). `emOrdem`, set
// before the first row: whether the places rose row by row.
class Codificador {
public:
    Codificador();
    void Poe(const Produto& p);
    QByteArray Bytes(bool comprimido) const;
    qint32 Linhas() const { return linhas_; }

private:
    QByteArray b_;
    qint64 id_ = 0;
    quint64 lugar_ = 0;
    qint32 linhas_ = 0;
    bool emOrdem_ = true;
};
bool Decodifica(const QByteArray& dados, const std::function<void(const Produto&)>& linha, bool* emOrdem = nullptr);

// The whole register in its stored order, read where the long reads beside run
// (see TLogon::FotoEmBlocoAoLado): begun on the caller's thread, which learns
// there whether a valid pack holds it; read on any thread; what a read of the
// table saw kept as the pack afterwards, on the caller's thread.
class Leitura {
public:
    // Throws SqlError.
    explicit Leitura(TLogon& logon);
    Leitura(const Leitura&) = delete;
    Leitura& operator=(const Leitura&) = delete;
    // Once, on any thread. Throws SqlError (the rows handed out are then not all).
    void Le(const std::function<void(const Produto&)>& linha);
    // On the caller's thread, after Le ended: a read of the table becomes the pack,
    // unless a newer pack was kept meanwhile, another terminal is keeping one, the
    // caller's own writes are open (the pack would wait for them) or the database
    // says no (the next reader tries again). Never throws.
    void Guarda(TLogon& logon);
    // Whether the rows came from a pack as it stood, or from a pack patched.
    bool DoPacote() const { return doPacote_; }
    bool Remendado() const { return remendado_; }

private:
    void Lido(const Codificador& c);

    TLogon::FotoAoLado foto_;
    QByteArray blob_;  // the newest pack's blob identity; empty: none, or the table is read
    qint64 oatPacote_ = 0, lugares_ = 0;  // its read's oldest active transaction; places logged since
    bool comprimir_ = false, doPacote_ = false, remendado_ = false;
    // A read of the table: its bytes, and the mark as its snapshot saw it.
    bool lido_ = false;
    QByteArray novo_;
    qint32 linhas_ = 0;
    MarcoPacotes::Lido marco_;
};

}  // namespace PacoteProdutos
