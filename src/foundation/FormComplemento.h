#pragma once
#include "foundation/Cadastro.h"

#include <QDialog>
#include <QVariant>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The complements (extras offered with the products of one group): COMPLEMENTO,
// each with its group, its price and its picture.
class TFormComplemento : public QDialog {
    Q_OBJECT
public:
    explicit TFormComplemento(QWidget* parent = nullptr);

    static const Cadastro::Tabela& Tabela();

    QLineEdit* Edit1;  // code
    QLineEdit* Edit2;  // name
    QLineEdit* Edit3;  // "Categoria": the group's code
    QLineEdit* Edit4;  // value
    QComboBox* DBLookupComboBox1;  // the product groups by name
    QLabel* Image3;
    Cadastro::Grade* DBGrid1;
    QToolButton* SpeedButton1;  // "Novo"
    QToolButton* SpeedButton3;  // "Excluir"
    QToolButton* SpeedButton7;  // "Retornar"
    QPushButton* BitBtn1;       // "Confirme"
    QPushButton* BitBtn2;       // "&Alterar Imagem"

    // The group chosen in the list (null until one is chosen).
    QVariant Recebe;

public slots:
    void FormCreate();
    void DBGrid1Click();
    void DBLookupComboBox1Exit();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton7Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void fotoClick();

private:
    void AbreGrade();
    void MostraLinha();
    // A choice made in the list and not yet copied into "Categoria".
    bool escolhido_ = false;
    // The row on show as it was read: its save refuses another terminal's change since.
    QVariantMap mostrada_;
};
