#pragma once
#include "finance/CaixaLivro.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// ":: Relatório Por Codigos de Desp/Creditos ::": the amount booked under each
// code over a period, in every account. The sums are this run's own.
class TFormMedia : public QDialog {
    Q_OBJECT
public:
    explicit TFormMedia(QWidget* parent = nullptr);

    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;
    QCheckBox* CheckBox1;       // "Somente as com movimento"
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn1;       // "&Gerar"
    QPushButton* BitBtn2;       // "&Retornar"

    LivroCaixa::TotaisCodigos Totais;  // of the last run

public slots:
    void BitBtn1Click();
    void FormClose();

protected:
    void closeEvent(QCloseEvent* e) override;
};
