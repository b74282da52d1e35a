#pragma once
#include "platform/Decimal.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Movimenta Estoque": books one entry (1) or exit (0) of one product at a time.
class TFormMovEst : public QDialog {
    Q_OBJECT
public:
    explicit TFormMovEst(QWidget* parent = nullptr);

    QLineEdit* Edit1;       // product code
    QToolButton* SpeedButton1;
    QLabel* LabelNome;
    QLabel* LabelComposicao;  // "Esse Produto é Composição"
    QLineEdit* MaskEdit1;   // date
    QLineEdit* Edit2;       // history
    QLineEdit* MaskEdit2;   // movement code
    QLabel* LabelMovimento;
    QLineEdit* Edit3;       // quantity
    QLineEdit* Edit4;       // cost
    QLineEdit* Edit5;       // sale price
    QLineEdit* Edit6;       // supplier
    QToolButton* SpeedButton2;
    QLabel* LabelFornecedor;
    QLineEdit* MaskEdit3;   // validity
    QLineEdit* Edit7;       // mark-up percentage
    QLabel* LabelEstoque;   // "Estoque Atual" figure
    QPushButton* BitBtn1;   // "&Confirme"
    QPushButton* BitBtn3;   // "&Nao Confirmar"
    QPushButton* BitBtn2;   // "&Retornar"
    QPushButton* BitBtn4;   // invoice entry
    Decimal estoqueAntes;

public slots:
    void FormCreate();
    void Edit1Enter();
    void Edit1Exit();
    void SpeedButton1Click();
    void MaskEdit2Exit();
    void Edit4Exit();
    void Edit6Exit();
    void SpeedButton2Click();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();

private:
    bool entrada_ = false;
};
