#pragma once
#include "finance/ContaFuncionario.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// ".: Ficha de acompanhamento de débito :.": a member's balance and account card.
class TFormValeFic : public QDialog {
    Q_OBJECT
public:
    explicit TFormValeFic(QWidget* parent = nullptr);

    QLineEdit* Edit1;       // "Codigo do Funcionario"
    QLineEdit* MaskEdit1;   // "Período" start
    QLineEdit* MaskEdit2;   // "a" end
    QLineEdit* Edit5;       // "Nome do Funcionario"
    QLineEdit* Edit6;       // "Saldo Devedor"
    QPushButton* BitBtn1;   // "Imprimir"
    QPushButton* BitBtn2;   // "Pes&q Func"
    QPushButton* BitBtn3;   // "&Retornar"

    FichaVale TabFicha;     // the card printed last

public slots:
    void Edit1Exit();
    void BitBtn1Click();
    void BitBtn2Click();
};
