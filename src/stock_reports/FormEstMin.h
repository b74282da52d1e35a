#pragma once
#include "stock_reports/SelecaoEstoque.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace Cadastro { class RadioGroup; }

// "Listagem de Estoque Minimo": the products at or below their minimum stock.
class TFormEstMin : public SelecaoEstoque {
    Q_OBJECT
public:
    explicit TFormEstMin(QWidget* parent = nullptr);
    QLineEdit* MaskEdit1;  // "Data" (not used by the report)
    QComboBox* ComboBox1;
public slots:
    void Imprimir();
};
