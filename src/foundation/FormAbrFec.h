#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Opens a new cash period, closes the open one, and reopens an old one by its
// number so that its entries can be changed. Checks no rights itself: its
// openers ask the supervisor first.
class TFormAbrFec : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbrFec(QWidget* parent = nullptr);

    QLabel* Label4;        // "Caixa Aberto" / "Caixa Fechado"
    QLabel* Label6;        // the open period's number, seven digits
    QLineEdit* MaskEdit1;  // opening date
    QLineEdit* Edit3;      // opening float
    QLineEdit* Edit1;      // operator (read only)
    QLineEdit* Edit4;      // number of the period to reopen
    QPushButton* BitBtn2;  // "&Abrir Novo Movimento de Caixa"
    QPushButton* BitBtn1;  // "&Fechar Caixa"
    QPushButton* BitBtn5;  // "Reabrir Movimento &Caixa"
    QPushButton* BitBtn4;  // "&Confirme"
    QPushButton* BitBtn6;  // "Confirmar"
    QPushButton* BitBtn3;  // "&Retornar"

public slots:
    void MostraEstado();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn1Click();
    void BitBtn5Click();
    void Edit4Enter();
    void BitBtn6Click();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    // An empty opening float is 0.
    void ZeroSeVazio();
};
