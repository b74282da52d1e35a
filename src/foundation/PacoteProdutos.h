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
// A pack is read only when it holds exactly what the reader's snapshot sees of the
// register, by the rule of the stock card's monthly packs: every change to a packed
// column logs the writing transaction's number (trigger PRODPAC_T, in the writing
// transaction); a pack records the oldest transaction still active when its rows
// were read, and a visible log row at or above it sends the reader to the table.
// A report that read the table keeps what it read as the next pack.
namespace PacoteProdutos {

// Tables, index, generator and trigger, in the order they are made.
QList<CopiaVendas::Passo> Passos();
QByteArray Assinatura();
// Writes, once, the transaction from which every change logs (a write begun
// before the trigger existed logs nothing; no pack is kept until every such
// write has ended).
void Marca(TLogon& logon);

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
};

// The select of the register's rows as a pack holds them (a where clause may
// follow), and one of its rows as such.
QString Colunas();
Produto DaLinha(const LeituraEmBloco::Linha& l);

// The bytes of a pack of these rows (`comprimido`: deflated too, for a database
// read over the network), and the rows back in the order given; false when the
// bytes are no pack of this layout (nothing is handed out then).
class Codificador {
public:
    Codificador();
    void Poe(const Produto& p);
    QByteArray Bytes(bool comprimido) const;
    qint32 Linhas() const { return linhas_; }

private:
    QByteArray b_;
    qint64 id_ = 0;
    qint32 linhas_ = 0;
};
bool Decodifica(const QByteArray& dados, const std::function<void(const Produto&)>& linha);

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
    // Whether the rows came from a pack.
    bool DoPacote() const { return doPacote_; }

private:
    TLogon::FotoAoLado foto_;
    QByteArray blob_;  // the valid pack's blob identity; empty: none
    bool comprimir_ = false, doPacote_ = false;
    // A read of the table: its bytes, and the mark as its snapshot saw it.
    bool lido_ = false;
    QByteArray novo_;
    qint32 linhas_ = 0;
    MarcoPacotes::Lido marco_;
};

}  // namespace PacoteProdutos
