#pragma once
#include "finance/Comissao.h"

#include <QStringList>
#include <memory>

class PageReport;

// The service-fee page per waiter (Letter).
class TFormcomissaoQui {
public:
    explicit TFormcomissaoQui(QList<LinhaServico> linhas) : Linhas(std::move(linhas)) {}

    QList<LinhaServico> Linhas;
    QString QRLabelPeriodo;  // "Caixa do periodo de:" + first + " a " + last
    QString QRLabelGarcon;   // the selected staff line

    // NOTA, DATA, TAXA, CAIXA, GARCON.
    QStringList Detalhe(const LinhaServico& l) const;
    std::unique_ptr<PageReport> Relatorio() const;
};

// The company lines of the page header of both waiter reports.
QStringList CabecalhoEmpresaRelatorio();
