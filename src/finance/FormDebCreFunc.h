#pragma once
#include <QDialog>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// ".: Controle de débito de funcionário :.": books one debit or credit of a member
// of staff and offers the printed receipt.
class TFormDebCreFunc : public QDialog {
    Q_OBJECT
public:
    explicit TFormDebCreFunc(QWidget* parent = nullptr);

    QLineEdit* Edit1;       // "Codigo do Funcionario"
    QLineEdit* MaskEdit1;   // "Data"
    QLineEdit* Edit2;       // "Histórico"
    QLineEdit* Edit3;       // "Valor"
    QLineEdit* Edit4;       // "Movimento (D/C)"
    QLabel* Label7;         // "Debito" / "Credito"
    QLineEdit* Edit5;       // "Nome do Funcionario"
    QLineEdit* Edit6;       // "Saldo Devedor"
    QPushButton* BitBtn1;   // "Confirme"
    QPushButton* BitBtn2;   // "Pes&q Func"
    QPushButton* BitBtn3;   // "&Retornar"

public slots:
    void Edit1Exit();
    void Edit4Exit();
    void BitBtn1Click();
    void BitBtn2Click();
};

// Shared by the staff windows.
namespace CamposFuncionario {
// Code field: every character above "9" is dropped.
void Codigo(QLineEdit* edit);
// Date field with the mask of the system's date fields.
void Data(QLineEdit* edit);
// The member rows of both windows: code with the search button, name, balance.
void Membro(QWidget* janela, QFormLayout* form, QLineEdit*& codigo, QPushButton*& busca, QLineEdit*& nome,
            QLineEdit*& saldo);
// Leaving the code: false when the window must close (blank code). Shows the
// name and the balance, or the refusal and the focus back in the code.
bool SaiCodigo(QDialog* janela, QLineEdit* codigo, QLineEdit* nome, QLineEdit* saldo);
}  // namespace CamposFuncionario
