#pragma once
#include "finance/ContaCliente.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace Cadastro { class RadioGroup; }

// ".: Relatório por cliente :.": one customer's statement in 80 or 40 columns.
class TFormRelEmi : public QDialog {
    Q_OBJECT
public:
    explicit TFormRelEmi(QWidget* parent = nullptr);

    QLineEdit* Edit1;                   // "Codigo do Cliente"
    QToolButton* SpeedButton1;          // customer search
    QLabel* Label2;                     // the customer's name
    Cadastro::RadioGroup* RadioGroup1;  // "Opção"
    Cadastro::RadioGroup* RadioGroup2;  // "| Tipo Relatório |": "40 colunas", "80 colunas"
    QPushButton* BitBtn1;               // "&Imprimir"
    QPushButton* BitBtn2;               // "&Retornar"

    QList<LinhaExtrato> TabBalancete;   // the statement printed last

public slots:
    void Edit1Exit();
    void SpeedButton1Click();
    void BitBtn1Click();
};
