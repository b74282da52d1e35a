#pragma once
#include "foundation/Impressao.h"

#include <QDialog>

class QPushButton;
class TLogon;
namespace Cadastro { class Grade; class RadioGroup; }

// The reprint of a recorded sale, built from its sale note and the stock rows
// that carry its number; a delivery order's fee shows on its own line and in the
// total, as its receipt printed it; whatever else the note's total holds (fees,
// couvert, discount) shows as "Servico/Couver". False when the note is gone.
bool MontaReCupom(ImpTexto& imptexto, TLogon& logon, qint64 idFatura);

// "..:: Reimprimir Cupom ::.."
class TFormReCupom : public QDialog {
    Q_OBJECT
public:
    explicit TFormReCupom(QWidget* parent = nullptr);

    Cadastro::Grade* DBGrid1;         // the sale notes
    Cadastro::RadioGroup* RadioGroup1; // "Listar 50 ultimas" / "Listar todas"
    QPushButton* BitBtn3;             // "&V-Reimprimir (Matricial)"
    QPushButton* BitBtn1;             // "&R-Retornar"
    ImpTexto imptexto;

public slots:
    void RadioGroup1Click();
    void BitBtn3Click();
};
