#pragma once
#include "stock_reports/SelecaoEstoque.h"

class QComboBox;
class QLineEdit;

// "Produtos mais Vendidos": the exits of a date period, optionally of one waiter,
// per product, the largest quantity first.
class TFormRelSaiABC : public SelecaoEstoque {
    Q_OBJECT
public:
    explicit TFormRelSaiABC(QWidget* parent = nullptr);
    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;
    QComboBox* ComboBox1;  // "00000  Todos", then "00007 JOAO"

public slots:
    void Imprimir();
};

// "Relatorio de Saida": the kits sold (exits without a product code) ranked by quantity.
class TFormKitVend : public SelecaoEstoque {
    Q_OBJECT
public:
    explicit TFormKitVend(QWidget* parent = nullptr);
    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;

public slots:
    void Imprimir();
};
