#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class TLogon;

// A narrow copy of the stock card's sale rows (a receipt number and no VEND): only
// the columns the year sales reports group, so that grouping a year reads a
// fraction of the card's pages. A trigger on ESTFIC keeps it exact in the writing
// transaction, whatever writes the card.
namespace CopiaVendas {

// One schema step: what it creates ("TABLE", "INDEX" or "TRIGGER"), its name, its DDL.
struct Passo {
    const char* tipo;
    const char* nome;
    const char* ddl;
};
// In the order they are made: the tables and the row-ID index before the trigger
// that writes through them. No other index: every index page a sale touches is
// one more page its commit writes, and the reports read the copy whole (a narrow
// range goes to the card's own indexes).
QList<Passo> Passos();
// A list of steps as text, for the schema's signature.
QByteArray AssinaturaDe(const QList<Passo>& passos);

// Copies every sale row of the card once, on a database made before the copy
// existed (the trigger already in place). The mark that the copy is whole is
// written in the transaction that fills it, so a start killed half-way leaves no
// mark and the next start fills it again from empty. A second terminal filling
// at the same moment waits on the mark, then steps aside. Answers an error text,
// empty when filled or nothing was to do. `antesDoCommit` runs once the rows are
// written, before the commit (where a test places a kill).
QString Preenche(TLogon& logon, const std::function<void()>& antesDoCommit = {});

// What makes a card row (alias `e`) a sale row, one the copy holds: "e.VEND is
// null and e.NFISCAL is not null".
QString FiltroVenda();

// Everything above as text, for the schema's signature.
QByteArray Assinatura();

}  // namespace CopiaVendas
