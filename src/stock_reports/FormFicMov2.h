#pragma once
#include "stock_reports/SelecaoEstoque.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace Cadastro { class RadioGroup; }

// "Ficha de Movimento": one product's movements of a period with the running balance.
class TFormFicMov2 : public SelecaoEstoque {
    Q_OBJECT
public:
    explicit TFormFicMov2(QWidget* parent = nullptr);
    QLineEdit* Edit1;  // product code
    QLineEdit* Edit2;  // product name
    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;
    QPushButton* BitBtn1;  // "&Localizar"
    void Edit1Exit();
    void BitBtn1Click();
public slots:
    void Imprimir();
};
