#pragma once
#include "delivery/RelatorioDeliveryBase.h"
#include "delivery/RelatoriosDelivery.h"

class QComboBox;

// "Relatorio de Comissão por Entrega": a deliverer's receipts and fees over a
// range of cash periods.
class TFormEntCom : public TRelatorioDelivery {
    Q_OBJECT
public:
    explicit TFormEntCom(QWidget* parent = nullptr);

    QComboBox* DBLookupComboBox1;  // "Informe o entregador" (data: CODIGO)
    QComboBox* ComboBox1;          // "Periodo"
    QComboBox* ComboBox2;          // "a"

    QList<LinhaComissaoEntrega> TabComissao;  // the rows reported last
    ImpTexto imptexto;                        // the text built last

protected:
    void Imprime() override;

private:
    void CarregaEntregadores(const QString& ordem);
};
