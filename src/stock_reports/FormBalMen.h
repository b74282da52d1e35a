#pragma once
#include "stock_reports/SelecaoEstoque.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace Cadastro { class RadioGroup; }

// "Balancete Mensal": the stock balance over a period, for one group or all.
class TFormBalMen : public SelecaoEstoque {
    Q_OBJECT
public:
    explicit TFormBalMen(QWidget* parent = nullptr);
    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;
    QComboBox* ComboBox1;
public slots:
    void Imprimir();
};
