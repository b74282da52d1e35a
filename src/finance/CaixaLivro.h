#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class TLogon;

// The cash book: a ledger of debit and credit entries per account (a cash box or
// a bank current account), with an expense/credit code on each entry.
//
// Its ledger table is named CAIXA, the same word as the cash-period number column
// CAIXA of the sales tables (CaixaAtual, CONTCAIXA). The two have nothing to do with
// each other: in this code the ledger is always the "livro" (LivroCaixa,
// Lancamento) and the table name appears only in the statements of CaixaLivro.cpp.
namespace LivroCaixa {

// ------------------------------------------------------------------ accounts (CONTA)

struct Conta {
    qint64 id = 0;
    qint64 numero = 0;  // CONTA: identifies the account everywhere
    QString nome;
};

inline constexpr int kTamanhoNomeConta = 20;
inline const QString kSemConta = QStringLiteral("CONTA : NAO CADASTRADO..");

// Every account, by number. Throws SqlError.
QList<Conta> Contas(TLogon& logon);
// The account with that number (the oldest row when an old database repeats it).
std::optional<Conta> ContaPorNumero(TLogon& logon, qint64 numero);
// "CONTA : 00003 - BANCO CENTRAL" (every digit of a longer number), or kSemConta.
QString Rotulo(const std::optional<Conta>& conta);
// The number "&Nova Conta" proposes: the highest listed + 1 (1 on an empty list).
qint64 ProximaConta(const QList<Conta>& contas);
// Writes a new account. When another terminal took the number meanwhile, the next
// free one is used; *numero then holds the number written. Answers the refusal
// (a name too long), empty when written. Throws SqlError.
QString NovaConta(TLogon& logon, qint64* numero, const QString& nome);
// Renames the account with that ID. Answers the refusal. Throws SqlError.
QString RenomeiaConta(TLogon& logon, qint64 id, const QString& nome);
// Deletes the account row (its entries stay). False when it was gone. Throws SqlError.
bool ExcluiConta(TLogon& logon, qint64 id);

// ------------------------------------------------------------------ entries (ledger table)

struct Lancamento {
    qint64 id = 0;
    QDate data;
    QString historico;
    Decimal debito, credito;
    qint64 desp = 0;   // expense/credit code
    qint64 conta = 0;  // account number
};

inline constexpr int kTamanhoHistorico = 30;
inline const QString kLegendaCodigo = QStringLiteral("Cod Desp/Cred");
inline const QString kErroPreenchimento = QStringLiteral("|     Erro no Preenchimento....     |");
inline const QString kLancamentoExcluido =
    QStringLiteral("  Lançamento excluido por outro terminal  ");

// The entries of one account, by date (then ID). Throws SqlError.
QList<Lancamento> Lancamentos(TLogon& logon, qint64 conta);
std::optional<Lancamento> LancamentoPorId(TLogon& logon, qint64 id);

// An entry as its window holds it, typed.
struct Digitado {
    QString data, historico, tipo, valor, desp;
};
// Reads the typed entry: an empty code is 0; type "D" (trimmed) is a debit,
// anything else a credit; control codes are dropped from the history. Answers the
// refusal: kErroPreenchimento for a date that does not read or a text too long,
// the code's own refusal (naming kLegendaCodigo) for one that is no whole number,
// the value's for one that is no number, negative or beyond what the FLOAT
// columns hold to the cent.
QString Le(const Digitado& d, Lancamento* l);
// The entry shown in the edit and delete windows: type "D" when its debit is not
// 0, else "C", and that amount "0.00".
Digitado Mostra(const Lancamento& l);
// Inserts the entry into the account. Answers the refusal. Throws SqlError.
QString Insere(TLogon& logon, qint64 conta, const Digitado& d);
// Rewrites the entry with that ID. Answers the refusal. Throws SqlError.
QString Altera(TLogon& logon, qint64 id, const Digitado& d);
// Deletes the entry with that ID; false when it was gone. Throws SqlError.
bool Exclui(TLogon& logon, qint64 id);

// ------------------------------------------------------------------ codes (DESPESA)

struct Codigo {
    qint64 id = 0;
    qint64 codigo = 0;
    QString nome;
};

inline constexpr int kTamanhoNomeCodigo = 20;
inline const QString kErroCodigo = QStringLiteral("   Erro,.  verifique o preenchimento    ");

// Every code, by name. Throws SqlError.
QList<Codigo> Codigos(TLogon& logon);
// The code "&Cadastrar" proposes: the highest listed + 1 (1 on an empty list).
qint64 ProximoCodigo(const QList<Codigo>& codigos);
// Confirms a code: renames it when `novo` is false (it is in the window's list),
// otherwise creates it with its name in one transaction. A code another terminal
// created meanwhile is not created twice: that is refused. Answers the refusal.
// Throws SqlError.
QString GravaCodigo(TLogon& logon, qint64 codigo, const QString& nome, bool novo);
inline const QString kCodigoExiste = QStringLiteral("  Codigo ja cadastrado por outro terminal...   ");
// Deletes the code row with that ID. Throws SqlError.
bool ExcluiCodigo(TLogon& logon, qint64 id);

// ------------------------------------------------------------------ reports

// The account statement: entries before the start date make the opening balance;
// those from start to end (both included) are the lines, each with the running
// balance after it.
struct LinhaExtrato {
    Lancamento lancamento;
    Decimal saldo;
};
struct Extrato {
    Decimal saldoAnterior;
    QList<LinhaExtrato> linhas;
    Decimal creditos, debitos, saldo;  // saldo: the closing balance
};
Extrato CalculaExtrato(const QList<Lancamento>& lancamentos, const QDate& de, const QDate& ate);

// The amount booked under each code in a date range, over every account: debits
// and credits alike, summed in memory for this run only.
struct TotalCodigo {
    qint64 codigo = 0;
    QString nome;
    Decimal valor;
};
struct TotaisCodigos {
    QList<TotalCodigo> codigos;  // by code
    Decimal total;
    QList<Conta> contas;         // the accounts whose entries were summed
};
// Entries with a code of 0 or less are not counted; with somenteComMovimento the
// codes whose sum is 0 are left out. Throws SqlError.
TotaisCodigos CalculaTotais(TLogon& logon, const QDate& de, const QDate& ate, bool somenteComMovimento);
// "CONTAS : 00001 - CAIXA, 00002 - BANCO" (the accounts a totals run summed).
QString RotuloContas(const QList<Conta>& contas);

}  // namespace LivroCaixa

// A year's statement holds thousands of entries: the lists grow by moving bytes.
Q_DECLARE_TYPEINFO(LivroCaixa::Lancamento, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(LivroCaixa::LinhaExtrato, Q_RELOCATABLE_TYPE);
