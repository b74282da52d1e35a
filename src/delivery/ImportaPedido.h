#pragma once
#include "platform/Decimal.h"
#include "platform/Relogio.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

class TLogon;

// The order text that the ordering app leaves on the clipboard: sections
// "[CLIENTE]", "[PRODUTO]", "[EXTRA]" and "[RETIRAR]", each closed by "[FIM]".
// The whole text is read and checked first; only a text that reads completely is
// written, in one transaction, through the same item writer as typed items.

struct ItemImportado {
    int linha = 0;             // where its "[PRODUTO]" starts
    QString codigo;            // six digits at least
    QString nome;              // 24 characters at most
    Decimal quant, valor;
    QStringList adicionais;    // add-on rows in order, headers included
};

struct PedidoImportado {
    int linha = 0;             // where its "[CLIENTE]" starts
    QString ddd, fone, nome;   // fone as stored: digits, six at least
    QString endereco, complemento, referencia;
    QList<ItemImportado> itens;
};

struct LeituraImportacao {
    QList<PedidoImportado> pedidos;
    QString erro;  // why the text is refused; empty when it reads
    QStringList avisos;  // what was taken changed (a name cut to its column)
    bool Ok() const { return erro.isEmpty(); }
};

// Largest text taken from the clipboard.
constexpr int kTamanhoMaximoImportacao = 200000;

// Reads the text without touching the database. Any malformed part (text outside
// a section, a section without "[FIM]", a field that does not read, an add-on
// before any product, a product before any customer) refuses the whole text with
// a message naming the section and its line.
LeituraImportacao LeTextoImportado(const QString& texto);

struct ResultadoImportacao {
    qint64 pedido = 0;  // the last order written (the one to open); 0 when none
    int pedidos = 0;
    QString recusa;     // why nothing was written
    QStringList avisos; // what the operator is told of an import written (names cut, codes not registered)
};

// Writes what was read: customers not yet registered, the orders, their items and
// add-ons, all or nothing. A closed cash period refuses the whole import; a
// product code not registered comes in as written, named in `avisos`. Throws
// SqlError (nothing is committed then).
ResultadoImportacao GravaImportacao(const LeituraImportacao& leitura, TLogon& logon,
                                    const QTime& agora = Relogio::HoraAgora());
