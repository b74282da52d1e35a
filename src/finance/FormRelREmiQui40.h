#pragma once
#include "finance/ContaCliente.h"

#include <QStringList>
#include <memory>

class PageReport;

// The customer statement's page in 40 columns: two lines per entry, within the
// left part of the page.
class TFormRelREmiQui40 {
public:
    explicit TFormRelREmiQui40(QList<LinhaExtrato> linhas) : TabBalancete(std::move(linhas)) {}

    QList<LinhaExtrato> TabBalancete;
    QString QRLabelEmpresa;
    QString QRLabelCliente;

    // The two lines of an entry: Data, Historico; then Vencimento, Débito, Crédito, S Devedor.
    static QList<QStringList> Detalhe(const LinhaExtrato& l);
    std::unique_ptr<PageReport> Relatorio() const;
};
