#pragma once
#include "finance/CaixaLivro.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

// The account the cash book shows, handed to the windows it opens, and the code
// or account a register hands back when it closes. The account is carried as its
// number, whatever its width.
inline qint64 ContaAtual = 0;
inline QString CodigoBanEscolhido;

// The fields of the three entry windows of the cash book: "Data", "Historico",
// "Tipo (D/C)", "Cod Desp/Cred" with "Ver" (not in the delete window) and "Valor",
// with "&1-Confirmar" and "&2-Retornar".
class TFormLancamentoBase : public QDialog {
    Q_OBJECT
public:
    TFormLancamentoBase(const QString& titulo, bool comCodigo, QWidget* parent);

    QLineEdit* MaskEdit1;  // "Data"
    QLineEdit* Edit1;      // "Historico"
    QLineEdit* Edit2;      // "Tipo (D/C)"
    QLineEdit* Edit3;      // "Cod Desp/Cred" (none in the delete window)
    QToolButton* SpeedButton1;  // "Ver"
    QLineEdit* Edit4;      // "Valor"
    QPushButton* BitBtn1;  // "&1-Confirmar"
    QPushButton* BitBtn2;  // "&2-Retornar"

    // What the fields hold.
    LivroCaixa::Digitado Digitado() const;
    void Mostra(const LivroCaixa::Digitado& d);

public slots:
    virtual void BitBtn1Click() = 0;
    void BitBtn2Click();
    void Edit2Exit();
    void SpeedButton1Click();

protected:
    // A code or a value that is no number is refused naming the field (false, the
    // focus there).
    bool CamposLidos();
};
