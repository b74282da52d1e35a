#pragma once
#include "platform/ReportBands.h"

#include <QDate>

class TLogon;

// True when the yearly anniversary of `data` falls between inicio and fim
// (inclusive). A period that crosses the year end also finds January dates; 29
// February falls on 28 February in a common year.
bool AniversarioNoPeriodo(const QDate& data, const QDate& inicio, const QDate& fim);
// "Dia:15 Mes: 03".
QString TextoAniversario(const QDate& data);
// The anniversary lines, in name order: CODIGO, NOME, FONE, DIA. Customers without
// the date (NASC, or CASAMENTO for weddings) are left out.
ReportData Aniversariantes(TLogon& logon, const QDate& inicio, const QDate& fim, bool casamento);
// The anniversary page report.
BandReport TFormListAni(TLogon& logon, ReportData dados, const QString& titulo, const QString& coluna,
                        const QString& periodo);
