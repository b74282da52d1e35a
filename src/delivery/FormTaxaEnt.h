#pragma once
#include "foundation/Cadastro.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The ENTREGA table: one fee per district, the district name its key in use.
const Cadastro::Tabela& TabelaEntrega();
// The fee field's caption, named in its refusals.
inline const QString kLegendaTaxa = QStringLiteral("taxa");
// Saves a district's fee: the row of that name is updated by its ID, or one is
// added. Answers the refusal (name blank or too long, a fee that is no number,
// negative or beyond the column, naming the field), empty when saved. `mostrado`:
// the row as the window showed it; when the district saved is that row, a fee
// another terminal saved since is not written over (the refusal names it).
// Throws SqlError.
QString SalvaTaxa(const QString& bairro, const QString& taxa, const Cadastro::Registro* mostrado = nullptr);
// Deletes the fee row by its ID, unless an order not yet finalized still uses it.
// Answers the refusal, empty when deleted or already gone. Throws SqlError.
QString ExcluiTaxa(qint64 id);
// The fee as the picker hands it back: "5,50"; "0,00" without a row.
QString TaxaEscolhida(const QVariant& taxa);

// ".: Cadastro Taxa Entrega :.": the district fee register, and the picker of the
// comanda dispatch when the opener captions BitBtn1 "Selecione". On closing,
// CodigoEscolhido holds the current row's fee.
class TFormTaxaEnt : public QDialog {
    Q_OBJECT
public:
    explicit TFormTaxaEnt(QWidget* parent = nullptr);

    Cadastro::Grade* DBGrid1;
    QLineEdit* Edit1;  // "Bairro"
    QLineEdit* Edit2;  // "taxa"
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3;  // new, delete, exit
    QPushButton* BitBtn1;  // "Confirme" / "Selecione"

    bool Seletor() const;

public slots:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn1Click();

protected:
    void done(int r) override;

private:
    void AbreGrade(bool ordenada);
    void CopiaAtual();

    std::optional<Cadastro::Registro> mostrado_;  // the grid's row as copied into the fields
};
