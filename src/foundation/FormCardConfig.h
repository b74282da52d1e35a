#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The web menu's options (the option word CARDAPIO) and the company logo.
class TFormCardConfig : public QDialog {
    Q_OBJECT
public:
    explicit TFormCardConfig(QWidget* parent = nullptr);

    QLabel* Image1;
    QCheckBox* CheckBox1;  // "Usar Cardapio para Fazer Pedido"
    QCheckBox* CheckBox2;  // "Mostrar Consumo no Cardapio"
    QCheckBox* CheckBox3;  // " Lançar direto no ombrix "
    QPushButton* BitBtn1;  // "&Alterar Imagem"
    QPushButton* BitBtn2;  // "Confirmar"
    QPushButton* BitBtn3;  // "Sair"

public slots:
    void Timer1Timer();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    void MostraLogo();
};
