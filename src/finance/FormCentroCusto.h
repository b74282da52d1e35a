#pragma once
#include <QVariantMap>
#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;
namespace Cadastro {
class Grade;
struct Tabela;
}

// "Centro de Custo Despesas": the cost centres that expenses are booked against.
// A centre is edited by typing its number; a number proposed by "Novo" is only
// ever inserted, so two terminals proposing the same number never overwrite
// each other's centre.
class TFormCentroCusto : public QDialog {
    Q_OBJECT
public:
    explicit TFormCentroCusto(QWidget* parent = nullptr);
    static const Cadastro::Tabela& Tabela();

    Cadastro::Grade* DBGrid1;   // CODIGO, "CENTRO DE CUSTO"
    QLineEdit* Edit1;           // "Codigo"
    QLineEdit* Edit2;           // "Nome do Centro de Custo"
    QToolButton* SpeedButton1;  // "Novo"
    QToolButton* SpeedButton2;  // "Excluir"
    QToolButton* SpeedButton3;  // "Retornar"
    QPushButton* BitBtn1;       // "Confirme"

public slots:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn1Click();

private:
    void AbreGrade();
    void MostraLinha();
    std::optional<qint64> proposto_;  // the number "Novo" proposed, until confirmed
    QVariantMap mostrada_;            // the grid's row on show, as read
};
