#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
namespace Cadastro { class RadioGroup; }

// "Excluir Comanda": deletes a whole comanda with its audit row and shows the
// deletion note in the text preview. Opened by ComandoExcluiComanda.
class TFormExcCom : public QDialog {
    Q_OBJECT
public:
    explicit TFormExcCom(QWidget* parent = nullptr);

    QLineEdit* Edit2;                    // "Comanda"
    QLineEdit* Edit1;                    // "Motivo"
    QLabel* Label6;                      // "Garçon": printed on the note
    Cadastro::RadioGroup* RadioGroup1;   // "Imprimir itens da comanda": Sim / Não
    QPushButton* BitBtn2;                // "Confirmar"
    QPushButton* BitBtn1;                // "Retornar"

    QString Operador;        // who authorised the deletion, for the LOG row
    bool Excluida = false;   // set once the comanda is gone

public slots:
    void Edit2Exit();
    void BitBtn2Click();
    void BitBtn1Click();
};
