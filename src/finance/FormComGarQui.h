#pragma once
#include "finance/Comissao.h"

#include <QStringList>
#include <memory>

class PageReport;

// The commission page (Letter): sales per cash period, their sum and the commission.
class TFormComGarQui {
public:
    explicit TFormComGarQui(QList<LinhaComissao> linhas) : TabComissao(std::move(linhas)) {}

    QList<LinhaComissao> TabComissao;
    QString QRLabelPeriodo;
    QString Percentual;  // as typed; shown and computed as typed

    static QStringList Detalhe(const LinhaComissao& l);
    QString PercentualMostrado() const;
    // "Total", "Comissão" lines: the sum and the commission, "0.00" trimmed.
    QString TextoTotal() const;
    QString TextoComissao() const;
    std::unique_ptr<PageReport> Relatorio() const;
};
