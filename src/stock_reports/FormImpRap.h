#pragma once
#include "stock_reports/SelecaoEstoque.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace Cadastro { class RadioGroup; }

// ".: Estoque Atual - Impressão Rapida :.": every product of a group with its stock and value.
class TFormImpRap : public SelecaoEstoque {
    Q_OBJECT
public:
    explicit TFormImpRap(QWidget* parent = nullptr);
    QComboBox* ComboBox1;
    Cadastro::RadioGroup* RadioGroup3;  // "| Usar valores |"
    Cadastro::RadioGroup* RadioGroup4;  // "| Tipo de Relatório |"
public slots:
    void Imprimir();
};
