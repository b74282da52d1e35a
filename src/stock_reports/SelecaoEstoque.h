#pragma once
#include <QDialog>
#include <QProgressBar>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
namespace Cadastro { class RadioGroup; }

// The selection window of a stock report: heading, fields, the optional output
// choice, the progress bar, then the print and return buttons. Closing it closes
// the shared queries.
class SelecaoEstoque : public QDialog {
    Q_OBJECT
public:
    SelecaoEstoque(const QString& caption, const QString& heading, QWidget* parent);

    QFormLayout* campos;
    QProgressBar* ProgressBar1;
    QPushButton* BitBtnImprimir;
    QPushButton* BitBtnRetorna;
    Cadastro::RadioGroup* RadioGroup1 = nullptr;  // "Opção": "Impressora", "Video/Impressora"

    // Adds the output choice, "Video/Impressora" or none chosen at start.
    void Opcao(const QString& titulo, int inicial);
    bool Imprime() const;
    // A group list filled from TIPOS.
    QComboBox* Grupos(const QString& rotulo, int digitos, const QString& separador);
    // Two date fields "de" "a" on one row.
    void Periodo(const QString& rotulo, const QString& meio, QLineEdit** de, QLineEdit** ate);
    // A field with a hint text beside it.
    QLineEdit* CampoComDica(const QString& rotulo, const QString& dica);
    // The print button, disabled by a run, comes back when a date field is entered.
    void ReabilitaAoEntrar(const QList<QLineEdit*>& campos);
    // An invoice number field: a whole number, or "0" (every invoice) written back.
    qint64 NotaFiscal(QLineEdit* campo);
    // Buttons in the given order at the foot (the print and return buttons are made here).
    void Botoes(const QString& imprimir, const QString& retorna, const QList<QWidget*>& outros = {});

protected:
    void showEvent(QShowEvent* e) override;
};

