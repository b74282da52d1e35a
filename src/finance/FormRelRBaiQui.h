#pragma once
#include "finance/ContaCliente.h"

#include <QStringList>
#include <memory>

class PageReport;

// The debtors listing's page: one line per customer with the balance owed and
// the "TOTAL GERAL" of the printed balances.
class TFormRelRBaiQui {
public:
    explicit TFormRelRBaiQui(QList<Devedor> devedores) : Devedores(std::move(devedores)) {}

    QList<Devedor> Devedores;
    QString QRLabelEmpresa;  // company name

    // The detail cells of one debtor: code, name, balance ("#,##0.00" in 12).
    static QStringList Detalhe(const Devedor& d);
    Decimal Total() const;
    std::unique_ptr<PageReport> Relatorio() const;
};

// A page report printed on this terminal's default printer or shown in the preview.
void ImprimeOuVisualiza(const PageReport& relatorio, bool impressora, QWidget* parent);
