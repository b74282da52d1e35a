#pragma once
#include <QDialog>

class QPushButton;

// "Importar Pedido Zumel": takes the order text from the clipboard, writes the
// order with its customer, items and add-ons, then opens it in the order window.
class TFormRecTexto : public QDialog {
    Q_OBJECT
public:
    explicit TFormRecTexto(QWidget* parent = nullptr);

    QPushButton* SpeedButton1;  // "Importar Pedido do Zumel"
    QPushButton* SpeedButton2;  // "Retornar"

    // Imports the text as the button does with the clipboard's. The order window
    // opens on the new order and this window closes; a refused text is shown and
    // nothing is written. Answers the order opened (0: a new, empty one; -1: none).
    qint64 Importa(const QString& texto);

public slots:
    void SpeedButton1Click();
};
