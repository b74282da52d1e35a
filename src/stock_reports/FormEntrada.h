#pragma once
#include "stock_reports/SelecaoEstoque.h"

class QLineEdit;

// "Listagem de Entrada no estoque": the entry rows of a period, optionally of one invoice.
class TFormEntrada : public SelecaoEstoque {
    Q_OBJECT
public:
    explicit TFormEntrada(QWidget* parent = nullptr);
    QLineEdit* Edit1;  // invoice number
    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;

public slots:
    void Imprimir();
};
