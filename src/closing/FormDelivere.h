#pragma once
#include "closing/Despacho.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Deliverey": the dispatch of a delivery comanda, opened by the pre-bill's
// delivery variant. The opener sets Edit7 (the comanda), Label3 (comanda + " - " +
// customer name) and Label5 (the items total, "#0.00") and reads back the note
// lines Edit2 to Edit6, the control number Label8 and the confirmed dispatch.
class TFormDelivere : public QDialog {
    Q_OBJECT
public:
    explicit TFormDelivere(QWidget* parent = nullptr);

    QLabel* Label8;           // control number, "000000"
    QComboBox* ComboBox1;     // "Selecione o entregador"
    QLabel* Label3;           // "Nome do Cliente": the customer line
    QToolButton* SpeedButton1;  // "Clientes"
    QLabel* Label5;           // "Valor da Comanda"
    QLineEdit* MaskEdit1;     // "Hora para Entrega", hh:mm
    QLineEdit* Edit2;         // "Observação", five lines
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QPushButton* BitBtn3;     // "&Selecionar bairro"
    QLineEdit* Edit1;         // "Despesas Entregador": the fee
    QPushButton* BitBtn1;     // "&Confirmar"
    QPushButton* BitBtn2;     // "C&ancelar" (hidden)
    QLineEdit* Edit7;         // the comanda (hidden)

    // False: "&Confirmar" only checks and hands the dispatch back in Confirmado, so
    // that the opener stores it together with its own writes (then ConcluiDespacho).
    bool GravaAoConfirmar = true;
    std::optional<Despacho> Confirmado;

    QStringList Observacoes() const;

public slots:
    void SpeedButton1Click();
    void BitBtn3Click();
    void BitBtn1Click();

private:
    std::optional<int> cliente_;
};
