#pragma once
#include "delivery/RelatoriosDelivery.h"

#include <memory>

class PageReport;

// The delivery sales page of one cash period: receipt, customer, deliverer, sale and fee.
class TFormVenDiaQuiDely {
public:
    explicit TFormVenDiaQuiDely(QList<VendaDelivery> vendas) : Vendas(std::move(vendas)) {}

    QList<VendaDelivery> Vendas;
    QString QRLabelPeriodo;  // "Caixa de Numero.:" + the period

    static QStringList Detalhe(const VendaDelivery& v);
    std::unique_ptr<PageReport> Relatorio() const;
};
