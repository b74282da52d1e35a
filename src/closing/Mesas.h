#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

// Open tables and comandas: their names, opening, the map and the item list.
// Plain functions over the global Logon, so the service screen, the counter
// sale and the tests share one implementation.

// The form in which table names are stored and compared: a whole number gets
// at least six digits ("12" -> "000012"); any other name loses its accents,
// apostrophes become ".", letters a-z go upper case, blanks are trimmed.
QString NomeCanonico(const QString& nome);

// What the table field holds after it is left: trimmed, a leading "(F)" removed
// (then at most the next 13 characters, trimmed), in canonical form.
QString NormalizaEntradaMesa(const QString& texto);

// The longest name an open table can have (CABMESA.MESA).
constexpr int kTamanhoNomeMesa = 10;
// The refusal of a longer name, before any SQL.
inline const QString kNomeMesaLongo =
    QStringLiteral("  Nome da mesa/comanda muito longo: no máximo %1 caracteres.  ").arg(kTamanhoNomeMesa);

// Deletes the open tables whose stored name is not canonical, with their items.
// Answers how many tables went (the first ones of the names found); a failing
// statement ends the purge. `confirma`, when given, sees the names found first
// and deletes nothing when it answers false.
int PurgaMesasInvalidas(const std::function<bool(const QStringList& mesas)>& confirma = {});

// The statements of the screen's closing and of the map's refresh: tables named
// "", "." or beginning with "AVO", with their items. Errors are swallowed.
void PurgaMesasVazias();

// The open period as the database holds it now (CONTCAIXA.CAIXA; 0: closed).
int CaixaAbertoAgora();

// One button of the table map.
struct BotaoMesa {
    QString mesa;     // the trimmed name
    QString legenda;  // the name, or name + "\r\n" + pre-bill time for a pre-billed table
    bool preConta = false;  // STATUS 1: the closed picture
};

// The buttons of a map, in name order, at most `limite`, read in one query.
// The comandas map (touch == false) leaves out rows whose EDELY is "S".
QList<BotaoMesa> MapaMesas(bool touch, int limite = 200);

enum class Abertura {
    Aberta,      // a new header was written
    JaAberta,    // another terminal (or this one) had it open: its header stands
    NomeLongo,   // the name does not fit CABMESA.MESA: nothing written
    CaixaFechado // no open period in the database: nothing written
};
// Opens a table (nome in canonical form): one CABMESA header (CLIENTE '0',
// TAXA 'N', COUVER 'N', HORA, DATA). Two terminals opening the same name at once
// get one header. Other failures throw SqlError.
Abertura AbreMesa(const QString& nome, const QTime& agora, const QDate& hoje);

// One line of the item list: a group of item rows.
struct GrupoItem {
    QString mesa;
    int vend = 0;
    QString codigo;
    QString nomep;
    Decimal qtde;
    Decimal valor;
    QString compl_;  // COMPL ("compl" itself is a C++ keyword)
    Decimal Total() const;  // valor x qtde, two decimals
};

// The item list of a table and its status values.
struct ListaComanda {
    QList<GrupoItem> grupos;   // in NOMEP order; cancelled groups still show in this pass
    QString garcom;            // "Garcom " + code + " / " + name
    QString abertura;          // " Abertura: hh - Fechada: ff" or " Abertura: hh"
    Decimal totalComanda;      // sum of qtde x valor over the groups
    Decimal antecipado;        // CABMESA.VALOR, the advance payment
    Decimal aPagar;            // totalComanda - antecipado
    bool temCabecalho = false; // the table has a CABMESA row
    int vendedor = 0;          // CABMESA.VENDEDOR
    bool preConta = false;     // CABMESA.STATUS is 1
};

// Reads the item list of `mesa` and removes, by ID and in one transaction, the
// rows of the groups whose quantity sums to zero (the rows summed, no others).
// Rows that another terminal is changing at that moment stay for a later refresh.
// Throws SqlError when a read fails.
ListaComanda AtuaMesa(const QString& mesa);

// Tests only: runs inside AtuaMesa after the item rows are read and before the
// cancelled groups are removed, where another terminal may launch an item.
inline std::function<void()> AtuaMesaAntesDeApagar;
