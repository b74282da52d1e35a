#pragma once
#include "stock_reports/SelecaoEstoque.h"

class QLineEdit;

// "Relatorio de Saida": the exit rows of a period, optionally of one invoice or product.
class TFormRelSai : public SelecaoEstoque {
    Q_OBJECT
public:
    explicit TFormRelSai(QWidget* parent = nullptr);
    QLineEdit* Edit1;  // invoice number
    QLineEdit* Edit2;  // product code
    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;

public slots:
    void Imprimir();
};
