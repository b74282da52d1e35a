#pragma once
#include "foundation/Impressao.h"
#include "platform/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class TLogon;

// A customer's current account in RECARQ: the statement (one rule for the window
// and both statement reports), the posting of a debit or a payment, the payment
// receipt, the deletion of a hand-made entry and the debtors' balances.

// A RECARQ row as the statement reads it; a null date column is an invalid QDate.
struct RegistroConta {
    qint64 id = 0;
    QString duplicata;
    QString nome;
    QDate emissao, vencimento, baixa;
    Decimal valor;
    QString nfiscal;  // empty when null
};

// One statement line. debito/credito: the line's amount in its column (the other 0).
struct LinhaExtrato {
    qint64 entrada = 0;  // RECARQ.ID
    QString duplicata;
    QDate data;
    QString historico;   // at most 25 characters
    QDate vencimento;
    Decimal debito, credito, saldo;
    bool ehCredito = false;
    QString nfiscal;     // debit lines only
};

inline const QString kHistoricoDebito = QStringLiteral(" Debito na CC / Titulo ");
inline const QString kHistoricoCredito = QStringLiteral(" Pagamento do Titulo ");

// The statement rule: a sale settled at once (all three dates) gives nothing, an
// issue date without a settlement date a debit, a settlement date a credit.
std::optional<LinhaExtrato> LinhaDoExtrato(const RegistroConta& r, const QString& nomeCliente);
// The lines of the rows in date order (entry order within a date) with the running balance.
QList<LinhaExtrato> MontaExtrato(const QList<RegistroConta>& registros, const QString& nomeCliente);
// The customer's RECARQ rows read now. Throws SqlError.
QList<RegistroConta> LeRegistrosConta(TLogon& logon, qint64 codigo);
// NOME of the first row of the table (clientes, vendedor) with that CODIGO. Throws SqlError.
std::optional<QString> NomePorCodigo(TLogon& logon, const QString& tabela, qint64 codigo);
// The customer's name; nullopt when the code names no customer. Throws SqlError.
std::optional<QString> NomeCliente(TLogon& logon, qint64 codigo);
// The statement of one customer as the window and the statement reports show it.
QList<LinhaExtrato> ExtratoCliente(TLogon& logon, qint64 codigo, const QString& nomeCliente);

inline const QString kClienteNaoCadastrado = QStringLiteral("         Cliente não Cadastrado            ");
inline const QString kCaixaPrecisaAberto = QStringLiteral("|    O caixa precisa ser aberto...      |");
// The amount field of the receivables window, named in its refusals.
inline const QString kLegendaValor = QStringLiteral("Valor");
inline const QString kValorZero = QStringLiteral("  O campo \"Valor\" precisa ser maior que zero  ");

// An entry as typed in the receivables window.
struct LancamentoConta {
    QString codigo;
    QString data;       // "dd/mm/yy"
    QString cupom;      // receipt number of the sale being paid ("Cupom/Serv")
    QString historico;
    QString dc;         // exactly "C": a payment; anything else: a debit
    QString lv;         // "S": release the receipt's service to the open period
    QString valor;
};

struct ResultadoLancamentoConta {
    bool ok = false;
    QString mensagem;   // the refusal or failure to show
    int caixa = 0;      // the period the entry was booked in
    bool pagamento = false;
    int servicosLiberados = 0;
    QString cupom;      // as printed ("NAO INFORMADO" when none)
    Decimal valor;
};

// Checks the whole entry, then writes it (and the release of the receipt's
// service rows) in one transaction stamped with the period open at that moment.
ResultadoLancamentoConta LancaConta(TLogon& logon, const LancamentoConta& lancamento);

// The customer's details printed on the receipt.
struct ClienteRecibo {
    QString nome, endereco, cidade, estado, fone;
};
std::optional<ClienteRecibo> LeClienteRecibo(TLogon& logon, qint64 codigo);

// "RECIBO DE PAGAMENTO" lines; agora stamps the date and time line.
QStringList ReciboPagamento(const ClienteRecibo& cliente, const LancamentoConta& lancamento,
                            const ResultadoLancamentoConta& resultado, const QDateTime& agora);
// Sends the receipt where line 12 of setup.INI says (preview, a raw port or nothing).
void ImprimeReciboPagamento(const QStringList& linhas);

struct ResultadoExclusaoConta {
    bool ok = false;
    QString mensagem;
};
// Deletes one hand-made entry (no DUPLICATA) of the customer, with its LOG row.
ResultadoExclusaoConta ExcluiLancamentoConta(TLogon& logon, qint64 id, qint64 codigo, const QString& operador);

// One debtor of the debtors listing.
struct Devedor {
    qint64 codigo = 0;
    QString nome;       // empty when the code names no customer
    Decimal saldo;
};
// Every customer whose debits and payments do not cancel out, by code; code 0 left out.
QList<Devedor> Devedores(TLogon& logon);
