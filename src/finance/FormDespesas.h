#pragma once
#include "foundation/Cadastro.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Codigos de Despesas/Creditos": the codes entries of the cash book are booked
// under. Also the entry windows' code picker: closing hands the current row's
// code back in CodigoBanEscolhido.
class TFormDespesas : public QDialog {
    Q_OBJECT
public:
    explicit TFormDespesas(QWidget* parent = nullptr);

    Cadastro::Grade* DBGrid1;
    QLineEdit* Edit1;  // "Codigo"
    QLineEdit* Edit2;  // "Nome"
    QPushButton* BitBtn1;  // "&Retornar"
    QPushButton* BitBtn2;  // "&Cadastrar"
    QPushButton* BitBtn3;  // "&Excluir"
    QPushButton* BitBtn4;  // "&Confirmar"

public slots:
    void FormCreate();
    void DBGrid1Mudou();
    void Edit1Exit();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void FormClose();

protected:
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void AbreGrade();
    void MostraLinha();
};
