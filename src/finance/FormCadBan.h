#pragma once
#include "foundation/Cadastro.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// ".: Cadastra Conta Caixa :.": the cash-book accounts. It also chooses the
// account the cash book shows: closing hands the number in "Codigo" back in
// CodigoBanEscolhido.
class TFormCadBan : public QDialog {
    Q_OBJECT
public:
    explicit TFormCadBan(QWidget* parent = nullptr);

    Cadastro::Grade* DBGrid1;
    QLineEdit* Edit1;      // "Codigo" (never typed into: the number is the register's)
    QLineEdit* DBEdit1;    // "Nome"
    QPushButton* BitBtn1;  // "&Nova Conta"
    QPushButton* BitBtn2;  // "&Confirme"
    QPushButton* BitBtn3;  // "&Excluir"
    QPushButton* BitBtn4;  // "&Retornar"

    bool NovaPendente() const { return nova_; }

public slots:
    void FormCreate();
    void DBGrid1Mudou();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void FormClose();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    void AbreGrade();
    void MostraLinha();
    bool nova_ = false;
};
