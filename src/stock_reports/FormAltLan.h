#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// "Altera Lançamento": a product, a period and a master user's name and password,
// then the editing window over that product's stock card rows.
class TFormAltLan : public QDialog {
    Q_OBJECT
public:
    explicit TFormAltLan(QWidget* parent = nullptr);
    QLineEdit* Edit1;      // "Codigo Produto"
    QLineEdit* Edit2;      // "Nome"
    QLineEdit* MaskEdit1;  // period start
    QLineEdit* MaskEdit2;  // period end
    QLineEdit* Edit3;      // user name
    QLineEdit* Edit4;      // password
    QPushButton* BitBtn1;  // "&Localizar"
    QPushButton* BitBtn2;  // "&Confirma"
    QPushButton* BitBtn3;  // "&Sair"

public slots:
    void Edit1Exit();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    void MostraProduto(const QString& codigo);
};
