#pragma once
#include "platform/ReportBands.h"

class QSqlQuery;
class TLogon;

// The customer and supplier lists: three printed lines per record, a rule under each.
// Rows of an open "select * from clientes/fornecedor" query.
ReportData LinhasCadastro(QSqlQuery& q, bool fornecedor);
// "Listegem de Clientes" page report.
BandReport TFormListCliQui(TLogon& logon, ReportData dados);
// "Listegem de Fornecedores" page report.
BandReport TFormForQui(TLogon& logon, ReportData dados);
