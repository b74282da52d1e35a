#pragma once
#include "finance/Pagar.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
namespace Cadastro {
class RadioGroup;
}

// The selection window of the four payables reports: titles paid
// (TFormRelBaixaX), by due date (TFormRelPeriodoX), by supplier (TFormRelPorCliX)
// and issued (TFormRelEmiX). One window, set up by the report it serves.
class TFormRelPagarX : public QDialog {
    Q_OBJECT
public:
    TFormRelPagarX(Pagar::Relatorio relatorio, QWidget* parent = nullptr);

    Pagar::Relatorio relatorio;
    QLineEdit* MaskEdit1;     // from
    QLineEdit* MaskEdit2;     // to
    QLineEdit* Edit1;         // supplier code, "0" = all (not in the paid-titles window)
    QToolButton* SpeedButton1;  // supplier search (by-supplier window only)
    Cadastro::RadioGroup* RadioGroup2;  // status: "So em aberto", "Baixados", "Todos"
    Cadastro::RadioGroup* RadioGroup1;  // output: "Impressora", "Video/Impressora"
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn1;     // "&Imprimir"
    QPushButton* BitBtn2;     // "&Retornar"

    // The filter the fields give; nullopt (and the message shown) when a date does not read.
    std::optional<Pagar::Filtro> Filtro();
    // The titles of the last run.
    QList<Pagar::Titulo> TabBalancete;

public slots:
    void BitBtn1Click();
    void SpeedButton1Click();
    void Edit1Exit();
    void FormClose();

protected:
    void closeEvent(QCloseEvent* e) override;
};
