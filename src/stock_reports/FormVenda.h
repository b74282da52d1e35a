#pragma once
#include "stock_reports/SelecaoEstoque.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace Cadastro { class RadioGroup; }

// "Tabela de Venda": codes, names, units and sale prices by group.
class TFormVenda : public SelecaoEstoque {
    Q_OBJECT
public:
    explicit TFormVenda(QWidget* parent = nullptr);
    QComboBox* ComboBox1;
public slots:
    void Imprimir();
};
