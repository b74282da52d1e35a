#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class TLogon;

// Corrections of stock card rows by a master user: rows are edited or deleted one
// at a time by ID, and each correction leaves a LOG row. The writes answer the
// refusal to show (nothing written) or an empty text; database errors throw SqlError.
namespace Correcao {

inline const QString kNaoAutorizado = QStringLiteral(" Usuario não Autorizado....");

// True when name and password are a master user's, through the login's check.
bool Autoriza(TLogon& logon, const QString& nome, const QString& senha);

struct Lancamento {
    qint64 id = 0;
    QString codigo;
    std::optional<QDate> data;
    QVariant ccusto;
    QString historico;
    Decimal entrada, saida;
};
// The product's rows between the dates, in date order.
QList<Lancamento> Lancamentos(TLogon& logon, const QString& codigo, const QDate& de, const QDate& ate);

// Writes the columns that differ between the row as read and as edited, while the
// stored row still holds what was read. Control codes are dropped from the history.
QString Altera(TLogon& logon, const Lancamento& lido, Lancamento novo, const QString& operador);
// Deletes the row as read.
QString Exclui(TLogon& logon, const Lancamento& lido, const QString& operador);

}  // namespace Correcao
