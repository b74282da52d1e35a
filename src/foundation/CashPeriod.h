#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QString>

class TLogon;

// The cash period shared by all terminals: CONTCAIXA holds the open period's number
// (0 when closed) and the last number handed out; CONTDATA one row per period.
// Every change runs in one transaction that claims the row with a conditional
// update, so two terminals acting at the same moment cannot both succeed.
namespace CashPeriod {

inline const QString kJaAberto = QStringLiteral("|         Caixa ja aberto...          |");
inline const QString kJaFechado = QStringLiteral("|         Caixa ja Fechado...          |");
inline const QString kAberto = QStringLiteral("|             Foi Aberto Novo Caixa             |");
inline const QString kFechado = QStringLiteral("|             O Caixa foi Fechado             |");

struct Resultado {
    bool ok = false;
    int caixa = 0;      // the period opened or reopened
    QString mensagem;   // what to show: the success notice, a refusal or the failure
};

// The open period's number, 0 when closed or when CONTCAIXA has no row. Throws SqlError.
int Aberto(TLogon& logon);
// CABMESA rows (open tables, comandas and delivery orders). Throws SqlError.
int ComandasAbertas(TLogon& logon);
// "| Existe(m) 3 comanda(s) s/fechar!" + line break + " Fecha o caixa assim mesmo ?"
QString PerguntaFechamento(int comandas);

// A new period numbered after the last one: CONTCAIXA, the CONTDATA row (operator:
// the logged-in user) and the "Abriu Caixa" row (operator: the supervisor who
// confirmed). Refused while a period is open.
Resultado Abre(TLogon& logon, const QDate& data, const Decimal& abertura, const QString& operador,
               const QString& liberador);
// Closes the open period and writes "Fechou Caixa".
Resultado Fecha(TLogon& logon, const QString& liberador);
// Opens an earlier period again (one that has its CONTDATA row) and writes "Reabriu Caixa".
Resultado Reabre(TLogon& logon, int caixa, const QString& liberador);

}  // namespace CashPeriod
