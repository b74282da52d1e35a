#pragma once
#include <QVariantMap>
#include "foundation/Cadastro.h"

#include <QDialog>

class QLineEdit;
class QToolButton;

// The DELICAD table: deliverers by code.
const Cadastro::Tabela& TabelaEntregador();

// ".:  Cadastro de Entregador  :.": the deliverer register.
class TFormEntregador : public QDialog {
    Q_OBJECT
public:
    explicit TFormEntregador(QWidget* parent = nullptr);

    Cadastro::Grade* DBGrid1;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6;  // code, name, address, city, state, phone
    QToolButton *SpeedButton1, *SpeedButton3, *SpeedButton7, *SpeedButton8;  // new, delete, return, confirm

public slots:
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton8Click();

protected:
    void done(int r) override;

private:
    QVariantMap mostrada_;  // the grid's row on show, as read
    void AbreGrade();
    void CopiaAtual();
};
