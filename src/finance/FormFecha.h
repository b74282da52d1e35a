#pragma once
#include "finance/Fechamento.h"
#include "foundation/Impressao.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
namespace Cadastro {
class RadioGroup;
}

// "Fechamento Movimento do Caixa": prints the movement of one cash period on one
// terminal as a text report on the payment printer's route. Changes no data.
class TFormFecha : public QDialog {
    Q_OBJECT
public:
    explicit TFormFecha(QWidget* parent = nullptr);

    QLineEdit* Edit1;                 // "Numero do caixa"
    QToolButton* SpeedButton1;        // the cash period picker
    QLineEdit* Edit17;                // "Terminal"
    Cadastro::RadioGroup* RadioGroup2;  // "Resumido" / "Completo"
    QCheckBox* CheckBox1;             // "Forçar Visualizar"
    QCheckBox* CheckBox2;             // two lines per product
    QCheckBox* CheckBox3;             // the deletion log
    QLineEdit* Edit6;                 // hidden period lock: "S", "N" or another text
    QPushButton* BitBtn2;             // "Imprimir"
    QPushButton* BitBtn3;             // "Retornar"
    QProgressBar* ProgressBar1;
    ImpTexto imptexto;

    // The report of the fields as they stand: reads, builds imptexto. Throws SqlError.
    void MontaRelatorio();

public slots:
    void FormShow();
    void SpeedButton1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool mostrada_ = false;
};
