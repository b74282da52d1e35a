#pragma once
#include "stock_reports/SelecaoEstoque.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace Cadastro { class RadioGroup; }

// "Listagem Geral dos Produtos": codes, names and units by group.
class TFormListGeral : public SelecaoEstoque {
    Q_OBJECT
public:
    explicit TFormListGeral(QWidget* parent = nullptr);
    QComboBox* ComboBox1;
public slots:
    void Imprimir();
};
