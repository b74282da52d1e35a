#pragma once
#include "finance/ContaCliente.h"
#include "platform/ReportBands.h"

#include <QStringList>
#include <memory>

class PageReport;

// The customer statement's page in 80 columns: one line per entry.
class TFormRelREmiQui {
public:
    explicit TFormRelREmiQui(QList<LinhaExtrato> linhas) : TabBalancete(std::move(linhas)) {}

    QList<LinhaExtrato> TabBalancete;
    QString QRLabelEmpresa;  // company name
    QString QRLabelCliente;  // code + " - " + name

    // Data, Historico, Vencimento, Débito, Crédito, Saldo Devedor.
    static QStringList Detalhe(const LinhaExtrato& l);
    std::unique_ptr<PageReport> Relatorio() const;
};

// Header lines common to both statement layouts.
QStringList CabecalhoExtrato(const QString& empresa, const QString& cliente);
// The statement's rows as both layouts print them: the cells of Detalhe by field.
ReportData DadosExtrato(const QList<LinhaExtrato>& linhas);
