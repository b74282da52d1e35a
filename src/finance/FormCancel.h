#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace Cadastro { class Grade; }

// "Cancelar Venda": reverses a closed sale picked from the list of receipts.
class TFormCancel : public QDialog {
    Q_OBJECT
public:
    explicit TFormCancel(QWidget* parent = nullptr);

    Cadastro::Grade* DBGrid1;  // the receipts of every period
    QLineEdit* Edit1;          // the receipt number
    QLabel* Label5;            // the receipt's issue date, "__/__/__" until one is picked
    QPlainTextEdit* Memo1;     // the item lines
    QPushButton* BitBtn3;      // "OK"
    QPushButton* BitBtn1;      // "Confirma"
    QPushButton* BitBtn2;      // "Retornar"

public slots:
    void AbreLista();
    void DBGrid1CellClick();
    void Edit1Exit();
    void BitBtn3Click();
    void BitBtn1Click();
};
