#pragma once
#include "stock_reports/SelecaoEstoque.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace Cadastro { class RadioGroup; }

// "Relatório de Produto por data de validade": expired products that still have stock.
class TFormDatValid : public SelecaoEstoque {
    Q_OBJECT
public:
    explicit TFormDatValid(QWidget* parent = nullptr);
    QLineEdit* MaskEdit1;
public slots:
    void Imprimir();
};
