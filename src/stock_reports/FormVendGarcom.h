#pragma once
#include "finance/RelatorioBase.h"

class QComboBox;

// "Produtos vendidos Garcom": products sold by a waiter in a product group over a
// range of periods, to the text preview. The first (empty) entry of the waiter
// and group lists drops that filter.
class TFormVendGarcom : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormVendGarcom(QWidget* parent = nullptr);
    QComboBox* Vendedor;  // data: CODIGO of VENDEDOR
    QComboBox* Classe;    // data: CODIGO of TIPOS
    QComboBox* Cx1;       // data: CAIXA of CONTDATA, text: the period's date
    QComboBox* Cx2;
    ImpTexto imptexto;

protected:
    void Imprime() override;
};
