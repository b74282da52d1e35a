#pragma once
#include "delivery/RelatoriosDelivery.h"

#include <memory>

class PageReport;

// The delivery commission page (A4): a deliverer's receipts with their fees and the total.
class TFormEntComQ {
public:
    explicit TFormEntComQ(QList<LinhaComissaoEntrega> linhas) : Linhas(std::move(linhas)) {}

    QList<LinhaComissaoEntrega> Linhas;
    QString QRLabelPeriodo;      // first period + " A " + last
    QString QRLabelEntregador;   // "Codigo/Nome " + code + " " + name

    static QStringList Detalhe(const LinhaComissaoEntrega& l);
    std::unique_ptr<PageReport> Relatorio() const;
};
