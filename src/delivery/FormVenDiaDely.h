#pragma once
#include "delivery/RelatorioDeliveryBase.h"
#include "delivery/RelatoriosDelivery.h"

class QComboBox;

// "Relatorio de venda por nota": the delivery sales of one cash period.
class TFormVenDiaDely : public TRelatorioDelivery {
    Q_OBJECT
public:
    explicit TFormVenDiaDely(QWidget* parent = nullptr);

    QComboBox* ComboBox1;  // "Caixa Numero"

    QList<VendaDelivery> Vendas;  // the rows reported last
    ImpTexto imptexto;            // the text built last

protected:
    void Imprime() override;
};
