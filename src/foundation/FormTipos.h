#pragma once
#include "foundation/Cadastro.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The product groups (categories): TIPOS, with the group's icon and its flag for the digital menu.
class TFormTipos : public QDialog {
    Q_OBJECT
public:
    explicit TFormTipos(QWidget* parent = nullptr);

    static const Cadastro::Tabela& Tabela();

    QLineEdit* Edit1;  // code
    QLineEdit* Edit2;  // name
    Cadastro::RadioGroup* RadioGroup1;  // "SIM" / "NAO"
    QLabel* Image3;
    Cadastro::Grade* DBGrid1;
    QToolButton* SpeedButton1;  // "Novo"
    QToolButton* SpeedButton3;  // "Excluir"
    QToolButton* SpeedButton7;  // "Retornar"
    QPushButton* BitBtn1;       // "Confirme"
    QPushButton* BitBtn2;       // "&Alterar Imagem"

public slots:
    void FormCreate();
    void DBGrid1Click();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton7Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void fotoClick();

private:
    void AbreGrade();
    void MostraLinha();
    // The row on show as it was read: its save refuses another terminal's change since.
    QVariantMap mostrada_;
};
