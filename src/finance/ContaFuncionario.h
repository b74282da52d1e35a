#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TLogon;

// The staff vouchers account (VALES): debits for what the business hands to a
// member of staff, credits for what reduces that debt.

inline const QString kFuncionarioNaoLocalizado = QStringLiteral("|      Funcionario Não Localizado...        |");
inline const QString kErroPreenchimento = QStringLiteral("|   Erro no preenchimento...    |");

// The member's name; nullopt when the code names no VENDEDOR row. Throws SqlError.
std::optional<QString> NomeFuncionario(TLogon& logon, qint64 codigo);
// Sum of the debits minus sum of the credits of all his rows. Throws SqlError.
Decimal SaldoFuncionario(TLogon& logon, qint64 codigo);
// "0.00" right-aligned to 12, as "Saldo Devedor" shows it.
QString TextoSaldoDevedor(const Decimal& saldo);

// A movement as typed.
struct Vale {
    QString codigo;
    QString data;       // "dd/mm/yy"
    QString historico;
    QString valor;      // not a number or negative: refused
    QString tipo;       // "D" or "C"
};

struct ResultadoVale {
    enum class Estado { Gravado, SemCodigo, Recusado } estado = Estado::Recusado;
    QString mensagem;
    bool corrigir = false;  // the refusal names a field to correct: the window keeps what was typed
    Decimal valor;
};
// Books one movement. A blank or non-numeric code saves nothing and says nothing.
ResultadoVale GravaVale(TLogon& logon, const Vale& vale);

// One row of VALES as the card reads it.
struct MovimentoVale {
    QDate data;
    QString historico;
    Decimal debito, credito;
};
// The member's rows in date order. Throws SqlError.
QList<MovimentoVale> LeVales(TLogon& logon, qint64 codigo);

struct LinhaFicha {
    QDate data;
    QString hist;  // at most 20 characters
    Decimal debito, credito, saldo;
};
struct FichaVale {
    Decimal abertura;       // balance of the rows before the start date
    QList<LinhaFicha> linhas;
    Decimal total;          // closing balance
};
// The account card from the start date; an invalid end date lists every later row.
FichaVale MontaFicha(const QList<MovimentoVale>& movimentos, const QDate& inicio, const QDate& fim = QDate());
