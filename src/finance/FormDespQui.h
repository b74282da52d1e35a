#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class PageReport;
class TLogon;

// "Controle de Despesas": the store expenses of a range of cash periods, grouped
// by cost centre within each period.
struct LinhaDespesa {
    QDate data;
    QString historico;
    Decimal valor;
    int caixa = 0;
    QVariant ccusto;   // null when the expense has no centre
    QString centro;    // the centre's NOME; empty when it does not exist
};

// The expenses of the periods `de` to `ate`, by period, then centre. Throws SqlError.
QList<LinhaDespesa> LeDespesasPeriodo(TLogon& logon, int de, int ate);
// The page report; `periodo` is its period line, `empresa` the company's name.
std::unique_ptr<PageReport> TFormDespQui(const QList<LinhaDespesa>& linhas, const QString& periodo,
                                         const QString& empresa);
